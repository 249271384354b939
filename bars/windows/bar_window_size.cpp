// The bar window's geometry: its links' rectangles, its sizes for each
// docking style and the place of its mark.
// Unit qvBar.
#include <algorithm>
#include <climits>

#include "bars/windows/bar.h"
#include "bars/windows/bar_window.h"
#include "bars/docking/bar_drag.h"
#include "bars/items/item.h"
#include "bars/items/item_control.h"
#include "bars/items/item_link.h"
#include "bars/manager/manager.h"
#include "bars/windows/row_breaks.h"
#include "platform/core/numbers.h"
#include "platform/win/metrics.h"

namespace {
bool IsVerticalStyle(TqvBarDockingStyle Style) { return Style == dsLeft || Style == dsRight; }
bool IsHorizontalStyle(TqvBarDockingStyle Style) { return Style == dsTop || Style == dsBottom; }

// Maps a length along the line and a thickness across it onto a size. For example, Vertical true,
// Along 100, Across 24 gives {24, 100}.
TSize Oriented(bool Vertical, int Along, int Across) { return Vertical ? TSize{Across, Along} : TSize{Along, Across}; }
int AlongOf(bool Vertical, TSize Size) { return Vertical ? Size.cy : Size.cx; }
int AcrossOf(bool Vertical, TSize Size) { return Vertical ? Size.cx : Size.cy; }

// Keeps a recent count set for measuring and puts the former one back.
class TRecentCountGuard {
public:
  // Reads the recent count at construction and writes it back in the destructor, so any Set in
  // between is undone on every way out of the scope.
  explicit TRecentCountGuard(TqvBarItemLinks* Links) : FLinks(Links), FSaved(Links->RecentItemCount()) {}
  ~TRecentCountGuard() { FLinks->SetRecentItemCount(FSaved); }
  void Set(int Count) { FLinks->SetRecentItemCount(Count); }

private:
  TqvBarItemLinks* FLinks;
  int FSaved;
};
}  // namespace

bool TqvBarControl::MarkExists() const {
  TqvBarManager* manager = BarManager();
  // Quick customizing needs a manager whose style is not standard, as well as the bar's
  // permission.
  bool quickCustomizing = manager && manager->Style() != bmsStandard && Bar()->AllowQuickCustomizing();
  return Bar()->ShowMark() && (Truncated() || quickCustomizing);
}

int TqvBarControl::BeginGroupSize() const { return IsFlat() ? 5 : 6; }

// A client-aligned last link measures its least size along the line.
std::vector<TqvBarLayoutLink> TqvBarControl::MeasureLinks(TqvBarDockingStyle Style, bool AllVisible) {
  TqvBarItemLinks* links = ItemLinks();
  bool vertical = IsVerticalStyle(Style);
  bool rotated = vertical && Bar()->RotateWhenVertical();
  int count = AllVisible ? links->VisibleItemCount() : links->ShownItemCount();
  std::vector<TqvBarLayoutLink> measured;
  for (int i = 0; i < count; ++i) {
    TqvBarItemLink* link = AllVisible ? links->VisibleItems(i) : links->ShownItems(i);
    // The control is created before it is measured. Links whose control is still null are skipped,
    // so the result can be shorter than count.
    links->CreateControl(link);
    TqvBarItemControl* control = link->Control();
    if (!control) continue;
    TqvBarLayoutLink entry;
    // Only the last link keeps its item's alignment; all others are measured as left-aligned.
    entry.Align = IsLastLink(control) ? link->Item()->Align() : iaLeft;
    bool client = entry.Align == iaClient;
    int width = client && !vertical ? control->GetMinWidth() : control->GetDefaultWidth();
    // A client-aligned link measures its minimum along the line. On a rotated vertical bar, its
    // minimum width is the length along the line.
    int height = client && vertical ? (rotated ? control->GetMinWidth() : control->GetMinHeight())
                                    : control->GetDefaultHeight();
    entry.Length = vertical ? height : width;
    entry.Thickness = vertical ? width : height;
    entry.MinLength = vertical ? height : control->GetMinWidth();
    entry.BeginGroup = link->BeginGroup();
    // Row breaks come from FRowStarts, which PlanRows fills, so a layout after PlanRows keeps its
    // rows.
    entry.BreakBefore = std::find(FRowStarts.begin(), FRowStarts.end(), link) != FRowStarts.end();
    measured.push_back(entry);
  }
  return measured;
}

