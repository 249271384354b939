// Unit qvInspct.
#include "inspector/core/painter.h"

#include "editors/framework/drawing.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/draw_edge.h"

namespace {

// For example, width 9 in an area from 0 to 20 gives left 5 and right 14.
TRect Centered(const TRect& Area, int Width, int Height) {
  const int left = (Area.Left + Area.Right - Width) / 2;
  const int top = (Area.Top + Area.Bottom - Height) / 2;
  return Rect(left, top, left + Width, top + Height);
}

}  // namespace

// Style and metrics are read once, so a painter keeps the settings it was made with.
TqvInspectorPainter::TqvInspectorPainter(TCustomqvInspector* Inspector, TCanvas* Canvas)
    : FInspector(Inspector), FCanvas(Canvas), FStyle(Inspector->PaintStyle()), FMetrics(Inspector->Metrics()) {}

// The brush colour is restored afterwards, so the caller's brush survives. An empty rectangle
// paints nothing.
void TqvInspectorPainter::Fill(const TRect& R, TColor Color) {
  if (IsRectEmpty(R)) return;
  const TColor former = FCanvas->Brush()->Color();
  FCanvas->Brush()->SetColor(Color);
  FCanvas->FillRect(R);
  FCanvas->Brush()->SetColor(former);
}

// Safe on none. IsRootCategory, below, dereferences its node and needs one.
bool TqvInspectorPainter::IsTopCategory(TqvInspectorNode* Node) {
  return Node && Node->Level() == 0 && FInspector->IsCategoryNode(Node);
}

// Whether the root the node hangs from, or the node itself at level 0, is a category.
bool TqvInspectorPainter::IsRootCategory(TqvInspectorNode* Node) {
  while (Node->Parent()) Node = Node->Parent();
  return FInspector->IsCategoryNode(Node);
}

// The focus frame comes first in the standard and extended styles because it cuts its ring out of
// the clip region, so the bands painted after it leave the ring intact.
void TqvInspectorPainter::Paint() {
  TqvInspectorViewInfo info = FInspector->BuildViewInfo();
  if (FStyle == ipsStandard || FStyle == ipsExtended) DrawFocusFrame(info);
  Fill(info.EmptyRight, FInspector->Color());
  for (const TqvInspectorBand& band : info.Bands) PaintBand(band);
}

// The edge is three one-pixel columns: grid colour, background, grid colour. Lines are stacked
// from LineArea.Top by their own heights. Except in the categorized style, the last GridLineWidth
// pixels of each line hold the grid line. For example, with a height of 17 and a width of 1 the
// content takes 16 rows and the grid the 17th. After a line that is not a category, the next
// divider starts one pixel higher, across the grid line, so the dividers join.
void TqvInspectorPainter::PaintBand(const TqvInspectorBand& Band) {
  if (!IsRectEmpty(Band.Edge)) {
    const TRect& e = Band.Edge;
    Fill(Rect(e.Left, e.Top, e.Left + 1, e.Bottom), FInspector->GridColor());
    Fill(Rect(e.Left + 1, e.Top, e.Left + 2, e.Bottom), FInspector->Color());
    Fill(Rect(e.Left + 2, e.Top, e.Left + 3, e.Bottom), FInspector->GridColor());
  }
  Fill(Band.EmptyBelow, FInspector->Color());
  int top = Band.LineArea.Top;
  bool joinDivider = false;
  for (const TqvInspectorLine& line : Band.Lines) {
    TRect lineRect = Rect(Band.LineArea.Left, top, Band.LineArea.Right, top + line.Height);
    top = lineRect.Bottom;
    if (FStyle != ipsCategorized) {
      lineRect.Bottom -= FMetrics.GridLineWidth;
      DrawGridLine(line.Node, Rect(lineRect.Left, lineRect.Bottom, lineRect.Right, top));
    }
    PaintLine(line.Node, lineRect, joinDivider);
    joinDivider = !FInspector->IsCategoryNode(line.Node);
  }
}

