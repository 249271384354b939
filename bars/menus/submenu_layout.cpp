// The submenu's layout: one line per shown link from the top index, the
// separators and band starts between them, the expand button and the
// detach strip; the window's size and its place on the work area.
// Unit qvBar.
#include <algorithm>
#include <utility>

#include "bars/items/item.h"
#include "bars/items/item_control.h"
#include "bars/items/item_link.h"
#include "bars/items/caption_text.h"
#include "bars/manager/manager.h"
#include "bars/menus/submenu_window.h"
#include "bars/menus/submenu_placement.h"
#include "bars/items/sub_item_control.h"
#include "bars/window_helpers.h"

// The side strip is as wide as the bar size of the sub item that opened this menu; a menu opened
// without such a sub item uses FPopupBarSize instead.
int TqvBarSubMenuControl::SideStripWidth() const {
  if (FSubItemControl && FSubItemControl->SubItem()) return FSubItemControl->SubItem()->BarSize();
  return FPopupBarSize;
}

// The gap kept above a line that starts a group: 5 pixels in the flat style and 10 in the raised
// one.
int TqvBarSubMenuControl::BeginGroupSize() const { return IsFlat() ? 5 : 10; }

bool TqvBarSubMenuControl::HasDetachStrip() const {
  return FSubItemControl && FSubItemControl->SubItem() && FSubItemControl->SubItem()->Detachable();
}

// Half the text height, made odd, for the grip's dotted rows.
int TqvBarSubMenuControl::DetachStripHeight() const {
  if (!HasDetachStrip()) return 0;
  int grip = BarTextSize(this, "Qq").cy / 2;
  // Worked example: a text height of 16 gives 8, made odd as 9; the strip is then 10 high when
  // flat and 12 when raised.
  if (grip % 2 == 0) ++grip;
  return grip + (IsFlat() ? 1 : 3);
}

// The expand button exists only for a personalized manager whose links hide some visible ones. For
// example, 8 shown of 12 visible gives a button, and 12 of 12 gives none.
bool TqvBarSubMenuControl::MarkExists() const {
  TqvBarManager* manager = BarManager();
  TqvBarItemLinks* links = ItemLinks();
  return manager && links && manager->IsPersonalized() && links->ShownItemCount() < links->VisibleItemCount();
}

TRect TqvBarSubMenuControl::ExpandButtonRect() const {
  // With no button this returns an empty rectangle, which callers test with IsRectEmpty.
  if (!MarkExists()) return {};
  TRect client = ClientRect();
  int inset = IsFlat() ? 1 : 2;
  // The button is the client's bottom line, one item high, running from the side strip to the
  // right edge and inset 1 pixel when flat or 2 when raised.
  return TRect{client.Left + SideStripWidth() + inset, client.Bottom - inset - ItemHeight(), client.Right - inset,
               client.Bottom - inset};
}

// The text height of "0" and a pixel, less two in the flat style; an odd
// chevron size makes the part fit two chevrons exactly.
TRect TqvBarSubMenuControl::ExpandButtonActiveRect() const {
  TRect button = ExpandButtonRect();
  if (IsRectEmpty(button)) return button;
  int active = BarTextSize(this, "0").cy + 1 - (IsFlat() ? 1 : 0);
  int chevron = (active - 4 - (IsFlat() ? 0 : 2)) / 2;
  // Flat example: a text height of 15 gives active 15 and chevron (15 - 4) / 2 = 5. Since 5 is
  // odd, active becomes 14, and ChevronSize then gets (14 - 4) / 2 = 5 back.
  if (chevron % 2 != 0) active = 2 * chevron + 4;
  // The active part never grows past the button line itself.
  active = std::min(active, button.Height());
  return TRect{button.Left, button.Bottom - active, button.Right, button.Bottom};
}

int TqvBarSubMenuControl::ChevronSize() const {
  // This uses the same formula as the active part's chevron, applied to its final height; a result
  // of zero or less paints no chevrons.
  return (ExpandButtonActiveRect().Height() - 4 - (IsFlat() ? 0 : 2)) / 2;
}

bool TqvBarSubMenuControl::IsRarelyUsed(const TqvBarItemControl* Control) const {
  // It searches the list the last layout filled, so the answer holds only until the next layout.
  return std::find(FRarelyUsed.begin(), FRarelyUsed.end(), Control) != FRarelyUsed.end();
}

bool TqvBarSubMenuControl::IsBandStart(const TqvBarItemControl* Control) const {
  return std::find(FBandStarts.begin(), FBandStarts.end(), Control) != FBandStarts.end();
}

