// The chart's geometry: zoom, effective sizes, cells, boxes, content areas,
// image positions, node invalidation and text measuring.
// Unit qvorgchr.
#include <algorithm>

#include "orgchart/chart.h"
#include "orgchart/chart_helpers.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/image_list.h"
#include "platform/gfx/text.h"
#include "platform/win/paint.h"
#include "platform/win/scroll_bar.h"

namespace {

// The connector stub above a box.
constexpr int StubExtent = 6;

}  // namespace

// --- zoom and effective sizes -------------------------------------------------

bool TqvCustomOrgChart::IsZoomed() {
  if (Zoom()) ApplyLayout();
  return Zoom() && FZoomNum < FZoomDen;
}

int TqvCustomOrgChart::ScaleValue(int Value) { return CurrentZoom()(Value); }

// IsZoomed first: it may apply a pending layout, which sets the factor.
TqvZoomFactor TqvCustomOrgChart::CurrentZoom() {
  bool zoomed = IsZoomed();
  return {FZoomNum, FZoomDen, zoomed};
}

void TqvCustomOrgChart::CalcZoom() {
  TqvZoomSuspend suspend(this);
  int fullWidth = FullWidth();
  int fullHeight = FullHeight();
  if (int64_t(ClientHeight()) * fullWidth < int64_t(ClientWidth()) * fullHeight) {
    FZoomNum = ClientHeight();
    FZoomDen = fullHeight + 1;
  } else {
    FZoomNum = ClientWidth();
    FZoomDen = fullWidth + 1;
  }
}

int TqvCustomOrgChart::LineWidth() { return ScaleValue(FLineWidth); }

int TqvCustomOrgChart::IndentX() { return ScaleValue(UnscaledIndentX()); }

int TqvCustomOrgChart::IndentY() { return ScaleValue(UnscaledIndentY()); }

TPoint TqvCustomOrgChart::GetMinNodeSize() const {
  if (!FImages) return {16, 16};
  return {std::max(16, 2 * FImages->Width()), std::max(16, 2 * FImages->Height())};
}

// While zoomed the room for the buttons shrinks with everything else, so a
// zoomed chart fits its window without a scroll bar.
int TqvCustomOrgChart::FullWidth() {
  return FRotated ? FRoot->ChildrenHeight() + ScaleValue(QvOcButtonReach) : FRoot->ChildrenWidth();
}

int TqvCustomOrgChart::FullHeight() {
  return FRotated ? FRoot->ChildrenWidth() : FRoot->ChildrenHeight() + ScaleValue(QvOcButtonReach);
}

// --- scrolling -------------------------------------------------------------------

int TqvCustomOrgChart::ScrollX() {
  if (!Zoom()) ApplyLayout();
  return FScrollX;
}

int TqvCustomOrgChart::ScrollY() {
  if (!Zoom()) ApplyLayout();
  return FScrollY;
}

void TqvCustomOrgChart::SetScrollX(int Value) {
  if (Value != ScrollX()) ScrollTo(Value, ScrollY());
}

void TqvCustomOrgChart::SetScrollY(int Value) {
  if (Value != ScrollY()) ScrollTo(ScrollX(), Value);
}

// A pending layout goes first: it would clamp the position to the scroll
// bars' old range when it is applied.
void TqvCustomOrgChart::ScrollTo(int X, int Y) {
  ApplyLayout();
  TScrollingContent content = ScrollingContent();
  X = content.Horizontal.Clamped(X);
  Y = content.Vertical.Clamped(Y);
  if (X == FScrollX && Y == FScrollY) return;
  int dx = FScrollX - X;
  int dy = FScrollY - Y;
  FScrollX = X;
  FScrollY = Y;
  if (!HandleAllocated()) return;
  ScrollWindow(Handle(), dx, dy, nullptr, nullptr);
  if (dx != 0) SetScrollPos(Handle(), SB_HORZ, X, true);
  if (dy != 0) SetScrollPos(Handle(), SB_VERT, Y, true);
}

// --- cells and boxes ---------------------------------------------------------------

TRect TqvCustomOrgChart::RotateRect(const TRect& Rect) const {
  return FRotated ? TRect{Rect.Top, Rect.Left, Rect.Bottom, Rect.Right} : Rect;
}

