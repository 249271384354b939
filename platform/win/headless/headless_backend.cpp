/*
 * Stands in for a real display: native windows are records in a map, timers run on a virtual
 * clock, and scripted key, pointer and wheel calls become input events stamped with that clock.
 * Callers install it, inject input, drain the queue with RunUntilIdle, then inspect the message
 * log, the native records or pixel snapshots. A wait either runs the next scripted action or
 * advances the clock, and it throws when a loop could only wait forever.
 */
#include "platform/win/headless/headless_backend.h"

#include <algorithm>

#include "platform/core/exceptions.h"
#include "platform/gfx/png_codec.h"
#include "platform/win/keyboard_layout.h"
#include "platform/win/message_queue.h"
#include "platform/win/styles.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_geometry.h"
#include "platform/win/window_pos.h"
#include "platform/win/window_surface.h"
#include "platform/win/window_system.h"

namespace {
// Virtual sleeps in a row with nothing injected: a loop that only waits on
// timers this long is taken for one that never ends.
constexpr int MaxIdleWaits = 100000;
// The fill of screen-snapshot pixels that no window covers.
constexpr uint32_t DesktopPixel = 0xFF3A6EA5;
}  // namespace

// The screen size is set before the window system receives the backend, so the size is in place
// from the start.
THeadlessBackend& THeadlessBackend::Install(TSize Screen) {
  auto backend = std::make_unique<THeadlessBackend>();
  THeadlessBackend& result = *backend;
  result.SetScreenSize(Screen);
  InitWindowSystem(std::move(backend));
  return result;
}

// A queued scripted action runs in place of the wait and resets the idle count. Otherwise the
// virtual clock jumps by the timeout, so timer waits end at once. An INFINITE wait, or more than
// MaxIdleWaits timed waits in a row with no injected input, throws instead.
void THeadlessBackend::WaitForInput(DWORD Timeout) {
  if (!FWaitScript.empty()) {
    auto action = std::move(FWaitScript.front());
    FWaitScript.pop_front();
    FIdleWaits = 0;
    action();
    return;
  }
  if (Timeout == INFINITE) throw EWin32Error("A headless loop waits for input that never comes");
  if (++FIdleWaits > MaxIdleWaits) throw EWin32Error("A headless loop waits on timers without end");
  FClock.Advance(Timeout);
}

std::vector<TMonitorInfo> THeadlessBackend::Monitors() {
  // Unless monitors were set, there is one monitor covering the screen whose work area is 30
  // pixels shorter at the bottom: a 1024x768 screen gives (0,0)-(1024,738).
  if (!FMonitors.empty()) return FMonitors;
  TRect screen = Bounds(0, 0, FScreen.cx, FScreen.cy);
  TRect work = screen;
  work.Bottom -= 30;  // a task bar
  return {TMonitorInfo{screen, work, true}};
}

void THeadlessBackend::SetScreenSize(TSize Screen) { FScreen = Screen; }

// Unlike SetScreenSize, also reports a display change to the window system.
void THeadlessBackend::ChangeScreenSize(TSize Screen) {
  SetScreenSize(Screen);
  TNativeWindowEvent event;
  event.Kind = TNativeWindowEvent::TKind::DisplayChange;
  ReportNativeEvent(event);
}

void THeadlessBackend::SetDesktopFont(std::optional<LOGFONT> Font) {
  FDesktopFont = std::move(Font);
  TNativeWindowEvent event;
  event.Kind = TNativeWindowEvent::TKind::NonClientMetricsChange;
  ReportNativeEvent(event);
}

// Only the bounds and the layered flag are kept; Style is not recorded.
void THeadlessBackend::CreateNativeWindow(HWND Window, const TRect& Bounds, DWORD Style, DWORD ExStyle) {
  TNativeWindow native;
  native.Bounds = Bounds;
  native.Layered = ExStyle & WS_EX_LAYERED;
  FNative[Window] = native;
}

void THeadlessBackend::SetNativeShape(HWND Window, const TRegion* Shape) {
  // A null shape removes the window's shape, so screen snapshots draw its whole surface.
  if (Shape)
    FNative[Window].Shape = *Shape;
  else
    FNative[Window].Shape.reset();
}

void THeadlessBackend::DestroyNativeWindow(HWND Window) { FNative.erase(Window); }

