// The side bar's painters: the paint order, the background (tiled picture,
// gradient or colour), the items, scroll buttons and drop mark, the
// invalidation of the parts that change, and the colour helpers.
// Unit qvsbar.
#include "sidebar/painter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/controls/stdctrls/canvas_text.h"
#include "platform/core/numbers.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/button_face.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/draw_edge.h"
#include "platform/gfx/font.h"
#include "platform/gfx/frame_control.h"
#include "platform/gfx/icon.h"
#include "platform/gfx/image_list.h"
#include "platform/gfx/metafile.h"
#include "platform/gfx/pen.h"
#include "platform/gfx/picture.h"
#include "platform/gfx/region.h"
#include "platform/gfx/text.h"
#include "platform/win/clock.h"
#include "platform/win/paint.h"
#include "sidebar/item_drag.h"
#include "sidebar/view_info.h"

namespace {
// Group header captions are one line, centred both ways, and cut with an ellipsis.
constexpr unsigned HeaderTextFlags = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
// Large-icon captions wrap and are centred horizontally.
constexpr unsigned LargeCaptionFlags = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL;
constexpr unsigned SmallCaptionFlags = DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
// The drop mark's line is drawn MarkLineOffset below the band's top and stops MarkLineInset short
// of each end. Its triangles reach MarkTipDepth in from each side.
constexpr int MarkLineOffset = 4;
constexpr int MarkLineInset = 9;
constexpr int MarkTipDepth = 8;
// Once this many milliseconds pass during the group animation, the scroll step grows by 2 pixels.
constexpr DWORD AnimationStepPeriod = 50;

// A screen colour of each component rounded.
TColor RoundedColor(double R, double G, double B) {
  return TColor(RGB(int(std::lround(R)), int(std::lround(G)), int(std::lround(B))));
}

// The one-pixel lines around R.
std::array<TRect, 4> FrameLines(const TRect& R) {
  // The lines are top, bottom, left and right, each one pixel thick inside R.
  return {{{R.Left, R.Top, R.Right, R.Top + 1},
           {R.Left, R.Bottom - 1, R.Right, R.Bottom},
           {R.Left, R.Top, R.Left + 1, R.Bottom},
           {R.Right - 1, R.Top, R.Right, R.Bottom}}};
}
}  // namespace

// --- colours --------------------------------------------------------------------------

TColor GetLightColor() {
  COLORREF face = GetSysColor(COLOR_BTNFACE);
  // Each face component is raised by 16% of its distance to 255. Example: 200 becomes 200 +
  // MulDiv(55, 16, 100) = 209.
  auto raise = [](int c) { return c + MulDiv(255 - c, 16, 100); };
  return TColor(NearestScreenColor(RGB(raise(GetRValue(face)), raise(GetGValue(face)), raise(GetBValue(face)))));
}

TColor BlendSysColors(int FacePercent, int HighlightPercent, int WindowPercent) {
  return TColor(BlendSysColors(GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_WINDOW),
                               FacePercent, HighlightPercent, WindowPercent));
}

TColor GetHotColor() { return TColor(NearestScreenColor(COLORREF(BlendSysColors(-2, 30, 72)))); }

// Each band's colour follows from where it starts, not from where the fill
// starts, so repainting part of the gradient gives the same pixels.
void FillGradient(TCanvas* Canvas, TColor Begin, TColor End, const TRect& Rect, bool Horizontal, int Step,
                  int Size) {
  COLORREF b = ColorToRGB(Begin), e = ColorToRGB(End);
  // A Size below 1 is clamped to 1, so the division never divides by zero. Step must be positive.
  Size = std::max(Size, 1);
  int from = Horizontal ? Rect.Top : Rect.Left;
  int to = Horizontal ? Rect.Bottom : Rect.Right;
  for (int pos = from; pos < to;) {
    // This rounds down to a multiple of Step, negative positions included. Example: with Step 10,
    // pos 25 starts at 20, and pos -5 gives (-14) / 10 = -1, so it starts at -10.
    int start = (pos >= 0 ? pos / Step : (pos - Step + 1) / Step) * Step;
    int next = std::min(to, start + Step);
    // Example: Size 100 and start 20 give f = 0.2, so the band 25..30 takes 20% of the way from
    // Begin to End.
    double f = double(start) / Size;
    auto at = [f](int From, int To) { return From + f * (To - From); };
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(RoundedColor(at(GetRValue(b), GetRValue(e)), at(GetGValue(b), GetGValue(e)),
                                           at(GetBValue(b), GetBValue(e))));
    Canvas->FillRect(Horizontal ? TRect{Rect.Left, pos, Rect.Right, next} : TRect{pos, Rect.Top, next, Rect.Bottom});
    pos = next;
  }
}

