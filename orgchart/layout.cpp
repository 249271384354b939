// The chart's layout pass, scroll bars, scroll messages, sizing and
// MakeVisible.
// Unit qvorgchr.
#include <algorithm>

#include "orgchart/chart.h"
#include "orgchart/chart_helpers.h"
#include "platform/core/scoped_value.h"
#include "platform/win/message_codes.h"
#include "platform/win/scroll_bar.h"

namespace {

// A lower extent past any chart: an expanded node reaches down through all
// its descendants.
constexpr int Unbounded = 999999;
// One line's scroll; a page's keeps this much of the last page in view.
constexpr int LineStep = 16;

bool SpansMeet(int A1, int A2, int B1, int B2) { return A1 < B2 && A2 > B1; }

}  // namespace

// --- the layout pass -----------------------------------------------------------

// What the pass reads once for every node: the zoom and the scaled
// constants, so a node costs its own fields.
struct TqvLayoutPass {
  TRect Clip;
  bool Restart;
  TqvZoomFactor Zoom;
  int LineWidth, IndentY, ButtonReach;
  bool Buttons;
  TqvOcNode* Animating;
};

void TqvCustomOrgChart::CalcPositions(bool Restart, const TRect& Clip) {
  ApplyLayout();
  TqvZoomFactor zoom = CurrentZoom();
  int line = zoom(FLineWidth);
  TqvLayoutPass pass{Clip, Restart, zoom, line, zoom(UnscaledIndentY()), QvOcButtonReach - line / 2,
                     FOptions.Contains(ocButtons), FAnimating};
  PlaceSubtree(pass, FRoot, 0, 0, 0, true);
}

// Visible tells whether the node is shown: its parent is shown and expanded.
// CellWidth is the node's, which its parent reads while placing the children
// side by side; only a shown node other than the root uses it.
void TqvCustomOrgChart::PlaceSubtree(const TqvLayoutPass& Pass, TqvOcNode* Node, int X, int Y, int CellWidth,
                                     bool Visible) {
  if (Pass.Restart) Node->FDraw = false;
  int childX = X, childY = Y;
  if (Node == FRoot) {
    TPoint origin = SwapIfRotated({-FScrollX, -FScrollY});
    childX = Node->FCurrentX = origin.X;
    childY = Node->FCurrentY = origin.Y;
    Node->FDraw = true;
  } else if (Visible) {
    int boxWidth = Pass.Zoom(Node->UnscaledLogicalWidth(*this)) + Pass.LineWidth;
    childY = Y + Pass.Zoom(Node->UnscaledLogicalHeight(*this)) + Pass.IndentY + Pass.LineWidth;
    int lower = Node->FExpanded ? childY + Unbounded : childY;
    if (!Node->FExpanded && Pass.Buttons && Node->Count() > 0 && Pass.ButtonReach >= 0) lower = childY + Pass.ButtonReach;
    Node->FDraw = SpansMeet(X, X + CellWidth, Pass.Clip.Left, Pass.Clip.Right) &&
                  SpansMeet(Y, lower, Pass.Clip.Top, Pass.Clip.Bottom);
    Node->FCurrentX = X + QvOcAlignOffset(Node->FChildAlign, CellWidth, boxWidth);
    Node->FCurrentY = Y;
    childX = X + QvOcAlignOffset(Node->FChildAlign, CellWidth, Node->ChildrenWidthAt(*this, Pass.Zoom));
  } else {
    PlaceHiddenNode(Pass, Node);
  }
  // Only an animation reads where the boxes start, and only one starting
  // records it: other passes leave the nodes' rests alone.
  if (Pass.Restart && Pass.Animating) {
    Node->FRest->StartX = Node->FCurrentX;
    Node->FRest->StartY = Node->FCurrentY;
  }
  bool skipHidden = !Node->FDraw && !(Pass.Restart && Pass.Animating);
  if (skipHidden || (!Node->FExpanded && Node != Pass.Animating)) return;
  bool childrenVisible = Visible && Node->FExpanded;
  Node->PrefetchChildren();
  for (TqvOcNode* child : Node->FItems) {
    // Read before the child's subtree is walked, while the child is still in cache.
    int cellWidth = Node->FExpanded ? child->CellWidthAt(*this, Pass.Zoom) : 0;
    PlaceSubtree(Pass, child, childX, childY, cellWidth, childrenVisible);
    childX += cellWidth;
  }
}

