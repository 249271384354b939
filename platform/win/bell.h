#pragma once
// The bell.

#include "platform/win/types.h"

enum : UINT { MB_OK = 0x00000000, MB_ICONHAND = 0x00000010, MB_ICONQUESTION = 0x00000020,
              MB_ICONEXCLAMATION = 0x00000030, MB_ICONASTERISK = 0x00000040 };

bool MessageBeep(UINT Type);
