/*
 * Creates and destroys windows. Creation adds a record under a new handle, links it among its
 * siblings and makes a native window for a top-level window. It then sends WM_NCCREATE, WM_CREATE,
 * WM_SIZE and WM_MOVE, and a refusal at any step destroys the window. Destruction destroys owned
 * windows, hides the window and moves input away from it. It then marks the subtree, sends
 * WM_DESTROY parent-first and WM_NCDESTROY children-first, and drops each record. Handlers run at
 * every message, so records are looked up again and IsWindow is checked after each send.
 */
#include "platform/win/window.h"

#include "platform/win/backend.h"
#include "platform/win/caret.h"
#include "platform/win/focus.h"
#include "platform/win/mdi_activation.h"
#include "platform/win/menu_model.h"
#include "platform/win/message_send.h"
#include "platform/win/paint.h"
#include "platform/win/surface_reuse.h"
#include "platform/win/timers.h"
#include "platform/win/top_level_size.h"
#include "platform/win/window_geometry.h"
#include "platform/win/window_links.h"
#include "platform/win/window_pos.h"
#include "platform/win/window_system.h"

bool TWindowRecord::Visible() const { return (Style & WS_VISIBLE) != 0; }
bool TWindowRecord::Enabled() const { return (Style & WS_DISABLED) == 0; }

