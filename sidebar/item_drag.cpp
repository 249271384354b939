// Dragging items: the running drag and its cursors, and the side bar's
// part of it: starting, following the pointer over a target and dropping.
// Unit qvsbar.
#include "sidebar/item_drag.h"

#include "platform/controls/cursors.h"
#include "platform/core/weak_ref.h"
#include "platform/win/cursor.h"
#include "platform/win/coordinates.h"
#include "platform/win/focus.h"
#include "platform/win/hooks.h"
#include "platform/win/keyboard_state.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_queue.h"
#include "platform/win/message_send.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "sidebar/item_store.h"
#include "sidebar/view_info.h"

IMPLEMENT_ABSTRACT(TtmpDragObject, TDragControlObject, nullptr);
IMPLEMENT_ABSTRACT(TqvSideBarDragObject, TObject, nullptr);

namespace {
// The drag in progress: set by each new drag object and cleared by its destructor only while it is
// still that drag.
TqvSideBarDragObject* RunningDrag = nullptr;

// The height of the band at the top and bottom of the items area where a
// drag scrolls: the gap above an item and a scroll button.
int ScrollZone(TqvSideBar* Bar) { return Bar->SpaceHeight() + 16; }
}  // namespace

// The Deleting flag is read and cleared on each call, so the delete cursor lasts only for the call
// after it was set. The order of cases: refused, deleting, Ctrl copies, a stored item alone over a
// side bar copies, otherwise a move.
TCursor TtmpDragObject::GetDragCursor(bool Accepted, int X, int Y) {
  bool deleting = FOwner->Deleting();
  FOwner->SetDeleting(false);
  if (!Accepted) return crNoDrop;
  if (deleting) return crqvSideBarDragDelete;
  if (IsKeyDown(VK_CONTROL)) return crqvSideBarDragCopy;
  bool storedOnly = !FOwner->Item() && FOwner->StoredItem();
  return storedOnly && dynamic_cast<TqvSideBar*>(DragTarget()) ? crqvSideBarDragCopy : crqvSideBarDrag;
}

TqvSideBarDragObject::TqvSideBarDragObject(TqvSideBar* ASource, TqvSideBarItem* AItem,
                                           TqvStoredSideItem* AStoredItem)
    : FSource(ASource), FItem(AItem), FStoredItem(AStoredItem), FDragObject(new TtmpDragObject(ASource, this)) {
  // The keyboard hook lives as long as the drag object; the destructor removes it.
  FHook = SetThreadHook(WH_KEYBOARD, [this](int Code, WPARAM WParam, LPARAM LParam) {
    return KeyboardHook(Code, WParam, LParam);
  });
  RunningDrag = this;
}

TqvSideBarDragObject::~TqvSideBarDragObject() {
  RemoveThreadHook(FHook);
  // A newer drag stays registered when an older object goes.
  if (RunningDrag == this) RunningDrag = nullptr;
}

TqvSideBarDragObject* TqvSideBarDragObject::Current() { return RunningDrag; }

// An item freed during the drag leaves FItem null, so the drop falls back to the stored item or
// drops nothing.
void TqvSideBarDragObject::ItemDestroyed(TqvSideBarItem* AItem) {
  if (FItem == AItem) FItem = nullptr;
}

// Ctrl changes the cursor between move and copy without a mouse move.
LRESULT TqvSideBarDragObject::KeyboardHook(int Code, WPARAM WParam, LPARAM LParam) {
  // Acts only on HC_ACTION for VK_CONTROL while a window holds the capture: that window gets a
  // mouse move with the left button at the current cursor. Every call goes on to the next hook.
  HWND capture = GetCapture();
  if (Code == HC_ACTION && WParam == VK_CONTROL && capture) {
    TPoint p;
    GetCursorPos(&p);
    ScreenToClient(capture, &p);
    SendMessage(capture, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(p.X, p.Y));
  }
  return CallNextHook(FHook, Code, WParam, LParam);
}

// --- the side bar's part --------------------------------------------------------------

bool TqvSideBar::MayStartItemDrag(TPoint P) {
  // A drag may start only after a press on an item, in automatic item drag mode, with groups shown
  // and outside design time.
  if (!FItemPressed || FItemDragMode != dmAutomatic || !FShowGroups || ComponentState().Contains(csDesigning))
    return false;
  TqvSideBarItem* item = ViewInfo()->GetItemAt(P);
  // Leaving every item while one is focused starts the drag at once.
  if (!item) return FFocusedItem != nullptr;
  // Otherwise the pointer must move more than 5 pixels on either axis. For example, a press at
  // (10,10) starts a drag at (16,10) but not at (15,14).
  return std::abs(P.X - FPressPoint.X) > 5 || std::abs(P.Y - FPressPoint.Y) > 5;
}

void TqvSideBar::DoStartDrag(TDragObject*& DragObject) {
  TCustomPanel::DoStartDrag(DragObject);
  if (!FFocusedItem) return;
  // The drag object made here is freed by DoEndDrag. The caller receives its inner drag control
  // object.
  auto* drag = new TqvSideBarDragObject(this, FFocusedItem, FFocusedItem->StoredItem());
  DragObject = drag->DragObject();
}

