// The bar window's painting: its links, the separators between groups, the
// mark and the background in the client area, and a docked window's frame
// with its grip outside it.
// Unit qvBar.
#include "bars/items/caption_text.h"
#include "bars/windows/bar.h"
#include "bars/windows/bar_window.h"
#include "bars/items/item_control.h"
#include "bars/items/item_link.h"
#include "bars/manager/manager.h"
#include "platform/controls/form.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/frame_control.h"
#include "platform/win/message_codes.h"
#include "platform/win/metrics.h"
#include "platform/win/paint.h"

// Gives one entry per shown link, in shown order; a link without a control still gets a default
// entry, so index i here matches ShownItems(i), which Paint relies on.
std::vector<TqvPlacedLink> TqvBarControl::PlacedLinks() const {
  std::vector<TqvPlacedLink> placed;
  TqvBarItemLinks* links = ItemLinks();
  for (int i = 0; links && i < links->ShownItemCount(); ++i) {
    TqvBarItemLink* link = links->ShownItems(i);
    TqvPlacedLink entry;
    if (TqvBarItemControl* control = link->Control()) {
      entry.Rect = link->ItemRect();
      entry.RowSize = link->RowSize();
      entry.BeginGroup = link->BeginGroup();
      entry.Customizable = control->IsCustomizable();
      entry.Align = control->EffectiveAlign();
    }
    placed.push_back(entry);
  }
  return placed;
}

TqvLinkGeometry TqvBarControl::LinkGeometry() const {
  TqvLinkGeometry geometry;
  geometry.Vertical = Vertical();
  TRect client = ClientRect();
  geometry.Client = TSize{client.Width(), client.Height()};
  geometry.GroupGap = BeginGroupSize();
  // Room for the mark is kept only on a docked bar that shows a mark; otherwise it is 0.
  geometry.MarkRoom = IsDockedBar() && MarkExists() ? BarMarkSize : 0;
  return geometry;
}

TqvDropPos TqvBarControl::FindDropPos(TPoint Point) const {
  return ::FindDropPos(PlacedLinks(), Point, LinkGeometry());
}

TqvBarLook TqvBarControl::Look() const {
  TqvBarLook look;
  TqvBarManager* manager = BarManager();
  // Without a manager the look falls back to the enhanced style, and both open brushes are null.
  look.Style = manager ? manager->Style() : bmsEnhanced;
  look.Background = Brush(bkBackground);
  look.Selected = Brush(bkSelected);
  look.OpenFrame = manager ? manager->FlatBrush(TqvBarManager::fbFrame) : nullptr;
  look.OpenFill = manager ? manager->FlatBrush(TqvBarManager::fbBackground) : nullptr;
  return look;
}

void TqvBarControl::PaintLink(HDC DC, TqvBarItemControl* Control) {
  const TRect& r = Control->ItemLink()->ItemRect();
  // The clip limits the control's drawing to its item rectangle. RestoreDC removes the clip before
  // the customizing frame is drawn, so that frame is not cut to the item rectangle.
  int saved = SaveDC(DC);
  IntersectClipRect(DC, r.Left, r.Top, r.Right, r.Bottom);
  Control->Draw(DC, r, IsRotated() ? dkRotated : dkHorizontal);
  RestoreDC(DC, saved);
  DrawCustomizingFrame(DC, Control);
}

