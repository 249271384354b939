#pragma once
// The bars' keyboard hook as the edit windows on bars reach it: keys that
// an edit window does not keep (system keys) go to the menus through it.

#include <functional>

#include "platform/win/types.h"

// Answers true when the menus took the key. AltAlone tells that Alt went
// down and up with nothing in between, so releasing it enters menu mode.
using TqvBarKeyboardHook = std::function<bool(WORD Key, LPARAM KeyData, bool AltAlone)>;

// The menus install theirs; an empty hook takes no key.
void SetBarKeyboardHook(TqvBarKeyboardHook Hook);
bool CallBarKeyboardHook(WORD Key, LPARAM KeyData, bool AltAlone);
