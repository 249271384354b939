// Unit qvInspct.
#include "inspector/core/inspector.h"

// Made through the overridable CreateNode and attached with no parent. NodeAdded then hides the
// editor, makes the node the top and focused line when there is none yet, and relayouts from the
// line before it.
TqvInspectorNode* TCustomqvInspector::AddNode() {
  TqvInspectorNode* node = CreateNode();
  node->AttachAt(nullptr, -1);
  NodeAdded(node);
  return node;
}

// While the control is being destroyed there is no update lock, because EndUpdate would call
// LayoutChanged on a control that is going away. The loop ends only because each deleted root
// takes itself out of FRoots.
void TCustomqvInspector::ClearNodes() {
  const bool destroying = ComponentState().Contains(csDestroying);
  if (!destroying) BeginUpdate();
  try {
    while (!FRoots.empty()) delete FRoots.front();
  } catch (...) {
    if (!destroying) EndUpdate();
    throw;
  }
  if (!destroying) EndUpdate();
}

TqvInspectorNode* TCustomqvInspector::Items(int Index) const {
  // Out-of-range indexes give null instead of failing.
  return Index >= 0 && Index < Count() ? FRoots[size_t(Index)] : nullptr;
}

int TCustomqvInspector::VisibleCount() const { return FRootLines; }

// The lines before Node in its own list, and for each parent its line and
// the lines before it in its list.
int TCustomqvInspector::GetVisibleIndex(const TqvInspectorNode* Node) const {
  // -1 for null, for a node not in any list (negative Index), or for one hidden under a collapsed
  // parent.
  if (!Node || Node->Index() < 0 || !Node->IsVisible()) return -1;
  int index = 0;
  for (const TqvInspectorNode* node = Node; node; node = node->Parent()) {
    // Example: a node at index 1 under a root whose earlier roots take 4 lines, where child 0
    // takes 1 line. This step adds 1, the parent's own line adds 1, and the root step adds 4,
    // giving 6.
    index += node->SiblingCounts().LinesBefore(node->Siblings(), node->Index());
    if (node->Parent()) ++index;
  }
  return index;
}

// Down from the roots: the member holding the line, then into its children
// for what is left below its own line.
TqvInspectorNode* TCustomqvInspector::GetVisibleNode(int Index) const {
  if (Index < 0) return nullptr;
  const std::vector<TqvInspectorNode*>* members = &FRoots;
  const TqvLineCounts* counts = &FRootCounts;
  for (int line = Index;;) {
    const int position = counts->MemberAt(*members, line);
    if (position < 0) return nullptr;
    TqvInspectorNode* node = (*members)[size_t(position)];
    if (line == 0) return node;
    --line;
    members = &node->FChildren;
    counts = &node->FChildCounts;
  }
}

TqvInspectorNode* TCustomqvInspector::GetNextVisible(const TqvInspectorNode* Node) const {
  if (!Node) return nullptr;
  // An expanded parent is followed by its first child.
  if (Node->Expanded() && Node->HasChildren()) return Node->Items(0);
  // Otherwise the next sibling of the node, or of its nearest ancestor that has one, follows it.
  for (const TqvInspectorNode* node = Node; node; node = node->Parent()) {
    const auto& siblings = node->Siblings();
    const int index = node->Index();
    if (index >= 0 && index + 1 < int(siblings.size())) return siblings[size_t(index + 1)];
  }
  return nullptr;
}

TqvInspectorNode* TCustomqvInspector::LastVisibleNode() const {
  return FRoots.empty() ? nullptr : FRoots.back()->GetLastVisible();
}