// --- painter --------------------------------------------------------------------------

TqvSideBarPainter::TqvSideBarPainter(TqvSideBar* ASideBar) : FSideBar(ASideBar) {}

TqvSideBarPainter::~TqvSideBarPainter() = default;

// The view info is made lazily by the virtual CreateViewInfo and recalculated whenever its layout
// was invalidated. Every caller therefore gets a current layout.
TqvSideBarViewInfo* TqvSideBarPainter::ViewInfo() {
  if (!FViewInfo) FViewInfo = CreateViewInfo();
  if (!FViewInfo->LayoutValid()) FViewInfo->Calculate();
  return FViewInfo.get();
}

// Invalidation only marks the layout. It is recalculated on the next ViewInfo call.
void TqvSideBarPainter::InvalidateLayout() {
  if (FViewInfo) FViewInfo->Invalidate();
}

// During Paint, the canvas passed in is used, and otherwise the side bar's own.
TCanvas* TqvSideBarPainter::Canvas() const { return FCanvas ? FCanvas : FSideBar->Canvas(); }

std::unique_ptr<TqvSideBarViewInfo> TqvSideBarPainter::CreateViewInfo() {
  return std::make_unique<TqvSideBarViewInfo>(this);
}

// Lowest first: the background, the drop mark, the items, the scroll
// buttons, the border and the headers (which overlap only in a side bar
// too short for them: the last laid out on top). Each part covers what it
// owns, so the clip stays the paint's own throughout.
void TqvSideBarPainter::Paint(TCanvas* ACanvas) {
  FCanvas = ACanvas;
  TqvSideBarViewInfo* info = ViewInfo();
  TqvSideGroup* previous = FSideBar->FPrevActiveGroup;
  // The animation runs before FPrevActiveGroup is cleared, because AnimateGroupChange reads it.
  // Clearing it makes each group change animate once.
  if (previous && previous != FSideBar->ActiveGroup() && !info->Groups().empty()) AnimateGroupChange();
  FSideBar->FPrevActiveGroup = nullptr;
  DrawBackground(FSideBar->ClientRect());
  DrawDragMark();
  // FMarkBand is set after the mark is drawn. An item frame that meets the mark then has its
  // background repainted over it.
  FMarkBand = DragMarkBand();
  for (const auto& item : info->Items()) DrawItem(item.get());
  // The band is emptied so that only the items loop sees it.
  SetRectEmpty(FMarkBand);
  DrawScrollButtons();
  DrawBorder();
  for (const auto& header : info->Groups()) DrawGroupHeader(header.get());
  FCanvas = nullptr;
}

// Rect is covered when it meets the drop mark band, or, while an item's edge frame differs from
// its base frame, any of that frame's one-pixel lines.
bool TqvSideBarPainter::ItemCovers(const TRect& Rect) const {
  TRect overlap;
  if (IntersectRect(overlap, FMarkBand, Rect)) return true;
  if (IsRectEmpty(FEdgeFrame)) return false;
  for (const TRect& line : FrameLines(FEdgeFrame))
    if (IntersectRect(overlap, line, Rect)) return true;
  return false;
}

