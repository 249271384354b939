#pragma once
// Window scroll bars (WS_HSCROLL, WS_VSCROLL), drawn in the non-client area.
// A bar whose page covers its range hides, which changes the client size
// and sends WM_SIZE at once, unless SIF_DISABLENOSCROLL keeps it shown and
// disabled. WM_HSCROLL and WM_VSCROLL carry a 16-bit thumb position; the
// full position is nTrackPos of GetScrollInfo.

#include "platform/gfx/dc.h"
#include "platform/win/types.h"

enum : int { SB_HORZ = 0, SB_VERT = 1, SB_CTL = 2, SB_BOTH = 3 };
enum : UINT {
  SIF_RANGE = 0x0001,
  SIF_PAGE = 0x0002,
  SIF_POS = 0x0004,
  SIF_DISABLENOSCROLL = 0x0008,
  SIF_TRACKPOS = 0x0010,
  SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS,
};
enum : UINT { ESB_ENABLE_BOTH = 0, ESB_DISABLE_LTUP = 1, ESB_DISABLE_RTDN = 2, ESB_DISABLE_BOTH = 3 };

struct SCROLLINFO {
  UINT cbSize = sizeof(SCROLLINFO);
  UINT fMask = 0;
  int nMin = 0;
  int nMax = 0;
  UINT nPage = 0;
  int nPos = 0;
  int nTrackPos = 0;
};

// Answers the position after the change.
int SetScrollInfo(HWND Window, int Bar, const SCROLLINFO* Info, bool Redraw);
bool GetScrollInfo(HWND Window, int Bar, SCROLLINFO* Info);
int SetScrollPos(HWND Window, int Bar, int Pos, bool Redraw);
int GetScrollPos(HWND Window, int Bar);
bool SetScrollRange(HWND Window, int Bar, int Min, int Max, bool Redraw);
bool GetScrollRange(HWND Window, int Bar, int* Min, int* Max);
bool ShowScrollBar(HWND Window, int Bar, bool Show);
bool EnableScrollBar(HWND Window, UINT Bar, UINT Arrows);

// The layer's side: the state of a window's SB_HORZ or SB_VERT bar (null
// for a stale window or another bar), drawing the bars of a non-client
// layout or (Redraw) one bar of the window as it is, where it shows and
// only when that draws something other than it last drew, and the mouse
// loop that a press on a bar starts.
struct TScrollBarState;
TScrollBarState* WindowScrollBarState(HWND Window, int Bar);
struct TNonClientLayout;
void PaintWindowScrollBars(HWND Window, HDC DC, const TNonClientLayout& Layout);
void RedrawWindowScrollBar(HWND Window, int Bar);
void TrackWindowScrollBar(HWND Window, int Bar, TPoint ScreenPoint);
