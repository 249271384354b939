// Lines and filled shapes with the platform's pixel rules: the end point of a
// line is left out, filled shapes leave out their right and bottom edges,
// wide pens are centred on the outline.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/gfx/dc.h"
#include "platform/gfx/pixel_call_count.h"
#include "platform/gfx/raster.h"

namespace {

// Counts this thread's SetPixel and GetPixel calls for PixelCallCount; it is raised before the
// handle check, so failing calls count too.
thread_local std::size_t pixelCalls = 0;

// The selected pen as it lands on the target.
struct TStroke {
  // A default stroke is what a missing or PS_NULL pen yields.
  bool Null = true;
  int Width = 1;
  unsigned Style = PS_SOLID;
  uint32_t Pixel = 0;
  uint32_t GapPixel = 0;
  bool OpaqueGaps = false;
  int Rop = R2_COPYPEN;
  std::vector<int> Dashes;
  // Position in the dash pattern; it carries on from segment to segment.
  int DashPos = 0;

  // Returns whether the current step lies in an even (drawn) entry of Dashes and advances DashPos.
  // Example with {18, 6} and DashPos 20: p is 20, past 18 leaves 2, which is below 6 at index 1,
  // so this step is a gap. With no pattern it is always on and DashPos stays put.
  bool On() {
    if (Dashes.empty()) return true;
    int period = 0;
    for (int d : Dashes) period += d;
    int p = DashPos++ % period;
    for (std::size_t i = 0; i < Dashes.size(); ++i) {
      if (p < Dashes[i]) return i % 2 == 0;
      p -= Dashes[i];
    }
    return true;
  }
};

TStroke StrokeOf(TDeviceContext* DC) {
  TStroke s;
  const TGdiPen* pen = DC->State().Pen;
  if (!pen || pen->Style() == PS_NULL) return s;
  s.Null = false;
  s.Style = pen->Style();
  // A zero width still draws one pixel.
  s.Width = std::max(pen->Width(), 1);
  s.Pixel = DC->PixelOf(pen->Color());
  s.GapPixel = DC->PixelOf(DC->State().BkColor);
  s.OpaqueGaps = DC->State().BkMode == OPAQUE;
  s.Rop = DC->State().Rop2;
  // Only one-pixel pens get a dash pattern; wider ones keep Dashes empty and draw solid.
  if (s.Width == 1) {
    switch (s.Style) {
      case PS_DASH: s.Dashes = {18, 6}; break;
      case PS_DOT: s.Dashes = {3, 3}; break;
      case PS_DASHDOT: s.Dashes = {9, 6, 3, 6}; break;
      case PS_DASHDOTDOT: s.Dashes = {9, 3, 3, 3, 3, 3}; break;
      case PS_ALTERNATE: s.Dashes = {1, 1}; break;
      default: break;
    }
  }
  return s;
}

// Gap pixels are written, in the background colour, only in OPAQUE background mode.
void PlotStyled(TRaster& raster, TStroke& stroke, int x, int y) {
  if (stroke.On()) raster.Plot(x, y, stroke.Pixel, stroke.Rop);
  else if (stroke.OpaqueGaps) raster.Plot(x, y, stroke.GapPixel, stroke.Rop);
}

// A solid line along an axis, B left out: one span, or a one-pixel column.
void AxisLine(TRaster& raster, const TStroke& stroke, TPoint a, TPoint b) {
  if (a.Y == b.Y) {
    // Half-open from A to B, with B left out in either direction. Example: a.X 5, b.X 2 gives [3,
    // 6), pixels 3 to 5; equal ends give an empty span.
    int x0 = a.X < b.X ? a.X : b.X + 1, x1 = a.X < b.X ? b.X : a.X + 1;
    raster.Span(a.Y, x0, x1, stroke.Pixel, stroke.Rop);
    return;
  }
  int y0 = a.Y < b.Y ? a.Y : b.Y + 1, y1 = a.Y < b.Y ? b.Y : a.Y + 1;
  raster.Fill({a.X, y0, a.X + 1, y1}, stroke.Pixel, stroke.Rop);
}

// Bresenham from A towards B, B left out; surface coordinates.
void ThinLine(TRaster& raster, TStroke& stroke, TPoint a, TPoint b) {
  // The fast path is only for unstyled pens, since AxisLine draws no dash pattern.
  if (stroke.Dashes.empty() && (a.X == b.X || a.Y == b.Y)) {
    AxisLine(raster, stroke, a, b);
    return;
  }
  int dx = std::abs(b.X - a.X), dy = std::abs(b.Y - a.Y);
  int sx = a.X < b.X ? 1 : -1, sy = a.Y < b.Y ? 1 : -1;
  // Exactly max(dx, dy) pixels are plotted; the loop ends before reaching B.
  int steps = std::max(dx, dy);
  int err = (dx > dy ? dx : -dy) / 2;
  int x = a.X, y = a.Y;
  for (int i = 0; i < steps; ++i) {
    PlotStyled(raster, stroke, x, y);
    // Both tests use the error from before this step, so one step can move along both axes (a
    // diagonal).
    int e = err;
    if (e > -dx) {
      err -= dy;
      x += sx;
    }
    if (e < dy) {
      err += dx;
      y += sy;
    }
  }
}

// Squared distance from the point to the closed segment: the projection t is clamped to [0, 1],
// and a zero-length segment measures to A.
double SegmentDistance2(double px, double py, TPoint a, TPoint b) {
  double vx = b.X - a.X, vy = b.Y - a.Y;
  double len2 = vx * vx + vy * vy;
  double t = len2 > 0 ? std::clamp(((px - a.X) * vx + (py - a.Y) * vy) / len2, 0.0, 1.0) : 0.0;
  double dx = px - (a.X + t * vx), dy = py - (a.Y + t * vy);
  return dx * dx + dy * dy;
}

// Wide pens: every pixel within half the width of a segment, written once
// (so raster modes that invert act once), with round ends and joins.
void WideLines(TRaster& raster, const TStroke& stroke, const std::vector<std::pair<TPoint, TPoint>>& segments) {
  if (segments.empty()) return;
  double half = stroke.Width / 2.0;
  TRect box{segments[0].first.X, segments[0].first.Y, segments[0].first.X, segments[0].first.Y};
  for (auto& [a, b] : segments)
    for (TPoint p : {a, b}) {
      box.Left = std::min(box.Left, p.X);
      box.Top = std::min(box.Top, p.Y);
      box.Right = std::max(box.Right, p.X);
      box.Bottom = std::max(box.Bottom, p.Y);
    }
  // The endpoint box grows by the pen's radius plus one, then is cut to the clip's bounds; nothing
  // is drawn if they miss.
  int grow = int(std::ceil(half)) + 1;
  InflateRect(box, grow, grow);
  TRect clipBox;
  if (!IntersectRect(clipBox, box, raster.Clip().BoundingBox())) return;
  double limit = half * half;
  for (int y = clipBox.Top; y < clipBox.Bottom; ++y) {
    int runStart = -1;
    // X runs one past the right edge with inside forced false there, so a run reaching the edge is
    // still closed and written.
    for (int x = clipBox.Left; x <= clipBox.Right; ++x) {
      bool inside = false;
      if (x < clipBox.Right)
        for (auto& [a, b] : segments)
          if (SegmentDistance2(x, y, a, b) < limit) {
            inside = true;
            break;
          }
      if (inside && runStart < 0) runStart = x;
      if (!inside && runStart >= 0) {
        raster.Span(y, runStart, x, stroke.Pixel, stroke.Rop);
        runStart = -1;
      }
    }
  }
}

void StrokePath(TDeviceContext* DC, const std::vector<TPoint>& logical) {
  TStroke stroke = StrokeOf(DC);
  // Fewer than two points draw nothing.
  if (stroke.Null || logical.size() < 2) return;
  TRaster raster(DC);
  std::vector<TPoint> pts;
  for (TPoint p : logical) pts.push_back(DC->LogicalToSurface(p));
  // Wide pens take all segments at once so shared joins are written only once; thin ones go
  // segment by segment, with DashPos carried from one to the next.
  if (stroke.Width > 1) {
    std::vector<std::pair<TPoint, TPoint>> segments;
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) segments.emplace_back(pts[i], pts[i + 1]);
    WideLines(raster, stroke, segments);
    return;
  }
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) ThinLine(raster, stroke, pts[i], pts[i + 1]);
}

