// A link drag following the pointer: the window and link under it, the
// cursor saying move, copy or no drop, the insertion mark where a drop
// would change something, and sub items opening their submenus.
// Unit qvBar.
#include "bars/customization/dialog.h"
#include "bars/customization/open_dialog.h"
#include "bars/customization/insert_mark.h"
#include "bars/items/item.h"
#include "bars/items/item_control.h"
#include "bars/customization/link_drag.h"
#include "bars/items/item_link.h"
#include "bars/manager/manager.h"
#include "bars/items/sub_item_control.h"
#include "bars/menus/submenu_window.h"
#include "bars/customization/submenu_editor.h"
#include "bars/unit.h"
#include "bars/window_helpers.h"
#include "platform/controls/form.h"
#include "platform/controls/screen.h"
#include "platform/win/message_send.h"
#include "platform/win/paint.h"
#include "platform/win/window.h"

namespace {
// The shown link next to Link, or null.
TqvBarItemLink* ShownNeighbour(TqvBarItemLink* Link, int Step) {
  TqvBarItemLinks* links = Link->Owner();
  const int index = Link->ShownIndex() + Step;
  if (!links || Link->ShownIndex() < 0 || index < 0 || index >= links->ShownItemCount()) return nullptr;
  return links->ShownItems(index);
}

bool IsOver(TWinControl* Control, HWND Window) {
  for (HWND w = Window; w; w = GetParent(w))
    if (Control && Control->HandleAllocated() && w == Control->Handle()) return true;
  return false;
}

bool IsSubItemControl(TqvBarItemControl* Control) { return dynamic_cast<TqvBarSubItemControl*>(Control); }
}  // namespace

bool TqvBarItemDrag::DropChanges(const TqvDropTarget& Target, TqvBarItemLink* Source, bool CtrlDown) {
  if (!Target.Control) return false;
  if (!Source || CtrlDown) return true;
  TqvBarItemLink* target = Target.Control->ItemLink();
  const bool gapBefore = Target.InGap && Target.Before;
  if (target == Source) return gapBefore;
  if (target == ShownNeighbour(Source, -1) && !Source->BeginGroup() && !Target.InGap && !Target.Before) return false;
  if (target == ShownNeighbour(Source, 1) && (gapBefore || (!target->BeginGroup() && Target.Before))) return false;
  return true;
}

// The bar window of this manager under the pointer (or under a window of
// its own, such as an open edit), unless the links there may not change.
TCustomqvBarControl* TqvBarItemDrag::TargetWindowAt(TPoint ScreenPoint) const {
  HWND under = DeepWindowFromPoint(ScreenPoint);
  TCustomForm* editor = OpenSubMenuEditor();
  if (editor && IsOver(editor, under)) {
    ActivateSubMenuEditor();
    return nullptr;
  }
  for (HWND w = under; w; w = GetParent(w)) {
    auto* window = dynamic_cast<TCustomqvBarControl*>(FindControl(w));
    if (!window) continue;
    if (window->BarManager() != FManager || !window->CanCustomizeLinks()) return nullptr;
    return window;
  }
  return nullptr;
}

void TqvBarItemDrag::PointerMoved() {
  FMoved = true;
  const TPoint cursor = CursorPos();
  if (FollowCategoryList(cursor)) return;
  TCustomqvBarControl* window = TargetWindowAt(cursor);
  FTargetWindow = window;
  TqvDropTarget target;
  if (window) target = window->DropTargetAt(window->ScreenToClient(cursor));
  if (!FTargetControl) FTarget.Control = nullptr;
  ShowCursor(target);
  auto* subMenu = dynamic_cast<TqvBarSubMenuControl*>(window);
  if (!(subMenu && subMenu->IsScrolling())) FollowTarget(target);
  TWeakRef subMenuRef(subMenu);
  if (subMenu) {
    const TPoint inMenu = subMenu->ScreenToClient(cursor);
    subMenu->Perform(WM_MOUSEMOVE, 0, MAKELPARAM(inMenu.X, inMenu.Y));
  }
  if (!window || (subMenuRef && subMenu->IsScrolling())) ClearTarget();
}

bool TqvBarItemDrag::FollowCategoryList(TPoint ScreenPoint) {
  if (FLink || !FManager->IsDesigning() || !CurrentCustomizingForm()) return false;
  const int row = CustomizingFormCategoryAt(ScreenPoint);
  if (row >= 0) {
    if (!FOverCategory || CustomizingFormSelectedCategory() != FManager->VisibleCategoryIndex(row))
      CustomizingFormSelectCategory(row);
    FOverCategory = true;
  } else if (FOverCategory) {
    FOverCategory = false;
    CustomizingFormSelectItem(FItem, false);
  }
  if (row == -2) return false;
  ClearTarget();
  FTargetWindow = nullptr;
  if (Screen) Screen->SetCursor(row >= 0 ? crqvBarDrag : crqvBarDragNoDrop);
  return true;
}

void TqvBarItemDrag::ShowCursor(const TqvDropTarget& Target) {
  if (!Screen) return;
  const bool showsLinks = FTargetWindow && FTargetWindow->ItemLinks() && FTargetWindow->ItemLinks()->ShownItemCount() > 0;
  TCursor cursor = crqvBarDragCopy;
  if (!FTargetWindow || (!Target.Control && showsLinks))
    cursor = crqvBarDragNoDrop;
  else if (Source() && !FCtrlDown)
    cursor = crqvBarDrag;
  Screen->SetCursor(cursor);
}

void TqvBarItemDrag::FollowTarget(const TqvDropTarget& Target) {
  if (Target == FTarget && !FCtrlToggled) return;
  EraseMark();
  TWeakRef control(Target.Control);
  if (Target.Control != FTarget.Control && Target.Control) SelectTarget(Target.Control);
  FTarget = Target;
  FTargetControl = control;
  if (FTarget.Control && !control) FTarget = {};
  if (DropChanges(FTarget, Source(), FCtrlDown)) DrawMark();
  FCtrlToggled = false;
}

// A sub item is hot-tracked, which opens its submenu (or closes the one
// open beside it); any other control just becomes the selection.
void TqvBarItemDrag::SelectTarget(TqvBarItemControl* Control) {
  TWeakRef window(Control->BarControl());
  if (IsSubItemControl(Control) || IsSubItemControl(window->SelectedControl()))
    window->HotTrackItem(Control);
  else
    window->SetSelectedItem(Control);
  // The mark goes onto the window as it is painted now.
  if (window && window->HandleAllocated()) UpdateWindow(window->Handle());
}

void TqvBarItemDrag::DrawMark() {
  FMark = FTarget;
  FMarkControl = FTargetControl;
  FMarkShown = true;
  DrawInsertMark(FMark.Control, FMark.InGap, FMark.Vertical, FMark.Before);
}

void TqvBarItemDrag::EraseMark() {
  if (!FMarkShown) return;
  FMarkShown = false;
  if (FMarkControl) DrawInsertMark(FMark.Control, FMark.InGap, FMark.Vertical, FMark.Before);
}

void TqvBarItemDrag::ClearTarget() {
  EraseMark();
  FTarget = {};
}