// Brush and font are reset from the inspector on each line so that nothing from the previous line
// carries over. The clip and the bold style used for the caption end at RestoreDC. A category line
// stops after its caption and gets no divider and no value.
void TqvInspectorPainter::PaintLine(TqvInspectorNode* Node, const TRect& LineRect, bool JoinDivider) {
  std::string caption;
  std::string value;
  FInspector->GetCellTexts(Node, caption, value);
  const TqvInspectorCellParts parts = FInspector->CalcRowRects(Node, LineRect);
  FCanvas->Brush()->SetColor(FInspector->Color());
  FCanvas->SetFont(FInspector->Font());
  SetLineColors(Node);
  if (FStyle == ipsCategorized) DrawCategoryFrame(Node, LineRect, parts);
  const bool category = FInspector->IsCategoryNode(Node);
  const HDC dc = FCanvas->Handle();
  const int saved = SaveDC(dc);
  // A deep indent must not push the caption over the divider.
  if (!category && parts.Indent.Right > parts.Caption.Right)
    IntersectClipRect(dc, LineRect.Left, LineRect.Top, parts.Caption.Right, LineRect.Bottom);
  if (category) FCanvas->Font()->SetStyle(FCanvas->Font()->Style() + fsBold);
  FInspector->DrawCaptionCell(FCanvas, Node, parts, caption);
  RestoreDC(dc, saved);
  DrawCategorizedFocus(Node, parts);
  if (category) return;
  DrawDivider(LineRect, parts, JoinDivider);
  SetValueColors(Node);
  TAlignment alignment = taLeftJustify;
  FInspector->DrawValueCell(FCanvas, parts.Value, Node, value, alignment);
}

// Later rules win over earlier ones: in the simple and .NET styles the focus highlight replaces
// the category brush. The standard and extended styles return before the bold rule and keep the
// font as it is. In the simple style any node with children is bold; in the .NET and categorized
// styles only a category with children is bold, and every other line loses bold.
void TqvInspectorPainter::SetLineColors(TqvInspectorNode* Node) {
  const bool category = FInspector->IsCategoryNode(Node);
  if (FStyle == ipsCategorized && category) FCanvas->Brush()->SetColor(clBtnShadow);
  if (FStyle == ipsNET && IsTopCategory(Node)) FCanvas->Brush()->SetColor(clBtnFace);
  const bool highlights = FStyle == ipsSimple || FStyle == ipsNET;
  if (highlights && Node->Focused()) {
    FCanvas->Brush()->SetColor(clHighlight);
    FCanvas->Font()->SetColor(clHighlightText);
  }
  if (!highlights && FStyle != ipsCategorized) return;
  const bool boldForChildren = FStyle == ipsSimple || category;
  TFontStyles style = FCanvas->Font()->Style() - fsBold;
  if (Node->HasChildren() && boldForChildren) style += fsBold;
  FCanvas->Font()->SetStyle(style);
}

// A line that is not a category gets CellFrameWidth nested frames in the background colour, each
// one pixel further in, and then its indent filled. A category gets a bar from the indent's right
// to the line's right. The bar is drawn as a raised button while focused or hot, sunken while it
// is the pressed node, and otherwise framed in the background colour.
void TqvInspectorPainter::DrawCategoryFrame(TqvInspectorNode* Node, const TRect& LineRect,
                                            const TqvInspectorCellParts& Parts) {
  const TColor color = FInspector->Color();
  TRect frame = LineRect;
  if (!FInspector->IsCategoryNode(Node)) {
    for (int i = 0; i < FMetrics.CellFrameWidth; ++i) {
      FCanvas->Brush()->SetColor(color);
      FCanvas->FrameRect(frame);
      InflateRect(frame, -1, -1);
    }
    FCanvas->Brush()->SetColor(FInspector->Color());
    Fill(Parts.Indent, color);
    return;
  }
  Fill(Parts.Indent, color);
  TRect bar = Rect(Parts.Indent.Right, LineRect.Top, LineRect.Right, LineRect.Bottom);
  const HDC dc = FCanvas->Handle();
  if (Node->Focused() || FInspector->IsHotNode(Node)) {
    const bool pressed = FInspector->State() == imsPressed && FInspector->PressedNode() == Node;
    TRect outer = bar;
    DrawEdge(dc, outer, pressed ? BDR_SUNKENOUTER : BDR_RAISEDOUTER, BF_BOTTOMRIGHT);
    DrawEdge(dc, bar, pressed ? BDR_SUNKENINNER : BDR_RAISEDINNER, BF_TOPLEFT);
  } else {
    const TColor former = FCanvas->Brush()->Color();
    FCanvas->Brush()->SetColor(color);
    FCanvas->FrameRect(bar);
    FCanvas->Brush()->SetColor(former);
  }
}

