#pragma once
// Paints the inspector's view in one of the five paint styles: bands, grid
// lines, dividers, indents, expand buttons, focus frame and the category
// looks. The texts go through the inspector's drawing hooks.
// Unit qvInspct.

#include "inspector/core/inspector.h"

// Fills R with the editors' checkerboard: Background where the pattern
// takes the DC's background colour, Foreground elsewhere. The DC's colours
// are put back.
void FillCheckerboard(HDC DC, const TRect& R, TColor Background, TColor Foreground);

class TqvInspectorPainter {
public:
  TqvInspectorPainter(TCustomqvInspector* Inspector, TCanvas* Canvas);

  void Paint();
  // The parts DrawCaptionCell draws before the caption.
  void DrawIndent(TqvInspectorNode* Node, const TqvInspectorCellParts& Parts);
  void DrawButton(TqvInspectorNode* Node, const TqvInspectorCellParts& Parts);
  // A separator between two cells of a complex line: the separator text
  // centred, or else a separator line (a plain fill in the categorized
  // style's value cell).
  void DrawComplexSeparator(const TRect& R, const std::string& Text, bool InValue);

private:
  void PaintBand(const TqvInspectorBand& Band);
  void PaintLine(TqvInspectorNode* Node, const TRect& LineRect, bool JoinDivider);
  void SetLineColors(TqvInspectorNode* Node);
  void DrawCategoryFrame(TqvInspectorNode* Node, const TRect& LineRect, const TqvInspectorCellParts& Parts);
  void DrawCategorizedFocus(TqvInspectorNode* Node, const TqvInspectorCellParts& Parts);
  void DrawDivider(const TRect& LineRect, const TqvInspectorCellParts& Parts, bool JoinDivider);
  void SetValueColors(TqvInspectorNode* Node);
  void DrawGridLine(TqvInspectorNode* Node, const TRect& GridRect);
  void DrawNetGridLine(TqvInspectorNode* Node, const TRect& GridRect);
  void DrawNetIndent(TqvInspectorNode* Node, const TqvInspectorCellParts& Parts);
  void DrawFocusFrame(const TqvInspectorViewInfo& Info);
  void DrawBoxButton(const TRect& Button, TqvExpandState State, TColor Pen, TColor Fill);
  void DrawExtendedButton(const TRect& Button, TqvExpandState State);
  void DrawChevrons(const TRect& Button, TqvExpandState State);
  void Fill(const TRect& R, TColor Color);
  void DrawSeparatorLine(const TRect& R);

  bool IsRootCategory(TqvInspectorNode* Node);
  bool IsTopCategory(TqvInspectorNode* Node);

  TCustomqvInspector* FInspector;
  TCanvas* FCanvas;
  TqvInspectorPaintStyle FStyle;
  const TqvInspectorMetrics& FMetrics;
};
