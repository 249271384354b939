#pragma once
// The name dialog: asks for the name of a new toolbar or category, or for
// a new name of one.

#include <string>

class TqvBar;
class TqvBarManager;

// Mode: 0 add (category) or new (toolbar), 1 insert (category) or rename
// (toolbar), 2 rename (category). Bar is the toolbar being renamed, null
// for a new one. True when confirmed with OK; Name then holds the text.
bool ShowNameDialog(std::string& Name, bool IsCategory, int Mode, TqvBar* Bar, TqvBarManager* Manager);
