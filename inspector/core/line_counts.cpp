// Unit qvInspct.
#include "inspector/core/line_counts.h"

#include <bit>

#include "inspector/core/node.h"

void TqvLineCounts::Add(int Position, int Delta) {
  if (FStale) return;
  for (std::size_t i = std::size_t(Position) + 1; i <= FSums.size(); i += i & -i) FSums[i - 1] += Delta;
}

int TqvLineCounts::LinesBefore(const std::vector<TqvInspectorNode*>& Members, int Position) const {
  Rebuild(Members);
  int lines = 0;
  for (std::size_t i = std::size_t(Position); i > 0; i -= i & -i) lines += FSums[i - 1];
  return lines;
}

int TqvLineCounts::MemberAt(const std::vector<TqvInspectorNode*>& Members, int& Line) const {
  Rebuild(Members);
  std::size_t position = 0;
  for (std::size_t step = std::bit_floor(FSums.size()); step > 0; step >>= 1)
    if (position + step <= FSums.size() && FSums[position + step - 1] <= Line) {
      position += step;
      Line -= FSums[position - 1];
    }
  return position < Members.size() ? int(position) : -1;
}

// Each sum covers the members from i - (i & -i) to i (counted from one):
// built in one pass by handing each sum on to the one covering it.
void TqvLineCounts::Rebuild(const std::vector<TqvInspectorNode*>& Members) const {
  if (!FStale) return;
  FSums.resize(Members.size());
  for (std::size_t i = 0; i < Members.size(); ++i) FSums[i] = Members[i]->ShownLines();
  for (std::size_t i = 1; i <= FSums.size(); ++i) {
    std::size_t parent = i + (i & -i);
    if (parent <= FSums.size()) FSums[parent - 1] += FSums[i - 1];
  }
  FStale = false;
}