void TqvBarControl::Paint() {
  // PaintLink runs the control's own drawing code, which may destroy this window; the weak
  // reference is checked after each link so the loop stops touching a dead object.
  TWeakRef self(this);
  TqvBarItemLinks* links = ItemLinks();
  TCustomForm* form = BarManager() ? BarManager()->OwnerForm() : nullptr;
  // Nothing is painted while the bar is rebuilding, when it has no links, or while the manager's
  // owner form is hidden.
  if (Rebuilding() || !links || (form && !form->Visible())) return;
  // The item rectangles are recomputed first, so PlacedLinks below reads the current layout rather
  // than a stale one.
  CalcItemRects();
  HDC dc = Canvas()->Handle();
  const TqvBarLook look = Look();
  const std::vector<TqvPlacedLink> placed = PlacedLinks();
  const TqvLinkGeometry geometry = LinkGeometry();
  std::vector<TRect> painted;
  // What lies outside the part being painted stays as it is: an item's
  // state change repaints that item alone.
  for (int i = 0; i < int(placed.size()); ++i) {
    TqvBarItemControl* control = links->ShownItems(i)->Control();
    // Index i selects both placed[i] and ShownItems(i), because PlacedLinks pushes exactly one
    // entry per shown link. Links with no control or an empty rectangle take no part in painting.
    if (!control || IsRectEmpty(placed[size_t(i)].Rect)) continue;
    TRect separator = SeparatorRect(placed, i, geometry);
    if (!IsRectEmpty(separator) && RectVisible(dc, separator)) {
      // The flag is true when whether this link opens a row equals the bar's orientation.
      DrawBarSeparator(dc, separator, OpensRow(placed, i, geometry.Vertical) == geometry.Vertical, look);
      painted.push_back(separator);
    }
    // RectVisible tests against the clip region, so links outside the invalidated area are
    // skipped. That is how RepaintItem's single-rectangle invalidation redraws one item.
    if (!RectVisible(dc, placed[size_t(i)].Rect)) continue;
    PaintLink(dc, control);
    if (!self) return;
    painted.push_back(placed[size_t(i)].Rect);
  }
  PaintCaptionButtons(dc, painted);
  if (IsDockedBar() && MarkExists() && RectVisible(dc, GetMarkRect())) {
    TRect mark = GetMarkRect();
    DrawBarMark(dc, mark, MarkState(), Vertical(), Truncated(), look);
    if (MarkState() == 2) FillQuickJoint(dc, mark, ClientToScreen(TPoint{0, 0}));
    painted.push_back(mark);
  }
  int saved = SaveDC(dc);
  // Every rectangle drawn above is cut out of the clip, so the background fill covers only the
  // gaps and never overwrites items, separators or the mark.
  for (const TRect& r : painted) ExcludeClipRect(dc, r.Left, r.Top, r.Right, r.Bottom);
  FillRect(dc, ClientRect(), look.Background);
  RestoreDC(dc, saved);
}

void TqvBarControl::RepaintItem(TqvBarItemControl* Control) {
  // Without a window handle there is nothing to invalidate. During a rebuild the rectangles are
  // not settled.
  if (!Control || !HandleAllocated() || Rebuilding()) return;
  TRect r = Control->ItemLink()->ItemRect();
  // An empty rectangle means the link has not been laid out. The erase flag is false because Paint
  // fills the background itself.
  if (!IsRectEmpty(r)) InvalidateRect(HandleOrNull(), &r, false);
}

TRect TqvBarControl::GetGripRect() const {
  // Only a docked bar with a single border has a grip; every other case answers an empty
  // rectangle.
  if (!IsDockedBar() || Bar()->BorderStyle() != bbsSingle) return TRect{};
  TqvFrameInsets frame = Bar()->FrameInsets(FDockingStyle);
  // The grip sits 2 pixels inside the window. On a vertical bar it spans the width down to the top
  // frame inset; on a horizontal bar it spans the height across to the left frame inset.
  if (Vertical()) return TRect{2, 2, Width() - 2, frame.Top};
  return TRect{2, 2, frame.Left, Height() - 2};
}

void TqvBarControl::PaintDockedFrame() {
  if (!HandleAllocated()) return;
  // The window DC covers the nonclient area as well as the client; it must be released at the end.
  HDC dc = GetWindowDC(HandleOrNull());
  const TqvBarLook look = Look();
  const TRect window{0, 0, Width(), Height()};
  const TRect client = ClientInWindow();
  int saved = SaveDC(dc);
  // The client is excluded so the fills below touch only the frame, leaving the client to Paint.
  ExcludeClipRect(dc, client.Left, client.Top, client.Right, client.Bottom);
  FillRect(dc, window, look.Background);
  if (Bar()->BorderStyle() == bbsSingle) {
    DrawDockedFrame(dc, window, look);
    DrawBarGrip(dc, GetGripRect(), Vertical(), look);
  } else if (Bar()->IsBorderlessBottom()) {
    // A borderless bottom bar gets a button-face band above its client and, when SizeGripRect is
    // not empty, a standard size grip.
    FillRect(dc, TRect{0, 0, Width(), client.Top}, GetSysColorBrush(COLOR_BTNFACE));
    TRect grip = SizeGripRect();
    if (!IsRectEmpty(grip)) DrawFrameControl(dc, grip, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
  }
  RestoreDC(dc, saved);
  ReleaseDC(HandleOrNull(), dc);
}
