#pragma once
// The window styles an edit or memo window is made with for its settings;
// the in-place editors make their text windows with the same.

#include "platform/controls/edit.h"
#include "platform/controls/memo.h"
#include "platform/win/types.h"

DWORD CharCaseStyle(TEditCharCase Case);
DWORD AlignmentStyle(TAlignment Alignment);
DWORD ScrollBarsStyle(TScrollStyle ScrollBars);