// Only in the categorized style, only for a focused line that is not a category, and only while
// the inspector or its editor holds the focus. The DC's background and text colours are set for
// the focus rectangle and put back after; the rectangle is shifted one pixel left of the caption.
void TqvInspectorPainter::DrawCategorizedFocus(TqvInspectorNode* Node, const TqvInspectorCellParts& Parts) {
  if (FStyle != ipsCategorized || !Node->Focused() || FInspector->IsCategoryNode(Node)) return;
  if (!FInspector->Focused() && !(FInspector->Editor() && FInspector->Editor()->Focused())) return;
  const HDC dc = FCanvas->Handle();
  const COLORREF formerBk = SetBkColor(dc, 0x000000);
  const COLORREF formerText = SetTextColor(dc, 0xFFFFFF);
  DrawFocusRect(dc, Rect(Parts.Caption.Left - 1, Parts.Caption.Top, Parts.Caption.Right - 1, Parts.Caption.Bottom));
  SetBkColor(dc, formerBk);
  SetTextColor(dc, formerText);
}

// The categorized style only clears a 2-pixel strip at the caption's right edge. The other styles
// draw at DividerPos from the line's left: shadow and highlight, two pixels, in the standard and
// extended styles, and one grid-coloured pixel otherwise.
void TqvInspectorPainter::DrawDivider(const TRect& LineRect, const TqvInspectorCellParts& Parts, bool JoinDivider) {
  if (FStyle == ipsCategorized) {
    Fill(Rect(Parts.Caption.Right, LineRect.Top, Parts.Caption.Right + 2, LineRect.Bottom), FInspector->Color());
    return;
  }
  const int x = LineRect.Left + FInspector->DividerPos();
  const int top = LineRect.Top - (JoinDivider ? 1 : 0);
  if (FStyle == ipsStandard || FStyle == ipsExtended) {
    Fill(Rect(x, top, x + 1, LineRect.Bottom), clBtnShadow);
    Fill(Rect(x + 1, top, x + 2, LineRect.Bottom), clBtnHighlight);
  } else {
    Fill(Rect(x, top, x + 1, LineRect.Bottom), FInspector->GridColor());
  }
}

// The font is set again from the inspector so that the caption's bold and highlight colours do not
// reach the value. Only the last branch sets the value font colour: a focused line in the standard
// or extended style keeps the inspector's font colour on the editor colour.
void TqvInspectorPainter::SetValueColors(TqvInspectorNode* Node) {
  FCanvas->SetFont(FInspector->Font());
  FCanvas->Brush()->SetColor(FInspector->Color());
  if (FStyle == ipsCategorized) {
    FCanvas->Brush()->SetColor(clWindow);
  } else if ((FStyle == ipsStandard || FStyle == ipsExtended) && Node->Focused()) {
    FCanvas->Brush()->SetColor(FInspector->EditorColor());
  } else {
    FCanvas->Font()->SetColor(FInspector->GetValueFontColor());
  }
}

// Background goes to the DC's background colour and Foreground to its text colour for the brush's
// fill; both are restored after.
void FillCheckerboard(HDC DC, const TRect& R, TColor Background, TColor Foreground) {
  const COLORREF formerBk = SetBkColor(DC, ColorToRGB(Background));
  const COLORREF formerText = SetTextColor(DC, ColorToRGB(Foreground));
  FillRect(DC, R, CheckerboardBrush());
  SetBkColor(DC, formerBk);
  SetTextColor(DC, formerText);
}

// --- grid lines --------------------------------------------------------------------

