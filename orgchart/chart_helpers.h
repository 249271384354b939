#pragma once
// Helpers shared by the chart's units.
// Unit qvorgchr.

#include "orgchart/chart.h"
#include "platform/gfx/canvas.h"

// GetImagePos's answer for a node that shows no image.
constexpr TPoint QvOcNoImage{-999999, -999999};

// How far an expand button reaches below its box; the last level keeps
// this much room for it.
constexpr int QvOcButtonReach = 6;

// Where a box or a children block of the given width starts inside a cell,
// by the node's child alignment.
inline int QvOcAlignOffset(TqvOcNodeAlign Align, int CellWidth, int Width) {
  switch (Align) {
    case caCenter: return (CellWidth - Width) / 2;
    case caRight: return CellWidth - Width;
    default: return 0;
  }
}

// The canvas's DC with its font, pen and brush selected: DrawText measures
// and draws with the DC's font, which Handle alone does not select.
inline HDC QvOcDrawingDC(TCanvas* Canvas) {
  Canvas->TextExtent({});  // selects the canvas's objects into the DC
  return Canvas->Handle();
}
