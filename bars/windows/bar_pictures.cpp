// Unit qvBar.
#include "bars/windows/bar_pictures.h"

#include "platform/gfx/color.h"
#include "platform/gfx/draw_edge.h"

namespace {
void FillSysColor(HDC DC, const TRect& R, int ColorIndex) { FillRect(DC, R, GetSysColorBrush(ColorIndex)); }

// A one-pixel rectangle filled with the system colour.
void Pixel(HDC DC, int X, int Y, int ColorIndex) { FillSysColor(DC, TRect{X, Y, X + 1, Y + 1}, ColorIndex); }

// A 3-pixel raised bar, or in the flat look a dotted line down its middle.
void DrawGripBar(HDC DC, TRect Bar, bool VerticalBar, bool Flat) {
  if (!Flat) {
    DrawEdge(DC, Bar, BDR_RAISEDINNER, BF_RECT);
    return;
  }
  // A vertical bar's grip bars lie across it, so there the flat dotted line runs along the
  // rectangle's width, one pixel in from its top, on every second pixel.
  int length = VerticalBar ? Bar.Width() : Bar.Height();
  for (int i = 0; i < length; i += 2) {
    if (VerticalBar)
      Pixel(DC, Bar.Left + i, Bar.Top + 1, COLOR_BTNSHADOW);
    else
      Pixel(DC, Bar.Left + 1, Bar.Top + i, COLOR_BTNSHADOW);
  }
}

// Two short diagonals meeting in a point, pointing along the bar.
void DrawChevron(HDC DC, TPoint At, bool VerticalBar, int ColorIndex) {
  for (int k = 0; k < 3; ++k) {
    if (VerticalBar) {
      // The arms run from (0,0) and (4,0) and meet at (2,2), a V pointing down; on a horizontal
      // bar they meet at (2,2) pointing right.
      Pixel(DC, At.X + k, At.Y + k, ColorIndex);
      Pixel(DC, At.X + 4 - k, At.Y + k, ColorIndex);
    } else {
      Pixel(DC, At.X + k, At.Y + k, ColorIndex);
      Pixel(DC, At.X + k, At.Y + 4 - k, ColorIndex);
    }
  }
}

void DrawChevrons(HDC DC, const TRect& R, bool VerticalBar, bool Standard) {
  for (int n = 0; n < 2; ++n) {
    // The two chevrons sit 4 pixels apart along the bar, starting 2 pixels in along it and 3
    // across it.
    TPoint at = VerticalBar ? TPoint{R.Left + 3, R.Top + 2 + 4 * n} : TPoint{R.Left + 2 + 4 * n, R.Top + 3};
    if (!Standard) {
      DrawChevron(DC, at, VerticalBar, COLOR_BTNTEXT);
      continue;
    }
    // The standard look embosses the chevron: the shadow copy, one pixel further along, goes down
    // first and the highlight is drawn over it.
    DrawChevron(DC, VerticalBar ? TPoint{at.X, at.Y + 1} : TPoint{at.X + 1, at.Y}, VerticalBar, COLOR_BTNSHADOW);
    DrawChevron(DC, at, VerticalBar, COLOR_BTNHIGHLIGHT);
  }
}

// A filled arrow 5 pixels across near the far end of the mark: down on a
// horizontal bar, left on a vertical one.
void DrawMarkArrow(HDC DC, const TRect& R, bool VerticalBar) {
  for (int k = 0; k < 3; ++k) {
    if (VerticalBar) {
      // Columns at Right-7, Right-6 and Right-5 grow 1, 3 and 5 pixels tall around the middle, so
      // the tip points left.
      int x = R.Right - 7 + k, middle = (R.Top + R.Bottom) / 2;
      FillSysColor(DC, TRect{x, middle - k, x + 1, middle + k + 1}, COLOR_BTNTEXT);
    } else {
      // Rows at Bottom-7 to Bottom-5 shrink from 5 to 1 pixel wide, so the tip points down.
      int y = R.Bottom - 7 + k, middle = (R.Left + R.Right) / 2;
      FillSysColor(DC, TRect{middle - 2 + k, y, middle + 3 - k, y + 1}, COLOR_BTNTEXT);
    }
  }
}

void DrawMarkFace(HDC DC, const TRect& R, int State, const TqvBarLook& Look) {
  TRect r = R;
  // Flat hot: a highlight border around the Selected fill. Flat open: an OpenFrame border around
  // OpenFill. Other looks draw a raised edge when hot and a sunken one when open. State 0 adds
  // nothing to the background.
  if (Look.Style == bmsFlat && State == 1) {
    FillSysColor(DC, r, COLOR_HIGHLIGHT);
    InflateRect(r, -1, -1);
    FillRect(DC, r, Look.Selected);
  } else if (Look.Style == bmsFlat && State == 2) {
    FrameRect(DC, r, Look.OpenFrame);
    InflateRect(r, -1, -1);
    FillRect(DC, r, Look.OpenFill);
  } else if (State != 0) {
    DrawEdge(DC, r, State == 1 ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT);
  }
}
}  // namespace

