// Unit qvBar.
#include "bars/customization/quick_window.h"

#include <algorithm>
#include <utility>

#include "bars/windows/bar.h"
#include "bars/items/item.h"
#include "bars/items/item_control.h"
#include "bars/items/item_link.h"
#include "bars/manager/manager.h"
#include "bars/customization/quick_items.h"
#include "bars/customization/temporary_items.h"
#include "bars/window_helpers.h"
#include "platform/controls/form.h"
#include "platform/core/string_table.h"
#include "platform/gfx/color.h"
#include "platform/win/coordinates.h"
#include "platform/win/cursor.h"
#include "platform/win/keyboard_state.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_record.h"
#include "platform/win/metrics.h"
#include "platform/win/paint.h"
#include "platform/win/styles.h"
#include "platform/win/timers.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_pos.h"

namespace {
// String table ids for the two captions.
constexpr int AddOrRemoveButtonsCaption = 39301;
constexpr int ResetToolbarCaption = 39303;
// The close delay for SetTimer, in milliseconds.
constexpr UINT CloseDelay = 200;

// The open window, or null; the timer callback and CloseQuickControl reach it only through this
// pointer.
TqvBarQuickControl* OpenWindow = nullptr;

// The window's own bar, never listed. Freeing it frees the window first:
// the window's last steps still reach its bar.
class TqvBarQuickBar : public TqvBar {
public:
  using TqvBar::TqvBar;
  // The constructor sets this, and Close or BeforeDestruction clears it. A null value means the
  // window no longer needs closing from the bar.
  TqvBarQuickControl* Window = nullptr;

  void BeforeDestruction() override {
    // Window is cleared before Close, so Close sees that the bar is already going and does not
    // free it a second time.
    if (TqvBarQuickControl* window = std::exchange(Window, nullptr)) window->Close();
    TqvBar::BeforeDestruction();
  }
};

// It draws with its owner's font. Its window has no caption, so the user
// cannot close it as a bar.
TqvBar* AddHiddenBar(TqvBarManager* Manager, const TqvBar* Owner) {
  // Temporary items from earlier openings are released before the new bar is made.
  FreeUnusedTemporaryItems();
  auto* bar = new TqvBarQuickBar(Manager->Bars());
  bar->AfterConstruction();
  bar->SetHidden(true);
  // The hidden bar can be neither closed nor quick-customized.
  bar->SetAllowClose(false);
  bar->SetAllowQuickCustomizing(false);
  bar->SetFont(Owner->Font());
  bar->SetUseOwnFont(Owner->UseOwnFont());
  return bar;
}

// A floating bar's frame without its caption.
TqvFrameInsets QuickFrame(const TqvBar* Bar) {
  // A frame Top of 20 with a small caption of 15 leaves 5.
  TqvFrameInsets frame = Bar->FrameInsets(dsNone);
  frame.Top -= GetSystemMetrics(SM_CYSMCAPTION);
  return frame;
}

// A link counts as cut off when it is not shown, has no control, or has an empty rect. These are
// the links the window lists as copies.
bool IsCutOff(TqvBarItemLink* Link) {
  return Link->ShownIndex() < 0 || !Link->Control() || IsRectEmpty(Link->ItemRect());
}
}  // namespace

IMPLEMENT_ABSTRACT(TqvBarQuickControl, TqvBarControl, nullptr);

TqvBarQuickControl* CurrentQuickControl() { return OpenWindow; }

TqvBarQuickControl::TqvBarQuickControl(TqvBarManager* ABarManager, TqvBarControl* AOwner)
    : TqvBarControl(ABarManager, AddHiddenBar(ABarManager, AOwner->Bar())), FOwner(AOwner) {
  // The bar gets a link back to this window so its BeforeDestruction can close the window.
  static_cast<TqvBarQuickBar*>(Bar())->Window = this;
  // A newer window replaces any older one here.
  OpenWindow = this;
  // Never in a dock: it keeps no place for its bar, and a lost window is
  // not shown again.
  Lock();
  SetParentRect(AOwner->MarkScreenRect());
  CreateAddRemoveItem();
  AddHiddenLinks();
  // The add/remove item comes after the hidden copies and begins its own group.
  TqvBarItemLink* link = Bar()->ItemLinks()->Add();
  link->SetItem(FAddRemoveItem.Get());
  link->SetBeginGroup(true);
}

