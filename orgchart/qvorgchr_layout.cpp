// The chart's layout pass, scroll bars, scroll messages, sizing and
// MakeVisible.
#include <algorithm>

#include "orgchart/qvorgchr.h"
#include "orgchart/qvorgchr_dc.h"
#include "platform/win/message_codes.h"
#include "platform/win/scroll_bar.h"

namespace {

// A lower extent past any chart: an expanded node reaches down through all
// its descendants.
constexpr int Unbounded = 999999;
// Lines and pages scroll by this much less than a page, so some context stays.
constexpr int LineStep = 16;

// The spans are open, so spans that only touch do not meet, for example 0..10 and 10..20.
bool SpansMeet(int A1, int A2, int B1, int B2) { return A1 < B2 && A2 > B1; }

}  // namespace

// --- the layout pass -----------------------------------------------------------

void TqvCustomOrgChart::CalcPositions(TqvOcNode* Node, int X, int Y, bool Restart, const TRect& Clip) {
  if (Restart) Node->FDraw = false;
  int childX = X, childY = Y;
  if (Node == FRoot) {
    // The root sits at the negated scroll offset, so scrolling moves the whole tree; its children
    // start there too.
    TPoint origin = SwapIfRotated({-ScrollX(), -ScrollY()});
    childX = Node->FCurrentX = origin.X;
    childY = Node->FCurrentY = origin.Y;
    Node->FDraw = true;
  } else if (Node->IsVisible()) {
    int cellWidth = Node->CellWidth();
    childY = Y + Node->LogicalHeight() + IndentY() + LineWidth();
    // This is the vertical reach for the clip test. An expanded node reaches past all its
    // descendants, and a collapsed node with a button reaches its button. Any other node covers
    // only Y to childY, which is also what a negative buttonReach under a wide line leaves.
    int lower = Node->FExpanded ? childY + Unbounded : childY;
    int buttonReach = QvOcButtonReach - LineWidth() / 2;
    if (!Node->FExpanded && HasButton(Node) && buttonReach >= 0) lower = childY + buttonReach;
    Node->FDraw = SpansMeet(X, X + cellWidth, Clip.Left, Clip.Right) && SpansMeet(Y, lower, Clip.Top, Clip.Bottom);
    TRect cell{X, Y, X + cellWidth, childY};
    AlignBox(Node, cell);
    Node->FCurrentX = cell.Left;
    Node->FCurrentY = Y;
    childX = X + ChildrenOffset(Node);
  } else {
    PlaceHiddenNode(Node);
  }
  if (Restart) {
    Node->FStartX = Node->FCurrentX;
    Node->FStartY = Node->FCurrentY;
  }
  // An undrawn node's subtree is skipped, except on a restart during an animation, which places
  // every node the frames may move. A collapsed node's children are visited only when it is the
  // animating node.
  bool skipHidden = !Node->FDraw && !(Restart && FAnimating);
  if (skipHidden || (!Node->FExpanded && Node != FAnimating)) return;
  for (int i = 0; i < Node->Count(); ++i) {
    TqvOcNode* child = Node->Items(i);
    CalcPositions(child, childX, childY, Restart, Clip);
    // Under a collapsed parent childX stays put.
    if (Node->FExpanded) childX += child->CellWidth();
  }
}

// A descendant of a collapsed node sits at its parent's box, where the
// expand animation starts and the collapse animation ends.
void TqvCustomOrgChart::PlaceHiddenNode(TqvOcNode* Node) {
  TqvOcNode* parent = Node->FParent;
  Node->FDraw = parent->FDraw;
  Node->FCurrentX = parent->FCurrentX;
  Node->FCurrentY = parent->FCurrentY + IndentY() / 4;
  // The node is aligned within the parent's width: a parent 120 wide and a node 80 wide give +20
  // for caCenter and +40 for caRight.
  int difference = parent->LogicalWidth() - Node->LogicalWidth();
  if (parent->FChildAlign == caCenter) Node->FCurrentX += difference / 2;
  if (parent->FChildAlign == caRight) Node->FCurrentX += difference;
}

TRect TqvCustomOrgChart::GetTextRect(TqvOcNode* Node) {
  TRect rect = GetDisplayRect(Node);
  // An empty display rect is returned as is, not inset.
  if (!IsRectEmpty(rect)) InsetContent(Node, rect);
  return rect;
}

// --- scroll bars -----------------------------------------------------------------