void TqvBarControl::CalcItemRects() {
  TqvBarItemLinks* links = ItemLinks();
  if (!links) return;
  // Rectangles are cleared first, so links that get no control keep cleared rectangles.
  links->ClearItemRects();
  std::vector<TqvBarLayoutLink> measured = MeasureLinks(FDockingStyle, false);
  TqvBarLine line;
  TRect client = ClientRect();
  line.Client = TSize{client.Width(), client.Height()};
  line.Vertical = Vertical();
  line.Docked = IsDockedBar();
  line.CanWrap = CanWrap();
  line.MarkExists = MarkExists();
  line.GroupGap = BeginGroupSize();
  line.CaptionButtons = CaptionButtonsBlock();
  // PlaceBarLinks writes Rect and RowSize into each measured entry and answers where the caption
  // buttons go.
  FCaptionButtonBlock = PlaceBarLinks(measured, line);
  size_t next = 0;
  // next advances only on links with a control, mirroring the skip in MeasureLinks, which also
  // used shown links, so each link gets its own measured entry.
  for (int i = 0; i < links->ShownItemCount() && next < measured.size(); ++i) {
    TqvBarItemLink* link = links->ShownItems(i);
    if (!link->Control()) continue;
    link->SetItemRect(measured[next].Rect);
    link->SetRowSize(measured[next].RowSize);
    ++next;
  }
}

// The length of the last planned row.
static int LastRowLength(const std::vector<TqvBarLayoutLink>& Measured, const std::vector<TqvLineItem>& Planned,
                         int GroupGap) {
  // first ends as the index of the last entry with BreakBefore, or 0 when none has one. For
  // example, breaks at 0 and 3 of 5 links fit links 3 and 4 with no length limit.
  size_t first = 0;
  for (size_t i = 0; i < Planned.size(); ++i)
    if (Planned[i].BreakBefore) first = i;
  std::vector<TqvBarLayoutLink> row(Measured.begin() + long(first), Measured.end());
  return FitLinksOnLine(row, INT_MAX, GroupGap).Length;
}

TSize TqvBarControl::PlanRows(TqvBarDockingStyle Style, bool ReserveMark, int Length, TSize Size) {
  bool vertical = IsVerticalStyle(Style);
  // Length is at least the minimum size along the line; room for the mark is then taken off when
  // asked for.
  Length = std::max(Length, AlongOf(vertical, Size));
  if (ReserveMark && MarkExists()) Length -= BarMarkSize;
  std::vector<TqvBarLayoutLink> measured = MeasureLinks(Style, false);
  std::vector<TqvLineItem> items;
  for (const TqvBarLayoutLink& link : measured) items.push_back({link.Length, link.Thickness, link.BeginGroup});
  TqvRowBreaksSize planned = PlanRowBreaks(items, Length, BeginGroupSize());
  FRowStarts.clear();
  TqvBarItemLinks* links = ItemLinks();
  // The links that open a row are recorded so that the next MeasureLinks marks them with
  // BreakBefore.
  for (size_t i = 0; i < items.size() && int(i) < links->ShownItemCount(); ++i)
    if (items[i].BreakBefore) FRowStarts.push_back(links->ShownItems(int(i)));
  TSize buttons = CaptionButtonsBlock();
  int buttonLen = AlongOf(vertical, buttons), buttonThick = AcrossOf(vertical, buttons);
  // With no links the size is either unchanged or, when there are caption buttons, long enough and
  // thick enough for them alone.
  if (items.empty()) return buttonLen > 0 ? Oriented(vertical, std::max(AlongOf(vertical, Size), buttonLen), buttonThick) : Size;
  int lastRow = LastRowLength(measured, items, BeginGroupSize());
  // The buttons join the last row when they fit, otherwise they make a row of their own. For
  // example, Length 200, last row 150 and buttons 40 give 190, which fits.
  if (buttonLen > 0 && lastRow + buttonLen <= Length) {
    lastRow += buttonLen;
  } else if (buttonLen > 0) {
    planned.Across += buttonThick;
  }
  // The length is the largest of the minimum, the longest planned row and the last row with any
  // buttons.
  return Oriented(vertical, std::max({AlongOf(vertical, Size), planned.Along, lastRow}), planned.Across);
}