// Indexing the map creates a record for an unknown handle, so these calls never fail.
void THeadlessBackend::ShowNativeWindow(HWND Window, bool Show) { FNative[Window].Visible = Show; }

void THeadlessBackend::MoveNativeWindow(HWND Window, const TRect& Bounds) { FNative[Window].Bounds = Bounds; }

void THeadlessBackend::SetNativeTitle(HWND Window, const std::string& Title) { FNative[Window].Title = Title; }

void THeadlessBackend::Present(HWND Window, const TSurface& Surface, const TRect& Changed) {
  // No pixels are kept, only the number of presents and the last changed rectangle, for
  // inspection.
  TNativeWindow& native = FNative[Window];
  ++native.Presents;
  native.LastPresented = Changed;
}

void THeadlessBackend::Inject(TInputEvent Event) {
  // Every injected event resets the idle count and is stamped with the virtual clock's time.
  FIdleWaits = 0;
  Event.Time = FClock.Now();
  QueueInputEvent(Event);
}

void THeadlessBackend::KeyDown(UINT VirtualKey) {
  TInputEvent e;
  e.Kind = TInputEvent::TKind::KeyDown;
  e.VirtualKey = VirtualKey;
  Inject(e);
}

void THeadlessBackend::KeyUp(UINT VirtualKey) {
  TInputEvent e;
  e.Kind = TInputEvent::TKind::KeyUp;
  e.VirtualKey = VirtualKey;
  Inject(e);
}

void THeadlessBackend::PressKey(UINT VirtualKey) {
  KeyDown(VirtualKey);
  KeyUp(VirtualKey);
}

// VkKeyScan packs the key in the low byte, with Shift (0x100) and Ctrl (0x200) in the high byte,
// and characters with no key (-1) are skipped. Modifiers go down before the key and come up after
// it in reverse order, so a character needing Shift gives Shift down, key down, key up, Shift up.
void THeadlessBackend::TypeText(std::string_view Text) {
  for (char c : Text) {
    short scan = VkKeyScan(c);
    if (scan == -1) continue;
    bool shift = scan & 0x100, ctrl = scan & 0x200;
    if (shift) KeyDown(VK_SHIFT);
    if (ctrl) KeyDown(VK_CONTROL);
    PressKey(UINT(scan & 0xFF));
    if (ctrl) KeyUp(VK_CONTROL);
    if (shift) KeyUp(VK_SHIFT);
  }
}

void THeadlessBackend::MoveMouse(TPoint ScreenPoint) {
  TInputEvent e;
  e.Kind = TInputEvent::TKind::PointerMove;
  e.Point = ScreenPoint;
  Inject(e);
}

void THeadlessBackend::ButtonDown(TInputEvent::TButton Button) {
  TInputEvent e;
  e.Kind = TInputEvent::TKind::ButtonDown;
  e.Button = Button;
  // Presses, releases and wheel turns take the window system's current pointer position instead of
  // a point of their own.
  e.Point = WindowSystem().CursorPos;
  Inject(e);
}

void THeadlessBackend::ButtonUp(TInputEvent::TButton Button) {
  TInputEvent e;
  e.Kind = TInputEvent::TKind::ButtonUp;
  e.Button = Button;
  e.Point = WindowSystem().CursorPos;
  Inject(e);
}

void THeadlessBackend::Click(TPoint ScreenPoint, TInputEvent::TButton Button) {
  MoveMouse(ScreenPoint);
  ButtonDown(Button);
  ButtonUp(Button);
}

void THeadlessBackend::Wheel(int Delta) {
  TInputEvent e;
  e.Kind = TInputEvent::TKind::Wheel;
  e.WheelDelta = Delta;
  e.Point = WindowSystem().CursorPos;
  Inject(e);
}

// Dispatches queued messages until none is left and answers how many it dispatched. WM_QUIT stops
// the loop, its exit code is kept and it is not counted; messages after it stay queued.
int THeadlessBackend::RunUntilIdle() {
  int count = 0;
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      FQuitSeen = true;
      FQuitCode = int(message.wParam);
      break;
    }
    TranslateMessage(&message);
    DispatchMessage(&message);
    ++count;
  }
  return count;
}

void THeadlessBackend::StartMessageLog() { WindowSystem().LogMessages = true; }

void THeadlessBackend::StopMessageLog() { WindowSystem().LogMessages = false; }

