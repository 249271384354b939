#pragma once
// What the registry and ini readers of a layout share. A stored layout is
// outside input: counts can be anything, so readers walk the sections that
// are there, and every stored value is checked before it is applied.
// Unit qvBar.

#include <string>
#include <vector>

#include "bars/types.h"

class TStrings;

// The numbers N below Count for which Names holds Prefix + N exactly
// (compared without case, N in decimal without leading zeros), ascending.
std::vector<int> StoredIndexes(const TStrings& Names, const std::string& Prefix, int Count);

// A stored docking style, dsTop when out of range.
TqvBarDockingStyle StoredDockingStyle(int Value);
// The dock placed on the manager's form that a stored name gives; none
// when the name is empty or names no such dock.
TqvBarDockControl* StoredDockControl(TqvBarManager* Manager, const std::string& Name);
// The item a stored link names, when it still exists and may join Links.
TqvBarItem* StoredLinkItem(TqvBarManager* Manager, TqvBarItemLinks* Links, const std::string& Name);
// A stored paint style, applied only when in range.
void ApplyStoredPaintStyle(TqvBarItemLink* Link, int Value);