void TqvInspectorPainter::DrawGridLine(TqvInspectorNode* Node, const TRect& GridRect) {
  // The categorized style draws no grid line.
  if (IsRectEmpty(GridRect)) return;
  switch (FStyle) {
    case ipsStandard:
    case ipsExtended: {
      // Dotted: the checkerboard in the grid colour over the background.
      FillCheckerboard(FCanvas->Handle(), GridRect, FInspector->GridColor(), FInspector->Color());
      break;
    }
    case ipsSimple: Fill(GridRect, FInspector->GridColor()); break;
    case ipsNET: DrawNetGridLine(Node, GridRect); break;
    case ipsCategorized: break;
  }
}

// The line is split at IndentWidth. A top category is shadow, and when expanded its indent is
// button face and the shadow starts one pixel further left. The line just above a top category is
// all shadow. Inside a category's tree, the tree's last visible line is all shadow; the others get
// a button-face indent and a grid-coloured rest. Elsewhere the indent is background, or grid
// colour on the very last line, where there is no next line.
void TqvInspectorPainter::DrawNetGridLine(TqvInspectorNode* Node, const TRect& GridRect) {
  const int split = GridRect.Left + FMetrics.IndentWidth;
  TRect indent = Rect(GridRect.Left, GridRect.Top, split, GridRect.Bottom);
  TRect rest = Rect(split, GridRect.Top, GridRect.Right, GridRect.Bottom);
  TColor indentColor;
  TColor restColor = FInspector->GridColor();
  TqvInspectorNode* next = FInspector->GetNextVisible(Node);
  if (IsTopCategory(Node)) {
    restColor = clBtnShadow;
    indentColor = clBtnShadow;
    if (Node->Expanded()) {
      indentColor = clBtnFace;
      --indent.Right;
      --rest.Left;
    }
  } else if (IsTopCategory(next)) {
    indentColor = restColor = clBtnShadow;
  } else if (IsRootCategory(Node)) {
    TqvInspectorNode* root = Node;
    while (root->Parent()) root = root->Parent();
    if (root->GetLastVisible() == Node)
      indentColor = restColor = clBtnShadow;
    else
      indentColor = clBtnFace;
  } else {
    indentColor = next ? FInspector->Color() : FInspector->GridColor();
  }
  Fill(indent, indentColor);
  Fill(rest, restColor);
}

// --- indent and buttons ------------------------------------------------------------

void TqvInspectorPainter::DrawIndent(TqvInspectorNode* Node, const TqvInspectorCellParts& Parts) {
  // The categorized style paints nothing here; the .NET style has its own indent. The others fill
  // with the brush already set for the line.
  if (FStyle == ipsCategorized) return;
  if (FStyle == ipsNET) {
    DrawNetIndent(Node, Parts);
    return;
  }
  FCanvas->FillRect(Parts.Indent);
}

// A one-pixel column at IndentWidth - 1 separates the left part, button face inside category
// trees, from the rest, filled with the current brush. The column reaches one pixel down into the
// grid row unless this line or the next is a top category. It is shadow inside a category's tree,
// except on the category's own line, and grid colour otherwise.
void TqvInspectorPainter::DrawNetIndent(TqvInspectorNode* Node, const TqvInspectorCellParts& Parts) {
  const TRect& r = Parts.Indent;
  const int column = r.Left + FMetrics.IndentWidth - 1;
  const bool belowCategory = IsRootCategory(Node);
  Fill(Rect(r.Left, r.Top, column, r.Bottom), IsTopCategory(Node) || belowCategory ? clBtnFace : FInspector->Color());
  const bool reachesDown = !IsTopCategory(Node) && !IsTopCategory(FInspector->GetNextVisible(Node));
  const TColor lineColor = belowCategory && !IsTopCategory(Node) ? clBtnShadow : FInspector->GridColor();
  Fill(Rect(column, r.Top, column + 1, r.Bottom + (reachesDown ? 1 : 0)), lineColor);
  FCanvas->FillRect(Rect(column + 1, r.Top, r.Right, r.Bottom));
}

