#pragma once
// Multi-level undo and redo of text replacements. Characters typed one
// after another form one step, also when each replaced the character after
// the caret (overwrite mode); anything else, or a caret move in between
// (CloseGroup), starts a new one.

#include <cstddef>
#include <string>
#include <vector>

struct TUndoStep {
  std::size_t Start = 0;
  std::u32string Removed;
  std::u32string Inserted;
  bool Typing = false;
};

class TUndoStack {
public:
  static constexpr std::size_t DefaultLimit = 100;

  // Records a replacement; a new step clears what could be redone.
  void Record(TUndoStep Step);
  void CloseGroup() { FGroupOpen = false; }
  void Clear();

  bool CanUndo() const { return FUndone < FSteps.size(); }
  bool CanRedo() const { return FUndone > 0; }
  // The step to revert (undo) or to apply again (redo); the stack moves.
  const TUndoStep& TakeUndo();
  const TUndoStep& TakeRedo();

private:
  bool ExtendsTyping(const TUndoStep& Step) const;

  // Oldest first; the last FUndone steps have been undone.
  std::vector<TUndoStep> FSteps;
  std::size_t FUndone = 0;
  bool FGroupOpen = false;
};
