/*
 * Paints the push-button face with DC edge and fill calls on the canvas's device context. Each
 * helper takes the rectangle by reference and shrinks it past what it drew, through BF_ADJUST or
 * InflateRect, so the focus frame, the bevel and the fill nest inward in that order.
 */
#include "platform/gfx/button_face.h"

#include "platform/gfx/canvas.h"
#include "platform/gfx/draw_edge.h"

namespace {

void FrameWith(HDC DC, TRect& R, int ColorIndex) {
  // Frames one pixel in the system colour, then shrinks R by one on every side so the next step
  // paints inside it.
  FrameRect(DC, R, GetSysColorBrush(ColorIndex));
  InflateRect(R, -1, -1);
}

void DrawFlatFace(HDC DC, TRect& R, bool IsDown) {
  DrawEdge(DC, R, IsDown ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT | BF_MIDDLE | BF_ADJUST);
}

void DrawRaisedFace(HDC DC, TRect& R, int BevelWidth) {
  DrawEdge(DC, R, EDGE_RAISED, BF_RECT | BF_SOFT | BF_ADJUST);
  // EDGE_RAISED already draws two lines, so extra inner lines start at 2. A BevelWidth of 4 adds
  // two more; 2 or less adds none.
  for (int i = 2; i < BevelWidth; ++i) DrawEdge(DC, R, BDR_RAISEDINNER, BF_RECT | BF_SOFT | BF_ADJUST);
  FillRect(DC, R, GetSysColorBrush(COLOR_BTNFACE));
}

void DrawPressedFace(HDC DC, TRect& R) {
  FrameWith(DC, R, COLOR_BTNSHADOW);
  FillRect(DC, R, GetSysColorBrush(COLOR_BTNFACE));
}

}  // namespace

TRect DrawButtonFace(TCanvas* Canvas, const TRect& Client, int BevelWidth, bool IsDown, bool IsFocused,
                     bool IsFlat) {
  HDC dc = Canvas->Handle();
  TRect r = Client;
  if (IsFocused && !IsFlat) FrameWith(dc, r, COLOR_WINDOWFRAME);
  if (IsFlat) DrawFlatFace(dc, r, IsDown);
  else if (IsDown) DrawPressedFace(dc, r);
  else DrawRaisedFace(dc, r, BevelWidth);
  if (IsDown) OffsetRect(r, 1, 1);
  return r;
}