// The links a personalized menu would show without expanding.
std::vector<const TqvBarItemLink*> TqvBarSubMenuControl::RecentLinks() const {
  std::vector<const TqvBarItemLink*> recent;
  TqvBarItemLinks* links = ItemLinks();
  // A negative count means no limit, so every visible link counts as recent.
  int count = links->CalcRecentItemCount();
  if (count < 0) count = links->VisibleItemCount();
  for (const TqvBarItemLink* link : links->RecentOrder()) {
    if (int(recent.size()) >= count) break;
    // It walks the recent order and skips links with no visible index, stopping once count links
    // are kept.
    if (link->VisibleIndex() >= 0) recent.push_back(link);
  }
  return recent;
}

bool TqvBarSubMenuControl::SeparatedAbove(int ShownIndex) const {
  // With FTopIndex above zero, the line at FTopIndex is the top scroll area, so the first real
  // line is FTopIndex + 1, and neither of these gets a separator gap.
  bool firstDrawn = ShownIndex == FTopIndex;
  bool belowTopScroll = FTopIndex > 0 && ShownIndex == FTopIndex + 1;
  return ItemLinks()->ShownItems(ShownIndex)->BeginGroup() && !firstDrawn && !belowTopScroll;
}

TqvBarSubMenuControl::TLayoutInputs TqvBarSubMenuControl::LayoutInputs(int ClientWidth) const {
  // Gathers everything the layout depends on, so that LayoutHolds can compare a new request with
  // the one last laid out. Recent is filled only when shading is on.
  TLayoutInputs inputs;
  inputs.Links = ItemLinks();
  inputs.TopIndex = FTopIndex;
  inputs.Width = ClientWidth;
  inputs.SideStrip = SideStripWidth();
  inputs.ShownCount = inputs.Links ? inputs.Links->ShownItemCount() : 0;
  inputs.Font = ItemFont();
  inputs.ItemHeight = ItemHeight();
  inputs.Flat = IsFlat();
  inputs.DetachStrip = HasDetachStrip();
  TqvBarManager* manager = BarManager();
  inputs.Shading = inputs.Links && manager && manager->IsPersonalized() && MenusExpanded();
  if (inputs.Shading) inputs.Recent = RecentLinks();
  return inputs;
}

bool TqvBarSubMenuControl::LayoutHolds(const TLayoutInputs& Inputs, int AvailableHeight) const {
  // A stale flag or any changed input forces a new layout.
  if (FLayoutStale || Inputs != FLayoutInputs) return false;
  if (AvailableHeight == FLayoutLimit) return true;
  // A different height reuses the layout only if nothing was cut off and the old bottom still
  // fits. For example, bottom 200 with a new limit of 250 is reused, while a limit of 150 lays out
  // again.
  return !FMoreBelow && (AvailableHeight < 0 || FLayoutBottom <= AvailableHeight);
}

int TqvBarSubMenuControl::LayOutLines(int AvailableHeight, int ClientWidth) {
  TLayoutInputs inputs = LayoutInputs(ClientWidth);
  if (LayoutHolds(inputs, AvailableHeight)) return FLayoutBottom;
  // This counts the layouts actually run, which tells cached calls apart from real ones.
  ++FLayoutRuns;
  TqvBarItemLinks* links = ItemLinks();
  FRarelyUsed.clear();
  FBandStarts.clear();
  FLastDrawnIndex = -1;
  FMoreBelow = false;
  if (!links) return 0;
  links->ClearItemRects();
  bool shading = inputs.Shading;
  const std::vector<const TqvBarItemLink*>& recent = inputs.Recent;
  bool flat = inputs.Flat;
  // Lines run from just right of the side strip to the right edge, with a 1-pixel inset when flat
  // and 2 pixels when raised.
  int left = inputs.SideStrip + (flat ? 1 : 2), right = inputs.Width - (flat ? 1 : 2);
  // The raised style starts at 0 under a detach strip, because the non-client strip already draws
  // the top edge.
  int y = flat ? 1 : (inputs.DetachStrip ? 0 : 2);
  bool aboveRarely = false;
  for (int i = FTopIndex; i < links->ShownItemCount(); ++i) {
    TqvBarItemLink* link = links->ShownItems(i);
    TqvBarItemControl* control = link->Control();
    if (!control) continue;
    bool rarely = shading && std::find(recent.begin(), recent.end(), link) == recent.end();
    // A band starts wherever rarely used and normal lines meet. The first drawn line starts one
    // only if it is rarely used and sits under a detach strip.
    bool bandStart = i == FTopIndex ? rarely && inputs.DetachStrip : rarely != aboveRarely;
    aboveRarely = rarely;
    // The raised style leaves one pixel above a band start for the line PaintBandLine draws at Top
    // - 1.
    int top = y + (bandStart && !flat ? 1 : 0) + (SeparatedAbove(i) ? BeginGroupSize() : 0);
    int bottom = top + control->BarHeight();
    // A negative height means no limit, as CalcSize asks. Otherwise the first line that would pass
    // the height ends the layout and marks more lines below.
    if (AvailableHeight >= 0 && bottom > AvailableHeight) {
      FMoreBelow = true;
      break;
    }
    if (rarely) FRarelyUsed.push_back(control);
    if (bandStart) FBandStarts.push_back(control);
    link->SetItemRect(TRect{left, top, right, bottom});
    FLastDrawnIndex = i;
    y = bottom;
  }
  // These record what was laid out, for LayoutHolds to test on the next call.
  FLayoutInputs = std::move(inputs);
  FLayoutStale = false;
  FLayoutLimit = AvailableHeight;
  FLayoutBottom = y;
  return y;
}

