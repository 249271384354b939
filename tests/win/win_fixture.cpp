/*
 * Implements the recording fixture. `SetUp` installs a fresh headless backend and registers two
 * classes that share one recording procedure bound to this fixture. `Record` logs every message in
 * `FReceived` before the handlers added with `Handle` get their turn, and the query methods filter
 * that log. `TearDown` drops the handlers, then shuts the window system down and forgets the
 * backend.
 */
#include "win_fixture.h"

#include "platform/win/styles.h"

void WinTest::SetUp() {
  Headless = &THeadlessBackend::Install();
  // The lambda captures `this`, so windows of both classes record into the running test's fixture.
  auto proc = [this](HWND W, UINT M, WPARAM P, LPARAM L) { return Record(W, M, P, L); };
  WNDCLASS cls;
  cls.lpfnWndProc = proc;
  cls.lpszClassName = "Recorder";
  cls.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  RegisterClass(cls);
  // `cls` is reused with only the style and name changed, so both classes share the procedure and
  // background brush.
  cls.style = CS_DBLCLKS;
  cls.lpszClassName = "RecorderDbl";
  RegisterClass(cls);
}

void WinTest::TearDown() {
  FHandlers.clear();  // they refer to the test's locals
  DoneWindowSystem();
  Headless = nullptr;
}

LRESULT WinTest::Record(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  FReceived.push_back({Window, Message, WParam, LParam});
  auto it = FHandlers.find(Message);
  if (it != FHandlers.end()) {
    // The handler list is copied, so a handler that adds another handler for the same message
    // cannot invalidate this loop.
    auto handlers = it->second;
    for (auto& handler : handlers)
      if (auto answer = handler(Window, Message, WParam, LParam)) return *answer;
  }
  return DefWindowProc(Window, Message, WParam, LParam);
}

HWND WinTest::MakeTopLevel(TRect Bounds, DWORD Style, DWORD ExStyle, bool DoubleClicks) {
  // A null parent makes the window top-level.
  return CreateWindowEx(ExStyle, DoubleClicks ? "RecorderDbl" : "Recorder", "", Style, Bounds.Left, Bounds.Top,
                        Bounds.Width(), Bounds.Height(), nullptr);
}

HWND WinTest::MakeChild(HWND Parent, TRect Bounds, DWORD Style, bool DoubleClicks) {
  // `WS_CHILD` is added whatever style is passed.
  return CreateWindowEx(0, DoubleClicks ? "RecorderDbl" : "Recorder", "", Style | WS_CHILD, Bounds.Left, Bounds.Top,
                        Bounds.Width(), Bounds.Height(), Parent);
}

std::vector<UINT> WinTest::MessagesOf(HWND Window) const {
  std::vector<UINT> result;
  for (const TReceived& r : FReceived)
    if (r.Window == Window) result.push_back(r.Message);
  return result;
}

std::vector<TReceived> WinTest::Received(UINT Message) const {
  std::vector<TReceived> result;
  for (const TReceived& r : FReceived)
    if (r.Message == Message) result.push_back(r);
  return result;
}

int WinTest::Count(HWND Window, UINT Message) const {
  int n = 0;
  for (const TReceived& r : FReceived)
    if (r.Window == Window && r.Message == Message) ++n;
  return n;
}

std::vector<TReceived> WinTest::KeyMessages() const {
  std::vector<TReceived> result;
  for (const TReceived& r : FReceived)
    if (IsKeyMessage(r.Message)) result.push_back(r);
  return result;
}