TqvBarQuickControl::~TqvBarQuickControl() {
  // The timer is killed so its callback cannot fire after this.
  if (FCloseTimer) KillTimer(nullptr, FCloseTimer);
  // The pointer is cleared only if it is still this window, so a newer window stays registered.
  if (OpenWindow == this) OpenWindow = nullptr;
  // The item can outlive the window because the form owns it, so its handler is unhooked.
  if (FAddRemoveItem) FAddRemoveItem->OnPopup = nullptr;
  if (FCheckItem) FCheckItem->Free();
  FOwner->QuickControlGone(this);
}

// The window goes while its bar is whole; a bar already going takes
// only the window.
void TqvBarQuickControl::Close() {
  // FClosing is set first; a second call, for example from the bar's BeforeDestruction or a hide
  // message, returns at once.
  if (std::exchange(FClosing, true)) return;
  auto* bar = static_cast<TqvBarQuickBar*>(Bar());
  // When Window is already null, the bar is being destroyed and frees itself.
  const bool freesBar = bar->Window == this;
  bar->Window = nullptr;
  Free();
  // The window is freed before the bar, so the bar's BeforeDestruction finds Window null.
  if (freesBar) bar->Free();
}

void TqvBarQuickControl::CreateAddRemoveItem() {
  TqvBarManager* manager = BarManager();
  FAddRemoveItem = new TqvBarSubItem(manager->OwnerForm());
  AddTemporaryItem(FAddRemoveItem.Get());
  FAddRemoveItem->SetCaption(LoadStr(AddOrRemoveButtonsCaption));
  const bool enabled = FOwner->Bar()->AllowQuickCustomizing();
  FAddRemoveItem->SetEnabled(enabled);
  // If the owner bar does not allow quick customizing, the item is disabled and no list is built.
  if (enabled) FAddRemoveItem->OnPopup = TNotifyEvent(this, &TqvBarQuickControl::BuildCheckList);
}

// Each copy stands for the owner's link, which counts its uses.
void TqvBarQuickControl::AddHiddenLinks() {
  TqvBarItemLinks* owners = FOwner->Bar()->ItemLinks();
  TqvBarItemLinks* links = Bar()->ItemLinks();
  // Only the owner's visible links that are cut off get copies.
  for (int i = 0; i < owners->VisibleItemCount(); ++i) {
    TqvBarItemLink* source = owners->VisibleItems(i);
    if (!IsCutOff(source)) continue;
    TqvBarItemLink* copy = links->Add();
    copy->Assign(source);
    // Each copy keeps its source as container link.
    copy->SetContainerLink(source);
  }
}

// An item made for an earlier opening stays with the form, without links.
void TqvBarQuickControl::BuildCheckList(TObject*) {
  TqvBarManager* manager = BarManager();
  TqvBar* owner = FOwner->Bar();
  FreeUnusedTemporaryItems();
  TqvBarItemLinks* links = FAddRemoveItem->ItemLinks();
  // Lines from an earlier popup are dropped before the list is rebuilt.
  links->Clear();
  FCheckItem = new TqvBarQuickCustItem(manager->OwnerForm());
  FCheckItem->SetTargetLinks(owner->ItemLinks());
  TqvBarItemLinks* targets = owner->ItemLinks();
  for (int i = 0; i < targets->AvailableItemCount(); ++i) {
    TqvBarItemLink* target = targets->AvailableItems(i);
    // Links without a control are always listed; links with a control are listed only when that
    // control is customizable.
    if (!target->Control() || target->Control()->IsCustomizable()) FCheckItem->AddLinkFor(links, target);
  }
  // Reset is offered only when the manager can reset, the bar comes from the form, and the bar
  // allows reset.
  const bool resets = manager->CanReset() && owner->FromForm() && owner->AllowReset();
  if (resets) AddResetItem(links);
  manager->AddCustomizeCommand(links, !resets, TqvBarQuickCustExtButton::StaticClass());
}

