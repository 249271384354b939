#pragma once
// The bell.

#include "platform/win/types.h"

// Plain constants, so the message-box flags of the controls layer combine
// with them without mixing enumeration types.
constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_ICONHAND = 0x00000010;
constexpr UINT MB_ICONQUESTION = 0x00000020;
constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
constexpr UINT MB_ICONASTERISK = 0x00000040;

bool MessageBeep(UINT Type);
