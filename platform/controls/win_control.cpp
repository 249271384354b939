/*
 * Implements the control that owns an operating-system window: the window is created on demand
 * from CreateParams, registered under one class per ClassName(), and every such window runs
 * ControlWindowProc, which finds the owning control and hands each message to MainWndProc. While
 * CreateWnd runs, the CreationControl global lets the new window's first message claim the control
 * that is creating it. Children sit in two z-ordered lists, windowless first. Windowless children
 * are hit-tested and painted on the parent's window. WM_COMMAND, WM_NOTIFY and WM_CTLCOLOREDIT
 * from a child window are reflected back to that child's control as CN_ messages. The
 * CaptureControl global records the windowless child whose parent's window holds the mouse capture
 * on its behalf.
 */
#include "platform/controls/win_control.h"

#include <algorithm>

#include "platform/controls/application.h"
#include "platform/controls/control_canvas.h"
#include "platform/controls/form.h"
#include "platform/controls/screen.h"
#include "platform/core/properties.h"
#include "platform/core/weak_ref.h"
#include "platform/gfx/font.h"
#include "platform/win/coordinates.h"
#include "platform/win/cursor.h"
#include "platform/win/focus.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_send.h"
#include "platform/win/paint.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"

namespace {
// What a windowed descendant may publish on top of TControl's properties.
void EnterWinControlProperties(TMetaClass& Class) {
  using TW = TWinControl;
  TPropertyBuilder<TW> p(Class, TVisibility::Protected);
  p.Integer("TabOrder", &TW::TabOrder, &TW::SetTabOrder, -1);
  p.Bool("TabStop", &TW::TabStop, &TW::SetTabStop, false);
  p.Event("OnEnter", &TW::OnEnter);
  p.Event("OnExit", &TW::OnExit);
  p.Event("OnKeyDown", &TW::OnKeyDown);
  p.Event("OnKeyPress", &TW::OnKeyPress);
  p.Event("OnKeyUp", &TW::OnKeyUp);
}
}  // namespace

IMPLEMENT_ABSTRACT(TWinControl, TControl, EnterWinControlProperties);

namespace {
// Set only across CreateWindowHandle. The new window's first message arrives before CreateWindowEx
// returns, finds no control, and claims this one in ControlWindowProc, which clears it again.
TWinControl* CreationControl = nullptr;
// A windowless control cannot hold the capture, so its parent's window holds it and this records
// the child. It counts only while its Parent() is the window holding the capture, and it is
// cleared when either of them goes.
TControl* CaptureControl = nullptr;

template <class T>
void EraseFrom(std::vector<T*>& List, const TControl* Item) {
  // The erase-remove idiom drops every occurrence of Item and does nothing when it is absent.
  List.erase(std::remove(List.begin(), List.end(), Item), List.end());
}
}  // namespace

namespace {
// The library's own notices: CM_, and CN_ (CN_BASE plus a message below WM_USER).
bool IsControlNotice(UINT Msg) { return Msg >= CM_BASE && Msg < UINT(CN_BASE) + UINT(WM_USER); }
}  // namespace

// The procedure of every control's window class: the window's control, or
// the control whose window is being created, gets the message.
LRESULT ControlWindowProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
  // A window made by CreateWnd has no control in its slot at its first message, so CreationControl
  // supplies it. Clearing it at once keeps any later window from attaching to the same control.
  TWinControl* control = FindControl(Window);
  if (!control && CreationControl) {
    control = CreationControl;
    CreationControl = nullptr;
    control->AttachHandle(Window);
  }
  // Windows whose slot was cleared (detached, or a control in its destructor) fall back to
  // DefWindowProc.
  if (!control) return DefWindowProc(Window, Msg, WParam, LParam);
  // Result starts at 0, and handlers that answer overwrite it.
  TMessage message{Msg, WParam, LParam, 0};
  control->MainWndProc(message);
  return message.Result;
}

TWinControl* FindControl(HWND Window) {
  // Only a TWinControl fills the slot (AttachHandle).
  return static_cast<TWinControl*>(GetWindowControl(Window));
}

TControl* FindDragTarget(TPoint ScreenPoint, bool AllowDisabled) {
  HWND window = WindowFromPoint(ScreenPoint);
  TWinControl* control = nullptr;
  // Walks up from the window under the point until a window with a control is found, so a
  // control-less window inside a control still yields that control.
  for (; window && !control; window = GetParent(window)) control = FindControl(window);
  if (!control) return nullptr;
  // AllowWinControls keeps its default of false, so only windowless children are checked. Windowed
  // ones were already found by WindowFromPoint.
  TControl* child = control->ControlAtPos(control->ScreenToClient(ScreenPoint), AllowDisabled);
  return child ? child : control;
}

TControl* GetCaptureControl() {
  TWinControl* holder = FindControl(GetCapture());
  // CaptureControl counts only while its parent's window holds the capture. Otherwise the holder
  // itself is returned, or null when the capture is in a window without a control.
  if (holder && CaptureControl && CaptureControl->Parent() == holder) return CaptureControl;
  return holder;
}