// A rectangle with elliptic corners in continuous coordinates where pixel
// (x, y) has its centre at (x, y).
struct TRoundShape {
  // RX and RY are corner radii; OuterShape caps them at half the size, so very large ones give an
  // ellipse.
  double L, T, R, B, RX, RY;

  // The pixels of row Y inside the shape: [X0, X1).
  bool Row(int Y, int& X0, int& X1) const {
    // Only rows strictly between T and B are inside.
    if (Y <= T || Y >= B || R <= L) return false;
    double d = 0;
    // d is how far the row lies into a corner band; it stays 0 along the straight middle.
    if (Y < T + RY) d = T + RY - Y;
    else if (Y > B - RY) d = Y - (B - RY);
    double dx = RX;
    if (d > 0 && RY > 0) {
      // The ellipse's half-width at height d: RX·sqrt(1 − (d/RY)²). Example RX = RY = 4, d = 2
      // gives about 3.46.
      double t = 1 - (d / RY) * (d / RY);
      if (t < 0) return false;
      dx = RX * std::sqrt(t);
    }
    double left = L + RX - dx, right = R - RX + dx;
    // Pixel x is inside when left < x < right. Example left 1.5, right 6.2 gives X0 2, X1 7:
    // pixels 2 to 6.
    X0 = int(std::floor(left)) + 1;
    X1 = int(std::ceil(right));
    return X0 < X1;
  }
  TRoundShape Shrunk(int By) const {
    // Edges move in by By; radii shrink with them but not below zero.
    return {L + By, T + By, R - By, B - By, std::max(RX - By, 0.0), std::max(RY - By, 0.0)};
  }
};

