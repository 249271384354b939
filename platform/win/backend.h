#pragma once
// What a backend gives the window system: a clock, a screen, native windows
// for the top-level windows, device input, a cursor, a bell and a clipboard.
// Everything else (child windows, painting, focus, messages) is the layer's
// own and the same for every backend. The headless backend serves tests; an
// X11 backend serves people.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/gdi_object.h"
#include "platform/gfx/region.h"
#include "platform/gfx/surface.h"
#include "platform/win/clock.h"
#include "platform/win/types.h"

// Device input as the devices report it; the layer turns it into messages
// when a loop takes it from the queue.
struct TInputEvent {
  enum class TKind { KeyDown, KeyUp, PointerMove, ButtonDown, ButtonUp, Wheel };
  enum class TButton { Left, Right, Middle };
  TKind Kind = TKind::PointerMove;
  UINT VirtualKey = 0;  // keys: the platform's code (VK_LSHIFT, 'A', VK_F10...)
  bool Extended = false;
  TPoint Point;         // pointer events: screen coordinates
  TButton Button = TButton::Left;
  int WheelDelta = 0;   // multiples of WHEEL_DELTA, positive away from the user
  DWORD Time = 0;       // filled by QueueInputEvent when 0
  // KeyDown: the characters the key typed through the keyboard layout and
  // input method (UTF-8), for WM_CHAR; empty when it typed none or when the
  // backend leaves translation to the layer's own map. Input-method text
  // that no single key typed comes as VK_PROCESSKEY.
  std::string Text;
};

// What the window manager did to a native window. The layer answers it as
// it would input: Close sends WM_CLOSE, Activate changes the active window
// (Window 0: another program took the focus), Bounds moves or sizes the
// window to Bounds (screen coordinates), State reports minimise, maximise
// and restore. The desktop's changes concern no window (Window 0) and go to
// every top-level window: DisplayChange (the screen's size),
// WorkAreaChange, NonClientMetricsChange (also a new desktop font) and
// SysColorChange.
enum class TNativeWindowState { Normal, Minimized, Maximized };

struct TNativeWindowEvent {
  enum class TKind { Close, Activate, Bounds, State, DisplayChange, WorkAreaChange, NonClientMetricsChange,
                     SysColorChange };
  TKind Kind = TKind::Close;
  HWND Window = nullptr;
  TRect Bounds;
  TNativeWindowState State = TNativeWindowState::Normal;
};

struct TMonitorInfo {
  TRect Bounds;
  TRect WorkArea;
  bool Primary = false;
};

// Clipboard contents by format (CF_TEXT, registered formats): raw bytes.
using TClipboardData = std::map<UINT, std::string>;

class TBackend {
public:
  virtual ~TBackend() = default;

  virtual TClock& Clock() = 0;

  // Moves device events that have arrived into the layer's queue
  // (QueueInputEvent). Called by every loop before it looks at the input.
  virtual void PollInput() = 0;
  // Blocks until input may have arrived or Timeout milliseconds have passed
  // (INFINITE: no limit).
  virtual void WaitForInput(DWORD Timeout) = 0;
  // Any thread, and a signal handler: makes a WaitForInput in progress, or
  // the next one, return (a message was posted from another thread).
  virtual void Wake() {}

  virtual TSize ScreenSize() = 0;
  virtual std::vector<TMonitorInfo> Monitors() = 0;

  // Native windows, one per top-level window, in screen coordinates.
  virtual void CreateNativeWindow(HWND Window, const TRect& Bounds, DWORD Style, DWORD ExStyle) = 0;
  virtual void DestroyNativeWindow(HWND Window) = 0;
  virtual void ShowNativeWindow(HWND Window, bool Show) = 0;
  virtual void MoveNativeWindow(HWND Window, const TRect& Bounds) = 0;
  virtual void SetNativeTitle(HWND Window, const std::string& Title) = 0;
  // The z-order of the visible top-level windows, top first.
  virtual void RestackNativeWindows(const std::vector<HWND>& TopFirst) = 0;
  // Shows Changed (window coordinates) of the window's surface.
  virtual void Present(HWND Window, const TSurface& Surface, const TRect& Changed) = 0;
  // Memory for top-level windows' surfaces that Present shows in place;
  // none: the surfaces keep their pixels themselves.
  virtual TPixelSource SurfacePixels() { return {}; }

  virtual void SetCursorShape(HCURSOR Cursor) = 0;
  virtual void WarpPointer(TPoint ScreenPoint) = 0;
  // The pointer stays with the program while a window holds the capture.
  virtual void GrabPointer(bool Grab) = 0;
  virtual void Beep(UINT Type) = 0;

  virtual TClipboardData ReadClipboard() = 0;
  virtual void WriteClipboard(const TClipboardData& Data) = 0;

  // Shapes a native window to Shape (window coordinates); null gives it
  // back its whole rectangle.
  virtual void SetNativeShape(HWND Window, const TRegion* Shape) {}
  // Whether something outside the program (a window manager) draws the
  // window's caption and frame around its native window. The layer then
  // draws neither, and the whole native window is the client area.
  virtual bool FramesNativeWindow(HWND Window) { return false; }
  // Asks the window manager to give the window the focus (it may refuse).
  virtual void ActivateNativeWindow(HWND Window) {}
  // Asks the window manager to minimise, maximise or restore a form.
  virtual void SetNativeWindowState(HWND Window, TNativeWindowState State) {}
  virtual int PixelsPerInch() { return 96; }
  // The desktop's interface font, which menus take; none when the desktop
  // states none, and the classic font serves.
  virtual std::optional<LOGFONT> DesktopFont() { return std::nullopt; }
  // Whether layered windows (WS_EX_LAYERED) are shown with per-pixel alpha:
  // Present then takes premultiplied pixels and blends them over the screen.
  virtual bool SupportsLayeredWindows() { return false; }
  // The keyboard layout, for VkKeyScan and MapVirtualKey: the virtual key of
  // a character in the low byte with the shift state in the high byte (1
  // Shift, 2 Ctrl, 4 Alt), -1 when no key types it; the character of a
  // virtual key, 0 for none. No value: the backend has no layout of its own
  // and the layer's US layout applies.
  virtual std::optional<int> KeyScan(char32_t Char) { return std::nullopt; }
  virtual std::optional<char32_t> CharOfVirtualKey(UINT VirtualKey) { return std::nullopt; }

  // The layer's receiver of window-manager events; a backend without a
  // window manager never calls it.
  using TNativeEventHandler = std::function<void(const TNativeWindowEvent&)>;
  void SetNativeEventHandler(TNativeEventHandler Handler) { FNativeEventHandler = std::move(Handler); }

protected:
  void ReportNativeEvent(const TNativeWindowEvent& Event) {
    if (FNativeEventHandler) FNativeEventHandler(Event);
  }

private:
  TNativeEventHandler FNativeEventHandler;
};

constexpr DWORD INFINITE = 0xFFFFFFFF;

// The X11 backend on the display DISPLAY names; EWin32Error, naming it, when
// it cannot be opened. Tests install the headless backend themselves.
std::unique_ptr<TBackend> CreateDefaultBackend();

// Installs a backend and makes a fresh window system on it; the former one,
// if any, is shut down first.
void InitWindowSystem(std::unique_ptr<TBackend> Backend);
// Destroys every window and forgets all state.
void DoneWindowSystem();

// Hands a device event to the layer's input queue.
void QueueInputEvent(const TInputEvent& Event);