int TqvBarControl::WidestLink(TqvBarDockingStyle Style, bool Height) {
  int widest = 0;
  for (const TqvBarLayoutLink& link : MeasureLinks(Style, true)) {
    bool vertical = IsVerticalStyle(Style);
    // Height == vertical picks Length, since on a vertical bar a link's height is its length along
    // the line.
    widest = std::max(widest, Height == vertical ? link.Length : link.Thickness);
  }
  return widest;
}

int TqvBarControl::MostRecentLink(TqvBarDockingStyle Style, bool Height) {
  TRecentCountGuard recent(ItemLinks());
  // Count 1 measures only the most recently used link; the guard restores the former count on
  // return.
  recent.Set(1);
  std::vector<TqvBarLayoutLink> measured = MeasureLinks(Style, false);
  if (measured.empty()) return 0;
  return Height == IsVerticalStyle(Style) ? measured[0].Length : measured[0].Thickness;
}

int TqvBarControl::MaxItemWidth(TqvBarDockingStyle Style) {
  // A vertical or wrapping bar is as wide as its widest link; a horizontal one-line bar starts
  // from the most recent link.
  bool widest = IsVerticalStyle(Style) || CanWrap(Style);
  int width = widest ? WidestLink(Style, false) : MostRecentLink(Style, false);
  // When nothing was measured, the manager's button width is used, or 23 without a manager.
  if (width == 0) width = BarManager() ? BarManager()->ButtonWidth() : 23;
  // Where links are stacked the buttons share the widest width, otherwise they are added. For
  // example, link 30 and buttons 16 give 30 stacked and 46 added.
  width = widest ? std::max(width, CaptionButtonWidth()) : width + CaptionButtonWidth();
  return width + (IsHorizontalStyle(Style) && MarkExists() ? BarMarkSize : 0);
}

int TqvBarControl::MaxItemHeight(TqvBarDockingStyle Style) {
  bool tallest = IsHorizontalStyle(Style) || CanWrap(Style);
  int height = tallest ? WidestLink(Style, true) : MostRecentLink(Style, true);
  if (height == 0) height = BarManager() ? BarManager()->ButtonHeight() : 22;
  height = tallest ? std::max(height, CaptionButtonHeight()) : height + CaptionButtonHeight();
  return height + (IsVerticalStyle(Style) && MarkExists() ? BarMarkSize : 0);
}

// Every link end to end, widths (Height false) or heights, with the gaps
// before groups.
int TqvBarControl::LinksEndToEnd(TqvBarDockingStyle Style, bool Height) {
  TRecentCountGuard recent(ItemLinks());
  // -1 measures every visible link, the same value FitRecentLinks stores when all of them fit.
  recent.Set(-1);
  std::vector<TqvBarLayoutLink> measured = MeasureLinks(Style, false);
  // Swapping makes Length the asked-for dimension, so FitLinksOnLine sums widths or heights as
  // requested.
  if (Height != IsVerticalStyle(Style))
    for (TqvBarLayoutLink& link : measured) std::swap(link.Length, link.Thickness);
  return FitLinksOnLine(measured, INT_MAX, BeginGroupSize()).Length;
}

// A one-line bar across its dock is its widest link; a bar along its dock
// or a wrapping one has every link on the line.
int TqvBarControl::CalcLineWidth(TqvBarDockingStyle Style) {
  if (IsVerticalStyle(Style) && !CanWrap(Style)) return std::max(WidestLink(Style, false), MaxItemWidth(Style));
  int mark = IsHorizontalStyle(Style) && MarkExists() ? BarMarkSize : 0;
  return std::max(LinksEndToEnd(Style, false) + CaptionButtonWidth() + mark, MaxItemWidth(Style));
}

int TqvBarControl::CalcLineHeight(TqvBarDockingStyle Style) {
  if (IsHorizontalStyle(Style) && !CanWrap(Style)) return std::max(WidestLink(Style, true), MaxItemHeight(Style));
  int mark = IsVerticalStyle(Style) && MarkExists() ? BarMarkSize : 0;
  return std::max(LinksEndToEnd(Style, true) + CaptionButtonHeight() + mark, MaxItemHeight(Style));
}

