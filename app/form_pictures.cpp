/*
 * Paints the main form's own pictures into bitmap strips and loads each strip into an image list
 * or a bar item's glyph. Each painting draws one cell through a TCellPainter. DrawStrip lays the
 * cells side by side on PictureGround, and LoadStrip masks that ground out. The side bar and
 * subject lists reuse cells of the node picture strip, so Nodes must already hold what
 * DrawNodeImages drew.
 */
#include "app/form_pictures.h"

#include <functional>
#include <vector>

#include "app/cell_painter.h"
#include "app/node_images.h"
#include "bars/items/item.h"
#include "bars/manager/manager.h"
#include "platform/core/update_guard.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/image_list.h"

namespace {

using TPainting = std::function<void(TCellPainter&)>;

constexpr TColor Paper = clWhite;
constexpr TColor Ink = PictureRgb(60, 90, 160);
constexpr TColor Plus = PictureRgb(40, 150, 60);
constexpr TColor Cross = PictureRgb(200, 40, 40);

// Paints Cells side by side, Side pixels square, on the transparent ground.
void DrawStrip(TBitmap& Strip, int Side, const std::vector<TPainting>& Cells) {
  Strip.SetSize(Side * int(Cells.size()), Side);
  TCanvas* canvas = Strip.Canvas();
  canvas->Brush()->SetColor(PictureGround);
  // Cells paint only their shapes, so whatever they leave stays the ground colour and turns
  // transparent in LoadStrip.
  canvas->FillRect({0, 0, Strip.Width(), Side});
  for (size_t cell = 0; cell < Cells.size(); ++cell) {
    TCellPainter painter(canvas, int(cell), Side);
    Cells[cell](painter);
  }
}

void LoadStrip(TCustomImageList* Images, int Side, TBitmap& Strip) {
  TUpdateGuard<TCustomImageList> update(Images);
  Images->SetWidth(Side);
  Images->SetHeight(Side);
  // Clearing first makes the load replace the list's images instead of appending to them.
  Images->Clear();
  Images->AddMasked(&Strip, PictureGround);
}

void DrawChart(TCellPainter& P) {
  // The connectors go in first and hollow, so the boxes drawn after them cover their ends.
  P.Use(clNone);
  P.Line({{16, 10}, {16, 15}, {7, 15}, {7, 20}});
  P.Line({{16, 15}, {25, 15}, {25, 20}});
  P.Use(PictureRgb(250, 220, 100));
  P.Box(10, 2, 23, 11);
  P.Use(Paper);
  P.Box(1, 20, 14, 29);
  P.Box(19, 20, 32, 29);
}

// Any Shape past 2 falls to the diamond.
void DrawShape(TCellPainter& P, int Shape) {
  P.Use(Paper, Ink);
  switch (Shape) {
    case 0: P.Box(1, 3, 15, 13); break;
    case 1: P.Round(1, 3, 15, 13, 6); break;
    case 2: P.Oval(1, 2, 15, 14); break;
    default: P.Shape({{8, 1}, {15, 8}, {8, 15}, {1, 8}}); break;
  }
}

// A node, with what the command does to it drawn over it.
void DrawNode(TCellPainter& P) {
  P.Use(Paper, Ink);
  P.Box(1, 2, 12, 10);
}

// At (12, 11) the upright bar spans 11 to 14 across and 8 to 15 down, over the node box's lower
// right corner at (12, 10).
void DrawPlus(TCellPainter& P, int X, int Y) {
  P.Use(Plus, Plus);
  P.Box(X - 1, Y - 3, X + 2, Y + 4);
  P.Box(X - 3, Y - 1, X + 4, Y + 2);
}

void DrawAddNode(TCellPainter& P) {
  DrawNode(P);
  DrawPlus(P, 12, 11);
}

void DrawAddChild(TCellPainter& P) {
  P.Use(Paper, Ink);
  P.Box(1, 1, 9, 6);
  P.Use(clNone, Ink);
  P.Line({{4, 6}, {4, 11}, {7, 11}});
  P.Use(Paper, Ink);
  P.Box(7, 8, 13, 14);
  DrawPlus(P, 12, 4);
}

void DrawRename(TCellPainter& P) {
  DrawNode(P);
  P.Use(clNone, PictureOutline);
  P.Line({{11, 6}, {11, 15}});
  P.Line({{9, 6}, {14, 6}});
  P.Line({{9, 14}, {14, 14}});
}

void DrawDelete(TCellPainter& P) {
  DrawNode(P);
  P.Use(clNone, Cross);
  P.Line({{8, 8}, {15, 15}});
  // Each stroke of the cross is two lines one pixel apart, which makes it twice as thick.
  P.Line({{9, 8}, {16, 15}});
  P.Line({{15, 8}, {8, 15}});
  P.Line({{16, 8}, {9, 15}});
}

// A small tree whose lower nodes show or hide.
void DrawTree(TCellPainter& P, bool Expanded) {
  P.Use(Paper, Ink);
  P.Box(5, 1, 11, 5);
  if (Expanded) {
    P.Use(clNone, Ink);
    P.Line({{8, 5}, {8, 8}, {3, 8}, {3, 10}});
    P.Line({{8, 8}, {13, 8}, {13, 10}});
    P.Use(Paper, Ink);
    P.Box(1, 10, 6, 14);
    P.Box(10, 10, 15, 14);
    return;
  }
  P.Use(clNone, Ink);
  P.Line({{2, 10}, {14, 10}});
  P.Line({{8, 5}, {8, 10}});
}

struct TGlyph {
  const char* Item;
  TPainting Paint;
};

}  // namespace

