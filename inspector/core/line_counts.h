#pragma once
// The lines each node of one sibling list shows, summed by position (a
// Fenwick tree), so that the line index of a node and the node at a line
// index cost the logarithm of the list's length instead of a walk over the
// tree. A change of the list's order or members marks the sums stale; they
// are summed again when next asked.
// Unit qvInspct.

#include <vector>

class TqvInspectorNode;

class TqvLineCounts {
public:
  // Every member changed: the sums are made again on the next question.
  void Invalidate() { FStale = true; }
  // The member at Position shows Delta more lines.
  void Add(int Position, int Delta);
  // The lines shown by the members before Position.
  int LinesBefore(const std::vector<TqvInspectorNode*>& Members, int Position) const;
  // The member showing line Line (counted from the list's first line), and
  // in Line what is left of it below that member's first line; -1 past the end.
  int MemberAt(const std::vector<TqvInspectorNode*>& Members, int& Line) const;

private:
  void Rebuild(const std::vector<TqvInspectorNode*>& Members) const;

  mutable std::vector<int> FSums;
  mutable bool FStale = false;
};