bool TqvSideBarPainter::PlainBackground() const {
  TGraphic* picture = FSideBar->BkPicture()->Graphic();
  return (!picture || picture->Empty()) && !FSideBar->BkGround()->InUse();
}

// A picture wins over a gradient, and a gradient over the plain colour. The gradient's Size is the
// whole client height or width, so partial fills match the full one.
void TqvSideBarPainter::DrawBackground(const TRect& Rect) {
  TGraphic* picture = FSideBar->BkPicture()->Graphic();
  TqvSideBarBackGround* gradient = FSideBar->BkGround();
  if (picture && !picture->Empty()) {
    TileBitmap(Rect);
  } else if (gradient->InUse()) {
    bool horizontal = gradient->FillStyle() == bfsHorz;
    int size = horizontal ? FSideBar->ClientHeight() : FSideBar->ClientWidth();
    FillGradient(Canvas(), gradient->BeginColor(), gradient->EndColor(), Rect, horizontal, gradient->Step(), size);
  } else {
    Canvas()->Brush()->SetStyle(bsSolid);
    Canvas()->Brush()->SetColor(FSideBar->Color());
    Canvas()->FillRect(Rect);
  }
}

// Pieces of the picture on a grid of its size anchored at the client
// origin, so a partial repaint lines up with what is there.
void TqvSideBarPainter::TileBitmap(const TRect& Rect) {
  TGraphic* graphic = FSideBar->BkPicture()->Graphic();
  TBitmap rendered;
  TBitmap* bitmap = dynamic_cast<TBitmap*>(graphic);
  // Icons and metafiles are drawn once into a temporary bitmap of their size. For any other
  // non-bitmap graphic, bitmap stays null.
  if (!bitmap && (dynamic_cast<TIcon*>(graphic) || dynamic_cast<TMetafile*>(graphic))) {
    rendered.SetSize(graphic->Width(), graphic->Height());
    rendered.Canvas()->Draw(0, 0, graphic);
    bitmap = &rendered;
  }
  int w = bitmap ? bitmap->Width() : 0, h = bitmap ? bitmap->Height() : 0;
  // With nothing to tile, the rectangle is filled with the canvas's current brush.
  if (w <= 0 || h <= 0) {
    Canvas()->FillRect(Rect);
    return;
  }
  HDC dest = Canvas()->Handle();
  HDC source = bitmap->Canvas()->Handle();
  for (int y = Rect.Top; y < Rect.Bottom;) {
    // Taking the modulo twice keeps the source offset in [0, h) for negative coordinates too.
    // Example: h = 32 and y = 40 give sy = 8, and 24 rows reach the aligned y = 64.
    int sy = ((y % h) + h) % h;
    int rows = std::min(h - sy, Rect.Bottom - y);
    for (int x = Rect.Left; x < Rect.Right;) {
      int sx = ((x % w) + w) % w;
      int cols = std::min(w - sx, Rect.Right - x);
      BitBlt(dest, x, y, cols, rows, source, sx, sy, SRCCOPY);
      x += cols;
    }
    y += rows;
  }
}

void TqvSideBarPainter::AnimateGroupChange() {
  TqvSideBarViewInfo* info = ViewInfo();
  TqvSideGroupViewInfo* header = info->FindGroup(FSideBar->ActiveGroup());
  TqvSideGroup* previous = FSideBar->FPrevActiveGroup;
  if (!header || !previous || !FSideBar->HandleAllocated()) return;
  TRect client = FSideBar->ClientRect();
  TRect band{client.Left, info->ItemsArea().Top, client.Right, info->ItemsArea().Bottom};
  // The content moves down when the new active group lies above the previous one, and up
  // otherwise.
  bool down = FSideBar->ActiveGroup()->Index() < previous->Index();
  if (down)
    band.Top = header->Rect.Bottom;
  else
    band.Bottom = header->Rect.Bottom;
  int headerHeight = header->Rect.Height();
  int step = 1;
  DWORD start = GetTickCount();
  // The band shrinks by the step each pass until only a header's height is left. Example: a
  // 200-pixel band under 20-pixel headers scrolls 180 pixels. The step is capped so it never
  // passes that point.
  while (band.Height() > headerHeight) {
    step = std::min(step, band.Height() - headerHeight);
    if (down)
      band.Top += step;
    else
      band.Bottom -= step;
    // The band's content is scrolled within the band itself, and the strip it uncovers is filled
    // with the background.
    ScrollWindowEx(FSideBar->Handle(), 0, down ? step : -step, &band, &band, nullptr, nullptr, 0);
    DrawBackground(down ? TRect{band.Left, band.Top, band.Right, band.Top + step}
                        : TRect{band.Left, band.Bottom - step, band.Right, band.Bottom});
    if (GetTickCount() - start > AnimationStepPeriod) {
      step += 2;
      start = GetTickCount();
    }
  }
}