void SetCaptureControl(TControl* Control) {
  // Any capture always ends first, so a null Control simply releases it.
  ReleaseCapture();
  CaptureControl = nullptr;
  if (!Control) return;
  auto* window = dynamic_cast<TWinControl*>(Control);
  // For a windowless control, its parent's window takes the capture and CaptureControl records the
  // child so IsControlMouseMsg forwards mouse messages to it. Without a parent nothing is
  // captured.
  if (!window) {
    if (!Control->Parent()) return;
    CaptureControl = Control;
    window = Control->Parent();
  }
  // Handle() creates the window if it does not exist yet.
  SetCapture(window->Handle());
}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

void TWinControl::BeforeDestruction() {
  TControl::BeforeDestruction();
  // This control's window is the one a windowless child's capture depends on, so that record
  // cannot outlive it.
  if (CaptureControl && CaptureControl->Parent() == this) CaptureControl = nullptr;
  // A form does not defocus itself; any other control moves the focus off itself in its form
  // before going.
  if (auto* form = GetParentForm(this); form && form != this) form->DefocusControl(this, true);
  // Destroying the windows here, children first, lets their last messages reach a control that is
  // still whole.
  if (FHandle) DestroyHandle();
}

// Children go with their parent, as the class library frees them; each
// leaves its owner's list as it goes.
TWinControl::~TWinControl() {
  if (FHandle) {
    // Past BeforeDestruction (a plain delete): the window's last messages
    // must not reach the half-destroyed control.
    HWND window = FHandle;
    // With the slot cleared, ControlWindowProc sends the window's remaining messages to
    // DefWindowProc. Child windows destroyed with it still reach their own controls, which are
    // intact and clear their FHandle in WMNCDestroy.
    SetWindowControl(window, nullptr);
    FHandle = nullptr;
    DestroyWindow(window);
  }
  // Children are taken from the back, windowed ones first. Remove runs before Free so the child's
  // own destruction no longer sees this parent.
  while (ControlCount() > 0) {
    TControl* child = Controls(ControlCount() - 1);
    Remove(child);
    child->Free();
  }
}

// --- the window -------------------------------------------------------------------

HWND TWinControl::Handle() {
  // May create the windows of the whole parent chain. A failure throws rather than returning null.
  HandleNeeded();
  return FHandle;
}

void TWinControl::HandleNeeded() {
  if (FHandle) return;
  // The parent's window must exist first because CreateParams uses it as WndParent. The recursion
  // climbs to the root, whose creation throws if it is a child with no parent window.
  if (FParent) FParent->HandleNeeded();
  CreateHandle();
}