void LoadSideBarImages(TCustomImageList* Images, TBitmap& Nodes) {
  TBitmap strip;
  // The second cell is left as ground because the earth picture is copied into it next.
  DrawStrip(strip, 32, {DrawChart, [](TCellPainter&) {}});
  // The web is the earth of the node pictures.
  constexpr int EarthCell = 4;
  // Cell 4 of Nodes is DrawEarth in node_images.cpp's picture list, and both cells are 32 pixels,
  // so the copy is one to one.
  strip.Canvas()->CopyRect({32, 0, 64, 32}, Nodes.Canvas(), {EarthCell * 32, 0, EarthCell * 32 + 32, 32});
  LoadStrip(Images, 32, strip);
}

void LoadSubjectImages(TCustomImageList* Images, TBitmap& Nodes) {
  // Node cell 0, the person, is no subject, so 10 of the 11 cells are taken.
  constexpr int Subjects = NodeImageCount - 1;
  TBitmap strip;
  strip.SetSize(16 * Subjects, 16);
  // The source is 320 by 32 and the target is 160 by 16, so each picture is halved: node cell 1,
  // at x 32 to 64, lands at 0 to 16.
  strip.Canvas()->CopyRect({0, 0, 16 * Subjects, 16}, Nodes.Canvas(), {32, 0, 32 * NodeImageCount, 32});
  LoadStrip(Images, 16, strip);
}

void LoadShapeImages(TCustomImageList* Images) {
  std::vector<TPainting> cells;
  // Each lambda keeps its own copy of shape, so cell 3 still draws the diamond.
  for (int shape = 0; shape < 4; ++shape) cells.push_back([shape](TCellPainter& P) { DrawShape(P, shape); });
  TBitmap strip;
  DrawStrip(strip, 16, cells);
  LoadStrip(Images, 16, strip);
}

void LoadCommandGlyphs(TqvBarManager* Manager) {
  const TGlyph glyphs[] = {{"bsAddNode", DrawAddNode},
                           {"bbAddChild", DrawAddChild},
                           {"bbRenameNode", DrawRename},
                           {"bbDeleteNode", DrawDelete},
                           {"bbFullExpand", [](TCellPainter& P) { DrawTree(P, true); }},
                           {"bbFullCollaps", [](TCellPainter& P) { DrawTree(P, false); }}};
  for (const TGlyph& glyph : glyphs) {
    TqvBarItem* item = Manager->ItemByName(glyph.Item);
    // An item the manager lacks is skipped without drawing its glyph.
    if (!item) continue;
    TBitmap picture;
    DrawStrip(picture, 16, {glyph.Paint});
    item->SetGlyph(&picture);
  }
}
