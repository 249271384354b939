// Unit qvCntner.
#include "editors/framework/editor_class.h"

#include "editors/framework/container.h"
#include "editors/framework/drawing.h"
#include "platform/gfx/draw_edge.h"
#include "platform/gfx/text.h"

// Stores the editor metaclass and the parent descriptor; a null Parent marks the root of the
// descriptor chain, where InheritsFrom stops. Copying is deleted, since descriptors are compared
// by address.
TqvInplaceEditClass::TqvInplaceEditClass(TClass MetaClass, const TqvInplaceEditClass* Parent)
    : FMetaClass(MetaClass), FParent(Parent) {}

const std::string& TqvInplaceEditClass::ClassName() const { return FMetaClass->ClassName(); }

// Walks the parent chain starting at this descriptor, so a descriptor inherits from itself. The
// test compares addresses, which works because each editor class has one descriptor object.
bool TqvInplaceEditClass::InheritsFrom(const TqvInplaceEditClass& Other) const {
  for (const TqvInplaceEditClass* c = this; c; c = c->FParent)
    if (c == &Other) return true;
  return false;
}

TqvInplaceEdit* TqvInplaceEditClass::CreateEditor(TComponent* Owner) const {
  // The metaclass must construct a TqvInplaceEdit or a subclass; the static_cast does not check
  // this.
  return static_cast<TqvInplaceEdit*>(FMetaClass->Create(Owner));
}

std::unique_ptr<TqvEditViewData> TqvInplaceEditClass::CreateViewData() const {
  return std::make_unique<TqvEditViewData>();
}

TqvEditStyle* TqvInplaceEditClass::CreateEditStyle(TqvInplaceEdit* Editor) const { return new TqvEditStyle(Editor); }

namespace {

// xbsNone gives 0, xbsSingle gives 1, and every other style (thick, flat, 3D) gives 2.
int BorderWidthOf(TqvEditBorderStyle Style) {
  switch (Style) {
    case xbsNone: return 0;
    case xbsSingle: return 1;
    default: return 2;
  }
}

// The sides of a present-edges set as DrawEdge flags.
unsigned EdgeFlags(const TqvEditViewInfo& Info) {
  // Each present side adds its DrawEdge flag, so no edges gives 0 and all four give the same sides
  // as BF_RECT.
  return (Info.LeftEdge ? BF_LEFT : 0u) | (Info.TopEdge ? BF_TOP : 0u) | (Info.RightEdge ? BF_RIGHT : 0u) |
         (Info.BottomEdge ? BF_BOTTOM : 0u);
}

bool AllEdgesPresent(const TqvEditViewInfo& Info) {
  return Info.LeftEdge && Info.TopEdge && Info.RightEdge && Info.BottomEdge;
}

// A single or thick border: frames when every edge is there, else one
// strip per present edge; the side strips reach BorderWidth above the box
// when its top edge is missing.
void PaintSolidBorder(HDC DC, const TqvEditViewInfo& Info, COLORREF Color) {
  HBRUSH brush = CreateSolidBrush(Color);
  TRect r = Info.BorderRect;
  int width = Info.BorderWidth;
  // With every edge present, the border is drawn as nested one-pixel frames, each one inset by a
  // pixel; a thick border (width 2) is two frames.
  if (AllEdgesPresent(Info)) {
    for (int i = 0; i < width; ++i) {
      FrameRect(DC, r, brush);
      InflateRect(r, -1, -1);
    }
  } else {
    // BorderRect was not grown on a missing top edge, so r.Top is still the content top. Example:
    // content top 2, width 2: the side strips start at 0, the box's top.
    int top = Info.TopEdge ? r.Top : r.Top - width;
    if (Info.LeftEdge) FillRect(DC, Rect(r.Left, top, r.Left + width, r.Bottom), brush);
    if (Info.RightEdge) FillRect(DC, Rect(r.Right - width, top, r.Right, r.Bottom), brush);
    if (Info.TopEdge) FillRect(DC, Rect(r.Left, r.Top, r.Right, r.Top + width), brush);
    if (Info.BottomEdge) FillRect(DC, Rect(r.Left, r.Bottom - width, r.Right, r.Bottom), brush);
  }
  // The brush is created for each call and deleted here.
  DeleteObject(brush);
}

}  // namespace

void TqvInplaceEditClass::AdjustRectForBorder(TRect& R, const TqvEditViewInfo& Info, bool Grow) {
  // Example: width 2, Grow, only the left and bottom edges present: Left -= 2 and Bottom += 2,
  // while Top and Right stay.
  int d = Grow ? Info.BorderWidth : -Info.BorderWidth;
  if (Info.LeftEdge) R.Left -= d;
  if (Info.TopEdge) R.Top -= d;
  if (Info.RightEdge) R.Right += d;
  if (Info.BottomEdge) R.Bottom += d;
}