// The standard sign is text centred in the button with a clear brush, so the line's background
// shows behind it.
void TqvInspectorPainter::DrawButton(TqvInspectorNode* Node, const TqvInspectorCellParts& Parts) {
  if (Parts.ExpandState == esNone || IsRectEmpty(Parts.Button)) return;
  const bool category = FInspector->IsCategoryNode(Node);
  switch (FStyle) {
    case ipsStandard: {
      const char* sign = Parts.ExpandState == esExpanded ? "-" : "+";
      const TSize size = FCanvas->TextExtent(sign);
      const TRect at = Centered(Parts.Button, size.cx, size.cy);
      const TBrushStyle former = FCanvas->Brush()->Style();
      FCanvas->Brush()->SetStyle(bsClear);
      FCanvas->TextOut(at.Left, at.Top, sign);
      FCanvas->Brush()->SetStyle(former);
      break;
    }
    case ipsExtended: DrawExtendedButton(Parts.Button, Parts.ExpandState); break;
    case ipsSimple: DrawBoxButton(Parts.Button, Parts.ExpandState, FCanvas->Font()->Color(), clNone); break;
    case ipsNET:
      DrawBoxButton(Parts.Button, Parts.ExpandState, FInspector->Font()->Color(),
                    category ? clBtnFace : FInspector->Color());
      break;
    case ipsCategorized:
      if (category)
        DrawChevrons(Parts.Button, Parts.ExpandState);
      else
        DrawBoxButton(Parts.Button, Parts.ExpandState, FInspector->Font()->Color(), FInspector->Color());
      break;
  }
}

// A 9 by 9 box. The minus runs along row 4 from column 2; LineTo leaves out its end pixel, so it
// covers columns 2 to 6, the centre of 9. The vertical stroke is added only when collapsed. clNone
// skips the fill; this->Fill names the method, which the parameter Fill hides.
void TqvInspectorPainter::DrawBoxButton(const TRect& Button, TqvExpandState State, TColor Pen, TColor Fill) {
  const TRect box = Centered(Button, 9, 9);
  if (Fill != clNone) this->Fill(box, Fill);
  const TColor former = FCanvas->Brush()->Color();
  FCanvas->Brush()->SetColor(Pen);
  FCanvas->FrameRect(box);
  FCanvas->Brush()->SetColor(former);
  FCanvas->Pen()->SetColor(Pen);
  FCanvas->MoveTo(box.Left + 2, box.Top + 4);
  FCanvas->LineTo(box.Left + 7, box.Top + 4);
  if (State != esCollapsed) return;
  FCanvas->MoveTo(box.Left + 4, box.Top + 2);
  FCanvas->LineTo(box.Left + 4, box.Top + 7);
}

// DrawEdge moves the rectangle it is given, so each pass starts from a fresh copy of box.
void TqvInspectorPainter::DrawExtendedButton(const TRect& Button, TqvExpandState State) {
  TRect box = Centered(Button, 10, 10);
  const HDC dc = FCanvas->Handle();
  TRect edge = box;
  DrawEdge(dc, edge, BDR_RAISEDINNER, BF_TOPLEFT);
  edge = box;
  DrawEdge(dc, edge, BDR_RAISEDOUTER, BF_BOTTOMRIGHT);
  edge = Rect(box.Left, box.Top, box.Right - 1, box.Bottom - 1);
  DrawEdge(dc, edge, BDR_RAISEDINNER, BF_BOTTOMRIGHT);
  // The sign sits inside the edges, in the button-text colour.
  const TRect inner = Rect(box.Left + 1, box.Top + 1, box.Right - 1, box.Bottom - 1);
  // The minus is five pixels wide on row 3 inside the edges; the vertical stroke, on column 3 from
  // row 1 to row 5, crosses it at its middle.
  Fill(Rect(inner.Left + 1, inner.Top + 3, inner.Left + 6, inner.Top + 4), clBtnText);
  if (State == esCollapsed) Fill(Rect(inner.Left + 3, inner.Top + 1, inner.Left + 4, inner.Top + 6), clBtnText);
}

