// The side bar's answer to the mouse: hot tracking of headers and items,
// pressing and clicking, the scroll buttons and their timer, item hints,
// popup menus and the group cursor.
// Unit qvsbar.
#include "platform/controls/application.h"
#include "platform/controls/control_messages.h"
#include "platform/controls/drag_manager.h"
#include "platform/controls/hint_window.h"
#include "platform/controls/screen.h"
#include "platform/core/weak_ref.h"
#include "platform/win/cursor.h"
#include "platform/win/focus.h"
#include "platform/win/messages.h"
#include "platform/win/timers.h"
#include "sidebar/item_drag.h"
#include "sidebar/painter.h"
#include "sidebar/item_store.h"
#include "sidebar/view_info.h"

namespace {
// The two timers keep apart: the scroll timer must not replace the hint's.
constexpr uintptr_t ScrollTimerId = 1;
// Kept apart from ScrollTimerId, so each timer can be killed without stopping the other.
constexpr uintptr_t HintTimerId = 2;
// The item hint's time on screen. When the hint timer fires, HideItemHint removes the hint.
constexpr UINT HintLifetime = 3000;
}  // namespace

// --- state setters --------------------------------------------------------------------

void TqvSideBar::SetFocusedItem(TqvSideBarItem* Item, bool Pressed) {
  // Calls that change neither the item nor the pressed state do nothing.
  if (Item == FFocusedItem && Pressed == FFocusedPressed) return;
  TqvSideBarItem* old = FFocusedItem;
  bool changed = Item != old;
  // While an item hint shows, ShowItemHint has turned ShowHint off, so the saved value tells
  // whether hints are wanted.
  bool hints = FHintShown ? FSavedShowHint : ShowHint();
  // The former item's edge is repainted unless it is selected, since the selected item keeps its
  // edge.
  if (changed && old && old != FSelectedItem) Painter()->InvalidateItemEdge(old);
  if (changed && hints) ShowItemHint(false);
  FFocusedItem = Item;
  // OnChangeFocusedItem may free the side bar. Nothing below runs once it is gone.
  TWeakRef watch(this);
  if (changed && OnChangeFocusedItem.Assigned()) OnChangeFocusedItem(this);
  if (!watch.Alive()) return;
  // A pressed item gets no hint; the hint comes back when the item is focused again without a
  // press.
  if (changed && hints && !Pressed) ShowItemHint(true);
  FFocusedPressed = Pressed;
  // The new edge is drawn only for an enabled item that is not already the selected one.
  if (FFocusedItem && FFocusedItem != FSelectedItem && FFocusedItem->Enabled())
    Painter()->InvalidateItemEdge(FFocusedItem);
}

void TqvSideBar::SetSelectedItem(TqvSideBarItem* Item) {
  // While FCanSelected is false, the selection never changes.
  if (!FCanSelected) return;
  TqvSideBarItem* old = FSelectedItem;
  if (old != Item && old) Painter()->InvalidateItemEdge(old);
  FSelectedItem = Item;
  TWeakRef watch(this);
  if (old != Item && OnChangeSelectedItem.Assigned()) OnChangeSelectedItem(this);
  if (watch.Alive() && FSelectedItem && FSelectedItem->Enabled()) Painter()->InvalidateItemEdge(FSelectedItem);
}

// The hot group and its pressed state are stored in every case; headers are repainted only when
// the painter hot-tracks groups.
void TqvSideBar::SetHotGroup(TqvSideGroup* Group, bool Pressed) {
  TqvSideGroup* old = FHotGroup;
  FHotGroup = Group;
  FHotGroupPressed = Pressed;
  if (!Painter()->HotTrackGroups()) return;
  if (old) Painter()->InvalidateGroupHeader(old);
  if (Group) Painter()->InvalidateGroupHeader(Group);
}

void TqvSideBar::InvalidateHotGroup() {
  if (FHotGroup) Painter()->InvalidateGroupHeader(FHotGroup);
}

// The area of the former mark is invalidated first and then the new one, so the old mark is wiped
// and the new one drawn.
void TqvSideBar::SetDropMark(TqvSideBarItem* Item, int Position) {
  if (Item == FDropItem && Position == FDropPosition) return;
  Painter()->InvalidateMark(FDropItem, FDropPosition);
  FDropItem = Item;
  FDropPosition = Position;
  Painter()->InvalidateMark(Item, Position);
}

// --- painting -------------------------------------------------------------------------

void TqvSideBar::Paint() {
  // No painting while FAssigning is set.
  if (FAssigning) return;
  Painter()->Paint(Canvas());
}

