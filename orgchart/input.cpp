// The chart's answers to the user: the hit test, selecting and expanding by
// mouse, double-click, keyboard navigation, scrolling and insert/delete keys.
// Unit qvorgchr.
#include <cstdlib>

#include "orgchart/chart.h"
#include "orgchart/chart_helpers.h"
#include "platform/win/message_codes.h"
#include "platform/win/virtual_keys.h"

namespace {

int64_t Square(int64_t Value) { return Value * Value; }

}  // namespace

// --- hit testing -------------------------------------------------------------------

TqvOcNode* TqvCustomOrgChart::GetNodeAt(int X, int Y) {
  if (FHitFlags.Empty() || FHitPoint != TPoint{X, Y}) HitTest(X, Y);
  return FHitNode;
}

TqvOcHitTest TqvCustomOrgChart::GetHitTestInfoAt(int X, int Y) {
  GetNodeAt(X, Y);
  return FHitFlags;
}

void TqvCustomOrgChart::HitTest(int X, int Y) {
  FHitNode = nullptr;
  FHitFlags = {};
  FHitPoint = {X, Y};
  ApplyLayout();
  TPoint start = SwapIfRotated({-ScrollX(), -ScrollY()});
  HitTestNode(FRoot, start.X, start.Y, SwapIfRotated({X, Y}));
  if (!FHitNode) FHitFlags = {htNowhere};
}

// Answers true when the search ends at this node or below it.
bool TqvCustomOrgChart::HitTestNode(TqvOcNode* Node, int X0, int Y0, TPoint P) {
  int cellRight = X0 + Node->CellWidth();
  // The hidden root's box lies above its cell, out of reach.
  int bottom = Node == FRoot ? Y0 - 7 : Y0 + Node->LogicalHeight() + IndentY() + LineWidth();
  if (P.X < X0 || P.X >= cellRight) return false;
  // The strip below a box counts only for its button.
  if (P.Y >= Y0 && P.Y < bottom + QvOcButtonReach && HitTestBox(Node, X0, Y0, bottom, P)) return true;

  if (Node->FExpanded) {
    int childX = X0 + ChildrenOffset(Node);
    int childY = std::max(bottom, Y0);
    for (int i = 0; i < Node->Count(); ++i) {
      TqvOcNode* child = Node->Items(i);
      if (HitTestNode(child, childX, childY, P)) return true;
      childX += child->CellWidth();
    }
    return false;
  }
  if (P.Y >= bottom && P.Y <= bottom + Node->LogicalHeight()) {
    FHitNode = Node;
    FHitFlags = {htBelow};
    return true;
  }
  return false;
}

// The flags for a point in the node's rows; answers whether the node is hit.
bool TqvCustomOrgChart::HitTestBox(TqvOcNode* Node, int X0, int Y0, int Bottom, TPoint P) {
  FHitNode = Node;
  FHitFlags = {};
  TRect box{X0, Y0 + IndentY(), X0 + Node->CellWidth(), Bottom};
  AlignBox(Node, box);
  if (P.Y < box.Top) FHitFlags += htAbove;
  if (P.X < box.Left) FHitFlags += htLeft;
  if (P.X >= box.Right) FHitFlags += htRight;
  if (FHitFlags.Empty()) {
    if (P.Y < Bottom) {
      FHitFlags += htOnRect;
      if (PointInShape(Node, box, P)) FHitFlags += htOnShape;
    }
    if (HasButton(Node) && OnButton(Node, box.Left, Bottom, P)) FHitFlags += htOnButton;
  }
  // The strip below a box counts only for its button, beside the box too:
  // there the search goes on to the children's row or the node's empty one.
  if (P.Y >= Bottom && !FHitFlags.Contains(htOnButton)) {
    FHitNode = nullptr;
    FHitFlags = {};
    return false;
  }
  return true;
}

// The button's square reaches up to its top and down through the strip
// below the box.
bool TqvCustomOrgChart::OnButton(TqvOcNode* Node, int BoxLeft, int Bottom, TPoint P) {
  TRect button = ButtonRect(Node, BoxLeft, Bottom);
  return P.X >= button.Left && P.X < button.Right && P.Y >= button.Top;
}