// The outline of a shape in the bounding box Box (surface pixels, right and
// bottom exclusive): its pen ring and interior.
TRoundShape OuterShape(const TRect& Box, double RX, double RY, const TStroke& Stroke) {
  // The pen is centred on the outline; integer halves split an odd width evenly and put an even
  // width's extra pixel on the left and top. Example width 4: grow 2, growEnd 1. PS_INSIDEFRAME
  // keeps the pen inside the box.
  double grow = 0, growEnd = 0;
  if (!Stroke.Null && Stroke.Style != PS_INSIDEFRAME) {
    grow = Stroke.Width / 2;
    growEnd = (Stroke.Width - 1) / 2;
  }
  double w = Box.Right - Box.Left, h = Box.Bottom - Box.Top;
  // Edges sit half a pixel off the pixel centres, so with Row's strict test the pixels covered are
  // Left to Right-1. Example Left 3: L is 2.5, X0 is 3.
  return {Box.Left - 0.5 - grow, Box.Top - 0.5 - grow, Box.Right - 0.5 + growEnd, Box.Bottom - 0.5 + growEnd,
          std::min(RX, w / 2), std::min(RY, h / 2)};
}

// The angle of (x, y) around the centre, counter-clockwise with y down.
double AngleOf(double x, double y, double cx, double cy) { return std::atan2(-(y - cy), x - cx); }