TPoint TqvCustomOrgChart::SwapIfRotated(TPoint Point) const {
  return FRotated ? TPoint{Point.Y, Point.X} : Point;
}

// The hidden root has no box, so the top-level row starts at the scroll
// origin wherever the root's alignment would put it.
int TqvCustomOrgChart::ChildrenOffset(TqvOcNode* Node) {
  if (Node == FRoot) return 0;
  return QvOcAlignOffset(Node->FChildAlign, Node->CellWidth(), Node->ChildrenWidth());
}

TRect TqvCustomOrgChart::GetCellRect(TqvOcNode* Node) {
  if (!Node->IsVisible()) return {};
  return LogicalCellRect(Node);
}

TRect TqvCustomOrgChart::LogicalCellRect(TqvOcNode* Node) {
  if (Node == FRoot) {
    TPoint origin = SwapIfRotated({-ScrollX(), -ScrollY()});
    return {origin.X, origin.Y, origin.X + Node->CellWidth(), origin.Y};
  }
  TqvOcNode* parent = Node->FRest->Parent;
  TRect parentCell = LogicalCellRect(parent);
  int left = parentCell.Left + ChildrenOffset(parent);
  for (int i = 0; i < Node->FRest->Index; ++i) left += parent->Items(i)->CellWidth();
  int top = parentCell.Bottom;
  return {left, top, left + Node->CellWidth(), top + Node->LogicalHeight() + IndentY() + LineWidth()};
}

void TqvCustomOrgChart::AlignBox(TqvOcNode* Node, TRect& Rect) {
  int boxWidth = Node->LogicalWidth() + LineWidth();
  Rect.Left += QvOcAlignOffset(Node->FChildAlign, Rect.Width(), boxWidth);
  Rect.Right = Rect.Left + boxWidth;
}

// The expand button's square, in logical coordinates: 11 pixels centred
// under the box's middle, straddling the box's bottom edge, which for a
// shadowed rectangle is its drawn edge, the shadow's width higher. The hit
// test and the painting both take it from here.
TRect TqvCustomOrgChart::ButtonRect(TqvOcNode* Node, int BoxLeft, int Bottom) {
  int x = BoxLeft + Node->LogicalWidth() / 2;
  int y = Node->IsRect3D() ? Bottom - LineWidth() : Bottom;
  return {x - 5, y - 6, x + 6, y + 5};
}

TRect TqvCustomOrgChart::GetDisplayRect(TqvOcNode* Node) {
  TRect rect = GetCellRect(Node);
  if (IsRectEmpty(rect)) return {};
  AlignBox(Node, rect);
  return RotateRect(rect);
}

void TqvCustomOrgChart::InsetContent(TqvOcNode* Node, TRect& Rect) {
  int a = 0, b = 0;
  switch (Node->FRest->Shape) {
    case shRectangle: break;
    case shRoundRect: a = b = Node->CornerSize() * 3 / 20; break;
    case shEllipse: a = Node->Width() * 3 / 20; b = Node->Height() * 3 / 20; break;
    case shDiamond: a = Node->Width() / 4; b = Node->Height() / 4; break;
  }
  int line = LineWidth() / 2 + 1;
  a += line;
  b += line;
  Rect.Left += a;
  Rect.Right -= a;
  Rect.Top += b;
  Rect.Bottom -= b;
  if (FRotated)
    Rect.Left += IndentY();
  else
    Rect.Top += IndentY();
}

