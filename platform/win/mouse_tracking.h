#pragma once
// TrackMouseEvent: WM_MOUSELEAVE (or WM_NCMOUSELEAVE) once the pointer
// leaves the window (or its non-client area); WM_MOUSEHOVER (or
// WM_NCMOUSEHOVER) once it has rested there for the hover time; one
// request, one message. One window is tracked at a time.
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

constexpr DWORD HOVER_DEFAULT = 0xFFFFFFFF;
// The hover time HOVER_DEFAULT stands for, and how far the pointer may
// wander (a rectangle this wide and high around where it rests).
constexpr DWORD DefaultHoverTime = 400;
constexpr int HoverRectSize = 4;

bool TrackMouseEvent(TRACKMOUSEEVENT* Event);
// Starts at a screen point with the left button down; runs a local loop.
bool DragDetect(HWND Window, TPoint ScreenPoint);

// The layer's side: the pointer's moves restart the hover time once it
// leaves the hover rectangle; loops post the hover message when it is due
// and no input waits, and wait no longer than until then.
void RestartHoverWhenMoved(TPoint ScreenPoint, DWORD Time);
void PostMouseHoverWhenDue();
DWORD TimeToMouseHover();