void TqvCustomOrgChart::UpdateScrollBars() {
  if (!HandleAllocated()) return;
  // The positions are read before the range changes and given back to ScrollTo afterwards.
  SCROLLINFO info;
  info.fMask = SIF_POS;
  GetScrollInfo(Handle(), SB_HORZ, &info);
  int oldX = info.nPos;
  GetScrollInfo(Handle(), SB_VERT, &info);
  int oldY = info.nPos;

  info.fMask = SIF_RANGE | SIF_PAGE;
  info.nMin = 0;
  info.nMax = FullWidth();
  // A negative client size would wrap to a huge UINT page, so it is held at zero.
  info.nPage = UINT(std::max(ClientWidth(), 0));
  SetScrollInfo(Handle(), SB_HORZ, &info, true);
  info.nMax = FullHeight();
  info.nPage = UINT(std::max(ClientHeight(), 0));
  SetScrollInfo(Handle(), SB_VERT, &info, true);
  ScrollTo(oldX, oldY);
}

int TqvCustomOrgChart::ScrollByCode(int Code, int Full, int Page, int Position, int Thumb) {
  switch (Code) {
    // Lines move 16 pixels and pages move a page less 16: with Page 400 at Position 1000, page
    // down gives 1384 and page up gives 616. Other codes keep the position.
    case SB_LINEUP: return Position - LineStep;
    case SB_LINEDOWN: return Position + LineStep;
    case SB_PAGEUP: return Position + LineStep - Page;
    case SB_PAGEDOWN: return Position + Page - LineStep;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: return Thumb;
    case SB_TOP: return 0;
    case SB_BOTTOM: return Full - Page;
    default: return Position;
  }
}

// The message's thumb position has 16 bits; charts grow far wider than that.
int TqvCustomOrgChart::TrackPosition(int Bar) {
  SCROLLINFO info;
  info.fMask = SIF_TRACKPOS;
  GetScrollInfo(Handle(), Bar, &info);
  return info.nTrackPos;
}

void TqvCustomOrgChart::WMHScroll(TMessage& Message) {
  int code = LOWORD(Message.WParam);
  int thumb = code == SB_THUMBPOSITION || code == SB_THUMBTRACK ? TrackPosition(SB_HORZ) : 0;
  SetScrollX(ScrollByCode(code, FullWidth(), ClientWidth(), ScrollX(), thumb));
}

void TqvCustomOrgChart::WMVScroll(TMessage& Message) {
  int code = LOWORD(Message.WParam);
  int thumb = code == SB_THUMBPOSITION || code == SB_THUMBTRACK ? TrackPosition(SB_VERT) : 0;
  SetScrollY(ScrollByCode(code, FullHeight(), ClientHeight(), ScrollY(), thumb));
}

// --- window messages -------------------------------------------------------------

// Layout changes are applied here, just before the paint; the paint handler
// fills the background itself.
void TqvCustomOrgChart::WMEraseBkgnd(TMessage& Message) {
  ApplyLayout();
  // Result 1 reports the background as erased, so the system does not fill it.
  Message.Result = 1;
}

void TqvCustomOrgChart::WMSize(TMessage& Message) {
  // An open editor is closed without keeping its changes.
  HideEditor(false);
  inherited::WMSize(Message);
  // Only restoring and maximizing relay out. IsZoomed is read on both sides of ApplyLayout, and if
  // either is true everything is repainted.
  if (Message.WParam != SIZE_RESTORED && Message.WParam != SIZE_MAXIMIZED) return;
  bool wasZoomed = IsZoomed();
  FLayoutDirty = true;
  ApplyLayout();
  if (wasZoomed || IsZoomed()) Invalidate();
}

// --- MakeVisible -------------------------------------------------------------------

void TqvOcNode::MakeVisible() { FOwner->MakeNodeVisible(this); }

void TqvCustomOrgChart::MakeNodeVisible(TqvOcNode* Node) {
  {
    // Ancestors are expanded without animation, and the old FNoAnimation returns at the end of the
    // block, so the display rect below is the final one.
    TqvScopedValue<bool> noAnimation(FNoAnimation, true);
    for (TqvOcNode* parent = Node->Parent(); parent; parent = parent->Parent()) parent->Expand(false);
  }
  TRect rect = GetDisplayRect(Node);
  // A node larger than the client area is fitted by its content rect instead.
  if (rect.Width() > ClientWidth() || rect.Height() > ClientHeight()) InsetContent(Node, rect);
  int newLeft = rect.Left, newTop = rect.Top;
  if (rect.Right > ClientWidth()) newLeft -= rect.Right - ClientWidth();
  if (rect.Bottom > ClientHeight()) newTop -= rect.Bottom - ClientHeight();
  // The left and top edges win over the right and bottom. With client width 500, Left 450 and
  // Right 600 give newLeft 350 and raise ScrollX by 100; Left -30 gives 0 and lowers it by 30.
  newLeft = std::max(newLeft, 0);
  newTop = std::max(newTop, 0);
  if (newLeft == rect.Left && newTop == rect.Top) return;
  ScrollTo(ScrollX() + rect.Left - newLeft, ScrollY() + rect.Top - newTop);
}