// --- parts ----------------------------------------------------------------------------

bool TqvSideBarPainter::IsHot(const TqvSideBarItem* Item) const {
  // An item counts as hot while it is either selected or focused.
  return Item == FSideBar->SelectedItem() || Item == FSideBar->FocusedItem();
}

const TqvSideFittedCaption& TqvSideBarPainter::FittedHeaderCaption(const std::string& Caption, int Width) {
  FHeaderCaptions.UseFor(FSideBar->GroupFont(), Width, HeaderTextFlags);
  return FHeaderCaptions.Fitted(Caption);
}

void TqvSideBarPainter::DrawHeaderCaption(const TRect& Inside, const std::string& Caption) {
  const TqvSideFittedCaption& fitted = FittedHeaderCaption(Caption, Inside.Width());
  // The measured width is capped at Inside's, and the rectangle is then centred in Inside.
  // Example: a 60×14 text in a 100×20 Inside at the origin gives (20, 3, 80, 17).
  TRect measured{Inside.Left, Inside.Top, std::min(Inside.Left + fitted.Size.cx, Inside.Right),
                 Inside.Top + fitted.Size.cy};
  OffsetRect(measured, Inside.Left + (Inside.Width() - measured.Width()) / 2 - measured.Left,
             Inside.Top + (Inside.Height() - measured.Height()) / 2 - measured.Top);
  IntersectRect(measured, measured, Inside);
  Canvas()->Brush()->SetStyle(bsSolid);
  // Only the text's own rectangle is filled, with the current brush, so the header's edges outside
  // it stay.
  Canvas()->FillRect(measured);
  DrawCanvasText(Canvas(), fitted.Text, measured, HeaderTextFlags);
}

void TqvSideBarPainter::DrawFlatGroupHeader(TqvSideGroupViewInfo* Header, bool ActiveLine) {
  TCanvas* canvas = Canvas();
  HDC dc = canvas->Handle();
  canvas->Brush()->SetColor(clBtnFace);
  canvas->Font()->Assign(FSideBar->GroupFont());
  // There are three looks: not hot is one raised inner edge; hot and pressed is sunken, with the
  // caption shifted by one pixel; hot alone is a double raised edge.
  bool hot = Header->Group == FSideBar->HotGroup();
  bool pressed = hot && FSideBar->HotGroupPressed();
  TRect r = Header->Rect;
  TRect inside = r;
  InflateRect(inside, -1, -1);
  TRect caption = inside;
  if (pressed) OffsetRect(caption, 1, 1);
  canvas->Brush()->SetStyle(bsSolid);
  canvas->FillRect(inside);
  if (!hot) {
    DrawEdge(dc, r, BDR_RAISEDINNER, BF_RECT);
  } else if (pressed) {
    DrawEdge(dc, r, BDR_SUNKENINNER, BF_TOPLEFT);
    DrawEdge(dc, r, BDR_SUNKENOUTER, BF_BOTTOMRIGHT);
    DrawEdge(dc, inside, BDR_SUNKENOUTER, BF_TOPLEFT);
  } else {
    DrawEdge(dc, r, BDR_RAISEDINNER, BF_TOPLEFT);
    DrawEdge(dc, r, BDR_RAISEDOUTER, BF_BOTTOMRIGHT);
    DrawEdge(dc, inside, BDR_RAISEDINNER, BF_BOTTOMRIGHT);
  }
  // With ActiveLine, the active group's header also gets a raised outer line along its bottom.
  if (ActiveLine && Header->Group == FSideBar->ActiveGroup()) DrawEdge(dc, r, BDR_RAISEDOUTER, BF_BOTTOM);
  // The caption, on its own face, covers the edges it reaches.
  DrawHeaderCaption(caption, Header->Group->Caption());
}