namespace {
// Defaults for top-level windows; children default to zero.
constexpr int DefaultLeft = 100;
constexpr int DefaultTop = 100;
constexpr int DefaultWidth = 640;
constexpr int DefaultHeight = 480;

// CW_USEDEFAULT in X also replaces Y, and in Width also replaces Height. So a top-level window
// with X default and Y 50 lands at (100,100), while X 20 with Y default lands at (20,100).
// Negative sizes become 0.
TRect InitialRect(DWORD Style, int X, int Y, int Width, int Height) {
  bool child = Style & WS_CHILD;
  if (X == CW_USEDEFAULT) X = Y = child ? 0 : DefaultLeft;
  if (Y == CW_USEDEFAULT) Y = child ? 0 : DefaultTop;
  if (Width == CW_USEDEFAULT) {
    Width = child ? 0 : DefaultWidth;
    Height = child ? 0 : DefaultHeight;
  }
  return Bounds(X, Y, std::max(Width, 0), std::max(Height, 0));
}

TWindowRecord& AddRecord(const std::shared_ptr<const TWindowClass>& Class, DWORD ExStyle, DWORD Style,
                         HWND Parent, HWND Owner, const TRect& Rect, intptr_t Id) {
  TWindowSystem& sys = WindowSystem();
  auto rec = std::make_unique<TWindowRecord>();
  // Each handle is the window system's counter plus one, wrapped as an HWND and never
  // dereferenced.
  rec->Handle = HandleFromParam<HWND>(++sys.LastHandle);
  rec->Class = Class;
  rec->Proc = Class->Proc;
  // WS_VISIBLE is stored only once the window is shown, after creation succeeds.
  rec->Style = Style & ~WS_VISIBLE;
  rec->ExStyle = ExStyle;
  rec->Parent = Parent;
  rec->Owner = Owner;
  TWindowRecord* parentRec = FindWindowRecord(Parent);
  // Top is the top-level ancestor: inherited from the parent, or the window's own handle.
  rec->Top = parentRec ? parentRec->Top : rec->Handle;
  // Only top-level windows are bounded by the surface size limits; children keep the requested
  // rectangle.
  rec->WindowRect = Parent ? Rect : LimitTopLevelSize(Rect);
  rec->ClientRect = {0, 0, rec->WindowRect.Width(), rec->WindowRect.Height()};
  rec->Id = Id;
  rec->HorzBar.Max = rec->VertBar.Max = 100;
  TWindowRecord& result = *rec;
  // The map owns the record through a unique_ptr, so the reference returned stays valid while the
  // record exists.
  sys.Windows.emplace(result.Handle, std::move(rec));
  return result;
}

void MakeNative(const TWindowRecord& Rec) {
  // Only top-level windows get a native window.
  if (Rec.Parent) return;
  TBackend& backend = WindowSystem().Backend();
  backend.CreateNativeWindow(Rec.Handle, Rec.WindowRect, Rec.Style, Rec.ExStyle);
  // The creation text is the first title; WM_SETTEXT keeps it up to date.
  if (!Rec.Text.empty()) backend.SetNativeTitle(Rec.Handle, Rec.Text);
}

// Runs the creation messages; false when the window refused or vanished.
bool RunCreation(HWND Window, CREATESTRUCT& Create) {
  // WM_NCCREATE answering 0 refuses the window. Created is set only after it succeeds, and
  // DestroyWindow hides only windows that got this far.
  if (!SendMessage(Window, WM_NCCREATE, 0, PackRecord<WM_NCCREATE>(&Create)) || !IsWindow(Window)) return false;
  FindWindowRecord(Window)->Created = true;
  TRect rect = FindWindowRecord(Window)->WindowRect;
  // This may run the window's handler, so the window is checked again before the result is stored.
  TRect client = CalcClientRect(Window, rect);
  if (!IsWindow(Window)) return false;
  FindWindowRecord(Window)->ClientRect = client;
  // WM_CREATE answering -1 refuses the window.
  if (SendMessage(Window, WM_CREATE, 0, PackRecord<WM_CREATE>(&Create)) == -1 || !IsWindow(Window)) return false;
  SendMessage(Window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
  // WM_MOVE carries the client's origin. Example: a window at (100,100) with its client at (4,23)
  // inside it reports (104,123).
  TPoint clientOrigin = {rect.Left + client.Left, rect.Top + client.Top};
  SendMessage(Window, WM_MOVE, 0, PointToLParam(clientOrigin));
  return IsWindow(Window);
}

// A new document becomes the active one, as it would be opened by the user.
void ShowCreatedWindow(HWND Window) {
  TWindowRecord* rec = FindWindowRecord(Window);
  // Only MDI children are activated when shown.
  UINT activate = IsMdiChild(*rec) ? 0u : UINT(SWP_NOACTIVATE);
  if (rec->Parent)
    SetWindowPos(Window, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | activate);
  else
    ShowWindow(Window, SW_SHOW);
}
}  // namespace

HWND CreateWindowEx(DWORD ExStyle, std::string_view ClassName, std::string_view WindowName, DWORD Style,
                    int X, int Y, int Width, int Height, HWND Parent, intptr_t IdOrMenu, void* Param) {
  auto cls = FindWindowClass(ClassName);
  if (!cls) return nullptr;
  bool child = Style & WS_CHILD;
  // A child needs a live parent. For a top-level window, Parent is optional but must be live when
  // given, and its top-level window becomes the owner.
  if (child && !IsWindow(Parent)) return nullptr;
  if (!child && Parent && !IsWindow(Parent)) return nullptr;
  HWND owner = child ? nullptr : TopLevelOf(Parent);

  TRect rect = InitialRect(Style, X, Y, Width, Height);
  TWindowRecord& rec = AddRecord(cls, ExStyle, Style, child ? Parent : nullptr, owner, rect, IdOrMenu);
  HWND window = rec.Handle;
  rec.Text = std::string(WindowName);
  // A new child goes to the bottom of its siblings' z-order, a top-level window to the top.
  LinkWindow(window, child ? HWND_BOTTOM : HWND_TOP);
  MakeNative(rec);

  CREATESTRUCT create;
  create.lpCreateParams = Param;
  create.hwndParent = Parent;
  create.hMenu = IdOrMenu;
  create.x = rect.Left;
  create.y = rect.Top;
  create.cx = rect.Width();
  create.cy = rect.Height();
  create.style = Style;
  create.dwExStyle = ExStyle;
  create.lpszName = std::string(WindowName);
  create.lpszClass = cls->Name;
  // Cleanup of a refused or vanished window goes through DestroyWindow, and the caller gets null.
  if (!RunCreation(window, create)) {
    DestroyWindow(window);
    return nullptr;
  }
  if (Style & WS_VISIBLE) ShowCreatedWindow(window);
  // Showing runs handlers that may destroy the window.
  return IsWindow(window) ? window : nullptr;
}

namespace {
// The flag on the whole subtree makes nested DestroyWindow calls return false and keeps these
// windows out of DestroyOwnedWindows' search.
void MarkDestroying(HWND Window) {
  TWindowRecord* rec = FindWindowRecord(Window);
  rec->Destroying = true;
  for (HWND child : rec->Children) MarkDestroying(child);
}

// The top-level list is scanned again after each destroy because handlers may change it. A window
// that survives its DestroyWindow loses its owner, so the next scan cannot pick it again.
void DestroyOwnedWindows(HWND Owner) {
  for (;;) {
    HWND owned = nullptr;
    for (HWND top : WindowSystem().TopLevels)
      if (FindWindowRecord(top)->Owner == Owner && !FindWindowRecord(top)->Destroying) owned = top;
    if (!owned) return;
    DestroyWindow(owned);
    if (TWindowRecord* rec = FindWindowRecord(owned)) rec->Owner = nullptr;  // refused: orphan it
  }
}

// Focus, capture and pointer tracking leave the windows about to go.
void LetGoOfInput(HWND Window) {
  TWindowSystem& sys = WindowSystem();
  if (InSubtree(Window, sys.Capture)) ReleaseCapture();
  if (InSubtree(Window, sys.Focus)) {
    TWindowRecord* rec = FindWindowRecord(Window);
    HWND parent = rec ? rec->Parent : nullptr;
    // Focus moves to the parent unless the parent is also going; otherwise no window has focus.
    SetFocus(parent && !FindWindowRecord(parent)->Destroying ? parent : nullptr);
  }
}

// WM_DESTROY reaches a parent before its children. Children are taken from a copy and checked for
// life, since a handler may destroy them.
void SendDestroyMessages(HWND Window) {
  SendMessage(Window, WM_DESTROY, 0, 0);
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec) return;
  std::vector<HWND> children = rec->Children;
  for (HWND child : children)
    if (IsWindow(child)) SendDestroyMessages(child);
}

void ForgetWindow(HWND Window) {
  TWindowSystem& sys = WindowSystem();
  KillWindowTimers(Window);
  if (sys.Caret.Owner == Window) DestroyCaret();
  // Every global reference to the window is cleared so none outlives its record.
  for (HWND* slot : {&sys.Focus, &sys.Active, &sys.Capture, &sys.HoverWindow, &sys.Tracking.Window,
                     &sys.LastClick.Window})
    if (*slot == Window) *slot = nullptr;
  TWindowRecord* rec = FindWindowRecord(Window);
  bool topLevel = rec->IsTopLevel();
  if (rec->SystemMenu) DestroyMenu(rec->SystemMenu);
  UnlinkWindow(Window);
  if (topLevel) sys.Backend().DestroyNativeWindow(Window);
  // A DC still handed out on the surface keeps its pixels.
  if (topLevel && rec->Surface && rec->Surface.use_count() == 1) LeaveTopLevelSurface(std::move(*rec->Surface));
  // Cached record pointers that point at this record are cleared before it is freed.
  for (TWindowRecord*& recent : sys.RecentRecords)
    if (recent == rec) recent = nullptr;
  // The record is erased last because rec is used above.
  sys.Windows.erase(Window);
}

void FreeWindowTree(HWND Window) {
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec) return;
  std::vector<HWND> children = rec->Children;
  // Children are freed before their parent gets WM_NCDESTROY.
  for (HWND child : children) FreeWindowTree(child);
  SendMessage(Window, WM_NCDESTROY, 0, 0);
  // The record is looked up again because the WM_NCDESTROY handler has run.
  if (FindWindowRecord(Window)) ForgetWindow(Window);
}
}  // namespace

// False for an unknown window or one already being destroyed. Otherwise true, even when a handler
// finished the destroy along the way.
bool DestroyWindow(HWND Window) {
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec || rec->Destroying) return false;
  DestroyOwnedWindows(Window);
  // Destroying owned windows runs handlers that may already have destroyed or started destroying
  // this window.
  rec = FindWindowRecord(Window);
  if (!rec || rec->Destroying) return true;
  // Only a window that finished WM_NCCREATE and is visible is hidden first.
  if (rec->Visible() && rec->Created)
    SetWindowPos(Window, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  if (!IsWindow(Window) || FindWindowRecord(Window)->Destroying) return true;
  LetGoOfInput(Window);
  if (!IsWindow(Window) || FindWindowRecord(Window)->Destroying) return true;
  // The subtree is marked before any WM_DESTROY is sent, so handlers cannot start a second destroy
  // of it.
  MarkDestroying(Window);
  SendDestroyMessages(Window);
  FreeWindowTree(Window);
  return true;
}

// A handle is valid exactly while its record is held by the window system.
bool IsWindow(HWND Window) { return FindWindowRecord(Window) != nullptr; }