void TqvInplaceEditClass::CalculateViewInfo(TqvEditViewData& ViewData, bool AutoHeight, TqvEditViewInfo& Info) const {
  // Reset first, so ShadowRect stays empty when there is no shadow.
  Info = {};
  Info.ShadowSize = ViewData.Shadow ? 2 : 0;
  Info.Bounds = ViewData.Bounds;
  Info.BorderWidth = BorderWidthOf(ViewData.BorderStyle);
  Info.ContentRect = Info.Bounds;
  // The content is always inset by 2, whatever the border width, and by the shadow size on the
  // right and bottom. Example: bounds (0,0,100,20) with a shadow: content (2,2,96,16).
  InflateRect(Info.ContentRect, -2, -2);
  Info.ContentRect.Right -= Info.ShadowSize;
  Info.ContentRect.Bottom -= Info.ShadowSize;
  // Auto height sizes the box to its content. Example: fixed content 50x30 with no shadow:
  // Bounds.Right = Left+54, ContentRect.Right = Left+52, Bounds.Bottom = Top+34.
  if (AutoHeight) {
    TRect fixed = FixedContentRect(ViewData);
    int height;
    if (IsRectEmpty(fixed)) {
      height = MinimalHeight(ViewData);
    } else {
      Info.Bounds.Right = Info.Bounds.Left + fixed.Width() + 4 + Info.ShadowSize;
      Info.ContentRect.Right = Info.Bounds.Left + fixed.Width() + 2;
      height = fixed.Height();
    }
    Info.Bounds.Bottom = Info.Bounds.Top + height + 4 + Info.ShadowSize;
    Info.ContentRect.Bottom = Info.Bounds.Top + height + 2;
  }
  Info.LeftEdge = ViewData.Edges.Contains(edgLeft);
  Info.TopEdge = ViewData.Edges.Contains(edgTop);
  Info.RightEdge = ViewData.Edges.Contains(edgRight);
  Info.BottomEdge = ViewData.Edges.Contains(edgBottom);
  // The border grows out of the content only at present edges; with a width of at most 2, it stays
  // inside the 2-pixel inset.
  Info.BorderRect = Info.ContentRect;
  AdjustRectForBorder(Info.BorderRect, Info, true);
  if (Info.ShadowSize > 0) {
    Info.ShadowRect = Info.BorderRect;
    OffsetRect(Info.ShadowRect, Info.ShadowSize, Info.ShadowSize);
  }
}

void TqvInplaceEditClass::PaintCell(HDC DC, const TRect&, TqvEditViewData& ViewData, HRGN Region) const {
  TqvEditViewInfo info;
  // AutoHeight is false, so the cell keeps the view data's Bounds.
  CalculateViewInfo(ViewData, false, info);
  PaintBorder(DC, info, ViewData);
  PaintContent(DC, info.ContentRect, false, ViewData);
  // With no Region, the caller keeps no record of what was painted.
  if (!Region) return;
  // The box and its shadow leave the update region one after the other:
  // no region of the two is built for each cell.
  HRGN painted = CreateRectRgnIndirect(info.BorderRect);
  CombineRgn(Region, Region, painted, RGN_DIFF);
  if (info.ShadowSize > 0) {
    // The same region object is reused for the shadow rather than created again.
    SetRectRgn(painted, info.ShadowRect.Left, info.ShadowRect.Top, info.ShadowRect.Right, info.ShadowRect.Bottom);
    CombineRgn(Region, Region, painted, RGN_DIFF);
  }
  DeleteObject(painted);
}

void TqvInplaceEditClass::PaintBorder(HDC DC, const TqvEditViewInfo& Info, TqvEditViewData& ViewData) const {
  TRect r = Info.BorderRect;
  switch (ViewData.BorderStyle) {
    case xbsNone: return;
    case xbsSingle:
    case xbsThick: PaintSolidBorder(DC, Info, ColorToRGB(ViewData.BorderColor)); break;
    case xbsFlat:
      // BF_ADJUST shrinks r by the outer line, so the inner line is drawn inside it.
      DrawEdge(DC, r, BDR_SUNKENOUTER, EdgeFlags(Info) | BF_ADJUST);
      DrawEdge(DC, r, BDR_SUNKENINNER, EdgeFlags(Info) | BF_FLAT);
      break;
    case xbs3D: DrawEdge(DC, r, EDGE_SUNKEN, EdgeFlags(Info)); break;
  }
  // Reached for every style except xbsNone, which returns above.
  if (ViewData.Shadow) PaintShadowStrips(DC, Info.ShadowRect, Info.ShadowSize, EditShadowBrush());
}

bool TqvInplaceEditClass::PaintContent(HDC DC, const TRect& R, bool, TqvEditViewData& ViewData) const {
  // MeasureOnly skips the fill; the result is always true.
  if (!ViewData.MeasureOnly) FillRect(DC, R, ViewData.Brush);
  return true;
}

TCursor TqvInplaceEditClass::CursorAtPoint(int, int, TqvEditViewData& ViewData) const {
  // A cursor set on the view data wins. Otherwise a text window gets 0, which leaves the choice to
  // the caller's default, and a windowless editor gets the arrow.
  if (ViewData.Cursor != 0) return ViewData.Cursor;
  return ViewData.HasTextWindow ? TCursor(0) : crArrow;
}

int TqvInplaceEditClass::MinimalHeight(TqvEditViewData& ViewData) const {
  HDC dc = CreateScreenDC();
  // The previous object is selected back before the DC is deleted. Example: tmHeight 16 gives 19,
  // and an auto-height box 23.
  HGDIOBJ former = SelectObject(dc, ViewData.Font);
  TEXTMETRIC metrics;
  GetTextMetrics(dc, metrics);
  SelectObject(dc, former);
  DeleteDC(dc);
  return 3 + metrics.tmHeight;
}