// With an active group, erasing is skipped and reported as done (Result 1). Without one, the panel
// erases as usual.
void TqvSideBar::WMEraseBkgnd(TMessage& Message) {
  if (FActiveGroup) {
    Message.Result = 1;
    return;
  }
  TCustomPanel::WMEraseBkgnd(Message);
}

// --- mouse ----------------------------------------------------------------------------

TComponent* TqvSideBar::PopupMenuAt(TPoint P) {
  TComponent* menu = nullptr;
  if (TqvSideBarItem* item = ViewInfo()->GetItemAt(P)) {
    TqvStoredSideItem* stored = item->StoredItem();
    menu = stored && stored->PopupMenu() ? stored->PopupMenu() : FItemPopupMenu;
  }
  return menu ? menu : FGroupPopupMenu;
}

void TqvSideBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // While designing, the panel's handling is all that runs.
  if (ComponentState().Contains(csDesigning)) return TCustomPanel::MouseDown(Button, Shift, X, Y);
  TPoint p{X, Y};
  // The menu is chosen for the point pressed before the panel handles the press.
  if (Button == mbRight) SetPopupMenuComponent(PopupMenuAt(p));
  TWeakRef watch(this);
  // The panel's handling may run user events that free the side bar, so the weak reference is
  // checked after it.
  TCustomPanel::MouseDown(Button, Shift, X, Y);
  if (!watch.Alive() || Button != mbLeft) return;
  // The press of a double click that opened the editor leaves it open.
  if (Editing()) {
    // Any other left press ends the rename.
    if (!Shift.Contains(ssDouble)) EndRename(true);
    return;
  }
  TqvSideBarViewInfo* info = ViewInfo();
  // Headers are tested first, then the scroll buttons, then the items.
  if (TqvSideGroup* group = info->GetGroupAt(p)) {
    SetHotGroup(group, true);
  } else if (PtInRect(info->UpButtonRect(), p) || PtInRect(info->DownButtonRect(), p)) {
    PressScrollButton(p);
  } else if (TqvSideBarItem* item = info->GetItemAt(p)) {
    SetFocusedItem(item, true);
    SetSelectedItem(item);
    // FItemPressed keeps the focus on this item during moves, and FPressPoint is the origin of the
    // drag threshold.
    FItemPressed = true;
    FPressPoint = p;
  }
}

void TqvSideBar::PressScrollButton(TPoint P) {
  // P lies in one of the two buttons, so a point outside the up button means the down one.
  bool up = PtInRect(ViewInfo()->UpButtonRect(), P);
  (up ? FScrollUpPressed : FScrollDownPressed) = true;
  Painter()->InvalidateScrollButtons();
  StartScrollTimer();
  // The first step is taken at once; the timer repeats it while the button stays pressed.
  ScrollActiveGroup(up ? -1 : 1);
}

void TqvSideBar::MouseMove(TShiftState Shift, int X, int Y) {
  TWeakRef watch(this);
  TCustomPanel::MouseMove(Shift, X, Y);
  if (!watch.Alive()) return;
  TPoint p{X, Y};
  TqvSideBarViewInfo* info = ViewInfo();
  TqvSideGroup* group = info->GetGroupAt(p);
  // With the left button held, the hot group stays and only its pressed look follows whether the
  // pointer is over its header. Without the button, the hot group follows the pointer.
  if (Shift.Contains(ssLeft)) {
    if (FHotGroup && (group == FHotGroup) != FHotGroupPressed) SetHotGroup(FHotGroup, group == FHotGroup);
  } else if (group != FHotGroup || FHotGroupPressed) {
    SetHotGroup(group, false);
  }
  // While an item is pressed, focus stays on it instead of following the pointer.
  if (!FItemPressed) SetFocusedItem(info->GetItemAt(p), false);
  // FItemPressed is cleared so the release does not click the item. Drag mode is automatic only
  // for BeginDrag and goes back to manual afterwards.
  if (MayStartItemDrag(p)) {
    FItemPressed = false;
    TControl::SetDragMode(dmAutomatic);
    BeginDrag(true);
    if (watch.Alive()) TControl::SetDragMode(dmManual);
  }
}

void TqvSideBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TWeakRef watch(this);
  TCustomPanel::MouseUp(Button, Shift, X, Y);
  if (!watch.Alive() || ComponentState().Contains(csDesigning)) return;
  // Capture is released for every button.
  SetMouseCapture(false);
  // While a group caption is edited, a left release does nothing more.
  if (Button != mbLeft || FEditGroup) return;
  TPoint p{X, Y};
  if (FHotGroup) {
    ReleaseHotGroup(p);
  } else if (FScrollUpPressed || FScrollDownPressed) {
    FScrollUpPressed = FScrollDownPressed = false;
    Painter()->InvalidateScrollButtons();
  } else if (FItemPressed && !DragManager().DragObject()) {
    FItemPressed = false;
    TqvSideBarItem* item = ViewInfo()->GetItemAt(p);
    SetFocusedItem(item, false);
    // The click goes to the item under the pointer at the release, which may be null.
    if (watch.Alive()) DoItemClick(item);
  }
  if (watch.Alive()) FItemPressed = false;
}

