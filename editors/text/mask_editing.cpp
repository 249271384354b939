// Unit qvEditor.
#include "editors/text/mask_editing.h"

#include <algorithm>
#include <utility>

TqvMaskEditing::TqvMaskEditing(const TqvEditMask& Mask, std::u32string Text, int SelStart, int SelStop)
    : FMask(Mask), FText(std::move(Text)) {
  int length = static_cast<int>(FText.size());
  // The two ends are put in order and clamped to the text, so a reversed or out-of-range selection
  // such as 7..2 on a five-character text becomes 2..5.
  FSelStart = std::clamp(std::min(SelStart, SelStop), 0, length);
  FSelStop = std::clamp(std::max(SelStart, SelStop), 0, length);
}

void TqvMaskEditing::PutCaret(int Pos) { FSelStart = FSelStop = Pos; }

void TqvMaskEditing::ClearRange(int Start, int Stop) {
  int stop = std::min(Stop, static_cast<int>(FText.size()));
  // The range is cut to the text at both ends, and only input positions become blank; a literal
  // inside the range keeps its character.
  for (int i = std::max(Start, 0); i < stop; ++i)
    if (FMask.IsInput(i)) FText[i] = FMask.Blank();
}

void TqvMaskEditing::ClearSelection() {
  ClearRange(FSelStart, FSelStop);
  PutCaret(FMask.NextInput(FSelStart));
}

TqvMaskInput TqvMaskEditing::Input(char32_t Ch) {
  if (HasSelection()) ClearSelection();
  int pos = FMask.NextInput(FSelStart);
  bool inText = pos < static_cast<int>(FText.size());
  // A character the mask accepts is stored only when its position lies inside the text; otherwise
  // it falls through to the literal search.
  if (auto accepted = FMask.Accept(pos, Ch); accepted && inText) {
    FText[pos] = *accepted;
    PutCaret(FMask.NextInput(pos + 1));
    return TqvMaskInput::Accepted;
  }
  int literal = FMask.LiteralAfter(FSelStart - 1, Ch);
  if (literal < 0) return TqvMaskInput::Refused;
  PutCaret(FMask.NextInput(literal + 1));
  return TqvMaskInput::Jumped;
}

void TqvMaskEditing::Backspace() {
  if (HasSelection()) return ClearSelection();
  int pos = FMask.PreviousInput(FSelStart);
  // A negative position means there is no input before the caret, and then nothing changes, the
  // caret included.
  if (pos < 0) return;
  ClearRange(pos, pos + 1);
  PutCaret(pos);
}

void TqvMaskEditing::Delete() {
  if (HasSelection()) return ClearSelection();
  ClearRange(FSelStart, FSelStart + 1);
  PutCaret(FSelStart);
}

void TqvMaskEditing::Paste(std::u32string_view Chars) {
  // Unlike Input, Paste clears even a one-character selection before its first character goes in.
  ClearRange(FSelStart, FSelStop);
  PutCaret(FSelStart);
  for (char32_t ch : Chars) Input(ch);
}
