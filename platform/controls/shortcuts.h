#pragma once
// Shortcuts ("Ctrl+S") and accelerators ("&File": Alt+F).

#include <string>

#include "platform/controls/shift_state.h"
#include "platform/core/actions.h"

enum : TShortCut { scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000, scNone = 0 };

TShortCut ShortCut(WORD Key, TShiftState Shift);
void ShortCutToKey(TShortCut ShortCut, WORD& Key, TShiftState& Shift);
// "Shift+Ctrl+Alt+X", "Ctrl+Enter", "F2"; "" for none.
std::string ShortCutToText(TShortCut ShortCut);
// The shortcut a text names, compared without case; 0 when it names none.
TShortCut TextToShortCut(const std::string& Text);

// The character after a single "&" ("&&" is a plain ampersand), or "".
std::string GetHotkey(const std::string& Text);
// Whether the key types the caption's accelerator.
bool IsAccel(WORD VirtualKey, const std::string& Caption);
// The caption without its accelerator marks.
std::string StripHotkey(const std::string& Text);
