// The window system running on the X11 backend: what it paints shows on
// the screen, and the server's input reaches its windows.

#include <chrono>
#include <thread>

#include "platform/gfx/color.h"
#include "platform/gfx/dc.h"
#include "platform/win/coordinates.h"
#include "platform/win/focus.h"
#include "platform/win/message_send.h"
#include "platform/win/message_queue.h"
#include "platform/win/paint.h"
#include "platform/win/window.h"
#include "platform/win/window_class.h"
#include "platform/win/window_pos.h"
#include "platform/win/window_system.h"
#include "x11_fixture.h"

// Xlib last: its macros (None, Bool, Status) clash with other headers.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

// One message that reached a test form's procedure, kept so a test can search for it after the
// loop has run; the LPARAM is dropped.
struct TDelivered {
  HWND Window;
  UINT Message;
  WPARAM WParam;
};

// Starts a fresh window system on the X11 backend for each test and registers one form class whose
// procedure records every message before passing it to DefWindowProc.
class X11WindowSystemTest : public X11Test {
protected:
  void SetUp() override {
    X11Test::SetUp();
    InitWindowSystem(CreateX11Backend());
    WNDCLASS form;
    // Capturing this sends every delivery into this fixture's Delivered list.
    form.lpfnWndProc = [this](HWND W, UINT M, WPARAM P, LPARAM L) { return Record(W, M, P, L); };
    // RGB(0, 128, 255) is the colour the paint test reads back as 0x0080FF inside the form.
    FBackground = CreateSolidBrush(RGB(0, 128, 255));
    form.hbrBackground = FBackground;
    form.lpszClassName = "X11TestForm";
    RegisterClass(form);
  }
  void TearDown() override {
    // The window system ends first, while the class's brush still exists.
    DoneWindowSystem();
    DeleteObject(FBackground);
    X11Test::TearDown();
  }

  LRESULT Record(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
    Delivered.push_back({Window, Message, WParam});
    return DefWindowProc(Window, Message, WParam, LParam);
  }

  // The backend installed in SetUp, cast to the X11 type to reach its display and native windows.
  TX11Backend& Installed() { return static_cast<TX11Backend&>(WindowSystem().Backend()); }

  // Runs the window system's loop until a message arrives or a second passes.
  bool RunUntilDelivered(HWND Window, UINT Message) {
    // Each pass dispatches everything queued, then searches the whole history, so a message
    // delivered in an earlier pass also counts.
    return PumpUntil([&] {
      MSG msg;
      while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // TranslateMessage turns key presses into the WM_CHAR the typing test looks for.
        TranslateMessage(&msg);
        DispatchMessage(&msg);
      }
      return Has(Window, Message);
    });
  }

  // Linear search over every message recorded since SetUp.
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

TEST_F(X11WindowSystemTest, APostFromAnotherThreadEndsAWaitForInput) {
  // The 50 ms delay lets GetMessage start waiting first, so only the post from this thread can end
  // the wait.
  std::thread poster([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    PostMessage(nullptr, WM_APP, 7, 0);
  });
  MSG msg;
  // The WM_APP..WM_APP filter takes just the posted message; got is true because it is not
  // WM_QUIT.
  bool got = GetMessage(&msg, nullptr, WM_APP, WM_APP);
  poster.join();
  EXPECT_TRUE(got);
  EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(X11WindowSystemTest, AFormShowsWhatItPaintsAndGetsClicksAndTyping) {
  // At (300, 200) with size 160x120, screen point (350, 250) is client point (50, 50), inside the
  // painted background.
  HWND form = CreateWindowEx(0, "X11TestForm", "Chart", WS_POPUP | WS_VISIBLE, 300, 200, 160, 120, nullptr);
  ASSERT_NE(form, nullptr);
  UpdateWindow(form);
  // Flushes the backend's paint before the observer's connection reads the screen.
  XSync(Installed().Display(), False);
  EXPECT_TRUE(PumpUntil([&] { return ScreenPixel({350, 250}) == 0x0080FFu; }));

  TXId window = Installed().NativeWindowOf(form);
  ASSERT_NE(window, 0u);
  // Root point (320, 230) is client point (20, 30) of the form.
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
  // WM_CHAR comes from TranslateMessage between key down and key up, so the whole history is
  // scanned for it.
  for (const TDelivered& d : Delivered) typed |= d.Message == WM_CHAR && d.WParam == 'x';
  EXPECT_TRUE(typed) << "WM_CHAR 'x'";
}

namespace {
// A popup that behaves like a menu: it holds the capture, and a press
// outside it closes it and goes on to the window under the pointer.
LRESULT MenuLikeProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  if (Message != WM_LBUTTONDOWN) return DefWindowProc(Window, Message, WParam, LParam);
  TPoint point = LParamToPoint(LParam);
  TRect client;
  GetClientRect(Window, &client);
  // A press inside the client area is swallowed, as a menu would take it.
  if (PtInRect(client, point)) return 0;
  // Screen coordinates let WindowFromPoint find the window under the popup once it is hidden; the
  // point is then turned into that window's client coordinates for the forwarded press.
  ClientToScreen(Window, &point);
  ReleaseCapture();
  ShowWindow(Window, SW_HIDE);
  HWND below = WindowFromPoint(point);
  ScreenToClient(below, &point);
  SendMessage(below, WM_LBUTTONDOWN, WParam, PointToLParam(point));
  return 0;
}
}  // namespace

