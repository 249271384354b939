#pragma once
// Where the inspector's lines lie: the metrics from font, style and images,
// and the shown bands with their lines. Rebuilt for every paint and every
// hit test, never kept.
// Unit qvInspct.

#include <vector>

#include "platform/gfx/geometry.h"

class TqvInspectorNode;

struct TqvInspectorMetrics {
  int IndentWidth = 0;
  int CategoryButtonWidth = 10;
  int CaptionSeparatorWidth = 0;
  int ValueSeparatorWidth = 0;
  int GridLineWidth = 1;
  int CellFrameWidth = 0;
  int TextHeight = 0;
  int MinRowHeight = 0;
  int ImageWidth = 0;
  int ImageHeight = 0;
};

constexpr int InspectorBandEdgeWidth = 3;

struct TqvInspectorLine {
  TqvInspectorNode* Node;
  int Height;
};

struct TqvInspectorBand {
  int Index = 0;
  TRect Bounds;
  TRect LineArea;
  TRect Edge;
  TRect EmptyBelow;
  bool LastLineCut = false;
  std::vector<TqvInspectorLine> Lines;
};

struct TqvInspectorViewInfo {
  TRect Client;
  std::vector<TqvInspectorBand> Bands;
  TRect EmptyRight;
};

// The rectangle of Node's line in the band showing it; false when no band shows it.
inline bool FindLineRect(const TqvInspectorViewInfo& Info, const TqvInspectorNode* Node, TRect& LineRect) {
  for (const TqvInspectorBand& band : Info.Bands) {
    int top = band.LineArea.Top;
    for (const TqvInspectorLine& line : band.Lines) {
      if (line.Node == Node) {
        LineRect = Rect(band.LineArea.Left, top, band.LineArea.Right, top + line.Height);
        return true;
      }
      top += line.Height;
    }
  }
  return false;
}