// The group is activated only when the button is released over its own header. Otherwise the hot
// group is cleared and its header repainted.
void TqvSideBar::ReleaseHotGroup(TPoint P) {
  TqvSideGroup* group = FHotGroup;
  SetHotGroup(group, false);
  if (ViewInfo()->GetGroupAt(P) == group) {
    ActivateGroup(group);
  } else {
    FHotGroup = nullptr;
    Painter()->InvalidateGroupHeader(group);
  }
}

// DblClick carries no point, so the cursor position is read and converted to client coordinates.
void TqvSideBar::DblClick() {
  TCustomPanel::DblClick();
  if (!FShowGroups || ComponentState().Contains(csDesigning)) return;
  TPoint p;
  GetCursorPos(&p);
  p = ScreenToClient(p);
  TqvSideBarViewInfo* info = ViewInfo();
  // A double click on the active group's header edits its caption; one on another header does
  // nothing.
  if (TqvSideGroup* group = info->GetGroupAt(p)) {
    if (group == FActiveGroup) EditGroupCaption(group);
    return;
  }
  TqvSideBarItem* item = info->GetItemAt(p);
  // Only a double click inside an item's caption rectangle edits it.
  if (item && PtInRect(info->FindItem(item)->CaptionRect, p)) EditItemCaption(item);
}

void TqvSideBar::CMMouseEnter(TMessage& Message) {
  TCustomPanel::CMMouseEnter(Message);
  // The event is raised only when LParam is zero.
  if (!Message.LParam && OnMouseEnter.Assigned()) OnMouseEnter(this);
}

void TqvSideBar::CMMouseLeave(TMessage& Message) {
  TCustomPanel::CMMouseLeave(Message);
  if (Message.LParam) return;
  // During an item drag, leaving clears only the drop mark; otherwise it clears the focused item.
  if (TqvSideBarDragObject::Running())
    SetDropMark(nullptr, dpNone);
  else
    SetFocusedItem(nullptr, false);
  TWeakRef watch(this);
  if (OnMouseLeave.Assigned()) OnMouseLeave(this);
  // OnMouseLeave may free the side bar.
  if (!watch.Alive()) return;
  InvalidateHotGroup();
  FHotGroup = nullptr;
  FHotGroupPressed = false;
}

void TqvSideBar::WMSetCursor(TMessage& Message) {
  TPoint p;
  GetCursorPos(&p);
  // The group cursor is shown only over the hot group's header. Everywhere else the panel chooses
  // the cursor.
  TqvSideGroup* group = FHotGroup && Screen ? ViewInfo()->GetGroupAt(ScreenToClient(p)) : nullptr;
  if (group && group == FHotGroup) {
    ::SetCursor(Screen->Cursors(crqvSideBarGroup));
    Message.Result = 1;
    return;
  }
  TCustomPanel::WMSetCursor(Message);
}

// --- scrolling ------------------------------------------------------------------------

void TqvSideBar::ScrollActiveGroup(int Delta) {
  // SetTopVisibleItem ignores indexes out of range, so scrolling past either end does nothing. For
  // example, with the top item 0, Delta -1 asks for -1 and nothing moves.
  if (FActiveGroup) FActiveGroup->SetTopVisibleItem(FActiveGroup->TopVisibleItem() + Delta);
}

void TqvSideBar::StartScrollTimer() {
  // Without a window handle no timer starts and FScrollTimerOn stays false.
  if (!HandleAllocated()) return;
  FScrollTimerOn = true;
  // Fires every FScrollDelay and scrolls one item on each tick.
  SetTimer(Handle(), ScrollTimerId, UINT(FScrollDelay), [this](HWND, UINT, uintptr_t, DWORD) { ScrollTimerTick(); });
}

void TqvSideBar::StopScrollTimer() {
  if (FScrollTimerOn && HandleAllocated()) KillTimer(Handle(), ScrollTimerId);
  FScrollTimerOn = false;
}

void TqvSideBar::ScrollTimerTick() {
  TqvSideBarViewInfo* info = ViewInfo();
  // A press on a button that is no longer shown is dropped. With neither button left pressed, the
  // timer stops. For example, scrolling down until the down button hides ends the repeat.
  FScrollUpPressed = FScrollUpPressed && info->UpButtonShown();
  FScrollDownPressed = FScrollDownPressed && info->DownButtonShown();
  if (!FScrollUpPressed && !FScrollDownPressed) return StopScrollTimer();
  // The items move under the drop mark, so it is cleared before the step.
  SetDropMark(nullptr, dpNone);
  ScrollActiveGroup(FScrollUpPressed ? -1 : 1);
}