void DrawBarSeparator(HDC DC, const TRect& R, bool VerticalLine, const TqvBarLook& Look) {
  FillRect(DC, R, Look.Background);
  bool flat = Look.Style == bmsFlat;
  // The thickness only centres the line. For example, R 8 wide and etched puts the shadow at
  // Left+3 and the highlight at Left+4; flat puts the shadow at Left+3.
  int thickness = flat ? 1 : 2;
  if (VerticalLine) {
    int x = R.Left + (R.Width() - thickness) / 2;
    FillSysColor(DC, TRect{x, R.Top + 2, x + 1, R.Bottom - 2}, COLOR_BTNSHADOW);
    if (!flat) FillSysColor(DC, TRect{x + 1, R.Top + 2, x + 2, R.Bottom - 2}, COLOR_BTNHIGHLIGHT);
  } else {
    int y = R.Top + (R.Height() - thickness) / 2;
    FillSysColor(DC, TRect{R.Left + 2, y, R.Right - 2, y + 1}, COLOR_BTNSHADOW);
    if (!flat) FillSysColor(DC, TRect{R.Left + 2, y + 1, R.Right - 2, y + 2}, COLOR_BTNHIGHLIGHT);
  }
}

void DrawBarGrip(HDC DC, const TRect& Area, bool VerticalBar, const TqvBarLook& Look) {
  FillRect(DC, Area, Look.Background);
  // Standard: two 3-pixel bars at 2 and 5 pixels in, full width across. Enhanced: one bar at 1,
  // one pixel short at each side. Flat: one dotted bar at 1, three short at each side.
  const int offset = Look.Style == bmsStandard ? 2 : 1;
  const int shorten = Look.Style == bmsEnhanced ? 1 : Look.Style == bmsFlat ? 3 : 0;
  const int bars = Look.Style == bmsStandard ? 2 : 1;
  for (int n = 0; n < bars; ++n) {
    int start = offset + 3 * n;
    TRect bar = VerticalBar ? TRect{Area.Left + shorten, Area.Top + start, Area.Right - shorten, Area.Top + start + 3}
                            : TRect{Area.Left + start, Area.Top + shorten, Area.Left + start + 3, Area.Bottom - shorten};
    // A band too narrow for the shortening gives an empty bar, which is skipped.
    if (!IsRectEmpty(bar)) DrawGripBar(DC, bar, VerticalBar, Look.Style == bmsFlat);
  }
}

void DrawDockedFrame(HDC DC, const TRect& Window, const TqvBarLook& Look) {
  TRect r = Window;
  if (Look.Style != bmsFlat) {
    DrawEdge(DC, r, BDR_RAISEDINNER, BF_RECT);
    return;
  }
  // In the flat look the outer ring is painted in button face, then the inner rectangle's four
  // corner pixels in the same colour round it off.
  FrameRect(DC, r, GetSysColorBrush(COLOR_BTNFACE));
  InflateRect(r, -1, -1);
  const TPoint corners[] = {{r.Left, r.Top}, {r.Right - 1, r.Top}, {r.Left, r.Bottom - 1}, {r.Right - 1, r.Bottom - 1}};
  for (TPoint p : corners) Pixel(DC, p.X, p.Y, COLOR_BTNFACE);
}

void DrawBarMark(HDC DC, const TRect& R, int State, bool VerticalBar, bool Truncated, const TqvBarLook& Look) {
  FillRect(DC, R, Look.Background);
  // The standard mark has no face or arrow; it shows only the chevrons, and only when the bar is
  // cut off.
  if (Look.Style != bmsStandard) {
    DrawMarkFace(DC, R, State, Look);
    DrawMarkArrow(DC, R, VerticalBar);
  }
  if (Truncated) DrawChevrons(DC, R, VerticalBar, Look.Style == bmsStandard);
}