// Whether the angle of (X, Y) around the centre lies on the arc from A0
// counter-clockwise to A1.
bool OnArc(double X, double Y, double CX, double CY, double A0, double A1) {
  double a = AngleOf(X, Y, CX, CY);
  auto norm = [](double v) {
    double two = 2 * std::numbers::pi;
    v = std::fmod(v, two);
    return v < 0 ? v + two : v;
  };
  // The counter-clockwise span from A0 to A1 in [0, 2π); equal angles mean the full turn. Both
  // ends count.
  double span = norm(A1 - A0);
  if (span == 0) span = 2 * std::numbers::pi;
  return norm(a - A0) <= span;
}

enum class TArcKind { Full, Arc, Pie, Chord };

struct TArcSpec {
  TArcKind Kind = TArcKind::Full;
  double A0 = 0, A1 = 0;
  double CX = 0, CY = 0;
};

// Whether an interior pixel belongs to a pie or chord.
bool InsideCut(const TArcSpec& arc, double x, double y, TPoint p0, TPoint p1) {
  if (arc.Kind == TArcKind::Pie) return OnArc(x, y, arc.CX, arc.CY, arc.A0, arc.A1);
  if (arc.Kind == TArcKind::Chord) {
    // The sign of the cross product of (p1 − p0) and (point − p0) picks one side of the chord
    // line; points on the line are kept.
    double cross = double(p1.X - p0.X) * (y - p0.Y) - double(p1.Y - p0.Y) * (x - p0.X);
    return cross <= 0;
  }
  return true;
}

// The pen's pixels of one row of a solid outline: [O0, O1) without the
// interior [I0, I1) when the interior starts inside it.
void OutlineRow(TRaster& raster, const TStroke& stroke, int y, int O0, int O1, int I0, int I1) {
  // When the interior does not start inside the outline row (no interior passes I0 = O1), the
  // whole row is pen.
  if (I0 < O0 || I0 >= O1) {
    raster.Span(y, O0, O1, stroke.Pixel, stroke.Rop);
    return;
  }
  raster.Span(y, O0, I0, stroke.Pixel, stroke.Rop);
  raster.Span(y, I1, O1, stroke.Pixel, stroke.Rop);
}

void DrawShape(TDeviceContext* DC, TRect box, double RX, double RY, const TArcSpec& arc = {}, TPoint p0 = {},
               TPoint p1 = {}) {
  // The box is mapped to surface pixels and then ordered, so reversed corners still draw.
  box = DC->LogicalToSurfaceRect(box);
  if (box.Right < box.Left) std::swap(box.Left, box.Right);
  if (box.Bottom < box.Top) std::swap(box.Top, box.Bottom);
  TStroke stroke = StrokeOf(DC);
  TRaster raster(DC);
  // An arc has no fill.
  TBrushSource brush(DC, arc.Kind == TArcKind::Arc ? nullptr : DC->State().Brush);
  int rop = DC->State().Rop2;
  bool styled = !stroke.Dashes.empty();
  if (stroke.Null) {
    // Without a pen the filled area is one pixel smaller, as on the platform.
    box.Right -= 1;
    box.Bottom -= 1;
  }
  TRoundShape outer = OuterShape(box, RX, RY, stroke);
  // The ring between outer and inner, one pen width thick, is the pen's.
  TRoundShape inner = stroke.Null ? outer : outer.Shrunk(stroke.Width);
  double cx = (outer.L + outer.R) / 2, cy = (outer.T + outer.B) / 2;
  // An approximate perimeter, π·(w + h)/2, used to place dashes around the ring.
  double perimeter = std::numbers::pi * (outer.R - outer.L + outer.B - outer.T) / 2;
  for (int y = int(std::floor(outer.T)); y <= int(std::ceil(outer.B)); ++y) {
    int o0, o1, i0 = 0, i1 = 0;
    if (!outer.Row(y, o0, o1)) continue;
    bool hasInner = inner.Row(y, i0, i1);
    // A row with no interior fills nothing and is all outline.
    if (!hasInner) i0 = i1 = o1;
    // A whole shape fills its row in one span; a pie or chord pixel by pixel.
    if (!brush.Null() && arc.Kind == TArcKind::Full) raster.BrushSpan(y, i0, i1, brush, rop);
    else if (!brush.Null())
      for (int x = i0; x < i1; ++x)
        if (InsideCut(arc, x, y, p0, p1)) raster.BrushSpan(y, x, x + 1, brush, rop);
    if (stroke.Null) continue;
    if (!styled && arc.Kind == TArcKind::Full) {
      OutlineRow(raster, stroke, y, o0, o1, hasInner ? i0 : o1, i1);
      continue;
    }
    for (int x = o0; x < o1; ++x) {
      // Jumps over the interior; x then continues at its first pixel past the interior.
      if (x == i0 && hasInner) x = i1;
      if (x >= o1) break;
      // Arcs, pies and chords draw only the outline pixels whose angle is on the arc; the straight
      // edges of pies and chords come from ArcShape.
      if (arc.Kind != TArcKind::Full && !OnArc(x, y, arc.CX, arc.CY, arc.A0, arc.A1)) continue;
      if (styled) {
        // Each pixel's dash position comes from its angle's share of the perimeter, so the pattern
        // runs around the ring whatever the row order.
        double a = std::atan2(y - cy, x - cx) + std::numbers::pi;
        stroke.DashPos = int(a / (2 * std::numbers::pi) * perimeter);
        PlotStyled(raster, stroke, x, y);
      } else {
        raster.Plot(x, y, stroke.Pixel, stroke.Rop);
      }
    }
  }
}