TEST_F(X11WindowSystemTest, FormsHaveNoFrameOfTheLayersOwn) {
  HWND form = CreateWindowEx(0, "X11TestForm", "Framed", WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_VISIBLE, 100,
                             100, 200, 150, nullptr);
  TRect client;
  GetClientRect(form, &client);
  // The hit test at (110, 102), two pixels below the top, is still client because the layer draws
  // no caption.
  EXPECT_EQ(client, Rect(0, 0, 200, 150));  // the window manager draws caption and frame outside
  EXPECT_EQ(SendMessage(form, WM_NCHITTEST, 0, MAKELPARAM(110, 102)), HTCLIENT);
  // Owned by form and with a thick frame, the bar keeps part of its width of 100 for the frame.
  HWND bar = CreateWindowEx(0, "X11TestForm", "Bar", WS_POPUP | WS_THICKFRAME | WS_VISIBLE, 400, 100, 100, 50, form);
  GetClientRect(bar, &client);
  EXPECT_LT(client.Width(), 100);  // a floating bar's frame is the layer's
}

TEST_F(X11WindowSystemTest, AMenuLikePopupOpensAboveItsOwnerAndAClickOutsideReachesTheOwner) {
  WNDCLASS popupClass;
  popupClass.lpfnWndProc = MenuLikeProc;
  popupClass.lpszClassName = "X11TestMenu";
  RegisterClass(popupClass);
  HWND form = CreateWindowEx(0, "X11TestForm", "Owner", WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 100, 300, 200,
                             nullptr);
  HWND popup = CreateWindowEx(WS_EX_TOOLWINDOW, "X11TestMenu", "", WS_POPUP, 150, 150, 80, 60, form);
  SetWindowPos(popup, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
  SetCapture(popup);
  XSync(Installed().Display(), False);

  // Stacked above the owner on the server.
  TXId formWindow = Installed().NativeWindowOf(form), popupWindow = Installed().NativeWindowOf(popup);
  Window root, parent, *children = nullptr;
  unsigned count = 0;
  // The root's children come bottom to top, so a larger index means stacked higher.
  XQueryTree(Observer, DefaultRootWindow(Observer), &root, &parent, &children, &count);
  int formAt = -1, popupAt = -1;
  for (unsigned i = 0; i < count; ++i) {
    if (children[i] == formWindow) formAt = int(i);
    if (children[i] == popupWindow) popupAt = int(i);
  }
  if (children) XFree(children);
  ASSERT_GE(formAt, 0);
  EXPECT_GT(popupAt, formAt);

  // The grab sends the press outside to the popup's window, with the root position.
  SendButton(popupWindow, 1, {120, 250}, true);
  ASSERT_TRUE(RunUntilDelivered(form, WM_LBUTTONDOWN));
  EXPECT_FALSE(IsWindowVisible(popup));
  EXPECT_EQ(GetCapture(), nullptr);
  SendButton(popupWindow, 1, {120, 250}, false);
}