// A personalized one-line bar shows the most recently used links that fit;
// every count fitting shows all links.
TSize TqvBarControl::FitRecentLinks(TqvBarDockingStyle Style, int Length, TSize Size) {
  TqvBarItemLinks* links = ItemLinks();
  bool vertical = IsVerticalStyle(Style);
  int mark = MarkExists() ? BarMarkSize : 0;
  TSize buttons = CaptionButtonsBlock();
  // Room is the usable length after the mark and the caption buttons are taken off.
  int room = std::max(Length, AlongOf(vertical, Size)) - mark - AlongOf(vertical, buttons);
  if (links->VisibleItemCount() == 0) return Size;
  TqvLineFit fit;
  if (!links->UsesRecentItems() || links->IsDesigning()) {
    fit = FitLinksOnLine(MeasureLinks(Style, false), room, BeginGroupSize());
  } else {
    int all = links->VisibleItemCount(), best = 1;
    // Counts are tried upward until one no longer fits. If even one link does not fit, best stays
    // 1 and fit keeps its default values.
    for (int count = 1; count <= all; ++count) {
      links->SetRecentItemCount(count);
      TqvLineFit tried = FitLinksOnLine(MeasureLinks(Style, false), room, BeginGroupSize());
      if (!tried.Fits) break;
      best = count;
      fit = tried;
    }
    // When every count fits, -1 is stored to show all links.
    links->SetRecentItemCount(best == all ? -1 : best);
  }
  return Oriented(vertical, std::max(AlongOf(vertical, Size), fit.Length + mark) + AlongOf(vertical, buttons),
                  std::max(fit.Thickness, AcrossOf(vertical, buttons)));
}

// Narrows a wrapping window one pixel at a time from one line until it
// grows thick enough across or cannot get shorter.
template <class Plan>
static TSize NarrowUntil(bool Vertical, int StartLength, int Thickness, Plan PlanFor) {
  TSize size = PlanFor(StartLength);
  while (AcrossOf(Vertical, size) < Thickness) {
    // Each step must shorten the plan, otherwise the loop stops, so it always ends.
    TSize next = PlanFor(AlongOf(Vertical, size) - 1);
    if (AlongOf(Vertical, next) >= AlongOf(Vertical, size)) break;
    size = next;
  }
  return size;
}

TSize TqvBarControl::CalcSizeForWidth(TqvBarDockingStyle Style, int Width) {
  // The result is unused; the call creates the controls of every visible link before sizing.
  MeasureLinks(Style, true);
  bool vertical = IsVerticalStyle(Style);
  // For a vertical wrapping bar the width is the thickness wanted. Heights shrink from one line;
  // CalcSizeForHeight on a vertical style goes to PlanRows and never calls back here.
  if (CanWrap(Style) && vertical)
    return NarrowUntil(true, CalcLineHeight(Style), Width,
                       [&](int Height) { return CalcSizeForHeight(Style, Height); });
  TSize size{MaxItemWidth(Style), MaxItemHeight(Style)};
  // The mark is reserved only when docked.
  if (CanWrap(Style)) return PlanRows(Style, Style != dsNone, Width, size);
  if (vertical) return TSize{size.cx, CalcLineHeight(Style)};
  return FitRecentLinks(Style, Width, size);
}

TSize TqvBarControl::CalcSizeForHeight(TqvBarDockingStyle Style, int Height) {
  MeasureLinks(Style, true);
  bool vertical = IsVerticalStyle(Style);
  if (CanWrap(Style) && !vertical)
    return NarrowUntil(false, CalcLineWidth(Style), Height,
                       [&](int Width) { return CalcSizeForWidth(Style, Width); });
  TSize size{MaxItemWidth(Style), MaxItemHeight(Style)};
  if (CanWrap(Style)) return PlanRows(Style, Style != dsNone, Height, size);
  if (!vertical) return TSize{CalcLineWidth(Style), size.cy};
  return FitRecentLinks(Style, Height, size);
}

int TqvBarControl::DockClientLength(bool Height) const {
  // Without a parent the dock length is 0.
  if (!Parent()) return 0;
  return Height ? Parent()->ClientHeight() : Parent()->ClientWidth();
}

