// The complex line's caption and value cells, painted and measured cell by
// cell over the layout of its items.
// Unit qvInspct.

#include <algorithm>

#include "inspector/core/complex_row.h"
#include "inspector/core/row_inspector.h"
#include "inspector/core/painter.h"

void TCustomqvInspectorControl::DrawComplexCaption(TCanvas* Canvas, TqvInspectorNode* Node,
                                                   TqvInspectorComplexRow* Row, const TRect& R) {
  TqvInspectorComplexRowViewInfo info(Row, Metrics().CaptionSeparatorWidth);
  info.Calculate(R);
  TqvInspectorPainter painter(this, Canvas);
  for (const auto& entry : info.Items()) {
    if (entry.IsSeparator)
      painter.DrawComplexSeparator(entry.Rect, ComplexRowSeparator(), false);
    else
      TCustomqvInspector::DrawCaption(Canvas, Node, entry.Row ? entry.Row->Caption() : std::string(), entry.Rect);
  }
}

// Each cell's row paints its own value through its editor class; a cell
// without a row shows an empty text, as does a line without items.
void TCustomqvInspectorControl::DrawComplexValue(TCanvas* Canvas, TqvInspectorComplexRow* Row, const TRect& R,
                                                 TqvInspectorCellViewData& Cell) {
  TqvInspectorComplexRowViewInfo info(Row, Metrics().ValueSeparatorWidth);
  info.Calculate(R);
  if (info.Items().empty()) {
    Cell.Text.clear();
    PaintRowValue(Canvas, Row, R, Cell);
    return;
  }
  TqvInspectorPainter painter(this, Canvas);
  for (const auto& entry : info.Items()) {
    if (entry.IsSeparator) {
      painter.DrawComplexSeparator(entry.Rect, ComplexRowSeparator(), true);
      continue;
    }
    Cell.Text.clear();
    TqvInspectorRow* painting = entry.Row ? entry.Row : Row;
    if (entry.Row) {
      entry.Row->GetDisplayText(Cell.Text);
      Cell.Alignment = entry.Row->Alignment();
    }
    PaintRowValue(Canvas, painting, entry.Rect, Cell);
  }
}

// The tallest cell sets the line's height, never below the line's own.
int TCustomqvInspectorControl::MeasuredComplexHeight(TqvInspectorNode* Node, TqvInspectorComplexRow* Row) {
  TqvInspectorComplexRowViewInfo info(Row, Metrics().ValueSeparatorWidth);
  info.Calculate(MeasuredValueRect(Node));
  int height = Row->RowHeight();
  for (const auto& entry : info.Items())
    if (!entry.IsSeparator && entry.Row) height = std::max(height, MeasureValueText(entry.Row, entry.Rect));
  return height;
}
