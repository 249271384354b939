// Unit qvInspct.
#include "inspector/core/node.h"

#include <algorithm>

#include "inspector/core/inspector.h"

// FDeleting is set first so that code reached while the children are freed can ask Deleting().
// Each child's destructor detaches it from FChildren, so deleting the front one shrinks the list
// until it is empty; the last child's Detach also marks this node collapsed, so it shows one line
// from then on.
TqvInspectorNode::~TqvInspectorNode() {
  FDeleting = true;
  while (!FChildren.empty()) delete FChildren.front();
  // The neighbours and flags are taken before Detach, because Detach clears FParent and FIndex;
  // after that Siblings() would answer the roots.
  TqvInspectorNode* prevOrParent = GetPrevSiblingOrParent();
  TqvInspectorNode* nextVisible = FInspector->GetNextVisible(this);
  const bool wasLast = IsLast();
  const bool wasVisible = IsVisible();
  Detach();
  FInspector->NodeDeleted(this, prevOrParent, nextVisible, wasLast, wasVisible);
}

TqvInspectorNode* TqvInspectorNode::Items(int Index) const {
  return Index >= 0 && Index < Count() ? FChildren[size_t(Index)] : nullptr;
}

std::vector<TqvInspectorNode*>& TqvInspectorNode::Siblings() const {
  return FParent ? FParent->FChildren : FInspector->FRoots;
}

TqvLineCounts& TqvInspectorNode::SiblingCounts() const {
  return FParent ? FParent->FChildCounts : FInspector->FRootCounts;
}

// Walks up while the change still shows. For example, a child of an expanded root gaining 2 lines
// adds 2 at its position in the root's FChildCounts and to its FChildLines, then 2 at the root's
// position and to FRootLines. Under a collapsed parent the walk stops at that parent, whose shown
// lines do not change. A Delta of zero does nothing.
void TqvInspectorNode::PassLinesUp(int Delta) {
  for (TqvInspectorNode* node = this; Delta != 0; node = node->FParent) {
    node->SiblingCounts().Add(node->FIndex, Delta);
    if (!node->FParent) {
      FInspector->FRootLines += Delta;
      return;
    }
    node->FParent->FChildLines += Delta;
    if (!node->FParent->FExpanded) return;
  }
}

// A negative From starts at the first sibling.
void TqvInspectorNode::RenumberSiblings(int From) const {
  auto& siblings = Siblings();
  for (size_t i = size_t(std::max(From, 0)); i < siblings.size(); ++i) siblings[i]->FIndex = int(i);
}

int TqvInspectorNode::Level() const {
  int level = 0;
  for (TqvInspectorNode* node = FParent; node; node = node->FParent) ++level;
  return level;
}

bool TqvInspectorNode::IsLast() const { return Index() + 1 == int(Siblings().size()); }

bool TqvInspectorNode::IsVisible() const {
  for (TqvInspectorNode* node = FParent; node; node = node->FParent)
    if (!node->FExpanded) return false;
  return true;
}

int TqvInspectorNode::VisibleIndex() const { return FInspector->GetVisibleIndex(this); }

bool TqvInspectorNode::HasAsParent(const TqvInspectorNode* Node) const {
  for (TqvInspectorNode* node = FParent; node; node = node->FParent)
    if (node == Node) return true;
  return false;
}

int TqvInspectorNode::IndexOf(const TqvInspectorNode* Child) const {
  auto found = std::find(FChildren.begin(), FChildren.end(), Child);
  return found == FChildren.end() ? -1 : int(found - FChildren.begin());
}

TqvInspectorNode* TqvInspectorNode::GetLastVisible() {
  TqvInspectorNode* node = this;
  while (node->FExpanded && node->HasChildren()) node = node->FChildren.back();
  return node;
}

// The first of a list answers its parent, which is none for the first root; otherwise the deepest
// last descendant, through expanded nodes, of the previous sibling.
TqvInspectorNode* TqvInspectorNode::GetPrevVisible() {
  const int index = Index();
  if (index == 0) return FParent;
  return Siblings()[size_t(index - 1)]->GetLastVisible();
}

TqvInspectorNode* TqvInspectorNode::GetPrevSiblingOrParent() {
  const int index = Index();
  if (index <= 0) return FParent;
  return Siblings()[size_t(index - 1)];
}

