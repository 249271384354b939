#pragma once
// One line of the inspector's tree. Nodes are made only by the inspector's
// CreateNode and freed by their parent, by ClearNodes or by the row binding;
// a freed node tells the inspector (NodeDeleted) once it has left the tree.
// Unit qvInspct.

#include <vector>

#include "inspector/core/line_counts.h"

class TCustomqvInspector;

class TqvInspectorNode {
public:
  explicit TqvInspectorNode(TCustomqvInspector* AInspector) : FInspector(AInspector) {}
  virtual ~TqvInspectorNode();
  TqvInspectorNode(const TqvInspectorNode&) = delete;
  TqvInspectorNode& operator=(const TqvInspectorNode&) = delete;

  TCustomqvInspector* Inspector() const { return FInspector; }
  TqvInspectorNode* Parent() const { return FParent; }
  bool Deleting() const { return FDeleting; }

  int Count() const { return int(FChildren.size()); }
  // None when Index is out of range.
  TqvInspectorNode* Items(int Index) const;
  int Index() const { return FIndex; }
  int Level() const;
  bool HasChildren() const { return !FChildren.empty(); }
  bool IsLast() const;
  // Every ancestor is expanded.
  bool IsVisible() const;
  int VisibleIndex() const;
  bool HasAsParent(const TqvInspectorNode* Node) const;
  int IndexOf(const TqvInspectorNode* Child) const;
  TqvInspectorNode* GetLastVisible();
  TqvInspectorNode* GetPrevVisible();
  TqvInspectorNode* GetPrevSiblingOrParent();

  bool Expanded() const { return FExpanded; }
  // The lines the node shows when it is shown: itself and, expanded, its
  // children's.
  int ShownLines() const { return FExpanded ? 1 + FChildLines : 1; }
  void SetExpanded(bool Value);
  bool Focused() const;
  void SetFocused(bool Value);
  void Expand(bool Recurse);
  void Collapse(bool Recurse);
  void MakeVisible();
  // Mode 0: last sibling on Destination's level; 1: last child of
  // Destination; 2: sibling just before Destination.
  void MoveTo(TqvInspectorNode* Destination, int Mode);

private:
  friend class TCustomqvInspector;

  // The list this node stands in: its parent's children or the roots.
  std::vector<TqvInspectorNode*>& Siblings() const;
  TqvLineCounts& SiblingCounts() const;
  // Tells the lists above that the node shows Delta more lines.
  void PassLinesUp(int Delta);
  void Detach();
  void RenumberSiblings(int From) const;
  // Joins NewParent's children (the roots for none) at Position, or last for -1.
  void AttachAt(TqvInspectorNode* NewParent, int Position);

  bool FDeleting = false;
  bool FExpanded = false;
  std::vector<TqvInspectorNode*> FChildren;
  TCustomqvInspector* FInspector;
  TqvInspectorNode* FParent = nullptr;
  // Position among the siblings, kept on every attach and detach: walking
  // the lines asks for it at every step.
  int FIndex = -1;
  // The lines the children show, in all and summed by position.
  int FChildLines = 0;
  TqvLineCounts FChildCounts;
};
