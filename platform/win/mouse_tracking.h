#pragma once
// TrackMouseEvent: WM_MOUSELEAVE (or WM_NCMOUSELEAVE) once the pointer
// leaves the window (or its non-client area); one request, one message.
// DragDetect: whether the pointer leaves the drag rectangle before the
// button comes up.

#include "platform/win/types.h"

enum : DWORD { TME_HOVER = 0x00000001, TME_LEAVE = 0x00000002, TME_NONCLIENT = 0x00000010,
               TME_QUERY = 0x40000000, TME_CANCEL = 0x80000000 };

struct TRACKMOUSEEVENT {
  DWORD cbSize = sizeof(TRACKMOUSEEVENT);
  DWORD dwFlags = 0;
  HWND hwndTrack = nullptr;
  DWORD dwHoverTime = 0;
};

bool TrackMouseEvent(TRACKMOUSEEVENT* Event);
// Starts at a screen point with the left button down; runs a local loop.
bool DragDetect(HWND Window, TPoint ScreenPoint);
