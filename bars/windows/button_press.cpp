// Unit qvBar.
#include "bars/windows/button_press.h"

#include "bars/windows/link_window.h"
#include "platform/win/focus.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_queue.h"

bool TrackButtonPress(TCustomqvBarControl* Window, const std::function<bool(TPoint ScreenPoint)>& IsOver,
                      const std::function<void(bool Over)>& ShowPushed) {
  HWND window = Window->HandleOrNull();
  // Dispatched messages may destroy the window; the weak reference detects this both in the loop
  // and after it.
  TWeakRef alive(Window);
  bool over = true;
  bool released = false;
  // The button is shown pushed and over is true from the start, since the press began on it.
  ShowPushed(true);
  SetCapture(window);
  MSG message;
  while (!released && GetCapture() == window && alive) {
    if (!GetMessage(&message, nullptr, 0, 0)) {
      // A false answer means WM_QUIT was taken from the queue; its wParam carries the exit code
      // posted back.
      PostQuitMessage(int(message.wParam));
      break;
    }
    if (message.message == WM_MOUSEMOVE) {
      bool now = IsOver(message.pt);
      // ShowPushed is called only when the pointer crosses the button's edge.
      if (now != over) ShowPushed(over = now);
    } else if (message.message == WM_LBUTTONUP) {
      // The button-up is consumed here and never dispatched.
      released = true;
    } else {
      // All other messages are dispatched as usual, so the program keeps running during the press.
      TranslateMessage(&message);
      DispatchMessage(&message);
    }
  }
  if (!alive) return false;
  if (GetCapture() == window) ReleaseCapture();
  return released && over;
}