void ArcShape(TDeviceContext* DC, TArcKind kind, int l, int t, int r, int b, int x3, int y3, int x4, int y4) {
  TArcSpec arc;
  arc.Kind = kind;
  TPoint s3 = DC->LogicalToSurface({x3, y3}), s4 = DC->LogicalToSurface({x4, y4});
  TRect box = DC->LogicalToSurfaceRect(TRect{l, t, r, b});
  // The centre of the box's pixel range. Example Left 0, Right 10 gives CX 4.5.
  arc.CX = (box.Left + box.Right - 1) / 2.0;
  arc.CY = (box.Top + box.Bottom - 1) / 2.0;
  // The angles come from the given points, which need not lie on the ellipse.
  arc.A0 = AngleOf(s3.X, s3.Y, arc.CX, arc.CY);
  arc.A1 = AngleOf(s4.X, s4.Y, arc.CX, arc.CY);
  // The ends on the ellipse, for the radii of a pie and the line of a chord.
  double rx = (box.Right - box.Left - 1) / 2.0, ry = (box.Bottom - box.Top - 1) / 2.0;
  auto endPoint = [&](double a) {
    return TPoint{int(std::lround(arc.CX + rx * std::cos(a))), int(std::lround(arc.CY - ry * std::sin(a)))};
  };
  // The arc's ends on the ellipse, rounded to the nearest pixel.
  TPoint e0 = endPoint(arc.A0), e1 = endPoint(arc.A1);
  // DrawShape takes the logical box; the huge radii are capped to an ellipse.
  DrawShape(DC, {l, t, r, b}, 1e9, 1e9, arc, e0, e1);
  // StrokePath takes logical points, so the ends and centre are shifted back by the surface
  // position of the logical origin.
  TPoint origin = DC->LogicalToSurface({0, 0});
  auto logical = [&](TPoint p) { return TPoint{p.X - origin.X, p.Y - origin.Y}; };
  TPoint centre = logical({int(std::lround(arc.CX)), int(std::lround(arc.CY))});
  // The radii and chord line are stroked after the fill and arc, so they lie on top.
  if (kind == TArcKind::Pie) StrokePath(DC, {logical(e1), centre, logical(e0)});
  if (kind == TArcKind::Chord) StrokePath(DC, {logical(e1), logical(e0)});
}

}  // namespace

