#pragma once
// The headless backend: in-memory surfaces, a fixed screen, a virtual clock
// and input injected in device terms into the same queue the real devices
// feed, so that it takes the same path (routing, hooks, translation). For
// tests and for running without a display.

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/backend.h"
#include "platform/win/message_send.h"

class THeadlessBackend : public TBackend {
public:
  // Makes a fresh window system on a new headless backend, which the window
  // system owns; valid until the next InitWindowSystem or DoneWindowSystem.
  static THeadlessBackend& Install(TSize Screen = {1280, 1024});

  // --- the backend ---
  TClock& Clock() override { return FClock; }
  void PollInput() override {}
  // Runs the next scripted action when there is one; otherwise sleeps on
  // the virtual clock until the timeout. Waiting for ever raises
  // EWin32Error: nothing could end it.
  void WaitForInput(DWORD Timeout) override;
  TSize ScreenSize() override { return FScreen; }
  std::vector<TMonitorInfo> Monitors() override;
  void CreateNativeWindow(HWND Window, const TRect& Bounds, DWORD Style, DWORD ExStyle) override;
  void DestroyNativeWindow(HWND Window) override;
  void ShowNativeWindow(HWND Window, bool Show) override;
  void MoveNativeWindow(HWND Window, const TRect& Bounds) override;
  void SetNativeTitle(HWND Window, const std::string& Title) override;
  void RestackNativeWindows(const std::vector<HWND>& TopFirst) override { FStacking = TopFirst; }
  void Present(HWND Window, const TSurface& Surface, const TRect& Changed) override;
  void SetCursorShape(HCURSOR Cursor) override { FCursor = Cursor; }
  void WarpPointer(TPoint ScreenPoint) override {}
  void GrabPointer(bool Grab) override { FGrabbed = Grab; }
  void Beep(UINT Type) override { ++FBeeps; }
  TClipboardData ReadClipboard() override { return FClipboard; }
  void WriteClipboard(const TClipboardData& Data) override { FClipboard = Data; }
  void SetNativeShape(HWND Window, const TRegion* Shape) override;
  bool SupportsLayeredWindows() override { return FLayered; }
  std::optional<LOGFONT> DesktopFont() override { return FDesktopFont; }

  // Whether layered windows are shown blended (off at first, as on a
  // screen without a compositor).
  void SetLayeredWindowsSupported(bool Supported) { FLayered = Supported; }

  // --- the screen ---
  void SetScreenSize(TSize Screen);
  // Replaces the single monitor that covers the screen.
  void SetMonitors(std::vector<TMonitorInfo> Monitors) { FMonitors = std::move(Monitors); }

  // What a window manager would report (close, activation, bounds, state,
  // and the desktop's changes).
  void SimulateWindowManager(const TNativeWindowEvent& Event) { ReportNativeEvent(Event); }
  // The screen changes size, as a monitor switch would: the monitor list
  // follows and every top-level window hears WM_DISPLAYCHANGE.
  void ChangeScreenSize(TSize Screen);
  // The desktop states its font (none: it stops stating one), as a settings
  // manager would: menus take it through the settings change.
  void SetDesktopFont(std::optional<LOGFONT> Font);

  // --- time ---
  TVirtualClock& VirtualClock() { return FClock; }
  void AdvanceClock(DWORD Milliseconds) { FClock.Advance(Milliseconds); }

  // --- input, in device terms ---
  // A KeyDown of a key that is down already is an auto-repeat.
  void KeyDown(UINT VirtualKey);
  void KeyUp(UINT VirtualKey);
  void PressKey(UINT VirtualKey);
  // Presses the keys that type each character of Text (US layout).
  void TypeText(std::string_view Text);
  void MoveMouse(TPoint ScreenPoint);
  void ButtonDown(TInputEvent::TButton Button = TInputEvent::TButton::Left);
  void ButtonUp(TInputEvent::TButton Button = TInputEvent::TButton::Left);
  // Moves there, presses and releases.
  void Click(TPoint ScreenPoint, TInputEvent::TButton Button = TInputEvent::TButton::Left);
  void Wheel(int Delta);

  // --- loops ---
  // Takes and dispatches every message now waiting, as a main loop would,
  // without moving the clock; a WM_QUIT ends it and is kept in QuitCode.
  // Answers the number of messages dispatched.
  int RunUntilIdle();
  int QuitCode() const { return FQuitCode; }
  bool QuitSeen() const { return FQuitSeen; }
  // Actions run, one per wait, when a loop has nothing to do.
  void OnWait(std::function<void()> Action) { FWaitScript.push_back(std::move(Action)); }

  // --- what happened ---
  HCURSOR LastCursor() const { return FCursor; }
  int BeepCount() const { return FBeeps; }
  bool PointerGrabbed() const { return FGrabbed; }
  void StartMessageLog();
  void StopMessageLog();
  const std::vector<TLoggedMessage>& MessageLog() const;
  void ClearMessageLog();
  // The messages of the log for one window, in order.
  std::vector<UINT> MessagesOf(HWND Window) const;

  struct TNativeWindow {
    TRect Bounds;
    bool Visible = false;
    std::string Title;
    int Presents = 0;
    TRect LastPresented;  // the area of the last present
    std::optional<TRegion> Shape;  // window coordinates
    bool Layered = false;          // WS_EX_LAYERED at creation
  };
  const TNativeWindow* Native(HWND Window) const;
  const std::vector<HWND>& Stacking() const { return FStacking; }

  // Pixels: a window (its whole rectangle) cut from its top-level surface,
  // or the screen with the visible top-level windows in z-order, each cut
  // to its shape and, when layered windows are supported, a layered one
  // blended over what is below.
  TSurface Snapshot(HWND Window) const;
  TSurface ScreenSnapshot() const;
  void SavePng(const TSurface& Surface, const std::string& Path) const;

private:
  void Inject(TInputEvent Event);

  TVirtualClock FClock;
  TSize FScreen{1280, 1024};
  std::vector<TMonitorInfo> FMonitors;
  std::map<HWND, TNativeWindow> FNative;
  std::vector<HWND> FStacking;
  HCURSOR FCursor = nullptr;
  bool FGrabbed = false;
  int FBeeps = 0;
  bool FLayered = false;
  std::optional<LOGFONT> FDesktopFont;
  TClipboardData FClipboard;
  std::deque<std::function<void()>> FWaitScript;
  int FIdleWaits = 0;
  int FQuitCode = 0;
  bool FQuitSeen = false;
};

// A headless backend for programs started without a display.
std::unique_ptr<TBackend> CreateHeadlessBackend();
