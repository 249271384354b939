// Where a link dragged while customizing would drop in a bar window or a
// submenu window.
// Unit qvBar.
#include "bars/windows/bar.h"
#include "bars/windows/bar_window.h"
#include "bars/items/item_control.h"
#include "bars/items/item_link.h"
#include "bars/manager/manager.h"
#include "bars/menus/submenu_window.h"

bool TqvBarControl::CanCustomizeLinks() const {
  return TCustomqvBarControl::CanCustomizeLinks() || Bar()->AllowCustomizing();
}

TqvDropTarget TqvBarControl::DropTargetAt(TPoint Point) const {
  const TqvDropPos pos = FindDropPos(Point);
  TqvBarItemLinks* links = ItemLinks();
  if (pos.Index < 0 || !links || pos.Index >= links->ShownItemCount()) return {};
  return {links->ShownItems(pos.Index)->Control(), pos.OutsideItem, pos.Before, pos.Vertical};
}

// Lines run down the window: a point in the gap above a line's separator
// lies in the gap, the halves are upper and lower.
TqvDropTarget TqvBarSubMenuControl::DropTargetAt(TPoint Point) const {
  for (const TRect& r : {TopScrollRect(), BottomScrollRect(), ExpandButtonRect()})
    if (PtInRect(r, Point)) return {};
  TqvBarItemLinks* links = ItemLinks();
  if (!links) return {};
  for (int i = FTopIndex; i <= FLastDrawnIndex && i < links->ShownItemCount(); ++i) {
    TqvBarItemControl* control = links->ShownItems(i)->Control();
    if (!control || !control->IsCustomizable()) continue;
    const TRect full = GetItemFullRect(control, true);
    if (!PtInRect(full, Point)) continue;
    const TRect& item = control->ItemLink()->ItemRect();
    const bool inGap = !PtInRect(item, Point);
    const TRect part = inGap ? TRect{full.Left, full.Top, full.Right, item.Top} : item;
    return {control, inGap, Point.Y < (part.Top + part.Bottom) / 2, true};
  }
  return {};
}