void TqvBarQuickControl::AddResetItem(TqvBarItemLinks* Links) {
  auto* item = new TqvBarQuickCustExtButton(nullptr);
  AddTemporaryItem(item);
  item->SetCaption(LoadStr(ResetToolbarCaption));
  // The window is gone by the time the click runs; the bar is not.
  TqvBar* bar = FOwner->Bar();
  // The lambda captures the bar, not this window.
  item->OnClick = [bar](TObject*) { bar->Reset(); };
  TqvBarItemLink* link = Links->Add();
  link->SetItem(item);
  link->SetBeginGroup(true);
}

// --- placing and showing ---------------------------------------------------------

TPoint QuickControlStart(const TRect& Mark, TSize Size, const TqvQuickOwnerPlace& Owner) {
  // With a vertical owner, the window goes right of the mark, top-aligned. With a floating flat
  // owner, it goes below the mark, left-aligned. Otherwise it goes below, with its right edge at
  // the mark's right edge.
  if (Owner.Vertical) return {Mark.Right, Mark.Top};
  if (!Owner.Docked && Owner.Flat) return {Mark.Left, Mark.Bottom};
  return {Mark.Right - Size.cx, Mark.Bottom};
}

TPoint QuickControlPosition(const TRect& Mark, TSize Size, const TqvQuickOwnerPlace& Owner, const TRect& WorkArea) {
  TPoint at = QuickControlStart(Mark, Size, Owner);
  if (Owner.Vertical) {
    // A window too wide for the right side flips left. For a mark from 500 to 520, a width of 150
    // and a work area ending at 600: X is 520, 670 exceeds 600, so X becomes 350.
    if (at.X + Size.cx > WorkArea.Right) at.X = Mark.Left - Size.cx;
    at.Y = std::max(at.Y, WorkArea.Top);
    if (at.Y + Size.cy > WorkArea.Bottom) at.Y = WorkArea.Bottom - Size.cy;
  } else {
    at.X = std::max(at.X, WorkArea.Left);
    if (at.X + Size.cx > WorkArea.Right) at.X = WorkArea.Right - Size.cx;
    // A window too tall to fit below the mark goes above it instead.
    if (at.Y + Size.cy > WorkArea.Bottom) at.Y = Mark.Top - Size.cy;
  }
  return at;
}

