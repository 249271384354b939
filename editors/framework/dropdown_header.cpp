// Unit qvCommon.
#include "editors/framework/dropdown_header.h"

#include <algorithm>

#include "platform/gfx/color.h"
#include "platform/gfx/draw_edge.h"
#include "platform/gfx/frame_control.h"
#include "platform/win/message_codes.h"
#include "platform/win/metrics.h"

int DropDownHeaderHeight() {
  // The larger of the scroll bar height plus 2 and the caption button height, plus 1: with 17 and
  // 22, max(19, 22) + 1 = 23.
  return std::max(GetSystemMetrics(SM_CYHSCROLL) + 2, GetSystemMetrics(SM_CYSIZE)) + 1;
}

int CornerHitTest(int Corner) {
  static const int codes[] = {HTTOPLEFT, HTTOPRIGHT, HTBOTTOMLEFT, HTBOTTOMRIGHT};
  // Corners outside 0..3 give HTNOWHERE.
  return Corner >= 0 && Corner < 4 ? codes[Corner] : HTNOWHERE;
}

TRect CloseButtonRect(const TRect& Header, int GripCorner) {
  int size = GetSystemMetrics(SM_CXSIZE);
  int width = size, height = size + 1;
  TRect r = Header;
  // The button takes the end away from the grip: the left end for a right-hand grip.
  if (IsRightCorner(GripCorner))
    r.Right = r.Left + width;
  else
    r.Left = r.Right - width;
  // Centred vertically, one pixel lower for a bottom grip: header 0..24 with size 18 (height 19)
  // gives top (24 - 19) / 2 = 2, or 3 for a bottom grip.
  r.Top = (r.Top + r.Bottom - height) / 2 + (IsBottomCorner(GripCorner) ? 1 : 0);
  r.Bottom = r.Top + height;
  // Then shrunk by 1 pixel at the left and right and by 2 at the top and bottom.
  InflateRect(r, -1, -2);
  return r;
}

TRect SizeGripRect(const TRect& R, int Corner) {
  int width = GetSystemMetrics(SM_CXVSCROLL), height = GetSystemMetrics(SM_CYHSCROLL);
  int left = IsRightCorner(Corner) ? R.Right - width : R.Left;
  int top = IsBottomCorner(Corner) ? R.Bottom - height : R.Top;
  return Bounds(left, top, width, height);
}

void PaintCloseButton(HDC DC, TRect& R, bool Hot, int GripCorner, int State) {
  int size = GetSystemMetrics(SM_CXSIZE);
  R = CloseButtonRect(R, GripCorner);
  HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
  if (Hot) {
    TRect edge = R;
    // Raised while State is 0, sunken otherwise.
    DrawEdge(DC, edge, State == 0 ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT);
  } else {
    // Not hot: a face-coloured frame covers any edge a hot paint left.
    FrameRect(DC, R, face);
  }
  InflateRect(R, -1, -1);
  FrameRect(DC, R, face);
  int saved = SaveDC(DC);
  // The clip keeps the caption glyph inside the inner frame; RestoreDC below lifts it.
  IntersectClipRect(DC, R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1);
  InflateRect(R, 1, 1);
  if (size != 22) ++R.Top;
  DrawFrameControl(DC, R, DFC_CAPTION, DFCS_CAPTIONCLOSE | DFCS_FLAT | (State == 1 ? DFCS_PUSHED : 0u));
  RestoreDC(DC, saved);
}

// The system grip points bottom-right; it is drawn off screen and copied
// mirrored for the other corners.
void PaintSizeGrip(HDC DC, TRect& R, int Corner) {
  R = SizeGripRect(R, Corner);
  HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
  TRect grip = R;
  if (IsRightCorner(Corner)) {
    // A 2-pixel face strip goes on each of the corner's two outer sides, and the grip shrinks by 2
    // from those sides.
    FillRect(DC, Rect(R.Right - 2, R.Top, R.Right, R.Bottom), face);
    grip.Right -= 2;
  } else {
    FillRect(DC, Rect(R.Left, R.Top, R.Left + 2, R.Bottom), face);
    grip.Left += 2;
  }
  if (IsBottomCorner(Corner)) {
    FillRect(DC, Rect(R.Left, R.Bottom - 2, R.Right, R.Bottom), face);
    grip.Bottom -= 2;
  } else {
    FillRect(DC, Rect(R.Left, R.Top, R.Right, R.Top + 2), face);
    grip.Top += 2;
  }
  int gw = grip.Width(), gh = grip.Height();
  HDC memory = CreateCompatibleDC(DC);
  HBITMAP bitmap = CreateCompatibleBitmap(DC, gw, gh);
  HGDIOBJ former = SelectObject(memory, bitmap);
  DrawFrameControl(memory, Rect(0, 0, gw, gh), DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
  bool mirrorX = !IsRightCorner(Corner), mirrorY = !IsBottomCorner(Corner);
  // A negative extent mirrors the copy; for the top-left corner both are negative, so the copy
  // starts at the grip's bottom-right.
  StretchBlt(DC, mirrorX ? grip.Right : grip.Left, mirrorY ? grip.Bottom : grip.Top, mirrorX ? -gw : gw,
             mirrorY ? -gh : gh, memory, 0, 0, gw, gh, SRCCOPY);
  SelectObject(memory, former);
  DeleteObject(bitmap);
  DeleteDC(memory);
}
