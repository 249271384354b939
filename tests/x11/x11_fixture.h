#pragma once
// A backend on $DISPLAY with its input and window-manager events collected,
// and a second connection that looks at the server and plays the other
// clients (window manager, other programs) by sending events.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/surface.h"
#include "platform/win/x11/x11_backend.h"
#include "tests/support/test_process.h"
#include "tests/support/x_server.h"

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

// A deadline for what the server and the programs do in their own time:
// generous, and longer again under the sanitizers, which slow every client.
std::chrono::milliseconds Patience(std::chrono::milliseconds Base);

// Opens $DISPLAY, waiting while the server starts.
_XDisplay* OpenDisplayPatiently();

// A button event as the device would deliver it, sent on Display.
void SendButtonOn(_XDisplay* Display, TXId Window, unsigned Button, TPoint Root, bool Press);

inline HWND FakeHandle(uintptr_t N) { return reinterpret_cast<HWND>(0x1000 + N); }
