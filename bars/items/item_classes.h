#pragma once
// The item classes the bars know: each with the maker of the control that
// shows its links, and whether users are offered it when they add an item.
// The bars' unit registers the built-in classes at start-up.
// Unit qvBar.

#include "bars/types.h"
#include "platform/core/object.h"

// Makes the control that shows one link of an item class.
using TqvBarItemControlMaker = TqvBarItemControl* (*)(TqvBarItemLink* Link);

template <class Control>
TqvBarItemControl* MakeBarItemControl(TqvBarItemLink* Link) {
  return new Control(Link);
}

void RegisterBarItemClass(const TMetaClass* ItemClass, TqvBarItemControlMaker ControlMaker, bool Visible);
// Removes the first record of the class; nothing when there is none.
void UnregisterBarItemClass(const TMetaClass* ItemClass);
// The classes offered to users, in registration order; null out of range.
int RegisteredBarItemClassCount();
const TMetaClass* RegisteredBarItemClass(int Index);
// The control maker of exactly this class; null when none is registered.
TqvBarItemControlMaker BarItemControlMaker(const TMetaClass* ItemClass);
