// The window system running on the X11 backend: what it paints shows on
// the screen, and the server's input reaches its windows.

#include "platform/gfx/color.h"
#include "platform/gfx/dc.h"
#include "platform/win/focus.h"
#include "platform/win/message_queue.h"
#include "platform/win/paint.h"
#include "platform/win/window.h"
#include "platform/win/window_class.h"
#include "platform/win/window_system.h"
#include "x11_fixture.h"

// Xlib last: its macros (None, Bool, Status) clash with other headers.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

struct TDelivered {
  HWND Window;
  UINT Message;
  WPARAM WParam;
};

class X11WindowSystemTest : public X11Test {
protected:
  void SetUp() override {
    X11Test::SetUp();
    InitWindowSystem(CreateX11Backend());
    WNDCLASS form;
    form.lpfnWndProc = [this](HWND W, UINT M, WPARAM P, LPARAM L) { return Record(W, M, P, L); };
    FBackground = CreateSolidBrush(RGB(0, 128, 255));
    form.hbrBackground = FBackground;
    form.lpszClassName = "X11TestForm";
    RegisterClass(form);
  }
  void TearDown() override {
    DoneWindowSystem();
    DeleteObject(FBackground);
    X11Test::TearDown();
  }

  LRESULT Record(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
    Delivered.push_back({Window, Message, WParam});
    return DefWindowProc(Window, Message, WParam, LParam);
  }

  TX11Backend& Installed() { return static_cast<TX11Backend&>(WindowSystem().Backend()); }

  // Runs the window system's loop until a message arrives or a second passes.
  bool RunUntilDelivered(HWND Window, UINT Message) {
    return PumpUntil([&] {
      MSG msg;
      while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
      }
      return Has(Window, Message);
    });
  }

  bool Has(HWND Window, UINT Message) const {
    for (const TDelivered& d : Delivered)
      if (d.Window == Window && d.Message == Message) return true;
    return false;
  }

  std::vector<TDelivered> Delivered;

private:
  HBRUSH FBackground = nullptr;
};

}  // namespace

TEST_F(X11WindowSystemTest, AFormShowsWhatItPaintsAndGetsClicksAndTyping) {
  HWND form = CreateWindowEx(0, "X11TestForm", "Chart", WS_POPUP | WS_VISIBLE, 300, 200, 160, 120, nullptr);
  ASSERT_NE(form, nullptr);
  UpdateWindow(form);
  XSync(Installed().Display(), False);
  EXPECT_TRUE(PumpUntil([&] { return ScreenPixel({350, 250}) == 0x0080FFu; }));

  TXId window = Installed().NativeWindowOf(form);
  ASSERT_NE(window, 0u);
  SendButton(window, 1, {320, 230}, true);
  SendButton(window, 1, {320, 230}, false);
  EXPECT_TRUE(RunUntilDelivered(form, WM_LBUTTONUP));
  EXPECT_TRUE(Has(form, WM_LBUTTONDOWN));

  SetFocus(form);
  SendKey(window, XK_x, 0, true);
  SendKey(window, XK_x, 0, false);
  EXPECT_TRUE(RunUntilDelivered(form, WM_KEYUP));
  EXPECT_TRUE(Has(form, WM_KEYDOWN));
  bool typed = false;
  for (const TDelivered& d : Delivered) typed |= d.Message == WM_CHAR && d.WParam == 'x';
  EXPECT_TRUE(typed) << "WM_CHAR 'x'";
}