// --- item hints -----------------------------------------------------------------------

void TqvSideBar::ShowItemHint(bool Show) {
  std::string hint = FFocusedItem ? FFocusedItem->Hint() : std::string();
  // A hint is shown only for a focused item with a hint, outside a drag, with a handle. Every
  // other case hides it.
  if (!Show || hint.empty() || TqvSideBarDragObject::Running() || !HandleAllocated()) return HideItemHint();
  TqvSideItemViewInfo* info = ViewInfo()->FindItem(FFocusedItem);
  // Also hides the hint when the item has no layout entry.
  if (!info) return HideItemHint();
  // The saved values are read before FHintShown is reset, so a hint following another keeps the
  // bar's original ShowHint and Hint rather than the ones the first hint set.
  bool wanted = FHintShown ? FSavedShowHint : ShowHint();
  std::string restoreHint = FHintShown ? FSavedHint : Hint();
  FHintShown = false;
  // For a cut-off caption, the hint is placed below the image instead of the caption.
  TRect anchor = info->CutOff() ? info->ImageRect : info->CaptionRect;
  std::string text = GetShortHint(hint);
  // The hint may be as wide as the client area less FSpaceHeight on each side.
  TRect r = FHintWindow->CalcHintRect(ClientWidth() - 2 * FSpaceHeight, text, nullptr);
  // With small icons the hint starts at FSpaceHeight; otherwise it is centred. For example,
  // ClientWidth 120 and a hint 80 wide give left 20.
  int left = info->SmallIcons() ? FSpaceHeight : (ClientWidth() - r.Width()) / 2;
  // The hint's top is 2 pixels below the anchor, in screen coordinates.
  TPoint origin = ClientToScreen({left, anchor.Bottom + 2});
  OffsetRect(r, origin.X, origin.Y);
  InflateRect(r, 1, 1);
  FHintWindow->SetColor(Application ? Application->HintColor() : clInfoBk);
  // The hint window shows only the short part of the item's hint.
  FHintWindow->ActivateHint(r, text);
  FHintShown = true;
  FHintTimerOn = true;
  SetTimer(Handle(), HintTimerId, HintLifetime, [this](HWND, UINT, uintptr_t, DWORD) { HideItemHint(); });
  // The side bar's own hint would cover the item's: it gives way until the
  // item hint goes, by whatever path.
  FSavedShowHint = wanted;
  FSavedHint = restoreHint;
  SetShowHint(false);
  // While the bar's own hint is off, its Hint holds the long part of the item's hint.
  SetHint(GetLongHint(hint));
}

void TqvSideBar::HideItemHint() {
  // The timer and the hint window are released on every call; the bar's hint is restored only when
  // an item hint was shown.
  if (FHintTimerOn && HandleAllocated()) KillTimer(Handle(), HintTimerId);
  FHintTimerOn = false;
  if (FHintWindow->HandleAllocated()) FHintWindow->ReleaseHandle();
  if (!FHintShown) return;
  FHintShown = false;
  SetHint(FSavedHint);
  SetShowHint(FSavedShowHint);
}

// Key messages, mouse button and later mouse messages, non-client moves, commands, activation and
// application keys hide the hint. WM_MOUSEMOVE lies below WM_LBUTTONDOWN, so plain moves over the
// bar keep it.
bool TqvSideBar::HidesItemHint(UINT Message) const {
  return IsKeyMessage(Message) ||
         (Message >= WM_LBUTTONDOWN && Message <= WM_MOUSELAST) || Message == WM_NCMOUSEMOVE ||
         Message == WM_COMMAND || Message == CM_ACTIVATE || Message == CM_DEACTIVATE ||
         Message == CM_APPKEYDOWN || Message == CM_APPSYSCOMMAND;
}

void TqvSideBar::WndProc(TMessage& Message) {
  if (FHintShown && HidesItemHint(Message.Msg)) HideItemHint();
  // This message is posted when a drag leaves the bar. It is handled here and never reaches the
  // panel.
  if (Message.Msg == QvSbDropMarkLeft) {
    // The mark stays when the drag still runs and the pointer is back in the client area.
    if (!TqvSideBarDragObject::Running() || !MouseInClient()) SetDropMark(nullptr, dpNone);
    return;
  }
  TCustomPanel::WndProc(Message);
}

bool TqvSideBar::MouseInClient() {
  TPoint p;
  GetCursorPos(&p);
  return PtInRect(ClientRect(), ScreenToClient(p));
}
