// The drop of a link drag: off every bar a dragged link goes (unless Ctrl
// copies it); onto a window a new link is made beside the target, taking
// the group start when dropped in front of one, and a moved link leaves its
// old place; a link dropped on its own place a few pixels along starts or
// ends a group there.
// Unit qvBar.
#include <cstdlib>

#include "bars/customization/dialog.h"
#include "bars/items/item.h"
#include "bars/items/item_control.h"
#include "bars/customization/link_drag.h"
#include "bars/items/item_link.h"
#include "bars/manager/manager.h"

namespace {
// A link moved this far along its window on its own place changes its group.
constexpr int GroupDragDistance = 3;

void Rebuild(const TWeakRef<TCustomqvBarControl>& Window) {
  if (Window) Window->RebuildBar();
}
}  // namespace

bool TqvBarItemDrag::TargetAlive() const { return FTargetWindow.Alive(); }

void TqvBarItemDrag::Drop() {
  if (FOverCategory) return DropOnCategory();
  TqvBarItemLink* source = Source();
  if (!TargetAlive()) {
    if (source && !FCtrlDown) {
      TCustomqvBarControl* window = source->BarControl();
      source->Free();
      FManager->DesignerModified();
      Rebuild(window);
    }
    Deselect();
    return;
  }
  if (FTarget.Control && !FTargetControl) FTarget = {};
  const TqvBarItemLinks* links = FTargetWindow->ItemLinks();
  const bool emptyWindow = !links || links->ShownItemCount() == 0;
  const bool inClient = PtInRect(FTargetWindow->ClientRect(), FTargetWindow->ScreenToClient(CursorPos()));
  const bool drops = FTarget.Control ? DropChanges(FTarget, source, FCtrlDown) || (FTarget.InGap && FTarget.Before)
                                     : inClient && emptyWindow;
  if (drops)
    InsertLink(source);
  else if (source && FTarget.Control)
    StartGroupOnOwnPlace(source);
  else
    Deselect();
}

void TqvBarItemDrag::DropOnCategory() {
  const int category = CustomizingFormSelectedCategory();
  if (category < 0 || category == FItem->Category()) return;
  int from = -1;
  int last = -1;
  for (int i = 0; i < FManager->ItemCount(); ++i) {
    if (FManager->Items(i) == FItem) from = i;
    else if (FManager->Items(i)->Category() == category) last = i;
  }
  if (last >= 0 && from >= 0) FManager->MoveItem(from, from < last ? last : last + 1);
  FItem->SetCategory(category);
}

void TqvBarItemDrag::InsertLink(TqvBarItemLink* Source) {
  TWeakRef<TCustomqvBarControl> window = FTargetWindow;
  TqvBarItemLinks* links = window->ItemLinks();
  // A submenu never comes to contain itself.
  if (!links || !CanInsertItemInto(links->OwnerObject(), FItem)) return Deselect();
  TqvBarItemLink* target = FTarget.Control ? FTarget.Control->ItemLink() : nullptr;
  TWeakRef<TCustomqvBarControl> sourceWindow(Source ? Source->BarControl() : nullptr);
  TqvBarItemLink* link = links->Add();
  link->SetItem(FItem);
  if (Source) {
    link->Assign(Source);
    link->SetBeginGroup(false);
  }
  link->SetRecentIndex(0);
  link->SetUseCount(link->UseCount() + 1);
  if (target) {
    const int index = target->Index();
    link->SetIndex(FTarget.InGap || FTarget.Before ? index : index + 1);
    const bool takesGroup = FTarget.InGap ? !FTarget.Before : FTarget.Before && target->BeginGroup();
    if (takesGroup) {
      {
        TqvBarUpdateLock lock(FManager);
        target->SetBeginGroup(false);
      }
      link->SetBeginGroup(true);
    }
  }
  links->RebuildLists();
  if (Source && !FCtrlDown) {
    Source->Free();
    if (sourceWindow.Get() != window.Get()) Rebuild(sourceWindow);
  }
  Rebuild(window);
  if (!window) return;
  if (link->Control()) window->SetSelectedItem(link->Control());
  FManager->DesignerModified();
  TCustomqvBarControl* active = ActiveBarControl();
  if (active && active != window.Get() && window && !window->IsSubMenu()) {
    active->HideAll();
    if (window && link->Control()) window->EnterMenuMode(link->Control());
  }
}

// Dragged right (down) on its own place a link starts a group, left (up)
// it ends one.
void TqvBarItemDrag::StartGroupOnOwnPlace(TqvBarItemLink* Source) {
  TWeakRef window(Source->BarControl());
  if (!window) return;
  const TPoint point = window->ScreenToClient(CursorPos());
  const TRect& r = Source->ItemRect();
  const bool vertical = window->IsSubMenu() || window->IsVertical();
  const int distance = vertical ? point.Y - r.Top - FGrabOffset.Y : point.X - r.Left - FGrabOffset.X;
  if (std::abs(distance) <= GroupDragDistance) return;
  if (Source->Control()) window->SetSelectedItem(Source->Control());
  if (!window || Source->BeginGroup() == (distance > 0)) return;
  Source->SetBeginGroup(distance > 0);
  FManager->DesignerModified();
  Rebuild(window);
}

void TqvBarItemDrag::Deselect() {
  TqvBarItemControl* selected = FManager->SelectedItemControl();
  if (!selected) return;
  TWeakRef window(selected->BarControl());
  FManager->SelectItemControl(nullptr);
  if (window && window->SelectedControl() == selected) window->SetSelectedItem(nullptr);
  Rebuild(window);
}
