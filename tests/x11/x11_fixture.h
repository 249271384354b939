#pragma once
// A backend on $DISPLAY with its input and window-manager events collected,
// and a second connection that looks at the server and plays the other
// clients (window manager, other programs) by sending events.

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/surface.h"
#include "platform/win/x11/x11_backend.h"

struct _XDisplay;

class X11Test : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Polls the backend until Done answers true or Patience(5 s) has passed.
  bool PumpUntil(const std::function<bool()>& Done);
  // Lets the server finish what both connections have sent.
  void Sync();

  TXId MakeWindow(HWND Handle, const TRect& Bounds, DWORD Style, DWORD ExStyle = 0);
  // The screen's pixel at a point, as 0xRRGGBB.
  uint32_t ScreenPixel(TPoint Point);
  // What the screen shows in R (root coordinates), opaque.
  TSurface CaptureScreen(const TRect& R);
  TXId ObserverAtom(const char* Name);

  // Events as a window manager or the devices would deliver them.
  void SendKey(TXId Window, unsigned long KeySym, unsigned State, bool Press);
  void SendButton(TXId Window, unsigned Button, TPoint Root, bool Press);
  void SendFocus(TXId Window, bool In);

  TX11Backend& Backend() { return *FBackend; }

  _XDisplay* Observer = nullptr;
  std::vector<TInputEvent> Input;
  std::vector<TNativeWindowEvent> NativeEvents;

private:
  std::unique_ptr<TX11Backend> FBackend;
};

// A process the tests start (the X server, a window manager, the program).
// It gets SIGTERM when the test program dies first, so none outlives a
// killed test; the object ends (SIGTERM) and reaps it when it goes.
class TTestProcess {
public:
  TTestProcess() = default;
  TTestProcess(const TTestProcess&) = delete;
  TTestProcess& operator=(const TTestProcess&) = delete;
  ~TTestProcess() { Stop(); }

  // Starts Argv[0], looked up on PATH, with the arguments that follow. A
  // quiet one writes to /dev/null; KeepOpen, unless -1, stays open in it.
  // False when no process could be made.
  bool Start(const std::vector<std::string>& Argv, bool Quiet = false, int KeepOpen = -1);
  // The exit status once the process has ended by itself within Limit, else -1.
  int WaitForExit(std::chrono::milliseconds Limit);
  // Sends Signal unless the process has ended, and reaps it.
  void Stop(int Signal = SIGTERM);

private:
  pid_t FPid = 0;
};

// An Xvfb server on a display it picks itself, which never resets (a
// client connecting as the last one leaves would otherwise be cut off).
class TXServer {
public:
  // The display's name (":N"), empty when the server did not start.
  std::string Start();
  // Ends the server (SIGTERM, as at shutdown) and reaps it.
  void Stop() { FProcess.Stop(); }

private:
  TTestProcess FProcess;
};

// A deadline for what the server and the programs do in their own time:
// generous, and longer again under the sanitizers, which slow every client.
std::chrono::milliseconds Patience(std::chrono::milliseconds Base);

// Opens $DISPLAY, waiting while the server starts.
_XDisplay* OpenDisplayPatiently();

// A button event as the device would deliver it, sent on Display.
void SendButtonOn(_XDisplay* Display, TXId Window, unsigned Button, TPoint Root, bool Press);

inline HWND FakeHandle(uintptr_t N) { return reinterpret_cast<HWND>(0x1000 + N); }