// A descendant of a collapsed node sits at its parent's box, where the
// expand animation starts and the collapse animation ends.
void TqvCustomOrgChart::PlaceHiddenNode(const TqvLayoutPass& Pass, TqvOcNode* Node) {
  TqvOcNode* parent = Node->FRest->Parent;
  Node->FDraw = parent->FDraw;
  Node->FCurrentX = parent->FCurrentX;
  Node->FCurrentY = parent->FCurrentY + Pass.IndentY / 4;
  int difference = Pass.Zoom(parent->UnscaledLogicalWidth(*this)) - Pass.Zoom(Node->UnscaledLogicalWidth(*this));
  if (parent->FChildAlign == caCenter) Node->FCurrentX += difference / 2;
  if (parent->FChildAlign == caRight) Node->FCurrentX += difference;
}

TRect TqvCustomOrgChart::GetTextRect(TqvOcNode* Node) {
  TRect rect = GetDisplayRect(Node);
  if (!IsRectEmpty(rect)) InsetContent(Node, rect);
  return rect;
}

// --- scroll bars -----------------------------------------------------------------

void TqvCustomOrgChart::UpdateScrollBars() {
  if (!HandleAllocated()) return;
  SCROLLINFO info;
  info.fMask = SIF_POS;
  GetScrollInfo(Handle(), SB_HORZ, &info);
  int oldX = info.nPos;
  GetScrollInfo(Handle(), SB_VERT, &info);
  int oldY = info.nPos;

  info.fMask = SIF_RANGE | SIF_PAGE;
  info.nMin = 0;
  info.nMax = FullWidth();
  info.nPage = UINT(std::max(ClientWidth(), 0));
  SetScrollInfo(Handle(), SB_HORZ, &info, true);
  info.nMax = FullHeight();
  info.nPage = UINT(std::max(ClientHeight(), 0));
  SetScrollInfo(Handle(), SB_VERT, &info, true);
  ScrollTo(oldX, oldY);
}

// The chart's content as its scroll bars see it: pixels, lines of 16, and
// pages that keep 16 pixels of the last one in view.
TScrollingContent TqvCustomOrgChart::ScrollingContent() {
  TScrollingContent content;
  content.Horizontal = {FullWidth(), ClientWidth(), LineStep, ClientWidth() - LineStep, ScrollX()};
  content.Vertical = {FullHeight(), ClientHeight(), LineStep, ClientHeight() - LineStep, ScrollY()};
  return content;
}

void TqvCustomOrgChart::WMHScroll(TMessage& Message) {
  if (std::optional<int> x = ScrollingContent().Horizontal.Target(LOWORD(Message.WParam), Handle(), SB_HORZ))
    SetScrollX(*x);
}

void TqvCustomOrgChart::WMVScroll(TMessage& Message) {
  if (std::optional<int> y = ScrollingContent().Vertical.Target(LOWORD(Message.WParam), Handle(), SB_VERT))
    SetScrollY(*y);
}

// --- window messages -------------------------------------------------------------

// Layout changes are applied here, just before the paint; the paint handler
// fills the background itself.
void TqvCustomOrgChart::WMEraseBkgnd(TMessage& Message) {
  ApplyLayout();
  Message.Result = 1;
}

void TqvCustomOrgChart::WMSize(TMessage& Message) {
  HideEditor(false);
  inherited::WMSize(Message);
  if (Message.WParam != SIZE_RESTORED && Message.WParam != SIZE_MAXIMIZED) return;
  bool wasZoomed = IsZoomed();
  FLayoutDirty = true;
  ApplyLayout();
  if (wasZoomed || IsZoomed()) Invalidate();
}

// --- MakeVisible -------------------------------------------------------------------

void TqvOcNode::MakeVisible() { Owner()->MakeNodeVisible(this); }

void TqvCustomOrgChart::MakeNodeVisible(TqvOcNode* Node) {
  {
    TScopedValue<bool> noAnimation(FNoAnimation, true);
    for (TqvOcNode* parent = Node->Parent(); parent; parent = parent->Parent()) parent->Expand(false);
  }
  TRect rect = GetDisplayRect(Node);
  if (rect.Width() > ClientWidth() || rect.Height() > ClientHeight()) InsetContent(Node, rect);
  int newLeft = rect.Left, newTop = rect.Top;
  if (rect.Right > ClientWidth()) newLeft -= rect.Right - ClientWidth();
  if (rect.Bottom > ClientHeight()) newTop -= rect.Bottom - ClientHeight();
  newLeft = std::max(newLeft, 0);
  newTop = std::max(newTop, 0);
  if (newLeft == rect.Left && newTop == rect.Top) return;
  ScrollTo(ScrollX() + rect.Left - newLeft, ScrollY() + rect.Top - newTop);
}