void TqvSideBarPainter::DrawSunkenFrame() {
  TRect r = FSideBar->ClientRect();
  DrawEdge(Canvas()->Handle(), r, BDR_SUNKENOUTER, BF_RECT);
}

void TqvSideBarPainter::DrawItem(TqvSideItemViewInfo* Item) {
  // FEdgeFrame is emptied before and after, so ItemCovers in this item's caption sees only this
  // item's edge, and no later item sees it.
  SetRectEmpty(FEdgeFrame);
  DrawItemImage(Item);
  DrawItemCaption(Item);
  SetRectEmpty(FEdgeFrame);
}

void TqvSideBarPainter::DrawItemImage(TqvSideItemViewInfo* Item) {
  TRect frame = Item->BaseFrameRect();
  DrawItemBackground(Item, frame);
  TCustomImageList* list = Item->ImageList();
  int index = Item->ImageIndex();
  // A disabled item shows its image as it is; only its caption is greyed.
  if (list && index >= 0 && index < list->Count())
    list->Draw(Canvas(), Item->ImageRect.Left, Item->ImageRect.Top, index, list->DrawingStyle(), list->ImageType(),
               true);
  // The edge is drawn after the image, so it lies on top of it.
  DrawItemEdge(Item);
  // Below the items area the frame shows the background, as it does where
  // no item reaches.
  int areaBottom = ViewInfo()->ItemsArea().Bottom;
  // Only the part of the frame below the items area is repainted, starting at whichever is lower
  // of the frame's top and that area's bottom.
  if (frame.Bottom > areaBottom) DrawBackground({frame.Left, std::max(frame.Top, areaBottom), frame.Right, frame.Bottom});
}

void TqvSideBarPainter::DrawItemEdge(TqvSideItemViewInfo* Item) {
  TqvSideBarItem* item = Item->Item;
  // Disabled items get no edge at all. Selected, or focused and pressed, is sunken; focused alone
  // is raised.
  if (!item->Enabled()) return;
  bool focused = item == FSideBar->FocusedItem();
  bool sunken = item == FSideBar->SelectedItem() || (focused && FSideBar->FocusedItemPressed());
  if (!sunken && !focused) return;
  TRect frame = Item->GetFrameRect();
  DrawEdge(Canvas()->Handle(), frame, sunken ? BDR_SUNKENINNER : BDR_RAISEDOUTER, BF_RECT);
  // The frame is recorded only when it differs from the base frame, because only then can it reach
  // other parts.
  if (frame != Item->BaseFrameRect()) FEdgeFrame = frame;
}

// The background is there already, unless the drop mark crosses it.
void TqvSideBarPainter::DrawItemBackground(TqvSideItemViewInfo* Item, const TRect& Rect) {
  if (ItemCovers(Rect)) DrawBackground(Rect);
}