// For a point inside Box. Products run in 64 bits: zoomed-out boxes of
// large nodes would overflow 32.
bool TqvCustomOrgChart::PointInShape(TqvOcNode* Node, const TRect& Box, TPoint P) {
  int a = Box.Width() / 2, b = Box.Height() / 2;
  int64_t distX = std::abs(P.X - (Box.Left + a)), distY = std::abs(P.Y - (Box.Top + b));
  switch (Node->FRest->Shape) {
    case shRectangle: return true;
    case shRoundRect: {
      int r = Node->CornerSize() / 2;
      if ((P.X >= Box.Left + r && P.X <= Box.Right - r) || (P.Y >= Box.Top + r && P.Y <= Box.Bottom - r))
        return true;
      int cx = P.X > Box.Left + r ? Box.Right - r : Box.Left + r;
      int cy = P.Y > Box.Top + r ? Box.Bottom - r : Box.Top + r;
      return Square(P.X - cx) + Square(P.Y - cy) <= Square(r);
    }
    case shEllipse: {
      // A box flattened to no height or width by the zoom counts whole.
      if (a == 0 || b == 0) return true;
      int radius = a;
      if (b <= a)
        distY = distY * a / b;
      else {
        distX = distX * b / a;
        radius = b;
      }
      return Square(distX) + Square(distY) <= Square(radius);
    }
    case shDiamond: return distX * b + distY * a <= int64_t(a) * b;
  }
  return true;
}

// --- mouse -------------------------------------------------------------------------

void TqvCustomOrgChart::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft && !Shift.Contains(ssDouble)) {
    bool editing = EditorOpen();
    // A chart hosted in a foreign window has no form to ask.
    if (CanFocus() || (ParentWindow() && !GetParentForm(this))) SetFocus();
    FMouseDown = true;
    TqvOcNode* node = GetNodeAt(X, Y);
    if (FHitFlags.Contains(htOnShape) && !FHitFlags.Contains(htOnButton)) SelectByClick(node, editing);
    if (FHitFlags.Contains(htOnButton)) ToggleByButton(node);
  }
  inherited::MouseDown(Button, Shift, X, Y);
}

void TqvCustomOrgChart::SelectIfAllowed(TqvOcNode* Node) {
  bool allow = true;
  CanChange(Node, allow);
  if (allow) SetSelected(Node);
}

// Taking the focus has closed the editor; a click that selects another node
// opens it there, as any selection change while editing does.
void TqvCustomOrgChart::SelectByClick(TqvOcNode* Node, bool Editing) {
  TqvOcNode* former = FSelected;
  SelectIfAllowed(Node);
  if (Editing && FSelected != former) ShowEditor();
}

// Collapsing over the selection selects the collapsing node first, so the
// selection does not vanish into the hidden subtree.
void TqvCustomOrgChart::ToggleByButton(TqvOcNode* Node) {
  if (FSelected && Node->FExpanded && FSelected->HasAsParent(Node)) SelectIfAllowed(Node);
  Node->SetExpanded(!Node->FExpanded);
}

void TqvCustomOrgChart::MouseMove(TShiftState Shift, int X, int Y) {
  TShiftState shiftKeys = Shift - TShiftState{ssDouble};
  bool dragKeys = shiftKeys == TShiftState{ssLeft} || shiftKeys == TShiftState{ssLeft, ssCtrl};
  if (FMouseDown && FOptions.Contains(ocCanDrag) && !Dragging() && dragKeys) {
    TqvOcHitTest flags = GetHitTestInfoAt(X, Y);
    if (flags.Contains(htOnShape) && FHitNode && FHitNode == FSelected) BeginDrag(false);
  }
  if (!Dragging()) inherited::MouseMove(Shift, X, Y);
}

void TqvCustomOrgChart::DblClick() {
  bool onShape = FHitFlags.Contains(htOnShape) && !FHitFlags.Contains(htOnButton);
  if (FOptions.Contains(ocDblClick) && onShape && FHitNode) FHitNode->SetExpanded(!FHitNode->FExpanded);
  inherited::DblClick();
}

// --- messages ----------------------------------------------------------------------

void TqvCustomOrgChart::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_HSCROLL: WMHScroll(Message); return;
    case WM_VSCROLL: WMVScroll(Message); return;
    case WM_GETDLGCODE:
      inherited::Dispatch(Message);
      Message.Result |= DLGC_WANTARROWS;
      return;
    case WM_LBUTTONDBLCLK:
      // DblClick reads the hit test, so it must describe this click.
      if (FOptions.Contains(ocDblClick)) GetNodeAt(GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam));
      break;
  }
  inherited::Dispatch(Message);
}

// --- focus ---------------------------------------------------------------------------

