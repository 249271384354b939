#pragma once
// The X11 backend: the layer's top-level windows as X windows, device input
// from the X server, the CLIPBOARD selection, cursors and the screen.
//
// Xlib's headers stay inside this folder's .cpp files (their macros clash
// with the layer's names), so this header speaks of X resources as plain
// XIDs and of Xlib's structures by forward declaration only.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/win/backend.h"

struct _XDisplay;  // Xlib's Display
union _XEvent;     // Xlib's XEvent
struct _XIC;       // Xlib's input context

using TXId = unsigned long;  // Xlib's Window, Pixmap, Atom, Cursor

// Where device input goes; empty means the layer's queue (QueueInputEvent).
using TInputSink = std::function<void(const TInputEvent&)>;

// Opens $DISPLAY; raises EWin32Error naming the display when it cannot.
std::unique_ptr<TBackend> CreateX11Backend(TInputSink Sink = {});

// How a top-level window meets the window manager.
enum class TX11Role {
  Form,         // managed and decorated by the window manager
  FloatingBar,  // managed utility window without decoration, never focused
  Popup,        // override-redirect: menus, drop-downs, hints, shadows
};
TX11Role X11RoleOf(DWORD Style, DWORD ExStyle);

// A visual the backend draws with (Visual is Xlib's Visual*).
struct TX11Visual {
  void* Visual = nullptr;
  int Depth = 0;
  TXId Colormap = 0;
};

class TX11ShmImage;
class TX11ScreenQuery;
struct TX11Connection;

struct TX11NativeWindow {
  HWND Handle = nullptr;
  TXId Window = 0;
  TX11Role Role = TX11Role::Form;
  bool Layered = false;  // on the 32-bit visual, blended by the compositor
  TRect Bounds;          // screen coordinates, as last set or reported
  // The request number of the last move or size asked for: configure
  // events the server made before it are stale.
  unsigned long MoveRequest = 0;
  bool Mapped = false;
  bool FixedSize = false;  // a form without a sizing frame
  bool Modal = false;      // shown while its owner is disabled
  bool TakesFocus = false;  // gets an input context once the input method is open
  TNativeWindowState State = TNativeWindowState::Normal;
  // The window manager's view of the state as last read or written.
  bool Iconic = false;        // WM_STATE
  bool StateHidden = false;   // _NET_WM_STATE
  bool StateMaximized = false;
  // The request that last wrote _NET_WM_STATE, until the server's notice
  // of that write comes; 0 when none is awaited.
  unsigned long StateWrite = 0;
  // In a frame of the window manager's: real configure events then give
  // the position inside the frame.
  bool Reparented = false;
  _XIC* InputContext = nullptr;
  // What the window shows, kept to repair exposures without asking the
  // layer: the shared memory the server last put on it, or else a pixmap
  // on the server.
  std::shared_ptr<TX11ShmImage> Shown;
  TXId Pixmap = 0;
  TSize PixmapSize;
};

class TX11Backend : public TBackend {
public:
  explicit TX11Backend(TInputSink Sink);
  ~TX11Backend() override;

  TClock& Clock() override { return FClock; }
  void PollInput() override;
  void WaitForInput(DWORD Timeout) override;
  void Wake() override;

  TSize ScreenSize() override;
  std::vector<TMonitorInfo> Monitors() override;
  int PixelsPerInch() override;
  bool SupportsLayeredWindows() override;
  std::optional<LOGFONT> DesktopFont() override { return FDesktopFont; }

  void CreateNativeWindow(HWND Window, const TRect& Bounds, DWORD Style, DWORD ExStyle) override;
  void DestroyNativeWindow(HWND Window) override;
  void ShowNativeWindow(HWND Window, bool Show) override;
  void MoveNativeWindow(HWND Window, const TRect& Bounds) override;
  void SetNativeTitle(HWND Window, const std::string& Title) override;
  void SetNativeShape(HWND Window, const TRegion* Shape) override;
  // Forms are decorated by the window manager.
  bool FramesNativeWindow(HWND Window) override;
  void RestackNativeWindows(const std::vector<HWND>& TopFirst) override;
  void Present(HWND Window, const TSurface& Surface, const TRect& Changed) override;
  TPixelSource SurfacePixels() override;
  // Whether the memory made ahead for the first screen-sized window still
  // waits for it.
  bool FirstSurfacePrepared() const;
  void ActivateNativeWindow(HWND Window) override;
  void SetNativeWindowState(HWND Window, TNativeWindowState State) override;