// The shown lines are measured before and after the flag changes, and only the difference is
// passed up. For example, five child lines collapsed show 1 and expanded show 6, so 5 is passed
// up.
void TqvInspectorNode::SetExpanded(bool Value) {
  if (!HasChildren() || FExpanded == Value) return;
  const int lines = ShownLines();
  FExpanded = Value;
  PassLinesUp(ShownLines() - lines);
  FInspector->NodeChanged(this, true);
  if (!Value) FInspector->NodeCollapsed(this);
}

bool TqvInspectorNode::Focused() const { return FInspector->FocusedNode() == this; }

void TqvInspectorNode::SetFocused(bool Value) {
  if (Value == Focused()) return;
  FInspector->SetFocusedNode(Value ? this : nullptr);
}

// The update count is ended on every path, also when a child throws. Nested Expand calls nest
// their own updates.
void TqvInspectorNode::Expand(bool Recurse) {
  if (!HasChildren()) return;
  FInspector->BeginUpdate();
  try {
    SetExpanded(true);
    if (Recurse)
      for (TqvInspectorNode* child : FChildren) child->Expand(true);
  } catch (...) {
    FInspector->EndUpdate();
    throw;
  }
  FInspector->EndUpdate();
}

void TqvInspectorNode::Collapse(bool Recurse) {
  if (!HasChildren()) return;
  FInspector->BeginUpdate();
  try {
    SetExpanded(false);
    if (Recurse)
      for (TqvInspectorNode* child : FChildren) child->Collapse(true);
  } catch (...) {
    FInspector->EndUpdate();
    throw;
  }
  FInspector->EndUpdate();
}

void TqvInspectorNode::MakeVisible() { FInspector->MakeNodeVisible(this); }

// A node not found at FIndex in its list, such as one already detached, is left alone. Its lines
// are taken out while FIndex still names its position; the sums of this list are then stale
// because later positions shift. A parent left with no children is marked collapsed directly: with
// FChildLines at zero it shows one line either way.
void TqvInspectorNode::Detach() {
  auto& siblings = Siblings();
  if (FIndex < 0 || FIndex >= int(siblings.size()) || siblings[size_t(FIndex)] != this) return;
  PassLinesUp(-ShownLines());
  siblings.erase(siblings.begin() + FIndex);
  SiblingCounts().Invalidate();
  RenumberSiblings(FIndex);
  if (FParent && FParent->FChildren.empty()) FParent->FExpanded = false;
  FParent = nullptr;
  FIndex = -1;
}

// A Position out of range, -1 included, appends. The list is marked stale before the lines are
// passed up, so the Add at this level is skipped and its sums are rebuilt on the next question,
// while the levels above are added to.
void TqvInspectorNode::AttachAt(TqvInspectorNode* NewParent, int Position) {
  FParent = NewParent;
  auto& siblings = Siblings();
  if (Position < 0 || Position >= int(siblings.size())) {
    FIndex = int(siblings.size());
    siblings.push_back(this);
  } else {
    siblings.insert(siblings.begin() + Position, this);
    RenumberSiblings(Position);
  }
  SiblingCounts().Invalidate();
  PassLinesUp(ShownLines());
}

// A node cannot move into its own subtree. It can be its own destination only in mode 0, which
// moves it last among its siblings. Destination's parent is read before Detach, which clears
// FParent when Destination is this node. In mode 2 Destination's index is read after Detach. For
// example, moving A before C in A, B, C leaves B at 0 and C at 1, so A goes in at 1: B, A, C.
void TqvInspectorNode::MoveTo(TqvInspectorNode* Destination, int Mode) {
  if (!Destination || Destination->HasAsParent(this)) return;
  if (Destination == this && Mode != 0) return;
  FInspector->BeginUpdate();
  try {
    TqvInspectorNode* levelParent = Destination->FParent;
    Detach();
    if (Mode == 1)
      AttachAt(Destination, Destination->Count());
    else if (Mode == 2)
      AttachAt(levelParent, Destination->Index());
    else
      AttachAt(levelParent, -1);
    // The focus is set on the field, not through SetFocusedNode.
    FInspector->FFocusedNode = this;
    FInspector->MakeNodeVisible(this);
  } catch (...) {
    FInspector->EndUpdate();
    throw;
  }
  FInspector->EndUpdate();
}
