/*
 * Paints the eleven node pictures, 32 pixels square, into one bitmap strip and loads that strip
 * into an image list. Each picture draws through a TCellPainter in its own cell's coordinates. Its
 * place in Pictures is the index a record's IMAGE field uses. DrawNodeImages must run before
 * LoadNodeImages, which only cuts up the bitmap it was given.
 */
#include "app/node_images.h"

#include "app/cell_painter.h"

#include "platform/core/update_guard.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/image_list.h"

namespace {

constexpr int Side = 32;

constexpr TColor Rgb(int R, int G, int B) { return PictureRgb(R, G, B); }

constexpr TColor Skin = Rgb(240, 200, 160);
constexpr TColor Suit = Rgb(60, 90, 160);
constexpr TColor Steel = Rgb(190, 190, 200);
constexpr TColor Gold = Rgb(230, 180, 40);
constexpr TColor Leaf = Rgb(70, 165, 80);
constexpr TColor Sea = Rgb(60, 120, 210);
constexpr TColor Lamp = Rgb(250, 220, 100);
constexpr TColor Brick = Rgb(165, 70, 50);

void DrawPerson(TCellPainter& P) {
  P.Use(Suit);
  // The body's bottom, 38, lies below the 32-pixel cell, so only its rounded top shows.
  P.Round(5, 19, 27, 38, 12);
  P.Use(Rgb(200, 40, 40), Rgb(200, 40, 40));
  P.Shape({{15, 20}, {17, 20}, {16, 27}});
  P.Use(Skin);
  P.Oval(10, 4, 22, 17);
}

void DrawChemical(TCellPainter& P) {
  P.Use(Rgb(225, 238, 248));
  // The flask is filled and the liquid is painted over its lower part. The same outline is then
  // drawn again, hollow, so it shows above the liquid's edge.
  P.Shape({{13, 4}, {19, 4}, {19, 12}, {27, 28}, {5, 28}, {13, 12}});
  P.Use(Leaf, Leaf);
  P.Shape({{10, 19}, {22, 19}, {26, 27}, {6, 27}});
  P.Use(clWhite, clWhite);
  P.Oval(11, 22, 14, 25);
  P.Oval(17, 23, 19, 25);
  P.Use(clNone);
  P.Shape({{13, 4}, {19, 4}, {19, 12}, {27, 28}, {5, 28}, {13, 12}});
  P.Use(Steel);
  P.Box(11, 2, 21, 5);
}

void DrawChip(TCellPainter& P) {
  P.Use(Steel, Rgb(120, 120, 130));
  // pin takes 9, 13, 17 and 21, giving four pins on each side. They are drawn before the body so
  // that it covers their inner ends.
  for (int pin = 9; pin <= 21; pin += 4) {
    P.Box(pin, 3, pin + 2, 8);
    P.Box(pin, 24, pin + 2, 29);
    P.Box(3, pin, 8, pin + 2);
    P.Box(24, pin, 29, pin + 2);
  }
  P.Use(Rgb(50, 50, 62));
  P.Box(7, 7, 25, 25);
  P.Use(Gold, Gold);
  P.Box(13, 13, 19, 19);
  P.Use(Rgb(110, 110, 120), Rgb(110, 110, 120));
  P.Oval(9, 9, 12, 12);
}

void DrawConstruction(TCellPainter& P) {
  constexpr TColor Yellow = Rgb(240, 190, 40);
  P.Use(Steel);
  P.Box(3, 27, 15, 31);
  P.Use(Yellow);
  P.Box(6, 6, 11, 28);
  P.Box(3, 5, 30, 9);
  // The zigzag takes the outline pen, since Use(Yellow) leaves Line at PictureOutline.
  P.Line({{6, 10}, {10, 14}, {6, 18}, {10, 22}, {6, 26}});
  P.Use(Rgb(110, 110, 120));
  P.Box(3, 9, 8, 14);
  P.Line({{25, 9}, {25, 19}});
  P.Use(Brick);
  P.Box(21, 19, 29, 25);
}

void DrawEarth(TCellPainter& P) {
  P.Use(Sea);
  P.Oval(2, 2, 30, 30);
  P.Use(Leaf, Rgb(40, 120, 50));
  P.Shape({{8, 7}, {15, 6}, {17, 10}, {13, 14}, {14, 19}, {10, 22}, {7, 16}, {5, 11}});
  P.Shape({{19, 15}, {25, 12}, {27, 18}, {24, 25}, {19, 23}});
  // As with the flask, the rim is drawn again, hollow, over the land.
  P.Use(clNone);
  P.Oval(2, 2, 30, 30);
}

void DrawFactory(TCellPainter& P) {
  P.Use(Rgb(200, 200, 205), Rgb(160, 160, 170));
  P.Oval(21, 0, 30, 6);
  P.Use(Brick);
  P.Box(23, 4, 28, 18);
  P.Use(Rgb(150, 160, 178));
  P.Shape({{3, 29}, {3, 12}, {10, 17}, {10, 12}, {17, 17}, {17, 12}, {24, 17}, {29, 17}, {29, 29}});
  P.Use(Lamp);
  for (int left = 6; left <= 20; left += 7) P.Box(left, 21, left + 4, 25);
}

void DrawFinance(TCellPainter& P) {
  P.Use(Gold, Rgb(150, 110, 20));
  // top runs 24, 21, 18, 15, so four coins stack upward, each drawn over the one below.
  for (int top = 24; top >= 15; top -= 3) P.Oval(2, top, 17, top + 7);
  P.Use(Leaf);
  P.Box(19, 20, 23, 31);
  P.Box(23, 14, 27, 31);
  P.Box(27, 7, 31, 31);
}

void DrawHandshake(TCellPainter& P) {
  P.Use(Suit);
  P.Shape({{0, 12}, {9, 9}, {12, 20}, {2, 24}});
  P.Use(Rgb(120, 120, 132));
  P.Shape({{31, 12}, {23, 9}, {20, 20}, {30, 24}});
  P.Use(Skin, Rgb(170, 120, 80));
  P.Shape({{9, 11}, {16, 8}, {23, 11}, {21, 20}, {16, 24}, {11, 20}});
  P.Line({{13, 13}, {19, 18}});
  P.Line({{15, 11}, {21, 15}});
}

void DrawShipping(TCellPainter& P) {
  P.Use(Sea, Sea);
  P.Box(0, 27, 32, 32);
  P.Use(Rgb(170, 50, 40));
  P.Shape({{2, 18}, {30, 18}, {26, 28}, {6, 28}});
  P.Use(Rgb(230, 130, 40));
  P.Box(5, 12, 11, 18);
  P.Use(Rgb(50, 110, 190));
  P.Box(11, 12, 17, 18);
  P.Use(Leaf);
  P.Box(8, 7, 14, 12);
  P.Use(clWhite);
  P.Box(21, 8, 27, 18);
  P.Use(Sea, Sea);
  P.Box(22, 10, 26, 12);
}

void DrawSkyline(TCellPainter& P) {
  struct TTower {
    int Left, Top, Right;
    TColor Color;
  };
  const TTower towers[] = {{1, 14, 9, Rgb(110, 130, 160)},
                           {9, 6, 17, Rgb(80, 100, 140)},
                           {17, 10, 24, Rgb(130, 150, 182)},
                           {24, 18, 31, Rgb(100, 120, 150)}};
  P.Use(clNone);
  P.Line({{13, 1}, {13, 6}});
  for (const TTower& t : towers) {
    P.Use(t.Color);
    P.Box(t.Left, t.Top, t.Right, 31);
    P.Use(Lamp, Lamp);
    // Windows start 3 below a tower's top and stop before 28: the first tower, with top 14, gets
    // rows at 17, 21 and 25.
    for (int y = t.Top + 3; y < 28; y += 4) P.Box(t.Left + 2, y, t.Left + 4, y + 2);
  }
}

void DrawTechnology(TCellPainter& P) {
  P.Use(Steel);
  // The stand goes first so the screen's frame, which reaches down to 25, covers its top.
  P.Shape({{12, 23}, {20, 23}, {23, 29}, {9, 29}});
  P.Use(Rgb(60, 60, 72));
  P.Round(1, 3, 31, 25, 5);
  P.Use(Rgb(40, 140, 220), Rgb(40, 140, 220));
  P.Box(4, 6, 28, 21);
  P.Use(clNone, clWhite);
  P.Line({{6, 18}, {11, 12}, {15, 15}, {20, 9}, {26, 12}});
}

using TPicture = void (*)(TCellPainter&);
// The list must name exactly NodeImageCount pictures, in IMAGE order.
constexpr TPicture Pictures[NodeImageCount] = {DrawPerson,   DrawChemical,  DrawChip,      DrawConstruction,
                                               DrawEarth,    DrawFactory,   DrawFinance,   DrawHandshake,
                                               DrawShipping, DrawSkyline,   DrawTechnology};

// Never reset: it counts every DrawNodeImages call.
int Drawings = 0;

}  // namespace

int NodeImageDrawings() { return Drawings; }

void DrawNodeImages(TBitmap& Strip) {
  ++Drawings;
  Strip.SetSize(Side * NodeImageCount, Side);
  TCanvas* canvas = Strip.Canvas();
  canvas->Brush()->SetColor(PictureGround);
  // The fill leaves every pixel that no picture covers in the colour that LoadNodeImages masks
  // out.
  canvas->FillRect({0, 0, Side * NodeImageCount, Side});
  for (int cell = 0; cell < NodeImageCount; ++cell) {
    TCellPainter painter(canvas, cell, Side);
    Pictures[cell](painter);
  }
}

void LoadNodeImages(TCustomImageList* Images, TBitmap& Nodes) {
  TUpdateGuard<TCustomImageList> update(Images);
  Images->SetWidth(Side);
  Images->SetHeight(Side);
  Images->Clear();
  // AddMasked cuts the 352-pixel strip into eleven 32-pixel images, with PictureGround as the
  // transparent colour.
  Images->AddMasked(&Nodes, PictureGround);
}