// The caption owns its rectangle: on a plain background it is the
// picture of the caption kept from before; otherwise the text is clipped
// to it, over the background repainted where a part before it reaches in.
void TqvSideBarPainter::DrawItemCaption(TqvSideItemViewInfo* Item) {
  TRect r = Item->CaptionRect;
  // An empty caption rectangle draws nothing.
  if (r.Width() <= 0 || r.Height() <= 0) return;
  unsigned flags = Item->SmallIcons() ? SmallCaptionFlags : LargeCaptionFlags;
  bool disabled = !Item->Item->Enabled();
  if (PlainBackground()) {
    // FCaptionShots is set to the item font, the side bar colour and the flags. The whole caption
    // rectangle is then copied from the shot for this caption, disabled state and size.
    FCaptionShots.UseFor(FSideBar->ItemFont(), FSideBar->Color(), flags);
    TBitmap& shot = FCaptionShots.Shot(Item->Item->Caption(), disabled, r.Width(), r.Height());
    BitBlt(Canvas()->Handle(), r.Left, r.Top, r.Width(), r.Height(), shot.Canvas()->Handle(), 0, 0, SRCCOPY);
    return;
  }
  if (ItemCovers(r)) DrawBackground(r);
  TCanvas* canvas = Canvas();
  canvas->Brush()->SetStyle(bsClear);
  canvas->Font()->Assign(FSideBar->ItemFont());
  TRect text = r;
  if (!disabled) {
    DrawCanvasText(canvas, Item->Item->Caption(), text, flags);
  } else {
    // The embossed copy lies one pixel beyond the rectangle.
    HDC dc = canvas->TextHandle();
    // Saving and restoring the DC undoes the clip, so later parts are not cut to this caption.
    int saved = SaveDC(dc);
    IntersectClipRect(dc, r.Left, r.Top, r.Right, r.Bottom);
    DrawCanvasText(canvas, Item->Item->Caption(), text, flags, true);
    RestoreDC(dc, saved);
  }
  canvas->Brush()->SetStyle(bsSolid);
}

void TqvSideBarPainter::DrawScrollButtons() {
  TqvSideBarViewInfo* info = ViewInfo();
  bool dragging = TqvSideBarDragObject::Running();
  auto draw = [&](const TRect& R, unsigned Kind, bool Pressed) {
    if (IsRectEmpty(R)) return;
    // During a drag, the buttons never look pushed. An empty rectangle means a hidden button and
    // is skipped.
    TBitmap& face = FButtonFaces.Face(Kind | (Pressed && !dragging ? unsigned(DFCS_PUSHED) : 0u), R.Width(), R.Height());
    BitBlt(Canvas()->Handle(), R.Left, R.Top, R.Width(), R.Height(), face.Canvas()->Handle(), 0, 0, SRCCOPY);
  };
  draw(info->UpButtonRect(), DFCS_SCROLLUP, FSideBar->ScrollUpPressed());
  draw(info->DownButtonRect(), DFCS_SCROLLDOWN, FSideBar->ScrollDownPressed());
}

void TqvSideBarPainter::DrawMarkTriangle(TPoint Tip, int Side, int Top, int Bottom) {
  // The triangle runs from the band's side edge to Tip, between Top and Bottom.
  Canvas()->Polygon({{Side, Top}, {Side, Bottom}, Tip});
}

bool TqvSideBarPainter::DragMarkPlace(TRect& Band, bool& First, bool& Last) {
  // There is no mark for dpNone, or for a drop item that is not laid out. With no drop item, an
  // 8-pixel band at the top of the items area marks the group's first place.
  int position = FSideBar->DropPosition();
  if (position == dpNone) return false;
  TqvSideBarViewInfo* info = ViewInfo();
  First = Last = false;
  if (TqvSideBarItem* drop = FSideBar->DropItem()) {
    TqvSideItemViewInfo* item = info->FindItem(drop);
    if (!item) return false;
    Band = info->MarkRect(item, position);
    // First means before the first item laid out and Last means after the last one. The mark is
    // then halved there.
    First = position == dpBefore && item == info->Items().front().get();
    Last = position == dpAfter && item == info->Items().back().get();
  } else {
    Band = {info->ItemsArea().Left, info->ItemsArea().Top, info->ItemsArea().Right, info->ItemsArea().Top + 8};
    First = true;
  }
  int space = FSideBar->SpaceHeight();
  // The band is narrowed by SpaceHeight on each side.
  Band.Left += space;
  Band.Right -= space;
  return true;
}