// The log lives in the window system and fills only while LogMessages is on.
const std::vector<TLoggedMessage>& THeadlessBackend::MessageLog() const { return WindowSystem().MessageLog; }

void THeadlessBackend::ClearMessageLog() { WindowSystem().MessageLog.clear(); }

std::vector<UINT> THeadlessBackend::MessagesOf(HWND Window) const {
  std::vector<UINT> result;
  for (const TLoggedMessage& m : MessageLog())
    if (m.Window == Window) result.push_back(m.Message);
  return result;
}

const THeadlessBackend::TNativeWindow* THeadlessBackend::Native(HWND Window) const {
  auto it = FNative.find(Window);
  // Null for a window that was never created natively or has been destroyed.
  return it == FNative.end() ? nullptr : &it->second;
}

TSurface THeadlessBackend::Snapshot(HWND Window) const {
  // Child windows draw into their top-level window's surface, so the snapshot cuts the window's
  // rectangle out of that surface at its origin there. An unknown window gives an empty surface.
  TWindowRecord* rec = FindWindowRecord(Window);
  TWindowRecord* top = FindWindowRecord(TopLevelOf(Window));
  if (!rec || !top) return {};
  TPoint origin = WindowSurfaceOrigin(Window);
  TSurface result(rec->WindowRect.Width(), rec->WindowRect.Height());
  result.CopyFrom(*WindowSurface(*top), Bounds(origin.X, origin.Y, result.Width(), result.Height()), 0, 0);
  return result;
}

namespace {
// Adds the source channel to the destination channel scaled by what the source alpha leaves,
// rounded to nearest and capped at 255: source 100, destination 200 and alpha 128 give 100 +
// (200*127+127)/255 = 100 + 100 = 200.
uint32_t BlendChannel(uint32_t Source, uint32_t Destination, uint32_t Shift, uint32_t SourceAlpha) {
  uint32_t s = (Source >> Shift) & 0xFF, d = (Destination >> Shift) & 0xFF;
  return std::min<uint32_t>(255, s + (d * (255 - SourceAlpha) + 127) / 255) << Shift;
}

// Premultiplied source over an opaque destination.
uint32_t BlendOver(uint32_t Source, uint32_t Destination) {
  // The result is always opaque.
  uint32_t alpha = Source >> 24;
  return 0xFF000000u | BlendChannel(Source, Destination, 16, alpha) | BlendChannel(Source, Destination, 8, alpha) |
         BlendChannel(Source, Destination, 0, alpha);
}

void DrawOnScreen(TSurface& Screen, const TSurface& Window, const TRect& Area, TPoint At, bool Blend) {
  for (int y = Area.Top; y < Area.Bottom; ++y)
    for (int x = Area.Left; x < Area.Right; ++x) {
      uint32_t pixel = Window.Pixel(x, y);
      int sx = At.X + x, sy = At.Y + y;
      Screen.SetPixel(sx, sy, Blend ? BlendOver(pixel, Screen.Pixel(sx, sy)) : pixel);
    }
}
}  // namespace

// Top-level windows are drawn from the end of the list to its front, so the first in the list
// lands on top. Each is placed at its window rectangle's top-left, clipped by its native shape if
// it has one. Hidden windows and windows without a native record are skipped, and layered windows
// blend only when FLayered is on.
TSurface THeadlessBackend::ScreenSnapshot() const {
  TSurface screen(FScreen.cx, FScreen.cy, DesktopPixel);
  const auto& tops = WindowSystem().TopLevels;
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    TWindowRecord* rec = FindWindowRecord(*it);
    const TNativeWindow* native = Native(*it);
    if (!rec->Visible() || !native) continue;
    const TSurface& surface = *WindowSurface(*rec);
    TRegion area(surface.BoundsRect());
    if (native->Shape) area.Intersect(*native->Shape);
    for (const TRect& r : area.Rects())
      DrawOnScreen(screen, surface, r, rec->WindowRect.TopLeft(), FLayered && native->Layered);
  }
  return screen;
}

void THeadlessBackend::SavePng(const TSurface& Surface, const std::string& Path) const {
  SaveSurfaceToPng(Surface, Path);
}

std::unique_ptr<TBackend> CreateHeadlessBackend() { return std::make_unique<THeadlessBackend>(); }