bool MoveToEx(HDC DCHandle, int X, int Y, TPoint* Old) {
  TDeviceContext* DC = ObjectOf(DCHandle);
  if (!DC) return false;
  // Old gets the previous position before it is replaced.
  if (Old) *Old = DC->State().CurrentPos;
  DC->State().CurrentPos = {X, Y};
  return true;
}

bool GetCurrentPositionEx(HDC DCHandle, TPoint* Pos) {
  TDeviceContext* DC = ObjectOf(DCHandle);
  if (!DC) return false;
  *Pos = DC->State().CurrentPos;
  return true;
}

bool LineTo(HDC DCHandle, int X, int Y) {
  TDeviceContext* DC = ObjectOf(DCHandle);
  if (!DC) return false;
  // Draws from the current position to (X, Y) with the end pixel left out, then moves the current
  // position there.
  StrokePath(DC, {DC->State().CurrentPos, {X, Y}});
  DC->State().CurrentPos = {X, Y};
  return true;
}

bool Polyline(HDC DCHandle, const TPoint* Points, int Count) {
  TDeviceContext* DC = ObjectOf(DCHandle);
  if (!DC) return false;
  if (Count < 2) return false;
  StrokePath(DC, std::vector<TPoint>(Points, Points + Count));
  return true;
}

bool PolylineTo(HDC DCHandle, const TPoint* Points, int Count) {
  TDeviceContext* DC = ObjectOf(DCHandle);
  if (!DC) return false;
  if (Count < 1) return false;
  // The current position starts the path; afterwards it becomes the last point.
  std::vector<TPoint> path{DC->State().CurrentPos};
  path.insert(path.end(), Points, Points + Count);
  StrokePath(DC, path);
  DC->State().CurrentPos = Points[Count - 1];
  return true;
}

bool Polygon(HDC DCHandle, const TPoint* Points, int Count) {
  TDeviceContext* DC = ObjectOf(DCHandle);
  if (!DC) return false;
  if (Count < 2) return false;
  std::vector<TPoint> pts;
  for (int i = 0; i < Count; ++i) pts.push_back(DC->LogicalToSurface(Points[i]));
  {
    TRaster raster(DC);
    TBrushSource brush(DC, DC->State().Brush);
    bool winding = DC->State().PolyFillMode == WINDING;
    int top = pts[0].Y, bottom = pts[0].Y;
    for (TPoint p : pts) {
      top = std::min(top, p.Y);
      bottom = std::max(bottom, p.Y);
    }
    std::vector<std::pair<double, int>> crossings;
    // Rows from top up to, but not including, bottom; no row is filled when the brush is null.
    for (int y = top; y < bottom && !brush.Null(); ++y) {
      crossings.clear();
      for (std::size_t i = 0; i < pts.size(); ++i) {
        TPoint a = pts[i], b = pts[(i + 1) % pts.size()];
        // Horizontal edges are skipped. dir is taken before the swap, so edges run top to bottom
        // and each is half-open in y, and a vertex shared by two edges counts once.
        if (a.Y == b.Y) continue;
        int dir = a.Y < b.Y ? 1 : -1;
        if (dir < 0) std::swap(a, b);
        if (y < a.Y || y >= b.Y) continue;
        crossings.emplace_back(a.X + double(y - a.Y) * (b.X - a.X) / (b.Y - a.Y), dir);
      }
      std::sort(crossings.begin(), crossings.end());
      int wind = 0;
      for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
        // Winding mode sums edge directions; alternate mode counts crossings and uses their
        // parity.
        wind += winding ? crossings[i].second : 1;
        bool inside = winding ? wind != 0 : (wind % 2) == 1;
        if (!inside) continue;
        // Pixel x is filled when the left crossing ≤ x < the right one. Example 2.3 and 7.0 fill
        // pixels 3 to 6.
        int x0 = int(std::ceil(crossings[i].first)), x1 = int(std::ceil(crossings[i + 1].first));
        raster.BrushSpan(y, x0, x1, brush, DC->State().Rop2);
      }
    }
  }
  // The outline uses the logical points, closed back to the first.
  std::vector<TPoint> closed(Points, Points + Count);
  closed.push_back(Points[0]);
  StrokePath(DC, closed);
  return true;
}

