// The chart's painting: background, connectors, shapes, content, focus and
// buttons, and the expand and collapse animation played inside the paint.
// Unit qvorgchr.
#include <algorithm>

#include "orgchart/chart.h"
#include "orgchart/chart_helpers.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/font.h"
#include "platform/gfx/image_list.h"
#include "platform/gfx/pen.h"
#include "platform/win/clock.h"

// What one paint shares between its frames and nodes.
struct TqvPaintPass {
  TRect Area;  // logical
  TCanvas* Canvas = nullptr;
  TFont Font;
  int Step = 0;
};

namespace {

constexpr int AnimationSteps = 16;
constexpr DWORD FrameSpacing = 10;
// Keeps the image where the mask is clear and the brush where it is set.
constexpr DWORD MaskOverBrush = 0x00E20746;

int Interpolate(int Current, int Start, int Step) {
  return Current + Step * (Start - Current) / AnimationSteps;
}

// Busy frames must not outrun the clock: the wait sleeps, so a virtual clock
// moves with it.
void WaitUntil(DWORD Deadline) {
  for (DWORD now = GetTickCount(); int32_t(Deadline - now) > 0; now = GetTickCount()) Sleep(Deadline - now);
}

}  // namespace

// --- the paint handler -------------------------------------------------------------

void TqvCustomOrgChart::Paint() {
  // Also on an exception: a broken animation must not replay at the next paint.
  struct TEndOfPaint {
    TqvCustomOrgChart* Chart;
    ~TEndOfPaint() {
      Chart->FAnimating = nullptr;
      Chart->FInvalidated = false;
    }
  } endOfPaint{this};

  TqvPaintPass pass;
  TRect area = ControlState().Contains(csPaintCopy) ? TRect{0, 0, FullWidth(), FullHeight()} : Canvas()->ClipRect();
  pass.Area = RotateRect(area);
  if (!FAnimating) FAnimationBitmap.reset();
  if (FAnimationBitmap && (FAnimationBitmap->Width() != Width() || FAnimationBitmap->Height() != Height()))
    FAnimationBitmap->SetSize(Width(), Height());
  CalcPositions(!FAnimationBitmap, pass.Area);
  pass.Font.Assign(Font());
  pass.Font.SetHeight(ScaleValue(Font()->Height()));
  if (FAnimationBitmap)
    PlayAnimation(pass);
  else
    PaintFrame(pass, Canvas(), 0);
}

// Fifteen frames from the old layout toward the new one, about ten
// milliseconds apart, then the new layout itself.
void TqvCustomOrgChart::PlayAnimation(TqvPaintPass& Pass) {
  TCanvas* frame = FAnimationBitmap->Canvas();
  DWORD due = GetTickCount();
  for (int step = AnimationSteps - 1; step >= 1; --step) {
    PaintFrame(Pass, frame, step);
    Canvas()->Draw(0, 0, FAnimationBitmap.get());
    due += FrameSpacing;
    WaitUntil(due);
  }
  FAnimating = nullptr;
  PaintFrame(Pass, frame, 0);
  Canvas()->Draw(0, 0, FAnimationBitmap.get());
}

void TqvCustomOrgChart::PaintFrame(TqvPaintPass& Pass, TCanvas* Target, int Step) {
  Pass.Canvas = Target;
  Pass.Step = Step;
  Target->Brush()->SetStyle(bsSolid);
  Target->Brush()->SetColor(Color());
  Target->FillRect(RotateRect(Pass.Area));
  DrawNodeTree(Pass, FRoot);
}

// --- the node tree -------------------------------------------------------------------

// Draws a node and its subtree; answers where the node's connector meets its
// parent's bus.
TPoint TqvCustomOrgChart::DrawNodeTree(TqvPaintPass& Pass, TqvOcNode* Node) {
  TRect r;
  r.Left = Interpolate(Node->FCurrentX, Node->FRest->StartX, Pass.Step);
  r.Top = Interpolate(Node->FCurrentY, Node->FRest->StartY, Pass.Step);
  r.Right = r.Left + Node->LogicalWidth() + LineWidth();
  r.Bottom = Node == FRoot ? r.Top : r.Top + Node->LogicalHeight() + IndentY() + LineWidth();
  TPoint join{r.Left + (r.Right - r.Left) / 2, r.Top + IndentY() / 2};
  if (!Node->FDraw) return join;
  if (r.Bottom < Pass.Area.Bottom && (Node->FExpanded || Node == FAnimating)) DrawChildren(Pass, Node, r, join);

  int buttonExtent = HasButton(Node) ? std::max(0, QvOcButtonReach - LineWidth() / 2) : 0;
  TRect reach = r;
  reach.Bottom += buttonExtent;
  TRect meet;
  if (Node == FRoot || !IntersectRect(meet, reach, Pass.Area)) return join;
  DrawNodeBox(Pass, Node, r, join);
  return join;
}