void TqvBarSubMenuControl::CalcItemRects() {
  TRect client = ClientRect();
  // For example, a raised client 300 high with an expand button 20 high leaves 300 - 1 - 20 - 1 =
  // 278 for the lines.
  int available = client.Height() - (IsFlat() ? 0 : 1) - (MarkExists() ? ItemHeight() : 0) - 1;
  LayOutLines(available, client.Width());
}

// When the menu is scrolled, the line at the top index serves as the up-scroll area; -1 means
// there is none.
int TqvBarSubMenuControl::TopScrollIndex() const { return FTopIndex > 0 ? FTopIndex : -1; }

// When lines are cut off below, the last drawn line serves as the down-scroll area.
int TqvBarSubMenuControl::BottomScrollIndex() const { return FMoreBelow ? FLastDrawnIndex : -1; }

TRect TqvBarSubMenuControl::TopScrollRect() const {
  int index = TopScrollIndex();
  return index >= 0 ? ItemLinks()->ShownItems(index)->ItemRect() : TRect();
}

TRect TqvBarSubMenuControl::BottomScrollRect() const {
  int index = BottomScrollIndex();
  return index >= 0 ? ItemLinks()->ShownItems(index)->ItemRect() : TRect();
}

TSize TqvBarSubMenuControl::CalcSize() {
  bool flat = IsFlat();
  int widest = 0;
  TqvBarItemLinks* links = ItemLinks();
  for (int i = 0; links && i < links->ShownItemCount(); ++i)
    if (TqvBarItemControl* control = links->ShownItems(i)->Control()) widest = std::max(widest, control->BarWidth());
  // For example, a widest line of 150 with no side strip in the raised style gives 156; a menu
  // with no lines is 100 wide.
  int width = widest > 0 ? widest + SideStripWidth() + (flat ? 4 : 6) : 100;
  // Laid out at the width the window takes, placing keeps this layout
  // while all its lines fit.
  int savedTop = std::exchange(FTopIndex, 0);
  // The lines are laid out from the first one with no height limit, at the client width inside
  // both frame sides; the saved top index comes back afterwards.
  int bottom = LayOutLines(-1, std::max(0, width - 2 * FrameWidth));
  FTopIndex = savedTop;
  int height = bottom;
  // A near-empty menu, or one with an expand button, gets one more item height of space.
  if (bottom < 3 || MarkExists()) height += ItemHeight();
  height += (flat ? 3 : 4) + DetachStripHeight();
  return {width, height};
}

void TqvBarSubMenuControl::PlaceWindow(bool& FlippedHorizontally, bool& FlippedVertically) {
  TSize size = CalcSize();
  TqvSubMenuPlacementInput input;
  input.WorkArea = GetWorkArea({Left(), Top()});
  input.Bounds = TRect{Left(), Top(), Left() + size.cx, Top() + size.cy};
  input.OwnerWidth = FOwnerWidth;
  input.OwnerHeight = FOwnerHeight;
  input.PreferRight = FPreferRight;
  input.PreferDown = FPreferDown;
  // PlaceSubMenu fits the wanted bounds into the work area at the window's corner, using the
  // owner's size and the preferred directions, and reports any flip.
  TqvSubMenuPlacement placement = PlaceSubMenu(input);
  const TRect& r = placement.Bounds;
  SetBounds(r.Left, r.Top, r.Width(), r.Height());
  FlippedHorizontally = placement.FlippedHorizontally;
  FlippedVertically = placement.FlippedVertically;
  // The lines are laid out again for the height the window finally got.
  CalcItemRects();
}

// A band start's line above it, and a separator's gap when asked.
TRect TqvBarSubMenuControl::GetItemFullRect(TqvBarItemControl* Control, bool WithSeparator) const {
  TqvBarItemLink* link = Control->ItemLink();
  TRect r = link->ItemRect();
  // One pixel is added above for the band line.
  if (IsBandStart(Control) && !IsFlat()) --r.Top;
  int index = link->ShownIndex();
  if (WithSeparator && index >= 0 && SeparatedAbove(index)) r.Top -= BeginGroupSize();
  return r;
}