bool Rectangle(HDC DCHandle, int Left, int Top, int Right, int Bottom) {
  TDeviceContext* DC = ObjectOf(DCHandle);
  if (!DC) return false;
  TStroke stroke = StrokeOf(DC);
  if (!stroke.Dashes.empty()) {
    // Styled pens trace the outline so that the dash pattern runs around it.
    TPoint save = DC->State().CurrentPos;
    TGdiPen* pen = DC->State().Pen;
    // The stock null pen stands in only while the interior is filled, and the saved pen is put
    // back after. The inset box, together with DrawShape's one-pixel shrink for a null pen, fills
    // just inside the traced outline.
    DC->State().Pen = ObjectOf(static_cast<HPEN>(GetStockObject(NULL_PEN)));
    DrawShape(DC, {Left + 1, Top + 1, Right, Bottom}, 0, 0);
    DC->State().Pen = pen;
    TPoint corners[] = {{Left, Top}, {Right - 1, Top}, {Right - 1, Bottom - 1}, {Left, Bottom - 1}, {Left, Top}};
    StrokePath(DC, std::vector<TPoint>(std::begin(corners), std::end(corners)));
    DC->State().CurrentPos = save;
    return true;
  }
  DrawShape(DC, {Left, Top, Right, Bottom}, 0, 0);
  return true;
}

bool RoundRect(HDC DCHandle, int Left, int Top, int Right, int Bottom, int Width, int Height) {
  TDeviceContext* DC = ObjectOf(DCHandle);
  if (!DC) return false;
  // Width and Height are the corner ellipse's size, so the radii are half of them.
  DrawShape(DC, {Left, Top, Right, Bottom}, Width / 2.0, Height / 2.0);
  return true;
}

bool Ellipse(HDC DCHandle, int Left, int Top, int Right, int Bottom) {
  TDeviceContext* DC = ObjectOf(DCHandle);
  if (!DC) return false;
  DrawShape(DC, {Left, Top, Right, Bottom}, 1e9, 1e9);
  return true;
}

bool Arc(HDC DCHandle, int Left, int Top, int Right, int Bottom, int X3, int Y3, int X4, int Y4) {
  TDeviceContext* DC = ObjectOf(DCHandle);
  if (!DC) return false;
  ArcShape(DC, TArcKind::Arc, Left, Top, Right, Bottom, X3, Y3, X4, Y4);
  return true;
}

bool Pie(HDC DCHandle, int Left, int Top, int Right, int Bottom, int X3, int Y3, int X4, int Y4) {
  TDeviceContext* DC = ObjectOf(DCHandle);
  if (!DC) return false;
  ArcShape(DC, TArcKind::Pie, Left, Top, Right, Bottom, X3, Y3, X4, Y4);
  return true;
}

bool Chord(HDC DCHandle, int Left, int Top, int Right, int Bottom, int X3, int Y3, int X4, int Y4) {
  TDeviceContext* DC = ObjectOf(DCHandle);
  if (!DC) return false;
  ArcShape(DC, TArcKind::Chord, Left, Top, Right, Bottom, X3, Y3, X4, Y4);
  return true;
}

int FillRect(HDC DCHandle, const TRect& R, HBRUSH BrushHandle) {
  TDeviceContext* DC = ObjectOf(DCHandle);
  TGdiBrush* Brush = ObjectOf(BrushHandle);
  if (!DC || !Brush) return 0;
  TRaster raster(DC);
  // The fill always copies, whatever the context's raster mode.
  raster.BrushFill(DC->LogicalToSurfaceRect(R), TBrushSource(DC, Brush), R2_COPYPEN);
  return 1;
}