void TCustomqvInspector::FullCollapse() {
  // An empty list returns before locking, so no LayoutChanged is caused.
  if (FRoots.empty()) return;
  // The lock gives one relayout after all roots collapse, not one per root.
  BeginUpdate();
  try {
    for (TqvInspectorNode* root : FRoots) root->Collapse(true);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TCustomqvInspector::EndUpdate() {
  // The count never goes below zero. LayoutChanged runs on every call, inner nested ones included.
  if (FUpdateLock > 0) --FUpdateLock;
  LayoutChanged();
}

void TCustomqvInspector::NodeAdded(TqvInspectorNode* Node) {
  HideEditor();
  if (!FTopNode) FTopNode = Node;
  if (!FFocusedNode) FFocusedNode = FTopNode;
  TqvInspectorNode* prev = Node->GetPrevSiblingOrParent();
  // Repainting starts at the previous sibling or parent, so the lines pushed down by the new node
  // are redrawn too.
  NodeChanged(prev ? prev : Node, true);
}

// Clears every cached pointer equal to Node, so none is left pointing at a deleted line.
void TCustomqvInspector::ForgetNodeReferences(TqvInspectorNode* Node) {
  if (FSizingNode == Node) FSizingNode = nullptr;
  if (FHotNode == Node) FHotNode = nullptr;
  if (FEditedNode == Node) FEditedNode = nullptr;
  if (FClickNode == Node) FClickNode = nullptr;
  if (FDragNode == Node) FDragNode = nullptr;
  if (FHintNode == Node) ForgetRowHint();
  // A press on a line that goes away ends with it, so nothing repaints a
  // freed line when the button comes up.
  if (FPressedNode == Node) {
    FPressedNode = nullptr;
    if (FState == imsPressed || FState == imsDragging) FState = imsNone;
  }
}

void TCustomqvInspector::NodeDeleted(TqvInspectorNode* Node, TqvInspectorNode* PrevOrParent,
                                     TqvInspectorNode* NextVisible, bool WasLast, bool WasVisible) {
  ForgetNodeReferences(Node);
  // While locked or destroying, state is still reset but nothing is painted and the editor is left
  // alone.
  const bool quiet = IsLocked() || ComponentState().Contains(csDestroying);
  if (FRoots.empty()) {
    FTopNode = FFocusedNode = FEditedNode = nullptr;
    if (quiet) return;
    HideEditor();
    UpdateScrollBars();
    Invalidate();
    return;
  }
  // The previous sibling or parent is preferred over the next visible line, so focus stays near
  // where the deleted line was.
  TqvInspectorNode* replacement = PrevOrParent ? PrevOrParent : NextVisible;
  TqvInspectorNode* repaint = nullptr;
  if (Node == FTopNode) repaint = FTopNode = replacement;
  if (Node == FFocusedNode) {
    FFocusedNode = replacement;
    if (!repaint) repaint = FFocusedNode;
  }
  if (!quiet) HideEditor();
  // A line that was not shown changes nothing on screen, so no relayout is needed.
  if (!WasVisible) return;
  if (!repaint) repaint = PrevOrParent ? PrevOrParent : NextVisible;
  NodeChanged(repaint, true);
}

void TCustomqvInspector::NodeChanged(TqvInspectorNode* Node, bool Relayout) {
  if (!Node || Node->Deleting() || IsLocked() || ComponentState().Contains(csDestroying) || !Node->IsVisible())
    return;
  if (Relayout) {
    // Scroll bars are updated before clamping, because the clamp depends on the new line count.
    UpdateScrollBars();
    ClampTopIndex();
  }
  InvalidateNode(Node, Relayout);
}

void TCustomqvInspector::NodeCollapsed(TqvInspectorNode* Node) {
  // Focus inside a collapsed branch moves to the collapsed node itself.
  if (FFocusedNode && FFocusedNode->HasAsParent(Node)) Node->SetFocused(true);
  // The top line must stay a shown line.
  if (FTopNode && FTopNode->HasAsParent(Node)) FTopNode = Node;
}

void TCustomqvInspector::SetFocusedNode(TqvInspectorNode* Node) {
  TqvInspectorNode* oldNode = FFocusedNode;
  // While locked, the focus is only recorded: nothing scrolls or repaints. The editor,
  // FocusChanged and OnChangeNode still react below when the node differs.
  if (IsLocked()) {
    FFocusedNode = Node;
  } else {
    if (Node) MakeNodeVisible(Node);
    if (Node != FFocusedNode) {
      FFocusedNode = Node;
      RepaintFocusChange(oldNode, Node);
    }
  }
  if (FFocusedNode == oldNode) return;
  HideEditor();
  FocusChanged();
  DoChangeNode(oldNode, FFocusedNode);
}

void TCustomqvInspector::RepaintFocusChange(TqvInspectorNode* OldNode, TqvInspectorNode* NewNode) {
  InvalidateNode(OldNode, false);
  InvalidateNode(NewNode, false);
}

void TCustomqvInspector::SetFocusedIndex(int Index) {
  if (FRoots.empty() || Index == FocusedIndex()) return;
  // Example: with 10 shown lines, Index 15 becomes 9. Click runs even when the clamped index is
  // already focused.
  Index = std::clamp(Index, 0, VisibleCount() - 1);
  if (Index != FocusedIndex()) SetFocusedNode(GetVisibleNode(Index));
  Click();
}

void TCustomqvInspector::FocusChanged() {
  int index = 0;
  ValidateCellIndex(index);
}

void TCustomqvInspector::DoChangeNode(TqvInspectorNode* OldNode, TqvInspectorNode* Node) {
  if (OnChangeNode.Assigned()) OnChangeNode(this, OldNode, Node);
}

void TCustomqvInspector::MakeNodeVisible(TqvInspectorNode* Node) {
  if (!Node) return;
  // Only a hidden node needs its parents expanded. The lock turns those expansions into one
  // relayout.
  const bool expand = !Node->IsVisible();
  if (expand) BeginUpdate();
  try {
    for (TqvInspectorNode* parent = Node->Parent(); parent; parent = parent->Parent())
      if (!parent->Expanded()) parent->SetExpanded(true);
    const int top = TopIndex();
    const int index = GetVisibleIndex(Node);
    if (expand || index < top || index > top + FPageSize - 1) {
      if (FOptions.Contains(ioAutoBandCount)) {
        // With automatic band count the view scrolls by band, just enough to bring the node's band
        // into the fully visible ones.
        const int band = BandOfNode(Node);
        if (band < FLeftBand)
          SetLeftBand(band);
        else if (band >= FLeftBand + FFullyVisibleBandCount)
          SetLeftBand(band - FFullyVisibleBandCount + 1);
      } else if (index < top) {
        SetTopIndex(index);
      } else if (index > top + FPageSize - 1) {
        SetTopIndex(index - FPageSize + 1);
      }
    }
  } catch (...) {
    if (expand) EndUpdate();
    throw;
  }
  if (expand) EndUpdate();
}
