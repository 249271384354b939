/*
 * Keeps steps oldest first with the undone ones last; undo and redo move that boundary, and
 * recording cuts the undone ones off.
 */
#include "platform/controls/text_edit/undo_stack.h"

void TUndoStack::Record(TUndoStep Step) {
  FSteps.resize(FSteps.size() - FUndone);
  FUndone = 0;
  if (ExtendsTyping(Step)) {
    // What the new step removed followed what the group removed.
    FSteps.back().Removed += Step.Removed;
    FSteps.back().Inserted += Step.Inserted;
    return;
  }
  FSteps.push_back(std::move(Step));
  if (FSteps.size() > DefaultLimit) FSteps.erase(FSteps.begin());
  FGroupOpen = FSteps.back().Typing;
}

void TUndoStack::Clear() {
  FSteps.clear();
  FUndone = 0;
  FGroupOpen = false;
}

const TUndoStep& TUndoStack::TakeUndo() {
  FGroupOpen = false;
  ++FUndone;
  return FSteps[FSteps.size() - FUndone];
}

const TUndoStep& TUndoStack::TakeRedo() {
  FGroupOpen = false;
  // Needs CanRedo: with three steps and one undone, it returns the third.
  return FSteps[FSteps.size() - FUndone--];
}

bool TUndoStack::ExtendsTyping(const TUndoStep& Step) const {
  if (!FGroupOpen || !Step.Typing || FSteps.empty()) return false;
  const TUndoStep& last = FSteps.back();
  // A step at 10 that inserted "ab" is extended only by one starting at 12.
  return Step.Start == last.Start + last.Inserted.size();
}