  void SetCursorShape(HCURSOR Cursor) override;
  void WarpPointer(TPoint ScreenPoint) override;
  void GrabPointer(bool Grab) override;
  void Beep(UINT Type) override;

  TClipboardData ReadClipboard() override;
  void WriteClipboard(const TClipboardData& Data) override;

  std::optional<int> KeyScan(char32_t Char) override;
  std::optional<char32_t> CharOfVirtualKey(UINT VirtualKey) override;

  // For tests and diagnostics: the X window of a top-level window, 0 if none.
  TXId NativeWindowOf(HWND Window);
  _XDisplay* Display() const { return FDisplay; }
  // For tests and diagnostics: the calls that waited for the server since
  // the display was opened (x11_round_trips.h).
  unsigned long RoundTrips() const;

private:
  // Connection (x11_backend.cpp).
  void OpenDisplay();
  TXId InternAtom(const char* Name);
  // The atoms the backend names, asked for in one request at the start.
  void InternKnownAtoms();
  void Deliver(const TInputEvent& Event);
  TX11NativeWindow* Find(HWND Window);
  TX11NativeWindow* FindByXWindow(TXId Window);

  // Native windows (x11_windows.cpp).
  void ChooseVisuals();
  // Asked of the server once until the program next reads events: bar
  // shadows and layered windows ask many times while a form is made.
  bool CompositorRunning();
  std::optional<bool> FCompositorRunning;
  void SetWindowManagerHints(TX11NativeWindow& Native, DWORD Style, DWORD ExStyle);
  void SetTextProperty(TXId Window, TXId Property, TXId Type, const std::string& Text);
  void SetSizeHints(TX11NativeWindow& Native);
  void SetWindowType(TX11NativeWindow& Native);
  // The frame parts and actions the window's style gives it.
  void SetMotifHints(TX11NativeWindow& Native, DWORD Style);
  void SetTransientFor(TX11NativeWindow& Native);
  void SetInitialState(TX11NativeWindow& Native, DWORD Style);
  void SetStateProperty(TX11NativeWindow& Native);
  // Before a form is mapped: its owner and whether it is modal for it.
  void SetOwnerHints(TX11NativeWindow& Native);
  void MakeInputTransparent(TX11NativeWindow& Native);
  std::unique_ptr<TX11ScreenQuery> AskScreenQuery();
  // The screen or the work area changed: answers read or asked before are old.
  void ForgetMonitors();
  void SetMaximized(TX11NativeWindow& Native, bool Maximized);
  void SendWindowManagerMessage(TXId Window, TXId Type, long A, long B, long C);
  // Frees the X window with its input context and its pixels.
  void FreeNativeWindow(TX11NativeWindow& Native);

  // Presenting (x11_present.cpp).
  void PrepareFirstSurface();
  void DropFirstSurface();
  bool PresentShared(TX11NativeWindow& Native, const TSurface& Surface, const TRect& Changed);
  bool PutShown(TX11NativeWindow& Native, const TRect& Area, bool Present);
  void PresentThroughPixmap(TX11NativeWindow& Native, const TSurface& Surface, const TRect& Changed);
  bool EnsurePixmap(TX11NativeWindow& Native, int Width, int Height);
  void DropPixmap(TX11NativeWindow& Native);
  void ClearPixmap(TX11NativeWindow& Native);
  void PutRows(TXId Drawable, const TX11Visual& Visual, const uint32_t* Rows, int Stride, const TRect& Area);
  void RepairExposure(TX11NativeWindow& Native, const TRect& Area);
  TX11Visual& VisualOf(const TX11NativeWindow& Native);
  void* GcFor(int Depth, TXId Drawable);

  // Events (x11_events.cpp).
  void Dispatch(_XEvent& Event);
  void HandlePointer(_XEvent& Event);
  void HandleFocus(_XEvent& Event);
  void HandleClientMessage(_XEvent& Event);
  void HandleConfigure(_XEvent& Event);
  void HandleProperty(_XEvent& Event);
  void ReadWmState(TX11NativeWindow& Native, const _XEvent& Event);
  void ReadNetState(TX11NativeWindow& Native, const _XEvent& Event);
  void ReportState(TX11NativeWindow& Native);
  // The root window reports the screen's size and the work area.
  bool HandleRootEvent(_XEvent& Event);
  void ReportDesktopChange(TNativeWindowEvent::TKind Kind);
  void ReportFocusChange();
  bool NextEventIsMotion();

