// Unit qvInspct.
#include "inspector/core/inspector.h"

namespace {

// Climbs parent links up to the top-level line. Node must not be null.
TqvInspectorNode* RootOf(TqvInspectorNode* Node) {
  while (Node->Parent()) Node = Node->Parent();
  return Node;
}

}  // namespace

// Splits one line into indent, expand button, image, caption and value cells. For example, with
// ipsStandard, level 1, an IndentWidth of 16, left 0 and FDividerPos 100: the indent is 0..34, a
// parent's button is 18..34, the caption is 34..100 and the value starts at 102.
TqvInspectorCellParts TCustomqvInspector::CalcRowRects(TqvInspectorNode* Node, TRect LineRect) {
  TqvInspectorCellParts parts;
  const int left = LineRect.Left;
  const int indent = FMetrics.IndentWidth;
  const bool categorized = FPaintStyle == ipsCategorized;
  const bool category = IsCategoryNode(Node);
  if (!categorized) {
    // Level 0 still gets one indent width, which leaves room for its button.
    const int width = (Node->Level() + 1) * indent + (FPaintStyle == ipsStandard ? 2 : 0);
    parts.Indent = Rect(left, LineRect.Top, left + width, LineRect.Bottom);
  } else if (category) {
    // A category has no extra indent step. The line shrinks by one pixel only after the indent has
    // taken the full height.
    parts.Indent = Rect(left, LineRect.Top, left + Node->Level() * indent, LineRect.Bottom);
    InflateRect(LineRect, -1, -1);
  } else {
    InflateRect(LineRect, -FMetrics.CellFrameWidth, -FMetrics.CellFrameWidth);
    // Under a category root, one indent step is dropped. For example, level 1 with an IndentWidth
    // of 16 gives 2*16-16 = 16.
    const int width = (Node->Level() + 1) * indent - (IsCategoryNode(RootOf(Node)) ? indent : 0);
    parts.Indent = Rect(LineRect.Left, LineRect.Top, LineRect.Left + width, LineRect.Bottom);
  }
  if (Node->HasChildren()) {
    parts.ExpandState = Node->Expanded() ? esExpanded : esCollapsed;
    // A category in the categorized style gets its button at the right end instead.
    if (!(categorized && category))
      parts.Button = Rect(parts.Indent.Right - indent, parts.Indent.Top, parts.Indent.Right, parts.Indent.Bottom);
  }
  if (HasImage(Node)) {
    parts.Image = Rect(parts.Indent.Right, LineRect.Top, parts.Indent.Right + FMetrics.ImageWidth, LineRect.Bottom);
    // The indent is widened over the image, so the caption starts after it.
    parts.Indent.Right = parts.Image.Right;
  }
  const int divider = left + FDividerPos;
  parts.Caption = Rect(parts.Indent.Right, LineRect.Top, divider + (categorized && category ? 1 : 0), LineRect.Bottom);
  const bool wideDivider = FPaintStyle == ipsStandard || FPaintStyle == ipsExtended || categorized;
  // The value starts two pixels past the divider in the wider styles and one pixel past it in
  // ipsSimple and ipsNET.
  parts.Value = Rect(divider + (wideDivider ? 2 : 1), LineRect.Top, LineRect.Right, LineRect.Bottom);
  if (category) {
    // A category's caption runs across the value cell too.
    parts.Caption.Right = parts.Value.Right;
    if (categorized && Node->HasChildren()) {
      parts.Button = Rect(parts.Caption.Right - FMetrics.CategoryButtonWidth, parts.Caption.Top, parts.Caption.Right,
                          parts.Caption.Bottom);
      parts.Caption.Right = parts.Button.Left;
    }
  }
  return parts;
}

// Returns false for a category in the categorized style. Otherwise an image index of -1 means the
// line has no image.
bool TCustomqvInspector::HasImage(TqvInspectorNode* Node) {
  if (FPaintStyle == ipsCategorized && IsCategoryNode(Node)) return false;
  return GetImageIndex(Node) != -1;
}

// The editor's bounds are R grown by two pixels on every side.
void TCustomqvInspector::AdjustEditRect(const TRect& R, TRect& Bounds) {
  Bounds = R;
  InflateRect(Bounds, 2, 2);
}