// The children first, then the bus joining their stubs and the line down
// from the parent's box. The root's join moves onto its bus.
void TqvCustomOrgChart::DrawChildren(TqvPaintPass& Pass, TqvOcNode* Node, const TRect& R, TPoint& Join) {
  int busLeft = 0, busRight = -1, busY = Join.Y;
  for (int i = 0; i < Node->Count(); ++i) {
    TPoint childJoin = DrawNodeTree(Pass, Node->Items(i));
    if (i == 0 || childJoin.X < Pass.Area.Left) busLeft = childJoin.X;
    busRight = childJoin.X;
    busY = childJoin.Y;
    if (childJoin.X >= Pass.Area.Right) break;
  }
  ResetPen(Pass.Canvas, LineWidth());
  Pass.Canvas->Brush()->SetStyle(bsSolid);
  if (Node == FRoot && Node->Count() <= 1) return;
  if (Node == FRoot) Join.X = busRight;
  busLeft = std::min(busLeft, Join.X);
  busRight = std::max(busRight, Join.X);
  DrawLine(Pass, {busLeft, busY}, {busRight, busY});
  if (Node != FRoot && R.Bottom < busY) DrawLine(Pass, {Join.X, R.Bottom - LineWidth()}, {Join.X, busY});
}

void TqvCustomOrgChart::DrawNodeBox(TqvPaintPass& Pass, TqvOcNode* Node, TRect R, TPoint Join) {
  TCanvas* canvas = Pass.Canvas;
  int line = LineWidth();
  TRect button = RotateRect(ButtonRect(Node, R.Left, R.Bottom));
  if (Node->IsRect3D()) {
    R.Right -= line;
    R.Bottom -= line;
  }
  InflateRect(R, -(line / 2), -(line / 2));

  ResetPen(canvas, line);
  canvas->SetFont(&Pass.Font);
  canvas->Brush()->SetColor(Node->EffectiveColor());
  if (FOptions.Contains(ocSelect) && Node->HasFocus()) {
    canvas->Brush()->SetColor(clHighlight);
    canvas->Font()->SetColor(clHighlightText);
  }
  if (Node->Parent() || RootNodeCount() > 1) DrawLine(Pass, Join, {Join.X, R.Top + IndentY()});
  TRect box = R;
  box.Top += IndentY();
  DrawShape(canvas, Node, RotateRect(box));

  TRect content = RotateRect(R);
  InsetContent(Node, content);
  TRect meet;
  if (IntersectRect(meet, content, RotateRect(Pass.Area))) {
    Node->SetFont(canvas->Font());
    DrawNode(Node, canvas, content);
    ResetPen(canvas, line);
    if (FOptions.Contains(ocFocus) && Node->Selected()) canvas->DrawFocusRect(content);
  }
  if (HasButton(Node)) DrawButton(canvas, button, Node->FExpanded);
}

// --- shapes, lines and buttons -----------------------------------------------------------

void TqvCustomOrgChart::ResetPen(TCanvas* ACanvas, int Width) {
  ACanvas->Pen()->SetMode(pmCopy);
  ACanvas->Pen()->SetStyle(psSolid);
  ACanvas->Pen()->SetColor(clBlack);
  ACanvas->Pen()->SetWidth(Width);
}

// Connectors run along the axes, so cutting them to the area (widened by the
// pen) changes no pixel; a bus over a wide chart would otherwise be stroked
// for millions of pixels out of sight.
void TqvCustomOrgChart::DrawLine(const TqvPaintPass& Pass, TPoint From, TPoint To) {
  TRect bounds = Pass.Area;
  int margin = LineWidth() + 1;
  InflateRect(bounds, margin, margin);
  auto clamp = [&bounds](TPoint P) {
    return TPoint{std::clamp(P.X, bounds.Left, bounds.Right), std::clamp(P.Y, bounds.Top, bounds.Bottom)};
  };
  From = SwapIfRotated(clamp(From));
  To = SwapIfRotated(clamp(To));
  Pass.Canvas->MoveTo(From.X, From.Y);
  Pass.Canvas->LineTo(To.X, To.Y);
}