  // The desktop's settings (x11_desktop_settings.cpp).
  std::string SettingsSelectionName() const;
  void WatchDesktopSettings();
  void ReadDesktopSettings();
  // Answers whether the event concerned the settings manager.
  bool HandleDesktopSettingsEvent(_XEvent& Event);

  // Keyboard (x11_keyboard.cpp). The first paint needs none of it: it is set
  // up when the program first waits for input or a key comes, whichever is
  // first; the focus that showing the first form brings comes before both.
  void EnsureKeyboard();
  void OpenInputMethod();
  void CloseInputMethod();
  // What every native window reports; the input method may want more.
  static const long WindowEvents;
  void CreateInputContext(TX11NativeWindow& Native);
  void HandleKey(_XEvent& Event);
  bool IsAutoRepeatRelease(_XEvent& Event);
  std::string TypedText(_XEvent& Event);
  UINT VirtualKeyOf(_XEvent& Event, bool& Extended);
  void ReleaseAllKeys();
  void ReadModifierMapping();

  // Cursors (x11_cursors.cpp).
  void DefinePendingCursor();
  TXId XCursorOf(HCURSOR Cursor);
  TXId BlankCursor();
  TXId MakeImageCursor(const TPoint& HotSpot, const TSurface& Image);
  void FreeCursors();

  // Clipboard (x11_clipboard.cpp).
  void AnswerSelectionRequest(_XEvent& Event);
  bool ServeSelection(TXId Requestor, TXId Target, TXId Property);
  std::optional<std::string> FetchSelectionText();
  std::vector<TXId> FetchSelectionTargets();
  bool ServeTargets(TXId Requestor, TXId Property);
  bool ServeText(TXId Requestor, TXId Target, TXId Property);
  bool ServeImage(TXId Requestor, TXId Property);
  bool ConvertSelection(TXId Target, std::string& Bytes);
  bool WaitForHelperEvent(int Type, TXId Property, _XEvent& Event, DWORD Deadline);
  bool ReadIncrementally(TXId Property, std::string& Bytes, DWORD Deadline);

  _XDisplay* FDisplay = nullptr;
  std::shared_ptr<TX11Connection> FConnection;  // FDisplay as surfaces' shared memory sees it
  int FScreen = 0;
  int FWakeEvent = -1;  // an eventfd: Wake, from any thread, ends a wait for input
  TXId FRoot = 0;
  TXId FHelper = 0;  // unmapped: owns the selection, receives transfers
  TSize FScreenSize;  // as the root window last reported it
  // As last read; the root window's changes of size and work area drop it.
  std::optional<std::vector<TMonitorInfo>> FMonitors;
  // The monitors' questions asked ahead, until Monitors reads them.
  std::unique_ptr<TX11ScreenQuery> FScreenQuery;
  // The shape extension, asked for on first use (hints and shadows).
  bool ShapeAvailable();
  std::optional<bool> FShapeAvailable;
  TSteadyClock FClock;
  TInputSink FSink;
  std::unordered_map<std::string, TXId> FAtoms;
  // Server time, for selections, grabs and focus; CurrentTime (0) before any event.
  unsigned long FLastEventTime = 0;

  std::unordered_map<HWND, std::unique_ptr<TX11NativeWindow>> FWindows;
  TX11Visual FDefaultVisual;
  TX11Visual FArgbVisual;  // Visual null when the server has none
  std::unordered_map<int, void*> FGcs;  // by depth; Xlib's GC

  // Focus as the window manager gives it, reported once per batch of events.
  HWND FFocusWindow = nullptr;
  HWND FReportedFocus = nullptr;

  bool FKeyboardReady = false;
  void* FInputMethod = nullptr;  // Xlib's XIM
  bool FDetectableAutoRepeat = false;
  unsigned FNumLockMask = 0;
  std::unordered_map<unsigned, TInputEvent> FKeysDown;  // by keycode: the key-down reported

  // Custom cursors by handle; handles are never reused.
  std::unordered_map<HCURSOR, TXId> FImageCursors;
  std::unordered_map<unsigned, TXId> FFontCursors;  // by cursor-font shape
  TXId FBlankCursor = 0;
  TXId FCurrentCursor = 0;
  std::optional<HCURSOR> FPendingCursor;  // asked for, not yet defined
  bool FCursorsLive = false;  // from the program's first wait for input on
  bool FGrabbed = false;

  TClipboardData FClipboard;  // served while the helper owns CLIPBOARD

  TXId FSettingsOwner = 0;  // the XSETTINGS manager's window, 0 when none runs
  std::optional<LOGFONT> FDesktopFont;
};
