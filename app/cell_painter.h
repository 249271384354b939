#pragma once
// Draws the program's pictures into one square cell of an image strip:
// coordinates are the cell's own. Shapes are filled and outlined with the
// colours given to Use.

#include <initializer_list>
#include <vector>

#include "platform/gfx/canvas.h"
#include "platform/gfx/color.h"

constexpr TColor PictureRgb(int R, int G, int B) { return TColor(RGB(R, G, B)); }

// No picture uses it: it becomes the transparent ground.
constexpr TColor PictureGround = clFuchsia;
constexpr TColor PictureOutline = PictureRgb(48, 48, 56);

class TCellPainter {
public:
  TCellPainter(TCanvas* Canvas, int Cell, int Side) : FCanvas(Canvas), FLeft(Cell * Side) {}

  // clNone as Fill leaves shapes hollow.
  void Use(TColor Fill, TColor Line = PictureOutline) {
    FCanvas->Brush()->SetStyle(Fill == clNone ? bsClear : bsSolid);
    if (Fill != clNone) FCanvas->Brush()->SetColor(Fill);
    FCanvas->Pen()->SetColor(Line);
  }
  void Box(int L, int T, int R, int B) { FCanvas->Rectangle(FLeft + L, T, FLeft + R, B); }
  void Round(int L, int T, int R, int B, int Corner) { FCanvas->RoundRect(FLeft + L, T, FLeft + R, B, Corner, Corner); }
  void Oval(int L, int T, int R, int B) { FCanvas->Ellipse(FLeft + L, T, FLeft + R, B); }
  void Shape(std::initializer_list<TPoint> Points) { FCanvas->Polygon(Shifted(Points)); }
  void Line(std::initializer_list<TPoint> Points) { FCanvas->Polyline(Shifted(Points)); }

private:
  std::vector<TPoint> Shifted(std::initializer_list<TPoint> Points) const {
    std::vector<TPoint> shifted;
    for (TPoint p : Points) shifted.push_back({FLeft + p.X, p.Y});
    return shifted;
  }

  TCanvas* FCanvas;
  int FLeft;
};
