#pragma once
// The state of the window system: one instance per program, made when a
// backend is installed. Each concept (queue, hooks, timers, focus...) keeps
// its part here and its behaviour in its own file.

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/gfx/dc.h"
#include "platform/win/backend.h"
#include "platform/win/hooks.h"
#include "platform/win/menu_model.h"
#include "platform/win/message_send.h"
#include "platform/win/messages.h"
#include "platform/win/metrics.h"
#include "platform/win/theme_fonts.h"
#include "platform/win/timers.h"
#include "platform/win/window_class_table.h"
#include "platform/win/window_record.h"

struct TWindowClass {
  std::string Name;
  UINT Style = 0;
  std::shared_ptr<const WNDPROC> Proc;
  HCURSOR Cursor = nullptr;
  HBRUSH Background = nullptr;
};

struct THookEntry {
  HHOOK Handle = nullptr;
  int Kind = 0;
  std::shared_ptr<const HOOKPROC> Proc;
  bool Removed = false;
};

struct TTimerEntry {
  HWND Window = nullptr;
  uintptr_t Id = 0;
  UINT Interval = 0;
  DWORD Due = 0;
  std::shared_ptr<const TIMERPROC> Callback;
};

// One raw input event on its way to becoming a message. Mouse events are
// routed once (the hit test is sent once) and keep their result.
struct TQueuedInput {
  uint64_t Serial = 0;
  TInputEvent Event;
  bool Routed = false;
  MSG Message;
  int HitCode = 0;
};

struct TLastClick {
  HWND Window = nullptr;
  UINT Message = 0;
  DWORD Time = 0;
  TPoint Point;
};

// What TrackMouseEvent watches: one window, its client or non-client part,
// for leaving and for hovering (the pointer resting near HoverPoint since
// HoverStart for HoverTime milliseconds).
struct TMouseTracking {
  HWND Window = nullptr;
  bool NonClient = false;
  bool Leave = false;
  bool Hover = false;
  DWORD HoverTime = 0;
  DWORD HoverStart = 0;
  TPoint HoverPoint;
};

struct THandedOutDC {
  HDC DC = nullptr;
  HWND Window = nullptr;
  std::shared_ptr<TSurface> Surface;
  HWND TopLevel = nullptr;  // the window's top-level when handed out
};

struct TClipboardSession {
  bool Open = false;
  bool Changed = false;
  TClipboardData Data;
  HWND FirstViewer = nullptr;
};

struct TCaretState {
  HWND Owner = nullptr;
  TSize Size;
  TPoint Pos;
  int HideLevel = 1;
  bool BlinkOn = false;
  DWORD NextBlink = 0;
  bool PaintedOver = false;  // the owner's paint redraws every pixel it paints
  TRect PaintCovers;  // the caret's area when the paint under way covers it all
  TRect LeftForPaint;  // a former place still inverted, which the due paint covers
};

class TWindowSystem {
public:
  explicit TWindowSystem(std::unique_ptr<TBackend> Backend);
  ~TWindowSystem();

  // Tells this window system from a later one made at the same address.
  const uint64_t Serial;

  TBackend& Backend() { return *FBackend; }

  // Windows.
  std::unordered_map<HWND, std::unique_ptr<TWindowRecord>> Windows;
  // The records last found, by their handle's low bits: a paint asks for
  // the same few windows hundreds of times. A record leaves it with its window.
  std::array<TWindowRecord*, 16> RecentRecords{};
  std::vector<HWND> TopLevels;  // z-order, top first
  // Moves on whenever a window is shown, hidden or moved to another parent:
  // a record's kept answer to IsShownOnScreen holds while it stays the same.
  uint64_t ShownGeneration = 1;
  uintptr_t LastHandle = 0x1000;
  TWindowClassTable Classes;

  // Queue.
  std::deque<MSG> Posted;
  std::deque<TQueuedInput> Input;
  uint64_t LastInputSerial = 0;
  bool QuitPending = false;
  int QuitCode = 0;
  MSG LastMessage;  // the message last retrieved: GetMessageTime, GetMessagePos

  // Hooks, newest first.
  std::vector<THookEntry> Hooks;
  int HookWalks = 0;
  uintptr_t LastHook = 0;

  std::vector<TTimerEntry> Timers;
  uintptr_t LastThreadTimer = 0x7000;

  // Keyboard and mouse state.
  BYTE KeyState[256] = {};       // as retrieved messages left it
  BYTE AsyncKeyState[256] = {};  // as the devices are
  BYTE RoutingKeyState[256] = {};  // as the input routed so far left it
  TPoint CursorPos;
  TLastClick LastClick;
  // The last key-down taken and the text its device typed, for translation.
  MSG LastKeyDown;
  std::string LastKeyText;
  // Alt went down and nothing else was pressed since: its release asks for
  // the menu.
  bool MenuKeyAlone = false;
  TMouseTracking Tracking;
  HWND HoverWindow = nullptr;
  int HoverHitCode = 0;

  // Focus, activation, capture.
  HWND Focus = nullptr;
  HWND Active = nullptr;
  HWND Capture = nullptr;

  TCaretState Caret;
  HCURSOR CurrentCursor = nullptr;
  int CursorShowCount = 0;

  std::vector<THandedOutDC> DCs;
  // Surfaces closed top-level windows left for new ones (surface_reuse.h).
  std::vector<TSurface> LeftSurfaces;
  // What paints changed in each top-level surface and is not shown yet.
  std::vector<std::pair<HWND, TRect>> PaintedNotShown;
  // WM_PAINT messages being handled: a DC given back meanwhile (a frame
  // drawn through GetWindowDC) is shown with the paints, not on its own.
  int PaintsUnderway = 0;
  TClipboardSession Clipboard;
  std::map<HMENU, TMenuRecord> Menus;

  // Settings tests may change; they last as long as this window system.
  std::array<int, 100> Metrics = ClassicMetrics();
  TThemeFonts ThemeFonts = ClassicThemeFonts();
  UINT DoubleClickTime = 500;

  // The log of delivered messages the headless backend offers tests.
  bool LogMessages = false;
  std::vector<TLoggedMessage> MessageLog;

private:
  std::unique_ptr<TBackend> FBackend;
};

// The installed window system; raises EWin32Error when there is none.
TWindowSystem& WindowSystem();
// The installed window system or null.
TWindowSystem* WindowSystemOrNull();

// The record of a live window, or null for 0 and stale handles.
TWindowRecord* FindWindowRecord(HWND Window);
// How many times a record was looked up: the work of the walks over windows.
uint64_t WindowRecordLookupCount();
// How many times a named property was looked up.
uint64_t WindowPropertyLookupCount();
std::shared_ptr<const TWindowClass> FindWindowClass(std::string_view Name);