int FrameRect(HDC DC, const TRect& R, HBRUSH Brush) {
  // Four one-pixel strips; the side strips leave out the top and bottom rows so no pixel is filled
  // twice.
  if (!ObjectOf(DC) || IsRectEmpty(R)) return 0;
  FillRect(DC, {R.Left, R.Top, R.Right, R.Top + 1}, Brush);
  FillRect(DC, {R.Left, R.Bottom - 1, R.Right, R.Bottom}, Brush);
  FillRect(DC, {R.Left, R.Top + 1, R.Left + 1, R.Bottom - 1}, Brush);
  FillRect(DC, {R.Right - 1, R.Top + 1, R.Right, R.Bottom - 1}, Brush);
  return 1;
}

bool InvertRect(HDC DCHandle, const TRect& R) {
  TDeviceContext* DC = ObjectOf(DCHandle);
  if (!DC) return false;
  TRaster raster(DC);
  raster.Fill(DC->LogicalToSurfaceRect(R), 0, R2_NOT);
  return true;
}

bool DrawFocusRect(HDC DCHandle, const TRect& R) {
  TDeviceContext* DC = ObjectOf(DCHandle);
  if (!DC) return false;
  if (IsRectEmpty(R)) return false;
  // A checkered frame one pixel wide, XOR-ed with the text colour on its
  // dots and the background colour between them, so a second call erases it.
  TRect box = DC->LogicalToSurfaceRect(R);
  TRaster raster(DC);
  uint32_t dot = DC->PixelOf(DC->State().TextColor), gap = DC->PixelOf(DC->State().BkColor);
  // The checker follows the parity of x + y in surface pixels.
  auto plot = [&](int x, int y) { raster.Plot(x, y, ((x + y) % 2 == 0) ? dot : gap, R2_XORPEN); };
  for (int x = box.Left; x < box.Right; ++x) {
    plot(x, box.Top);
    // Each side is skipped when it falls on the opposite one, since a second XOR would undo the
    // pixel.
    if (box.Bottom - 1 > box.Top) plot(x, box.Bottom - 1);
  }
  for (int y = box.Top + 1; y < box.Bottom - 1; ++y) {
    plot(box.Left, y);
    if (box.Right - 1 > box.Left) plot(box.Right - 1, y);
  }
  return true;
}

COLORREF SetPixel(HDC DCHandle, int X, int Y, COLORREF Color) {
  ++pixelCalls;
  TDeviceContext* DC = ObjectOf(DCHandle);
  if (!DC) return CLR_INVALID;
  TPoint p = DC->LogicalToSurface({X, Y});
  TRaster raster(DC);
  // A pixel outside the clip is not drawn and reports CLR_INVALID.
  if (!raster.Visible(p.X, p.Y)) return CLR_INVALID;
  uint32_t pixel = DC->PixelOf(Color);
  raster.Plot(p.X, p.Y, pixel, R2_COPYPEN);
  // Returns the colour as stored after PixelOf mapped it.
  return ColorRefFromPixel(pixel);
}

bool SetPixelV(HDC DC, int X, int Y, COLORREF Color) { return SetPixel(DC, X, Y, Color) != CLR_INVALID; }

std::size_t PixelCallCount() { return pixelCalls; }

COLORREF GetPixel(HDC DCHandle, int X, int Y) {
  ++pixelCalls;
  TDeviceContext* DC = ObjectOf(DCHandle);
  if (!DC) return CLR_INVALID;
  TPoint p = DC->LogicalToSurface({X, Y});
  // Only the surface's bounds are checked, not the clip.
  if (!DC->Surface() || !DC->Surface()->Contains(p.X, p.Y)) return CLR_INVALID;
  return ColorRefFromPixel(DC->Surface()->Pixel(p.X, p.Y));
}