TRect TqvSideBarPainter::DragMarkBand() {
  TRect band;
  bool first, last;
  // This returns an empty rectangle when there is no mark, so ItemCovers then finds nothing.
  return DragMarkPlace(band, first, last) ? band : TRect{};
}

void TqvSideBarPainter::DrawDragMark() {
  TRect band;
  bool first, last;
  if (!DragMarkPlace(band, first, last)) return;
  int lineY = band.Top + MarkLineOffset;
  TCanvas* canvas = Canvas();
  canvas->Pen()->SetColor(clBlack);
  canvas->Pen()->SetStyle(psSolid);
  canvas->Pen()->SetWidth(1);
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(clBlack);
  canvas->MoveTo(band.Left + MarkLineInset, lineY);
  canvas->LineTo(band.Right - MarkLineInset, lineY);
  // Example: a band from 100 to 108 puts the line at 104. The triangles span 100..107, or 104..107
  // at the first place, or 100..104 at the last.
  int top = first ? lineY : band.Top;
  int bottom = last ? lineY : band.Bottom - 1;
  DrawMarkTriangle({band.Left + MarkTipDepth, lineY}, band.Left, top, bottom);
  DrawMarkTriangle({band.Right - 1 - MarkTipDepth, lineY}, band.Right - 1, top, bottom);
}

// --- invalidation ---------------------------------------------------------------------

void TqvSideBarPainter::InvalidateInItemsArea(TRect Rect) {
  if (!FSideBar->HandleAllocated()) return;
  // Invalidation is clipped to the items area, so headers are left alone, and the background is
  // not erased.
  if (IntersectRect(Rect, Rect, ViewInfo()->ItemsArea())) InvalidateRect(FSideBar->Handle(), &Rect, false);
}

void TqvSideBarPainter::InvalidateGroupHeader(TqvSideGroup* Group) {
  if (!FSideBar->HandleAllocated()) return;
  if (TqvSideGroupViewInfo* header = ViewInfo()->FindGroup(Group)) InvalidateRect(FSideBar->Handle(), &header->Rect, false);
}

void TqvSideBarPainter::InvalidateItem(TqvSideBarItem* Item) {
  TqvSideItemViewInfo* info = Item ? ViewInfo()->FindItem(Item) : nullptr;
  if (!info) return;
  TRect frame = info->GetFrameRect();
  // The invalidated frame is one pixel wider on every side, together with the caption rectangle.
  InflateRect(frame, 1, 1);
  InvalidateInItemsArea(frame);
  InvalidateInItemsArea(info->CaptionRect);
}

// The ring around the image, so that hot tracking leaves the image alone.
void TqvSideBarPainter::InvalidateItemEdge(TqvSideBarItem* Item) {
  TqvSideItemViewInfo* info = Item ? ViewInfo()->FindItem(Item) : nullptr;
  if (!info) return;
  TRect outer = info->GetFrameRect();
  InflateRect(outer, 1, 1);
  const TRect& image = info->ImageRect;
  // There are four strips: above, below, left of and right of the image, inside the widened frame.
  InvalidateInItemsArea({outer.Left, outer.Top, outer.Right, image.Top});
  InvalidateInItemsArea({outer.Left, image.Bottom, outer.Right, outer.Bottom});
  InvalidateInItemsArea({outer.Left, image.Top, image.Left, image.Bottom});
  InvalidateInItemsArea({image.Right, image.Top, outer.Right, image.Bottom});
}

// The headers are cut from the client area in place: no region is
// combined for each of them.
void TqvSideBarPainter::InvalidateItems() {
  if (!FSideBar->HandleAllocated()) return;
  TRegion region(FSideBar->ClientRect());
  // Every header's rectangle is cut out, so only the area under the headers is repainted.
  for (const auto& header : ViewInfo()->Groups()) region.Subtract(header->Rect);
  InvalidateClientRegion(FSideBar->Handle(), region, RDW_INVALIDATE);
}