TSize TqvBarControl::CalcSize(TqvBarDockingStyle Style) {
  TqvBarItemLinks* links = ItemLinks();
  TSize size;
  {
    // The guard puts back any recent count set while sizing before CalcItemRects lays out the
    // links.
    TRecentCountGuard recent(links);
    int frameX = Bar()->FrameSizeHorz(Style), frameY = Bar()->FrameSizeVert(Style);
    bool whole = Bar()->WholeRow();
    if (Style == dsNone) {
      size = CalcSizeForWidth(dsNone, Bar()->FloatClientWidth());
      size = TSize{size.cx + frameX, size.cy + frameY};
    } else if (IsVerticalStyle(Style)) {
      // A whole-row bar takes the dock's client length less its frame; otherwise it takes its
      // one-line length.
      int height = whole ? DockClientLength(true) - frameY : CalcLineHeight(Style);
      size = CalcSizeForHeight(Style, height);
      // A whole-row bar's outer length is exactly the dock's client length.
      size = TSize{size.cx + frameX, whole ? DockClientLength(true) : size.cy + frameY};
    } else {
      int width = whole ? DockClientLength(false) - frameX : CalcLineWidth(Style);
      size = CalcSizeForWidth(Style, width);
      size = TSize{whole ? DockClientLength(false) : size.cx + frameX, size.cy + frameY};
    }
  }
  CalcItemRects();
  return size;
}

void TqvBarControl::SetDragging(bool Value) {
  // The size at the start of a drag is the reference ReshapedGrabOffset scales from.
  if (Value) FGrabSize = TSize{Width(), Height()};
  TqvDockableBarWindow::SetDragging(Value);
}

// The grabbed point keeps its relative place when the window changes shape.
TPoint TqvBarControl::ReshapedGrabOffset(TqvBarDockingStyle Style) {
  if (!FollowsDrag() || FGrabSize.cx <= 0 || FGrabSize.cy <= 0) return TPoint{0, 0};
  TPoint grab = BarManager()->Bars()->Drag()->GrabOffset();
  TSize size = CalcSize(Style);
  // The grab point is scaled by the ratio of new to old size. For example, grab (30, 10) on 120×24
  // reshaped to 24×120 gives (6, 50).
  return TPoint{MulDiv(size.cx, grab.X, FGrabSize.cx), MulDiv(size.cy, grab.Y, FGrabSize.cy)};
}

int TqvBarControl::MinLength(bool Vertical) {
  return Vertical ? MaxItemHeight(FDockingStyle) : MaxItemWidth(FDockingStyle);
}

int TqvBarControl::LineLength(bool Vertical) {
  return Vertical ? CalcLineHeight(FDockingStyle) : CalcLineWidth(FDockingStyle);
}

int TqvBarControl::LineThickness(bool Vertical) {
  return Vertical ? MaxItemWidth(FDockingStyle) : MaxItemHeight(FDockingStyle);
}

TSize TqvBarControl::SizeForLength(int Length, bool Vertical) {
  return Vertical ? CalcSizeForHeight(FDockingStyle, Length) : CalcSizeForWidth(FDockingStyle, Length);
}

TSize TqvBarControl::FloatingSize() {
  TSize size = CalcSize(dsNone);
  // Answers the floating client size by taking the floating frame off CalcSize.
  return TSize{size.cx - Bar()->FrameSizeHorz(dsNone), size.cy - Bar()->FrameSizeVert(dsNone)};
}

TRect TqvBarControl::GetMarkRect() const {
  TRect client = ClientRect();
  bool standard = BarManager() && BarManager()->Style() == bmsStandard;
  // Docked vertical: the mark is at the bottom, 9 pixels wide at the right in standard style.
  // Docked horizontal: it is at the right end, 9 pixels high in standard style. Floating: the
  // caption layout decides.
  if (Vertical()) return TRect{standard ? client.Right - 9 : 0, client.Bottom - BarMarkSize, client.Right, client.Bottom};
  if (Horizontal()) return TRect{client.Right - BarMarkSize, 0, client.Right, standard ? 9 : client.Bottom};
  return FloatingCaptionLayout({Width(), Height()}, IsFlat(), Bar()->CanUserHide(), true).Mark;
}