// The selected node's highlight depends on the focus.
void TqvCustomOrgChart::WMSetFocus(TMessage& Message) {
  inherited::WMSetFocus(Message);
  InvalidateSelected();
}

void TqvCustomOrgChart::WMKillFocus(TMessage& Message) {
  inherited::WMKillFocus(Message);
  InvalidateSelected();
}

// --- keyboard ------------------------------------------------------------------------

void TqvCustomOrgChart::KeyPress(char32_t& Key) {
  inherited::KeyPress(Key);
  if (EditorOpen() || !FSelected) return;
  if (Key == U'+') FSelected->Expand(false);
  if (Key == U'-') FSelected->Collapse(false);
}

void TqvCustomOrgChart::KeyDown(WORD& Key, TShiftState Shift) {
  inherited::KeyDown(Key, Shift);
  TShiftState held = Shift * TShiftState{ssShift, ssAlt, ssCtrl};
  bool ctrl = held == TShiftState{ssCtrl};
  if (!ctrl && !held.Empty()) return;
  if (ScrollKey(Key, ctrl) || EditKey(Key, ctrl) || ctrl) return;
  SelectAndShow(NavigationTarget(Key));
}

// Pages as the scroll bars turn them.
bool TqvCustomOrgChart::ScrollKey(WORD Key, bool Ctrl) {
  TScrollingContent content = ScrollingContent();
  int pageX = content.Horizontal.PageStep, pageY = content.Vertical.PageStep;
  if (Ctrl) {
    switch (Key) {
      case VK_PRIOR: SetScrollY(0); return true;
      case VK_NEXT: SetScrollY(FullHeight()); return true;
      case VK_END: ScrollTo(FullWidth(), FullHeight()); return true;
      case VK_HOME: ScrollTo(0, 0); return true;
      case VK_LEFT: SetScrollX(ScrollX() - pageX); return true;
      case VK_RIGHT: SetScrollX(ScrollX() + pageX); return true;
    }
    return false;
  }
  switch (Key) {
    case VK_PRIOR: SetScrollY(ScrollY() - pageY); return true;
    case VK_NEXT: SetScrollY(ScrollY() + pageY); return true;
    case VK_END: SetScrollX(FullWidth()); return true;
    case VK_HOME: SetScrollX(0); return true;
  }
  return false;
}

bool TqvCustomOrgChart::EditKey(WORD Key, bool Ctrl) {
  if (Ctrl) {
    if (Key != VK_INSERT) return false;
    SelectAndShow(InsertByKey(true));
    return true;
  }
  switch (Key) {
    case VK_RETURN:
    case VK_F2: ShowEditor(); return true;
    case VK_ESCAPE: EndDrag(false); return true;
    case VK_INSERT: SelectAndShow(InsertByKey(false)); return true;
    case VK_DELETE:
      if (FOptions.Contains(ocInsDel) && FSelected) Delete(FSelected);
      return true;
  }
  return false;
}

TqvOcNode* TqvCustomOrgChart::NavigationTarget(WORD Key) {
  switch (Key) {
    case VK_LEFT:
      if (TqvOcNode* node = FindSelectable(&TqvOcNode::GetPrevSibling)) return node;
      [[fallthrough]];
    case VK_UP: return FindSelectable(&TqvOcNode::GetPrevVisible);
    case VK_RIGHT:
      if (TqvOcNode* node = FindSelectable(&TqvOcNode::GetNextSibling)) return node;
      [[fallthrough]];
    case VK_DOWN: return FindSelectable(&TqvOcNode::GetNextVisible);
  }
  return nullptr;
}

TqvOcNode* TqvCustomOrgChart::FindSelectable(TqvOcNode* (TqvOcNode::*Step)() const) {
  TqvOcNode* node = FSelected ? (FSelected->*Step)() : nullptr;
  for (bool allow = false; node; node = (node->*Step)()) {
    CanChange(node, allow);
    if (allow) break;
  }
  return node;
}

TqvOcNode* TqvCustomOrgChart::InsertByKey(bool AsChild) {
  if (!FOptions.Contains(ocInsDel) || (!FSelected && FCount > 0)) return nullptr;
  if (!AsChild && FSelected) {
    if (TqvOcNode* next = FSelected->GetNextSibling()) return Insert(next, 0);
    return AddChild(FSelected->Parent(), 0);
  }
  return AddChild(FSelected, 0);
}

void TqvCustomOrgChart::SelectAndShow(TqvOcNode* Node) {
  if (!Node) return;
  SetSelected(Node);
  Node->MakeVisible();
}
