#pragma once
// System metrics and settings with the classic theme's values. Tests may
// change any of them.

#include <array>

#include "platform/win/types.h"

enum : int {
  SM_CXSCREEN = 0, SM_CYSCREEN = 1, SM_CXVSCROLL = 2, SM_CYHSCROLL = 3, SM_CYCAPTION = 4,
  SM_CXBORDER = 5, SM_CYBORDER = 6, SM_CXDLGFRAME = 7, SM_CYDLGFRAME = 8, SM_CYVTHUMB = 9,
  SM_CXHTHUMB = 10, SM_CXICON = 11, SM_CYICON = 12, SM_CXCURSOR = 13, SM_CYCURSOR = 14,
  SM_CYMENU = 15, SM_CXFULLSCREEN = 16, SM_CYFULLSCREEN = 17, SM_CYVSCROLL = 20, SM_CXHSCROLL = 21,
  SM_SWAPBUTTON = 23, SM_CXMIN = 28, SM_CYMIN = 29, SM_CXSIZE = 30, SM_CYSIZE = 31, SM_CXFRAME = 32,
  SM_CYFRAME = 33, SM_CXMINTRACK = 34, SM_CYMINTRACK = 35, SM_CXDOUBLECLK = 36, SM_CYDOUBLECLK = 37,
  SM_CXEDGE = 45, SM_CYEDGE = 46, SM_CXSMICON = 49, SM_CYSMICON = 50, SM_CYSMCAPTION = 51,
  SM_CXSMSIZE = 52, SM_CYSMSIZE = 53, SM_CXMENUSIZE = 54, SM_CYMENUSIZE = 55, SM_CXDRAG = 68,
  SM_CYDRAG = 69, SM_CXMENUCHECK = 71, SM_CYMENUCHECK = 72, SM_MOUSEWHEELPRESENT = 75,
  SM_CMONITORS = 80, SM_METRICS_COUNT = 100,
};
constexpr int SM_CXFIXEDFRAME = SM_CXDLGFRAME;
constexpr int SM_CYFIXEDFRAME = SM_CYDLGFRAME;
constexpr int SM_CXSIZEFRAME = SM_CXFRAME;
constexpr int SM_CYSIZEFRAME = SM_CYFRAME;

// The classic table, indexed by SM_ codes.
std::array<int, SM_METRICS_COUNT> ClassicMetrics();

// The screen size and monitor count come from the backend; the rest from
// the table.
int GetSystemMetrics(int Index);
void SetSystemMetric(int Index, int Value);

UINT GetDoubleClickTime();
void SetDoubleClickTime(UINT Milliseconds);
// Swaps the left and right buttons; answers the former setting.
bool SwapMouseButton(bool Swap);

// SPI_GETWORKAREA (Param: TRect* of the primary monitor's work area),
// SPI_GETWHEELSCROLLLINES (Param: UINT*), SPI_GETNONCLIENTMETRICS (Param:
// NONCLIENTMETRICS*) and SPI_GETICONTITLELOGFONT (Param: LOGFONT*); the
// fonts are the theme's (theme_fonts.h).
bool SystemParametersInfo(UINT Action, UINT UIParam, void* Param, UINT WinIni);