TPoint TqvCustomOrgChart::GetImagePos(TqvOcNode* Node, TRect& Rect) {
  if (!FImages || Node->FRest->ImageAlign == iaNone || Node->FRest->ImageIndex == -1) return QvOcNoImage;
  int w = ScaleValue(FImages->Width());
  int h = ScaleValue(FImages->Height());
  TPoint at;
  switch (Node->FRest->ImageAlign) {
    case iaLT: case iaLC: case iaLB: at.X = Rect.Left; Rect.Left += w; break;
    case iaRT: case iaRC: case iaRB: Rect.Right -= w; at.X = Rect.Right; break;
    case iaTL: case iaTC: case iaTR: at.Y = Rect.Top; Rect.Top += h; break;
    case iaBL: case iaBC: case iaBR: Rect.Bottom -= h; at.Y = Rect.Bottom; break;
    case iaNone: break;
  }
  switch (Node->FRest->ImageAlign) {
    case iaLT: case iaRT: at.Y = Rect.Top; break;
    case iaLC: case iaRC: at.Y = Rect.Top + (Rect.Bottom - Rect.Top - h) / 2; break;
    case iaLB: case iaRB: at.Y = Rect.Bottom - h; break;
    case iaTL: case iaBL: at.X = Rect.Left; break;
    case iaTC: case iaBC: at.X = Rect.Left + (Rect.Right - Rect.Left - w) / 2; break;
    case iaTR: case iaBR: at.X = Rect.Right - w; break;
    case iaNone: break;
  }
  return at;
}

// --- invalidation --------------------------------------------------------------

bool TqvCustomOrgChart::InvalidateNode(TqvOcNode* Node) {
  if (!HandleAllocated() || WhollyInvalid() || !Node || !Node->IsVisible()) return false;
  TRect rect = GetDisplayRect(Node);
  int above = StubExtent;
  int below = HasButton(Node) ? QvOcButtonReach : 0;
  if (Node->IsRect3D()) {
    above = std::max(above, LineWidth());
    below = std::max(below, LineWidth());
  }
  if (FRotated) {
    rect.Left -= above;
    rect.Right += below;
  } else {
    rect.Top -= above;
    rect.Bottom += below;
  }
  InflateRect(rect, LineWidth(), LineWidth());
  InvalidateRect(Handle(), &rect, true);
  return true;
}

// After a child alignment change the box moves inside its cell and, when the
// children block is narrower than the cell, the children move too.
void TqvCustomOrgChart::InvalidateCellForAlign(TqvOcNode* Node) {
  if (!HandleAllocated() || !Node->IsVisible()) return;
  TRect cell = LogicalCellRect(Node);
  if (Node->ChildrenWidth() < Node->CellWidth())
    cell.Bottom = cell.Top + Node->CellHeight();
  else
    cell.Bottom += IndentY() - 1;
  cell = RotateRect(cell);
  InvalidateRect(Handle(), &cell, true);
}

// --- text ------------------------------------------------------------------------

void TqvCustomOrgChart::DrawNodeText(HDC DC, const std::string& Text, unsigned ExtraFlags, TRect& Rect) {
  unsigned flags = ExtraFlags | DT_EXPANDTABS;
  if (FEditMode.Contains(emCenter)) flags |= DT_CENTER;
  if (FEditMode.Contains(emRight)) flags |= DT_RIGHT;
  if (FEditMode.Contains(emWrap)) flags |= DT_WORDBREAK;
  if (FEditMode.Contains(emVCenter)) {
    TRect measured = Rect;
    DrawText(DC, Text, measured, flags | DT_CALCRECT);
    int height = measured.Height();
    if (height < Rect.Height()) {
      Rect.Top += (Rect.Height() - height) / 2;
      Rect.Bottom = Rect.Top + height;
    }
  }
  DrawText(DC, Text, Rect, flags | DT_EDITCONTROL);
}

// The box with its indent band, less the shape margins and the image.
TRect TqvCustomOrgChart::ContentAreaForText(TqvOcNode* Node) {
  TRect rect{0, 0, Node->Width() + LineWidth(), Node->Height() + LineWidth()};
  if (FRotated)
    rect.Right += IndentY();
  else
    rect.Bottom += IndentY();
  InsetContent(Node, rect);
  GetImagePos(Node, rect);
  return rect;
}

TRect TqvCustomOrgChart::MeasureText(TqvOcNode* Node, const std::string& Text, const TRect& Rect) {
  struct ScreenCanvas : TCanvas {
    ScreenCanvas() { SetHandle(CreateScreenDC()); }
    ~ScreenCanvas() override {
      HDC dc = Handle();
      SetHandle(nullptr);
      DeleteDC(dc);
    }
  } canvas;
  canvas.SetFont(Font());
  Node->SetFont(canvas.Font());
  TRect measured = Rect;
  DrawNodeText(QvOcDrawingDC(&canvas), Text, DT_CALCRECT, measured);
  return measured;
}