void TqvSideBarPainter::InvalidateScrollButtons() {
  TqvSideBarViewInfo* info = ViewInfo();
  // Both rectangles are invalidated once either button is shown.
  if (!FSideBar->HandleAllocated() || (!info->UpButtonShown() && !info->DownButtonShown())) return;
  InvalidateRect(FSideBar->Handle(), &info->UpButtonRect(), false);
  InvalidateRect(FSideBar->Handle(), &info->DownButtonRect(), false);
}

void TqvSideBarPainter::InvalidateMark(TqvSideBarItem* Item, int Position) {
  if (Position == dpNone || !FSideBar->HandleAllocated()) return;
  TqvSideBarViewInfo* info = ViewInfo();
  TRect band;
  // This uses the same band as DragMarkPlace but without the SpaceHeight narrowing, and one pixel
  // taller above and below. A drop item that is not laid out invalidates nothing.
  if (!Item) {
    band = {info->ItemsArea().Left, info->ItemsArea().Top, info->ItemsArea().Right, info->ItemsArea().Top + 8};
  } else if (TqvSideItemViewInfo* item = info->FindItem(Item)) {
    band = info->MarkRect(item, Position);
  } else {
    return;
  }
  InflateRect(band, 0, 1);
  InvalidateRect(FSideBar->Handle(), &band, false);
}

// --- styles ---------------------------------------------------------------------------

void TqvSideBarStandardPainter::DrawGroupHeader(TqvSideGroupViewInfo* Header) {
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(SideBar()->GroupFont());
  // DrawButtonFace returns the face's inner rectangle, and the caption is fitted to its width and
  // drawn without filling.
  TRect inside = DrawButtonFace(canvas, Header->Rect, 1, false, false);
  TRect text = inside;
  canvas->Brush()->SetStyle(bsClear);
  DrawCanvasText(canvas, FittedHeaderCaption(Header->Group->Caption(), text.Width()).Text, text, HeaderTextFlags);
  canvas->Brush()->SetStyle(bsSolid);
}

// Each style's painter makes the view info of its own style, through the lazy ViewInfo.
std::unique_ptr<TqvSideBarViewInfo> TqvSideBarStandardPainter::CreateViewInfo() {
  return std::make_unique<TqvSideBarStandardViewInfo>(this);
}

std::unique_ptr<TqvSideBarViewInfo> TqvSideBarFlatPainter::CreateViewInfo() {
  return std::make_unique<TqvSideBarFlatViewInfo>(this);
}

std::unique_ptr<TqvSideBarViewInfo> TqvSideBarW2KPainter::CreateViewInfo() {
  return std::make_unique<TqvSideBarW2KViewInfo>(this);
}

std::unique_ptr<TqvSideBarViewInfo> TqvSideBarXPPainter::CreateViewInfo() {
  return std::make_unique<TqvSideBarXPViewInfo>(this);
}

void TqvSideBarXPPainter::DrawItemBackground(TqvSideItemViewInfo* Item, const TRect& Rect) {
  // Hot items fill their whole base frame with the hot colour. Others use the base rule.
  if (!IsHot(Item->Item)) return TqvSideBarPainter::DrawItemBackground(Item, Rect);
  Canvas()->Brush()->SetStyle(bsSolid);
  Canvas()->Brush()->SetColor(GetHotColor());
  Canvas()->FillRect(Item->BaseFrameRect());
}

void TqvSideBarXPPainter::DrawItemEdge(TqvSideItemViewInfo* Item) {
  // Only hot items get an edge: a one-pixel frame in the active caption colour on the base frame.
  if (!IsHot(Item->Item)) return;
  Canvas()->Brush()->SetColor(clActiveCaption);
  Canvas()->FrameRect(Item->BaseFrameRect());
}

void TqvSideBarXPPainter::InvalidateItemEdge(TqvSideBarItem* Item) {
  TqvSideItemViewInfo* info = Item ? ViewInfo()->FindItem(Item) : nullptr;
  // The whole base frame is invalidated, because the hot fill lies under the image as well.
  if (info) InvalidateInItemsArea(info->BaseFrameRect());
}
