#pragma once
// The key state. The synchronous state follows the messages a loop has
// taken (it already includes the event a hook is looking at); the
// asynchronous state follows the devices. Each entry has a down bit (0x80)
// and a toggle bit (0x01); mouse buttons are keys too (VK_LBUTTON...).

#include "platform/win/types.h"

// Negative when the key is down; bit 0 is the toggle.
short GetKeyState(int VirtualKey);
inline bool IsKeyDown(int VirtualKey) { return GetKeyState(VirtualKey) < 0; }
bool GetKeyboardState(BYTE State[256]);
bool SetKeyboardState(const BYTE State[256]);
// The physical state: negative while the key or button is held.
short GetAsyncKeyState(int VirtualKey);