// Expanded draws two downward chevrons in a 5 by 6 area, stacked 3 pixels apart; collapsed draws
// two chevrons pointing right in a 6 by 5 area, side by side.
void TqvInspectorPainter::DrawChevrons(const TRect& Button, TqvExpandState State) {
  FCanvas->Pen()->SetColor(FInspector->Font()->Color());
  const bool expanded = State == esExpanded;
  const TRect area = expanded ? Centered(Button, 5, 6) : Centered(Button, 6, 5);
  // Two-pixel strokes: each chevron drawn twice, one pixel apart.
  for (int chevron = 0; chevron < 2; ++chevron) {
    for (int stroke = 0; stroke < 2; ++stroke) {
      if (expanded) {
        const int y = area.Top + chevron * 3 + stroke;
        FCanvas->Polyline({{area.Left, y}, {area.Left + 2, y + 2}, {area.Left + 5, y - 1}});
      } else {
        const int x = area.Left + chevron * 3 + stroke;
        FCanvas->Polyline({{x, area.Top}, {x + 2, area.Top + 2}, {x - 1, area.Top + 5}});
      }
    }
  }
}

// --- complex line separators -----------------------------------------------------

void TqvInspectorPainter::DrawComplexSeparator(const TRect& R, const std::string& Text, bool InValue) {
  // With text the rectangle is filled and the text centred over it. Empty text in the value cell
  // of the categorized style gets only the background; every other empty case gets the etched
  // line.
  if (!Text.empty()) {
    FCanvas->FillRect(R);
    DrawCellText(FCanvas->Handle(), Text, int(Text.size()), R, R, ctCenter | ctVCenter | ctTransparent,
                 nullptr, FCanvas->Font()->Handle(), ColorToRGB(FCanvas->Brush()->Color()),
                 ColorToRGB(FCanvas->Font()->Color()));
  } else if (InValue && FStyle == ipsCategorized) {
    Fill(R, FInspector->Color());
  } else {
    DrawSeparatorLine(R);
  }
}

// An etched stroke just left of the centre, kept off the line's edges.
void TqvInspectorPainter::DrawSeparatorLine(const TRect& R) {
  // BF_LEFT draws only the left side, so the right edge of the rectangle does not matter. For
  // example, R from 0 to 20 wide and 16 high puts the stroke at x 9 from y 2 to 14. Rectangles 4
  // pixels high or less get no stroke.
  FCanvas->FillRect(R);
  TRect edge = Rect((R.Left + R.Right) / 2 - 1, R.Top + 2, R.Right, R.Bottom - 2);
  if (IsRectEmpty(edge)) return;
  DrawEdge(FCanvas->Handle(), edge, EDGE_ETCHED, BF_LEFT);
}

// --- focus frame -------------------------------------------------------------------

void TqvInspectorPainter::DrawFocusFrame(const TqvInspectorViewInfo& Info) {
  // Nothing is drawn when the focused line is not among the painted lines. The frame reaches one
  // pixel past each side, starts two pixels above the line over the grid line above it, and ends
  // above the line's own grid line.
  TqvInspectorNode* focused = FInspector->FocusedNode();
  TRect lineRect;
  if (!FindLineRect(Info, focused, lineRect)) return;
  const TRect frame =
      Rect(lineRect.Left - 1, lineRect.Top - 2, lineRect.Right + 1, lineRect.Bottom - FMetrics.GridLineWidth);
  const HDC dc = FCanvas->Handle();
  TRect edge = frame;
  DrawEdge(dc, edge, EDGE_SUNKEN, BF_TOPLEFT);
  edge = frame;
  DrawEdge(dc, edge, BDR_SUNKENOUTER, BF_BOTTOMRIGHT);
  // Nothing painted later may cover the frame's ring.
  ExcludeClipRect(dc, frame.Left, frame.Top, frame.Right, frame.Top + 2);
  ExcludeClipRect(dc, frame.Left, frame.Top, frame.Left + 2, frame.Bottom);
  ExcludeClipRect(dc, frame.Right - 1, frame.Top, frame.Right, frame.Bottom);
  ExcludeClipRect(dc, frame.Left, frame.Bottom - 1, frame.Right, frame.Bottom);
}
