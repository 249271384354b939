#pragma once
// The default non-client area: frames, caption, client edge and window
// scroll bars, laid out from the window's styles in window coordinates.
// WM_NCCALCSIZE, WM_NCHITTEST and WM_NCPAINT use one layout.

#include "platform/win/types.h"

struct TWindowRecord;

struct TNonClientLayout {
  TRect Window;      // (0, 0, width, height)
  int Frame = 0;     // width of the frame on each side
  bool ThickFrame = false;
  TRect Caption;     // empty without WS_CAPTION
  TRect CloseButton; // empty without WS_SYSMENU
  TRect EdgeBox;     // the box the client edge is drawn around (inside the frame and caption)
  int Edge = 0;      // width of the client edge
  TRect VertBar;     // empty when not shown
  TRect HorzBar;
  TRect SizeBox;     // the corner between two scroll bars
  TRect Client;
};

TNonClientLayout NonClientLayout(const TWindowRecord& Record, TSize WindowSize);
// The layout of the window as it stands. A window that answered
// WM_NCCALCSIZE with a smaller client area of its own keeps its scroll bars
// beside that area, and the rest is its own non-client area.
TNonClientLayout WindowNonClientLayout(const TWindowRecord& Record);
// The default answers; Point is in screen coordinates.
int DefaultHitTest(HWND Window, TPoint ScreenPoint);
void DefaultPaintNonClient(HWND Window);
