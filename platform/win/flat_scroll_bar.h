#pragma once
// The flat-scroll-bar interface: a window's own scroll bars with another
// look. InitializeFlatSB switches a window to it; the look of each bar is
// regular (the classic raised bar), encarta (thin edges) or flat (no
// edges); the FlatSB_ functions read and write the same bars as the
// ordinary scroll-bar functions.

#include "platform/win/scroll_bar.h"
#include "platform/win/types.h"

enum : int { FSB_REGULAR_MODE = 0, FSB_ENCARTA_MODE = 1, FSB_FLAT_MODE = 2 };
enum : UINT { WSB_PROP_VSTYLE = 0x00000100, WSB_PROP_HSTYLE = 0x00000200 };

bool InitializeFlatSB(HWND Window);
// Back to the regular look.
bool UninitializeFlatSB(HWND Window);
// WSB_PROP_VSTYLE and WSB_PROP_HSTYLE (either or both) take an FSB_ look;
// false for another property or a window that was not initialised.
bool FlatSB_SetScrollProp(HWND Window, UINT Property, intptr_t Value, bool Redraw);
bool FlatSB_GetScrollProp(HWND Window, UINT Property, intptr_t* Value);

int FlatSB_SetScrollInfo(HWND Window, int Bar, const SCROLLINFO* Info, bool Redraw);
bool FlatSB_GetScrollInfo(HWND Window, int Bar, SCROLLINFO* Info);
int FlatSB_SetScrollPos(HWND Window, int Bar, int Pos, bool Redraw);
int FlatSB_GetScrollPos(HWND Window, int Bar);
bool FlatSB_SetScrollRange(HWND Window, int Bar, int Min, int Max, bool Redraw);
bool FlatSB_GetScrollRange(HWND Window, int Bar, int* Min, int* Max);
bool FlatSB_ShowScrollBar(HWND Window, int Bar, bool Show);
bool FlatSB_EnableScrollBar(HWND Window, UINT Bar, UINT Arrows);

// Whether the user's locale reads right to left. This layer has no such
// locales: always false, so flat bars are always initialised.
bool IsRightToLeftLocale();
