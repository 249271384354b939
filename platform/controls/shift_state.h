#pragma once
// The modifier keys and mouse buttons held during an input event.

#include "platform/core/set.h"
#include "platform/win/types.h"

enum TShiftStateItem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateItem>;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// From the MK_ flags of a mouse message (Alt read from the key state).
TShiftState KeysToShiftState(WORD Keys);
// From the key data of a key message (Shift and Ctrl from the key state).
TShiftState KeyDataToShiftState(LPARAM KeyData);
// The modifiers and buttons the key state holds now.
TShiftState GetShiftState();