void TqvBarQuickControl::CalcPopupPosition(const TRect& Mark) {
  HandleNeeded();
  const TSize client = CalcSizeForWidth(dsNone, 0);
  const TqvFrameInsets frame = QuickFrame(Bar());
  // The outer size is the client size plus the captionless frame on each side.
  const TSize size{client.cx + frame.Left + frame.Right, client.cy + frame.Top + frame.Bottom};
  const TqvQuickOwnerPlace place{.Vertical = FOwner->Vertical(), .Docked = FOwner->IsDockedBar(), .Flat = IsFlat()};
  // The work area is taken at the starting point, before any clamping.
  const TPoint at = QuickControlPosition(Mark, size, place, GetWorkArea(QuickControlStart(Mark, size, place)));
  SetBounds(at.X, at.Y, size.cx, size.cy);
  // The window is shown topmost without activation, so the active window keeps focus.
  SetWindowPos(Handle(), HWND_TOPMOST, at.X, at.Y, size.cx, size.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

// --- the window --------------------------------------------------------------------

void TqvBarQuickControl::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  // These styles replace the inherited ones rather than adding to them.
  Params.Style = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
}

HBRUSH TqvBarQuickControl::Brush(TBrushKind Kind) const {
  // In the flat look, the background uses the window colour.
  if (Kind == bkBackground && IsFlat()) return GetSysColorBrush(COLOR_WINDOW);
  return inherited::Brush(Kind);
}

void TqvBarQuickControl::CalcFrame(TMessage& Message) {
  TRect& rect = RecordOf<WM_NCCALCSIZE>(Message.LParam)->rgrc[0];
  const TqvFrameInsets frame = QuickFrame(Bar());
  rect.Left += frame.Left;
  rect.Top += frame.Top;
  // The max calls keep the client rect from inverting when the window is smaller than its frame.
  rect.Right = std::max(rect.Left, rect.Right - frame.Right);
  rect.Bottom = std::max(rect.Top, rect.Bottom - frame.Bottom);
  // A result of 0 keeps the client area at rgrc[0] as adjusted.
  Message.Result = 0;
}

void TqvBarQuickControl::PaintNonClient() {
  if (!HandleAllocated()) return;
  // GetWindowDC covers the non-client area, where the border is drawn.
  if (HDC dc = GetWindowDC(Handle())) {
    PaintFloatingBorder(dc);
    FillJoint(dc);
    ReleasePaintDC(Handle(), dc);
  }
}

// The window is neither dragged nor sized, and a right press opens no popup.
void TqvBarQuickControl::WndProc(TMessage& Message) {
  // The weak ref shows whether the window survived the inherited handler.
  TWeakRef self(this);
  switch (Message.Msg) {
    case WM_NCCALCSIZE: CalcFrame(Message); return;
    case WM_NCHITTEST: {
      TPoint client = ScreenToClient(LParamToPoint(Message.LParam));
      // Every point outside the client area reports as border, so no caption drag or resizing
      // starts there.
      Message.Result = PtInRect(ClientRect(), client) ? HTCLIENT : HTBORDER;
      return;
    }
    case WM_NCPAINT: PaintNonClient(); return;
    // A right press goes to DefaultHandler, skipping the inherited handling.
    case WM_RBUTTONDOWN: DefaultHandler(Message); return;
    default: break;
  }
  inherited::WndProc(Message);
  if (Message.Msg != WM_WINDOWPOSCHANGED || !self) return;
  const bool hidden = RecordOf<WM_WINDOWPOSCHANGED>(Message.LParam)->flags & SWP_HIDEWINDOW;
  // Being hidden from outside closes the window through its owner, but not while the window is
  // already closing or being destroyed.
  if (hidden && !FClosing && !IsBeingDestroyed()) CloseByOwner();
}

void TqvBarQuickControl::HideAll() {
  // The menu mode is read before the inherited call ends it.
  const bool wasMenuMode = InMenuMode();
  inherited::HideAll();
  if (wasMenuMode) CloseAfterMenuMode();
}

// A submenu's HideAll reaches this window through its active mode.
void TqvBarQuickControl::SetActiveMode(bool Value) {
  const bool leavesMenuMode = !Value && InMenuMode();
  inherited::SetActiveMode(Value);
  if (leavesMenuMode) CloseAfterMenuMode();
}

// A press on the owner's mark that closed the menus must not open the
// window again.
void TqvBarQuickControl::CloseAfterMenuMode() {
  TWeakRef self(this);
  if (FClosing || !self || IsBeingDestroyed()) return;
  TPoint cursor;
  GetCursorPos(&cursor);
  // With swapped mouse buttons, the primary button is the right one.
  const int primary = GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
  // If the primary button is down on the owner's mark, the owner takes the press, so that press
  // does not reopen the window.
  if (IsKeyDown(primary) && PtInRect(FOwner->MarkScreenRect(), cursor)) FOwner->TakeMarkPress();
  CloseByOwner();
}

// Every close path in this window ends here, setting the owner's mark state to 0.
void TqvBarQuickControl::CloseByOwner() { FOwner->SetMarkState(0); }

void TqvBarQuickControl::StartCloseTimer() {
  // Only one timer is pending at a time.
  if (FCloseTimer) return;
  // The timer has no window, and the callback reaches the window through OpenWindow rather than a
  // captured pointer.
  FCloseTimer = SetTimer(nullptr, 0, CloseDelay, [](HWND, UINT, uintptr_t, DWORD) {
    if (OpenWindow) OpenWindow->CloseTimerFired();
  });
}

// The selection left the window's chain for another bar.
void TqvBarQuickControl::CloseTimerFired() {
  // The timer fires once: it is killed and FCloseTimer is reset, so StartCloseTimer can start it
  // again.
  KillTimer(nullptr, std::exchange(FCloseTimer, 0));
  // Any exception is swallowed, so none leaves through the timer callback.
  try {
    TqvBarItemControl* selected = BarManager()->SelectedItemControl();
    // The window closes only when the selection sits in a bar whose root is not this window; with
    // no selection it stays open.
    if (selected && RootBarControl(selected->BarControl()) != this) CloseByOwner();
  } catch (...) {
  }
}

void CloseQuickControl() {
  // This does nothing while no window is open.
  if (TqvBarQuickControl* window = OpenWindow) window->OwnerBarControl()->SetMarkState(0);
}