void TWinControl::CreateHandle() {
  if (FHandle) return;
  CreateWnd();
  // Keeps the window stack in the order of FWinControls even when siblings get their windows out
  // of order.
  if (FParent)
    SetWindowPos(FHandle, FParent->PrecedingWindow(this), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The window just above Control among its siblings: the list runs bottom
// first, and a window goes below the one it is placed after.
HWND TWinControl::PrecedingWindow(TWinControl* Control) const {
  // Example: FWinControls holds [A, B, C] with only C having a window; B is placed after C's
  // window and so lands below it. If no later sibling has a window, B goes to HWND_TOP.
  auto it = std::find(FWinControls.begin(), FWinControls.end(), Control);
  if (it == FWinControls.end()) return HWND_TOP;
  for (++it; it < FWinControls.end(); ++it)
    if ((*it)->FHandle) return (*it)->FHandle;
  return HWND_TOP;
}

void TWinControl::CreateParams(TCreateParams& Params) {
  Params.Caption = FText;
  // WS_CHILD by default, so CreateWnd requires a parent window unless a subclass removes the
  // style.
  Params.Style = WS_CHILD | WS_CLIPSIBLINGS;
  if (ControlStyle().Contains(csAcceptsControls)) Params.Style |= WS_CLIPCHILDREN;
  if (!Enabled()) Params.Style |= WS_DISABLED;
  if (FTabStop) Params.Style |= WS_TABSTOP;
  Params.X = Left();
  Params.Y = Top();
  Params.Width = Width();
  Params.Height = Height();
  // A parent's Handle() creates its window if needed. A parentless control uses FParentWindow.
  Params.WndParent = FParent ? FParent->Handle() : FParentWindow;
  // Every control's class asks for double clicks; TControl turns them back
  // into presses for controls without csDoubleClicks.
  Params.WindowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  // This is the default handling. CreateWnd keeps it in FDefWndProc and registers the class with
  // ControlWindowProc instead.
  Params.WindowClass.lpfnWndProc = DefWindowProc;
  Params.WindowClass.hCursor = LoadCursor(IDC_ARROW);
  // One window class per ClassName(), registered only by the first window of that class.
  Params.WinClassName = ClassName();
}

void TWinControl::CreateSubClass(TCreateParams& Params, const char* ClassName) {
  WNDCLASS base;
  // For an unknown class, Params are left unchanged without any error.
  if (!GetClassInfo(ClassName, base)) return;
  Params.WindowClass = base;
  // The base class's name is dropped; CreateWnd fills lpszClassName from WinClassName when it
  // registers.
  Params.WindowClass.lpszClassName.clear();
}

void TWinControl::CreateWnd() {
  TCreateParams params;
  CreateParams(params);
  if ((params.Style & WS_CHILD) && !params.WndParent)
    throw EInvalidOperation("Control '" + Name() + "' has no parent window");
  // Read before registration replaces the procedure, so DefaultHandler calls the base class's
  // procedure or DefWindowProc rather than ControlWindowProc.
  FDefWndProc = params.WindowClass.lpfnWndProc;
  WNDCLASS registered;
  // Once the name is registered, later windows of that name reuse the class even if their
  // WindowClass differs.
  if (!GetClassInfo(params.WinClassName, registered)) {
    WNDCLASS cls = params.WindowClass;
    cls.lpfnWndProc = ControlWindowProc;
    cls.lpszClassName = params.WinClassName;
    if (!RegisterClass(cls)) throw EWin32Error("Cannot register the window class " + params.WinClassName);
  }
  // csCreating and CreationControl are cleared on both the failing and the normal path, so a
  // failed creation cannot leave the next new window attached to this control.
  FControlState += csCreating;
  CreationControl = this;
  try {
    CreateWindowHandle(params);
  } catch (...) {
    CreationControl = nullptr;
    FControlState -= csCreating;
    throw;
  }
  CreationControl = nullptr;
  FControlState -= csCreating;
  // FHandle is set only by AttachHandle from the window's first message, so it stays null if
  // creation failed.
  if (!FHandle) throw EWin32Error("Error creating window of " + ClassName());
  // A child window with no ID gets its own handle as its ID.
  if ((params.Style & WS_CHILD) && GetWindowLongPtr(FHandle, GWLP_ID) == 0)
    SetWindowLongPtr(FHandle, GWLP_ID, reinterpret_cast<intptr_t>(FHandle));
  // Reads back the place the window system actually gave the window.
  UpdateBounds();
  SendMessage(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(Font()->Handle()), 0);
  if (AutoSize()) AdjustSize();
}

void TWinControl::CreateWindowHandle(const TCreateParams& Params) {
  // The returned handle is ignored, because FHandle was already set through AttachHandle.
  CreateWindowEx(Params.ExStyle, Params.WinClassName, Params.Caption, Params.Style, Params.X, Params.Y,
                 Params.Width, Params.Height, Params.WndParent, 0, Params.Param);
}

void TWinControl::AttachHandle(HWND Window) {
  FHandle = Window;
  // The slot is what FindControl and ControlWindowProc read to route messages to this control.
  SetWindowControl(Window, this);
}

void TWinControl::SaveWindowState() {
  if (!FHandle) return;
  std::string text;
  // The window's text is copied into FText so a later window can show it again.
  SendMessage(FHandle, WM_GETTEXT, 0, PackRecord<WM_GETTEXT>(&text));
  FText = text;
}

void TWinControl::DestroyWnd() { DestroyWindowHandle(); }

void TWinControl::DestroyWindowHandle() {
  // csDestroyingHandle marks the control while the window's destruction messages arrive.
  // WMNCDestroy has usually cleared FHandle by the time DestroyWindow returns.
  FControlState += csDestroyingHandle;
  HWND window = FHandle;
  DestroyWindow(window);
  FControlState -= csDestroyingHandle;
  FHandle = nullptr;
}

HWND TWinControl::DetachWindowHandle() {
  if (!FHandle) return nullptr;
  // Iterates over a copy because the children's handling may change FWinControls.
  for (TWinControl* child : std::vector<TWinControl*>(FWinControls)) child->DestroyHandle();
  HWND window = FHandle;
  // WM_DESTROY goes straight to the control (saving the text), while the window itself stays
  // alive.
  Perform(WM_DESTROY);
  // From here on the window's messages bypass ControlWindowProc and never reach this control.
  SubclassWindow(window, FDefWndProc ? FDefWndProc : WNDPROC(DefWindowProc));
  SetWindowControl(window, nullptr);
  ShowWindow(window, SW_HIDE);
  FHandle = nullptr;
  FShowing = false;
  return window;
}

void TWinControl::DestroyHandle() {
  if (!FHandle) return;
  // Deepest windows go first, each through its own control, while the parent windows still exist.
  for (TWinControl* child : std::vector<TWinControl*>(FWinControls)) child->DestroyHandle();
  DestroyWnd();
}

void TWinControl::RecreateWnd() {
  if (!FHandle) return;
  // Focus is read before the window goes. UpdateControlState creates a new window only if the
  // control should show, hence the FHandle check before focusing.
  bool hadFocus = Focused();
  DestroyHandle();
  UpdateControlState();
  if (hadFocus && FHandle) ::SetFocus(FHandle);
}

void TWinControl::SetParentWindow(HWND Value) {
  // Only a parentless control uses a parent window, and setting the same value does nothing.
  if (FParent || FParentWindow == Value) return;
  // Moving between two foreign windows reparents the existing window. Otherwise the window is
  // destroyed, and UpdateControlState recreates it if the control should show.
  if (FHandle && FParentWindow && Value) {
    ::SetParent(FHandle, Value);
  } else {
    DestroyHandle();
  }
  FParentWindow = Value;
  UpdateControlState();
}

void TWinControl::UpdateBounds() {
  TRect r;
  // GetWindowRect gives screen coordinates, so a child's rectangle is mapped into its parent's
  // client area. Example: parent client origin at screen (100, 50) and window at (110, 70) give
  // Left 10, Top 20.
  GetWindowRect(FHandle, &r);
  if (GetWindowLongPtr(FHandle, GWL_STYLE) & WS_CHILD) {
    HWND parent = GetParent(FHandle);
    if (parent) MapWindowPoints(nullptr, parent, &r);
  }
  UpdateBoundsFields(r.Left, r.Top, r.Width(), r.Height());
}

// --- showing ----------------------------------------------------------------------

// A control shows when it is visible and its window chain leads to a form or
// a foreign parent window.
void TWinControl::UpdateControlState() {
  TWinControl* root = this;
  // If any ancestor is not showing, nothing changes here.
  while (root->FParent) {
    root = root->FParent;
    if (!root->Showing()) return;
  }
  // Only a chain rooted in a form or in a foreign parent window can show.
  if (dynamic_cast<TCustomForm*>(root) || root->FParentWindow) UpdateShowing();
}

void TWinControl::UpdateShowing() {
  // csReadingState keeps a control hidden while its state is being read.
  bool show = Visible() && !FControlState.Contains(csReadingState);
  if (show) {
    // A showing control gets its window before its children update, and the children are shown
    // before this window's own CM_SHOWINGCHANGED makes it appear. Hiding does not walk the
    // children.
    if (!FHandle) CreateHandle();
    for (TWinControl* child : std::vector<TWinControl*>(FWinControls)) child->UpdateShowing();
  }
  if (!FHandle || FShowing == show) return;
  FShowing = show;
  try {
    Perform(CM_SHOWINGCHANGED);
  } catch (...) {
    // Restores the flag so it still matches the window when the handler throws.
    FShowing = !show;
    throw;
  }
}

void TWinControl::ShowControl(TControl*) {
  // Each ancestor passes itself up, so every level is brought into view.
  if (FParent) FParent->ShowControl(this);
}

void TWinControl::CMShowingChanged(TMessage&) {
  UINT flags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
  // Shows or hides without moving, sizing, reordering or activating the window.
  SetWindowPos(FHandle, nullptr, 0, 0, 0, 0, flags | (FShowing ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

void TWinControl::CMVisibleChanged(TMessage& Message) {
  // A control that is becoming hidden first hands its focus back to its form.
  if (!Visible() && FParent) {
    if (auto* form = GetParentForm(this)) form->DefocusControl(this, false);
  }
  UpdateControlState();
}

void TWinControl::CMEnabledChanged(TMessage& Message) {
  if (!Enabled() && FParent) {
    if (auto* form = GetParentForm(this)) form->DefocusControl(this, false);
  }
  // Without a window, CreateParams adds WS_DISABLED when the window is made later.
  if (FHandle) EnableWindow(FHandle, Enabled());
}

// --- bounds -----------------------------------------------------------------------

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  CheckNewSize(AWidth, AHeight);
  // Unchanged bounds return early.
  if (ALeft == Left() && ATop == Top() && AWidth == Width() && AHeight == Height()) return;
  // With a window, SetWindowPos triggers WM_MOVE and WM_SIZE, whose handlers update the fields and
  // realign, so only the anchor rules are done here. Without a window, or when minimized, the
  // fields are set and the children aligned directly.
  if (FHandle && !IsIconic(FHandle)) {
    SetWindowPos(FHandle, nullptr, ALeft, ATop, AWidth, AHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    UpdateAnchorRules();
    return;
  }
  bool resized = AWidth != Width() || AHeight != Height();
  UpdateBoundsFields(ALeft, ATop, AWidth, AHeight);
  UpdateAnchorRules();
  RequestAlign();
  if (resized) {
    Realign();
    // OnResize-style notification is held back while the component is loading.
    if (!ComponentState().Contains(csLoading)) Resize();
  }
}

void TWinControl::WMSize(TMessage& Message) {
  // Realign or Resize may free the control, so Resize runs only if it is still alive.
  TWeakRef watch(this);
  UpdateBounds();
  DefaultHandler(Message);
  RequestAlign();
  Realign();
  if (watch.Alive() && !ComponentState().Contains(csLoading)) Resize();
}

void TWinControl::WMMove(TMessage& Message) {
  UpdateBounds();
  DefaultHandler(Message);
}

TRect TWinControl::GetClientRect() const {
  // Without a window, TControl computes the client area from the stored bounds.
  if (!FHandle) return TControl::GetClientRect();
  TRect r;
  ::GetClientRect(FHandle, &r);
  return r;
}

TPoint TWinControl::GetClientOrigin() const {
  if (!FHandle) return TControl::GetClientOrigin();
  TPoint p;
  ::ClientToScreen(FHandle, &p);
  return p;
}

void TWinControl::ChangeScale(int M, int D) {
  // Children are scaled before this control, with alignment suspended so it runs once at
  // EnableAlign.
  DisableAlign();
  for (int i = 0; i < ControlCount(); ++i) Controls(i)->ChangeScale(M, D);
  TControl::ChangeScale(M, D);
  EnableAlign();
}

// --- children ---------------------------------------------------------------------

TControl* TWinControl::Controls(int Index) const {
  if (Index < 0 || Index >= ControlCount()) throw EListError("Control index out of bounds");
  // Example: with 2 windowless and 3 windowed children, index 3 maps to FWinControls[1].
  if (size_t(Index) < FControls.size()) return FControls[size_t(Index)];
  return FWinControls[size_t(Index) - FControls.size()];
}

void TWinControl::Insert(TControl* AControl) {
  if (auto* window = dynamic_cast<TWinControl*>(AControl)) {
    // A new windowed child goes to the top of the z-order and to the end of the tab order.
    FWinControls.push_back(window);
    FTabList.push_back(window);
  } else {
    FControls.push_back(AControl);
  }
  // Insert only links the child. It creates no window and does no painting.
  AControl->FParent = this;
}

void TWinControl::Remove(TControl* AControl) {
  EraseFrom(FControls, AControl);
  EraseFrom(FWinControls, AControl);
  EraseFrom(FTabList, AControl);
  AControl->FParent = nullptr;
}

void TWinControl::InsertControl(TControl* AControl) {
  Insert(AControl);
  // While reading, looks, showing and alignment are left for later.
  if (AControl->ComponentState().Contains(csReading)) return;
  AControl->TakeParentLooks();
  // A windowed child may get its window now if the parent chain shows.
  if (auto* window = dynamic_cast<TWinControl*>(AControl)) window->UpdateControlState();
  else AControl->Invalidate();
  AlignControl(AControl);
}

void TWinControl::RemoveControl(TControl* AControl) {
  if (auto* window = dynamic_cast<TWinControl*>(AControl)) {
    // Focus moves away and the window goes while the parent chain is still intact.
    if (auto* form = GetParentForm(this)) form->DefocusControl(window, true);
    if (window->FHandle) window->DestroyHandle();
  } else if (FHandle) {
    // A windowless child is erased by repainting its area of the parent.
    AControl->Invalidate();
  }
  if (CaptureControl == AControl) CaptureControl = nullptr;
  Remove(AControl);
  Realign();
}

bool TWinControl::ContainsControl(const TControl* Control) const {
  while (Control && Control != this) Control = Control->Parent();
  // True also when Control is this control itself; false for null.
  return Control == this;
}

TControl* TWinControl::ControlAtPos(TPoint Pos, bool AllowDisabled, bool AllowWinControls) const {
  // The hit test runs in child coordinates. Example: a child at Left 10, Top 20 gets point (15,
  // 25) as (5, 5), and answers 0 to be passed over.
  auto hits = [&](TControl* c) {
    return c->Visible() && (AllowDisabled || c->Enabled()) && PtInRect(c->BoundsRect(), Pos) &&
           c->Perform(CM_HITTEST, 0, PointToLParam({Pos.X - c->Left(), Pos.Y - c->Top()})) != 0;
  };
  // Reverse order means the top of each z-order wins. Windowed children are tried first because
  // their windows lie above the parent's painting.
  if (AllowWinControls)
    for (auto it = FWinControls.rbegin(); it != FWinControls.rend(); ++it)
      if (hits(*it)) return *it;
  for (auto it = FControls.rbegin(); it != FControls.rend(); ++it)
    if (hits(*it)) return *it;
  return nullptr;
}

void TWinControl::Broadcast(TMessage& Message) {
  for (int i = 0; i < ControlCount(); ++i) {
    // WndProc is called directly, in Controls order (windowless first), stopping at the first
    // non-zero Result.
    Controls(i)->WndProc(Message);
    if (Message.Result != 0) return;
  }
}

void TWinControl::NotifyControls(UINT Msg) {
  TMessage message{Msg, 0, 0, 0};
  Broadcast(message);
}

void TWinControl::SetChildZOrder(TControl* Child, bool TopMost) {
  if (auto* window = dynamic_cast<TWinControl*>(Child)) {
    EraseFrom(FWinControls, window);
    // The end of the list is the top of the z-order.
    FWinControls.insert(TopMost ? FWinControls.end() : FWinControls.begin(), window);
    if (window->FHandle)
      SetWindowPos(window->FHandle, TopMost ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  } else {
    EraseFrom(FControls, Child);
    FControls.insert(TopMost ? FControls.end() : FControls.begin(), Child);
    Child->Invalidate();
  }
  // Alignment follows list order, so the children are aligned again.
  Realign();
}

void TWinControl::SetZOrder(bool TopMost) {
  if (FParent) {
    FParent->SetChildZOrder(this, TopMost);
    return;
  }
  // A top-level window may be activated here, since SWP_NOACTIVATE is not passed.
  if (FHandle)
    SetWindowPos(FHandle, TopMost ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// --- painting ---------------------------------------------------------------------

void TWinControl::Invalidate() {
  // The background is erased unless the control is csOpaque.
  if (FHandle) InvalidateRect(FHandle, nullptr, !ControlStyle().Contains(csOpaque));
}

void TWinControl::Update() {
  if (FHandle) UpdateWindow(FHandle);
}

void TWinControl::Repaint() {
  Invalidate();
  Update();
}

void TWinControl::WMPaint(TMessage& Message) { PaintHandler(Message); }

void TWinControl::PaintHandler(TMessage& Message) {
  HDC dc = reinterpret_cast<HDC>(Message.WParam);
  PAINTSTRUCT paint;
  // A DC in WParam (painting into a given DC) is used as is. Otherwise the update region comes
  // from BeginPaint.
  if (!dc) dc = BeginPaint(FHandle, &paint);
  // Painting may free the control, so EndPaint and the windowless children are skipped once it is
  // gone.
  TWeakRef watch(this);
  try {
    PaintWindow(dc);
    if (watch.Alive()) PaintControls(dc, nullptr);
  } catch (...) {
    if (!Message.WParam && watch.Alive()) EndPaint(FHandle, &paint);
    throw;
  }
  if (!Message.WParam && watch.Alive()) EndPaint(FHandle, &paint);
}

void TWinControl::PaintWindow(HDC DC) {
  // The default procedure paints into the DC passed in WParam.
  TMessage message{WM_PAINT, reinterpret_cast<WPARAM>(DC), 0, 0};
  DefaultHandler(message);
}

// Windowless children paint in z-order on the parent's DC, each moved to
// its own origin and clipped to its bounds.
void TWinControl::PaintControls(HDC DC, TControl* First) {
  // If First is not a windowless child, start is end and nothing paints. A copy guards against the
  // list changing while painting.
  auto start = First ? std::find(FControls.begin(), FControls.end(), First) : FControls.begin();
  std::vector<TControl*> toPaint(start, FControls.end());
  for (TControl* control : toPaint) {
    if (!control->Visible()) continue;
    TRect bounds = control->BoundsRect();
    // Children outside the DC's clip region are skipped.
    if (!RectVisible(DC, bounds)) continue;
    int saved = SaveDC(DC);
    TPoint origin;
    GetViewportOrgEx(DC, &origin);
    // Example: viewport origin (0, 0) and child bounds (10, 20, 60, 50) give origin (10, 20) and
    // clip (0, 0, 50, 30).
    SetViewportOrgEx(DC, origin.X + bounds.Left, origin.Y + bounds.Top, nullptr);
    IntersectClipRect(DC, 0, 0, bounds.Width(), bounds.Height());
    control->Perform(WM_PAINT, reinterpret_cast<WPARAM>(DC), 0);
    RestoreDC(DC, saved);
  }
}

void TWinControl::WMEraseBkgnd(TMessage& Message) {
  HDC dc = reinterpret_cast<HDC>(Message.WParam);
  HBRUSH brush = CreateSolidBrush(ColorToRGB(Color()));
  FillRect(dc, ClientRect(), brush);
  DeleteObject(brush);
  // Result 1 tells the window system the background is erased.
  Message.Result = 1;
}

void TWinControl::CMColorChanged(TMessage& Message) {
  TControl::CMColorChanged(Message);
  NotifyControls(CM_PARENTCOLORCHANGED);
}

void TWinControl::CMFontChanged(TMessage& Message) {
  TControl::CMFontChanged(Message);
  if (FHandle) SendMessage(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(Font()->Handle()), 0);
  NotifyControls(CM_PARENTFONTCHANGED);
}

void TWinControl::CMCtl3DChanged(TMessage&) { NotifyControls(CM_PARENTCTL3DCHANGED); }

void TWinControl::CMShowHintChanged(TMessage&) { NotifyControls(CM_PARENTSHOWHINTCHANGED); }

// System colours and settings changed: every control below hears of it.
void TWinControl::CMSettingsChanged(TMessage& Message) {
  // Perform rather than Broadcast, so every child gets it whatever it answers. Windowed children
  // pass it on through this same handler, so the whole subtree hears it.
  for (int i = 0; i < ControlCount(); ++i) Controls(i)->Perform(Message.Msg, Message.WParam, Message.LParam);
}

// Every control on the form hears which control took the focus.
void TWinControl::CMFocusChanged(TMessage& Message) { Broadcast(Message); }

// --- messages ---------------------------------------------------------------------

void TWinControl::MainWndProc(TMessage& Message) {
  TWeakRef watch(this);
  try {
    WndProc(Message);
  } catch (...) {
    // The handler is told of the control only if it is still alive.
    HandleApplicationException(watch.Alive() ? this : nullptr);
  }
  FreeDeviceContexts();
}

void TWinControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_SETFOCUS:
      // If the form refuses the focus, the message is dropped before WMSetFocus.
      if (auto* form = GetParentForm(this); form && !form->SetFocusedControl(this)) return;
      break;
    case WM_KILLFOCUS:
      // A kill-focus arriving while csFocusing is set is ignored.
      if (ControlState().Contains(csFocusing)) return;
      break;
    case WM_NCHITTEST: {
      TControl::WndProc(Message);
      // A transparent hit over a windowless child becomes a client hit, so this window receives
      // the mouse message and can pass it on.
      if (Message.Result == HTTRANSPARENT && ControlAtPos(ScreenToClient(LParamToPoint(Message.LParam)), false))
        Message.Result = HTCLIENT;
      return;
    }
    case WM_CANCELMODE:
      // The windowless child holding the capture through this window also hears of cancel mode.
      if (GetCapture() == FHandle && CaptureControl && CaptureControl->Parent() == this)
        CaptureControl->Perform(WM_CANCELMODE);
      break;
  }
  // The wheel carries a screen point and goes to the focus, not to a child.
  if (IsClientMouseMessage(Message.Msg) && Message.Msg != WM_MOUSEWHEEL && IsControlMouseMsg(Message)) return;
  // Key messages are swallowed while a drag is in progress.
  if (IsKeyMessage(Message.Msg) && Dragging()) return;
  TControl::WndProc(Message);
}

// A mouse message over a windowless child (or for the one holding the
// capture) goes to that child in its own coordinates.
bool TWinControl::IsControlMouseMsg(TMessage& Message) {
  TControl* target = nullptr;
  // With the capture held here, only CaptureControl receives mouse messages, even outside its
  // bounds. With no such child, this control handles them itself.
  if (FHandle && GetCapture() == FHandle) {
    if (CaptureControl && CaptureControl->Parent() == this) target = CaptureControl;
  } else {
    target = ControlAtPos(LParamToPoint(Message.LParam), false);
  }
  if (!target) return false;
  TPoint p = LParamToPoint(Message.LParam);
  // Example: point (30, 40) to a child at Left 10, Top 5 arrives as (20, 35).
  Message.Result = target->Perform(Message.Msg, Message.WParam, PointToLParam({p.X - target->Left(), p.Y - target->Top()}));
  return true;
}

void TWinControl::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_PAINT: WMPaint(Message); return;
    case WM_ERASEBKGND: WMEraseBkgnd(Message); return;
    case WM_SETFOCUS: WMSetFocus(Message); return;
    case WM_KILLFOCUS: WMKillFocus(Message); return;
    case WM_SIZE: WMSize(Message); return;
    case WM_MOVE: WMMove(Message); return;
    case WM_SETCURSOR: WMSetCursor(Message); return;
    case WM_COMMAND: WMCommand(Message); return;
    case WM_NOTIFY: WMNotify(Message); return;
    case WM_CTLCOLOREDIT: WMCtlColor(Message); return;
    case WM_KEYDOWN: WMKeyDown(Message); return;
    case WM_KEYUP: WMKeyUp(Message); return;
    case WM_CHAR: WMChar(Message); return;
    case WM_SYSKEYDOWN: WMSysKeyDown(Message); return;
    case WM_SYSKEYUP: WMSysKeyUp(Message); return;
    case WM_SYSCHAR: WMSysChar(Message); return;
    case WM_DESTROY: WMDestroy(Message); return;
    case WM_NCDESTROY: WMNCDestroy(Message); return;
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN: CNKeyDown(Message); return;
    case CN_CHAR: CNChar(Message); return;
    case CN_SYSCHAR: CNSysChar(Message); return;
    case CM_ENTER: CMEnter(Message); return;
    case CM_EXIT: CMExit(Message); return;
    case CM_DIALOGKEY: CMDialogKey(Message); return;
    case CM_DIALOGCHAR: CMDialogChar(Message); return;
    case CM_SHOWINGCHANGED: CMShowingChanged(Message); return;
    case CM_CTL3DCHANGED: CMCtl3DChanged(Message); return;
    case CM_SHOWHINTCHANGED: CMShowHintChanged(Message); return;
    case CM_SYSCOLORCHANGE:
    case CM_WININICHANGE: CMSettingsChanged(Message); return;
    case CM_FOCUSCHANGED: CMFocusChanged(Message); return;
  }
  TControl::Dispatch(Message);
}

void TWinControl::DefaultHandler(TMessage& Message) {
  // Without a window there is no procedure to call, so TControl handles the message.
  if (!FHandle) {
    TControl::DefaultHandler(Message);
    return;
  }
  // A window procedure knows nothing of the library's own notices and
  // answers them with nothing: they stop here, unsent.
  if (IsControlNotice(Message.Msg)) {
    Message.Result = 0;
    return;
  }
  // FDefWndProc holds the base class's procedure, or DefWindowProc.
  Message.Result = CallWindowProc(FDefWndProc ? FDefWndProc : WNDPROC(DefWindowProc), FHandle, Message.Msg,
                                  Message.WParam, Message.LParam);
}

std::string TWinControl::GetText() const {
  // While the window exists, its text is authoritative.
  if (!FHandle) return TControl::GetText();
  std::string text;
  SendMessage(FHandle, WM_GETTEXT, 0, PackRecord<WM_GETTEXT>(&text));
  return text;
}

void TWinControl::SetTextValue(const std::string& Value) {
  // FText supplies the caption when a window is created later.
  if (!FHandle) FText = Value;
  TControl::SetTextValue(Value);
}

// The text outlives the window, so a recreated window shows it again.
void TWinControl::WMDestroy(TMessage& Message) {
  SaveWindowState();
  DefaultHandler(Message);
}

void TWinControl::WMNCDestroy(TMessage& Message) {
  DefaultHandler(Message);
  // The window's last message: the cleared slot and FHandle mean HandleNeeded will make a new
  // window.
  SetWindowControl(FHandle, nullptr);
  FHandle = nullptr;
  FShowing = false;
}

// Screen->Cursor wins; then the windowless child under the pointer, then
// this control's own cursor.
void TWinControl::WMSetCursor(TMessage& Message) {
  HWND cursorWindow = HandleFromParam<HWND>(Message.WParam);
  // Only client-area hits on this control's own window are handled. Borders and child windows get
  // default handling.
  if (cursorWindow == FHandle && int16_t(LOWORD(uintptr_t(Message.LParam))) == HTCLIENT) {
    // Screen may be absent, in which case only crDefault is possible.
    TCursor cursor = Screen ? Screen->Cursor() : crDefault;
    if (cursor == crDefault) {
      TPoint p;
      GetCursorPos(&p);
      TControl* child = ControlAtPos(ScreenToClient(p), false);
      if (child) cursor = child->Cursor();
      if (cursor == crDefault) cursor = Cursor();
    }
    // When every level is crDefault, default handling shows the class cursor.
    if (cursor != crDefault && Screen) {
      ::SetCursor(Screen->Cursors(cursor));
      Message.Result = 1;
      return;
    }
  }
  DefaultHandler(Message);
}

// Notifications from a child window come back to the child's control as
// Reflected; false when no child control sent it.
bool TWinControl::ReflectToChild(TWinControl* Child, UINT Reflected, TMessage& Message) {
  // With no control, or a message from this control's own window, the caller falls back to default
  // handling.
  if (!Child || Child == this) return false;
  Message.Result = Child->Perform(Reflected, Message.WParam, Message.LParam);
  return true;
}

void TWinControl::WMCommand(TMessage& Message) {
  // For control notifications, LParam carries the sending child's window.
  if (!ReflectToChild(FindControl(HandleFromParam<HWND>(uintptr_t(Message.LParam))), CN_COMMAND, Message))
    DefaultHandler(Message);
}

void TWinControl::WMNotify(TMessage& Message) {
  auto* header = RecordOf<WM_NOTIFY>(Message.LParam);
  // The sender is taken from the NMHDR's hwndFrom.
  if (!ReflectToChild(header ? FindControl(header->hwndFrom) : nullptr, CN_NOTIFY, Message)) DefaultHandler(Message);
}

void TWinControl::WMCtlColor(TMessage& Message) {
  // Reflected as CN_BASE plus the original message, so WM_CTLCOLOREDIT becomes its CN_
  // counterpart.
  if (!ReflectToChild(FindControl(HandleFromParam<HWND>(uintptr_t(Message.LParam))), CN_BASE + Message.Msg, Message))
    DefaultHandler(Message);
}

// A windowless child under the pointer has the first say.
void TWinControl::WMContextMenu(TMessage& Message) {
  // A message already answered elsewhere is left alone.
  if (Message.Result != 0) return;
  TPoint screenPoint = LParamToPoint(Message.LParam);
  // A point of (-1, -1) means the menu was requested from the keyboard, so there is no point to
  // hit-test.
  bool fromKeyboard = screenPoint.X == -1 && screenPoint.Y == -1;
  if (!fromKeyboard) {
    if (TControl* child = ControlAtPos(ScreenToClient(screenPoint), false)) {
      Message.Result = child->Perform(WM_CONTEXTMENU, Message.WParam, Message.LParam);
      if (Message.Result != 0) return;
    }
  }
  TControl::WMContextMenu(Message);
  // Unhandled, the request goes on to the parent window.
  if (Message.Result == 0) DefaultHandler(Message);
}
