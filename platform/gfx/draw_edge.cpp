/*
 * Draws two-tone 3-D borders by picking a pair of system colours for the outer line and another
 * for the inner line, then filling one-pixel strips along the chosen sides, outer line first. Each
 * DrawLines call shrinks a working copy of the rectangle, so the inner line and the middle fill
 * land inside the outer line. The caller's rectangle changes only with BF_ADJUST.
 */
#include "platform/gfx/draw_edge.h"

namespace {

struct TLineColors {
  int TopLeft = -1;  // system-colour indexes; -1: no line
  int BottomRight = -1;
};

TLineColors OuterColors(unsigned Edge, unsigned Flags) {
  unsigned outer = Edge & BDR_OUTER;
  // Edge values with both outer bits or neither give no line; the -1 defaults make DrawLines skip
  // it.
  if (outer != BDR_RAISEDOUTER && outer != BDR_SUNKENOUTER) return {};
  if (Flags & BF_MONO) return {COLOR_WINDOWFRAME, COLOR_WINDOWFRAME};
  if (Flags & BF_FLAT) return {COLOR_BTNSHADOW, COLOR_BTNSHADOW};
  if (outer == BDR_SUNKENOUTER) return {COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT};
  return {(Flags & BF_SOFT) ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT, COLOR_3DDKSHADOW};
}

TLineColors InnerColors(unsigned Edge, unsigned Flags) {
  unsigned inner = Edge & BDR_INNER;
  if (inner != BDR_RAISEDINNER && inner != BDR_SUNKENINNER) return {};
  if (Flags & BF_MONO) return {COLOR_WINDOW, COLOR_WINDOW};
  if (Flags & BF_FLAT) return {COLOR_BTNFACE, COLOR_BTNFACE};
  if (inner == BDR_SUNKENINNER) return {COLOR_3DDKSHADOW, COLOR_3DLIGHT};
  return {(Flags & BF_SOFT) ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW};
}

void FillLine(HDC DC, const TRect& Line, int ColorIndex) {
  if (!IsRectEmpty(Line)) FillRect(DC, Line, GetSysColorBrush(ColorIndex));
}

// Draws one line on each chosen side of R and moves those sides inward.
void DrawLines(HDC DC, TRect& R, TLineColors Colors, unsigned Flags) {
  // TopLeft is -1 only in the no-line default, so testing it alone covers both colours.
  if (Colors.TopLeft < 0) return;
  if (Flags & BF_TOP) FillLine(DC, Rect(R.Left, R.Top, R.Right, R.Top + 1), Colors.TopLeft);
  if (Flags & BF_LEFT) FillLine(DC, Rect(R.Left, R.Top, R.Left + 1, R.Bottom), Colors.TopLeft);
  // Bottom and right are filled after top and left, so they overwrite the shared corners: with R =
  // (0,0,10,10), pixel (9,0) gets the right line's colour.
  if (Flags & BF_BOTTOM) FillLine(DC, Rect(R.Left, R.Bottom - 1, R.Right, R.Bottom), Colors.BottomRight);
  if (Flags & BF_RIGHT) FillLine(DC, Rect(R.Right - 1, R.Top, R.Right, R.Bottom), Colors.BottomRight);
  // The sides move only after all strips are filled, so each strip spans the whole rectangle as it
  // was before this line.
  if (Flags & BF_LEFT) ++R.Left;
  if (Flags & BF_TOP) ++R.Top;
  if (Flags & BF_RIGHT) --R.Right;
  if (Flags & BF_BOTTOM) --R.Bottom;
}

}  // namespace

bool DrawEdge(HDC DC, TRect& R, unsigned Edge, unsigned Flags) {
  // Diagonal edges and handles with no device context return false without drawing.
  if (!ObjectOf(DC) || (Flags & BF_DIAGONAL)) return false;
  TRect inside = R;
  DrawLines(DC, inside, OuterColors(Edge, Flags), Flags);
  DrawLines(DC, inside, InnerColors(Edge, Flags), Flags);
  if (Flags & BF_MIDDLE) FillLine(DC, inside, (Flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE);
  if (Flags & BF_ADJUST) R = inside;
  return true;
}
