#pragma once
// A visible top-level window on the installed backend to put a control in
// (tests and benchmarks): a plain popup at the screen's origin, so that a
// borderless control's client area starts at the host's.

#include "platform/win/window.h"
#include "platform/win/window_class.h"

inline HWND CreateHostWindow(int Width, int Height) {
  WNDCLASS cls;
  cls.lpfnWndProc = [](HWND W, UINT M, WPARAM P, LPARAM L) { return DefWindowProc(W, M, P, L); };
  cls.lpszClassName = "HostWindow";
  RegisterClass(cls);
  return CreateWindowEx(0, "HostWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, Width, Height, nullptr);
}