void TqvCustomOrgChart::DrawShape(TCanvas* ACanvas, TqvOcNode* Node, const TRect& Box) {
  int line = LineWidth();
  int midX = Box.Left + Box.Width() / 2, midY = Box.Top + Box.Height() / 2;
  switch (Node->FRest->Shape) {
    case shRectangle:
      ACanvas->Rectangle(Box);
      if (FOptions.Contains(ocRect3D))
        ACanvas->Polyline({{Box.Left + line, Box.Bottom + line / 2},
                           {Box.Right + line / 2, Box.Bottom + line / 2},
                           {Box.Right + line / 2, Box.Top + line}});
      break;
    case shRoundRect:
      ACanvas->RoundRect(Box.Left, Box.Top, Box.Right, Box.Bottom, Node->CornerSize(), Node->CornerSize());
      break;
    case shEllipse: ACanvas->Ellipse(Box); break;
    case shDiamond:
      ACanvas->Polygon({{Box.Left, midY}, {midX, Box.Top}, {Box.Right - 1, midY}, {midX, Box.Bottom - 1}});
      break;
  }
}

// ButtonRect's square, rotated like the box (straddling its right edge), with
// a minus when expanded and a plus when collapsed, crossing at its middle pixel.
void TqvCustomOrgChart::DrawButton(TCanvas* ACanvas, const TRect& Square, bool Expanded) {
  ResetPen(ACanvas, 1);
  ACanvas->Brush()->SetStyle(bsSolid);
  ACanvas->Brush()->SetColor(Color());
  ACanvas->Rectangle(Square);
  int x = Square.Left + 5, y = Square.Top + 5;
  ACanvas->MoveTo(x - 2, y);
  ACanvas->LineTo(x + 3, y);
  if (Expanded) return;
  ACanvas->MoveTo(x, y - 2);
  ACanvas->LineTo(x, y + 3);
}

// --- content ----------------------------------------------------------------------------

void TqvCustomOrgChart::DrawNode(TqvOcNode* Node, TCanvas* ACanvas, const TRect& Rect) {
  if (OnDrawNode)
    OnDrawNode(this, Node, ACanvas, Rect);
  else
    DefaultDrawNode(Node, ACanvas, Rect);
}

void TqvCustomOrgChart::DefaultDrawNode(TqvOcNode* Node, TCanvas* ACanvas, const TRect& Rect) {
  TRect text = Rect;
  TPoint at = GetImagePos(Node, text);
  if (at != QvOcNoImage) {
    TBitmap image;
    FImages->GetBitmap(Node->FRest->ImageIndex, &image);
    if (!image.Empty())
      DrawImage(ACanvas, {at.X, at.Y, at.X + ScaleValue(image.Width()), at.Y + ScaleValue(image.Height())}, &image);
  }
  DrawNodeText(QvOcDrawingDC(ACanvas), Node->GetText(), 0, text);
}

// Composed in memory so the image scales with the zoom and its transparent
// pixels show the node's fill.
void TqvCustomOrgChart::DrawImage(TCanvas* ACanvas, const TRect& Dest, TBitmap* Bitmap) {
  int width = Dest.Width(), height = Dest.Height();
  if (width <= 0 || height <= 0) return;
  HDC target = QvOcDrawingDC(ACanvas);
  HDC memory = CreateCompatibleDC(target);
  HBITMAP composed = CreateCompatibleBitmap(target, width, height);
  HGDIOBJ oldBitmap = SelectObject(memory, composed);
  HBRUSH brush = CreateSolidBrush(ColorToRGB(ACanvas->Brush()->Color()));
  HGDIOBJ oldBrush = SelectObject(memory, brush);
  PatBlt(memory, 0, 0, width, height, PATCOPY);

  HDC source = CreateCompatibleDC(target);
  HGDIOBJ oldSource = SelectObject(source, Bitmap->Handle());
  StretchBlt(memory, 0, 0, width, height, source, 0, 0, Bitmap->Width(), Bitmap->Height(), SRCCOPY);
  SelectObject(source, Bitmap->MaskHandle());
  SetTextColor(memory, 0x000000);
  SetBkColor(memory, 0xFFFFFF);
  StretchBlt(memory, 0, 0, width, height, source, 0, 0, Bitmap->Width(), Bitmap->Height(), MaskOverBrush);
  BitBlt(target, Dest.Left, Dest.Top, width, height, memory, 0, 0, SRCCOPY);

  SelectObject(source, oldSource);
  DeleteDC(source);
  SelectObject(memory, oldBrush);
  DeleteObject(brush);
  SelectObject(memory, oldBitmap);
  DeleteObject(composed);
  DeleteDC(memory);
}

// --- animation -------------------------------------------------------------------------------

bool TqvCustomOrgChart::StartAnimation(TqvOcNode* Node) {
  if (FNoAnimation || !FOptions.Contains(ocAnimate) || !HandleAllocated() || !Node->IsVisible()) return false;
  FAnimating = Node;
  CalcPositions(true, RotateRect(ClientRect()));
  if (!FAnimationBitmap) {
    FAnimationBitmap.reset(new TBitmap());
    FAnimationBitmap->SetSize(Width(), Height());
    FAnimationBitmap->SetTransparentColor(clNone);
  }
  return true;
}