// A running item drag is handled by DragOverItems only when a group is active. Any other drag is
// accepted only while no group is active.
void TqvSideBar::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) {
  if (TqvSideBarDragObject::Running() && FActiveGroup)
    DragOverItems(X, Y, Accept);
  else
    Accept = !FActiveGroup;
  if (State == dsDragLeave) {
    FScrollUpPressed = FScrollDownPressed = false;
    // A drop follows the leave at once and needs the mark; the mark goes
    // once the drop, or the move elsewhere, is over.
    if (HandleAllocated()) PostMessage(Handle(), QvSbDropMarkLeft, 0, 0);
  }
  if (OnDragOver.Assigned()) OnDragOver(this, Source, X, Y, State, Accept);
}

void TqvSideBar::DragOverItems(int X, int Y, bool& Accept) {
  // The drop is refused unless set below. Over a group header, that group is activated and the
  // drop refused.
  Accept = false;
  TPoint p{X, Y};
  TqvSideBarViewInfo* info = ViewInfo();
  if (TqvSideGroup* group = info->GetGroupAt(p)) {
    if (group != FActiveGroup) ActivateGroup(group);
    return;
  }
  // The timer runs throughout the drag over items; ScrollTimerTick stops it while neither band is
  // pressed.
  if (!FScrollTimerOn) StartScrollTimer();
  FScrollUpPressed = FScrollDownPressed = false;
  const TRect& area = info->ItemsArea();
  // Each band is ScrollZone tall at the top or bottom of the items area, and only while its button
  // shows. For example, SpaceHeight 4 gives bands 20 pixels tall.
  if (info->UpButtonShown() && Y >= area.Top && Y < area.Top + ScrollZone(this))
    FScrollUpPressed = true;
  else if (info->DownButtonShown() && Y > area.Bottom - ScrollZone(this) && Y < area.Bottom)
    FScrollDownPressed = true;
  if (FScrollUpPressed || FScrollDownPressed) {
    // In a band, nothing is focused and the drop is refused while the items scroll.
    SetFocusedItem(nullptr, false);
    return;
  }
  TqvSideBarItem* under = info->GetItemAt(p);
  SetFocusedItem(under, false);
  TqvSideBarItem* dropItem = nullptr;
  // GetDropPosition finds both the place and the item the mark belongs to.
  int position = info->GetDropPosition(p, dropItem);
  SetDropMark(dropItem, position);
  // Accepted when there is a drop place or the pointer is over an item.
  Accept = position != dpNone || under;
}

void TqvSideBar::DoEndDrag(TObject* Target, int X, int Y) {
  TqvSideBarDragObject* drag = TqvSideBarDragObject::Current();
  // Only the side bar the drag started from handles its end. The drag object is freed only if it
  // is still the running one.
  if (drag && drag->Source() == this) {
    auto* target = dynamic_cast<TqvSideBar*>(Target);
    TWeakRef watch(this);
    if (target) DropItemOn(target);
    if (drag == TqvSideBarDragObject::Current()) drag->Free();
    if (!watch.Alive()) return;
    // Without a side bar as target, a relayout restores this bar.
    if (!target) Relayout();
  }
  TCustomPanel::DoEndDrag(Target, X, Y);
}

// Without Ctrl a drop moves the item, with Ctrl it copies it; a drop on the
// item's own place does nothing.
TqvSideBarItem* TqvSideBar::DropItemOn(TqvSideBar* Target) {
  TqvSideBarDragObject* drag = TqvSideBarDragObject::Current();
  // A target with no active group gets a new group. When there is still no active group, group is
  // null and nothing drops.
  if (!Target->FActiveGroup) Target->FGroups->Add();
  TqvSideGroup* group = Target->FActiveGroup;
  TqvSideBarItem* dragged = drag->Item();
  bool ctrl = IsKeyDown(VK_CONTROL);
  // The drop item's index; with no drop item, 0 in an empty group and -1 otherwise, which drops
  // nothing.
  int index = Target->FDropItem ? Target->FDropItem->Index() : (group && group->Items()->Count() ? -1 : 0);
  TqvSideBarItem* result = nullptr;
  bool copied = false;
  bool sameGroup = dragged && dragged->Group() == group;
  // An item that went during the drag drops nothing.
  bool something = dragged || drag->StoredItem();
  // A move within the group onto the item's own index changes nothing.
  if (something && group && index >= 0 && !(sameGroup && !ctrl && index == dragged->Index())) {
    if (sameGroup && !ctrl) {
      // A move within the same group only reorders the item.
      dragged->SetIndex(index);
      result = dragged;
    } else {
      result = group->Items()->Add();
      // The new item is added last, so its index is clamped to the last place. For example, with 3
      // items, a drop after index 2 gives index 3, the fourth item's index.
      if (Target->FDropPosition == dpAfter) ++index;
      if (dragged)
        result->Assign(dragged);
      else
        result->SetStoredItem(drag->StoredItem());
      result->SetIndex(std::min(index, group->Items()->Count() - 1));
      copied = true;
    }
  }
  // The mark is cleared without a repaint; the relayout at the end redraws.
  Target->FDropItem = nullptr;
  Target->FDropPosition = dpNone;
  if (result) {
    TWeakRef watch(Target);
    if (Target->OnDragDropItem.Assigned()) Target->OnDragDropItem(drag->DragObject(), dragged, result, ctrl);
    if (!watch.Alive()) return nullptr;
    Target->SetSelectedItem(result);
    // A move to another group frees the original after the copy, provided the dragged item still
    // exists.
    if (copied && !ctrl && drag->Item()) drag->Item()->Free();
  }
  // The focused item is cleared directly, without events or repaint, before the relayout.
  Target->FFocusedItem = nullptr;
  Target->Relayout();
  return result;
}
