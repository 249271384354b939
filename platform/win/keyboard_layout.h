#pragma once
// The keyboard layout: virtual keys, scan codes and characters. The layout
// is US English, which is what the headless backend types with.

#include "platform/win/types.h"

// The virtual key in the low byte and the shift state in the high byte
// (1 Shift, 2 Ctrl, 4 Alt); -1 when no key makes the character.
short VkKeyScan(char Character);

enum : UINT { MAPVK_VK_TO_VSC = 0, MAPVK_VSC_TO_VK = 1, MAPVK_VK_TO_CHAR = 2 };
// MAPVK_VK_TO_CHAR answers the unshifted character (upper case for letters).
UINT MapVirtualKey(UINT Code, UINT MapType);

// The character a key makes with the given key state (Shift, Ctrl and
// Caps Lock count; Alt does not); 0 characters when it makes none.
int ToAscii(UINT VirtualKey, UINT ScanCode, const BYTE KeyState[256], WORD* Character, UINT Flags);

// Keys whose key data carries the extended bit (bit 24).
bool IsExtendedKey(UINT VirtualKey);
// VK_LSHIFT and VK_RSHIFT become VK_SHIFT, and so on for Ctrl and Alt.
UINT GenericKey(UINT VirtualKey);
