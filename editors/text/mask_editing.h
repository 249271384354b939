#pragma once
// Editing an edit text through its mask, without a window: typing, deleting
// and pasting overwrite input positions and never move a literal. The
// selection counts code points; afterwards it is empty, at the caret.
// Unit qvEditor.

#include <string_view>

#include "editors/text/edit_mask.h"

enum class TqvMaskInput { Accepted, Jumped, Refused };

class TqvMaskEditing {
public:
  TqvMaskEditing(const TqvEditMask& Mask, std::u32string Text, int SelStart, int SelStop);

  const std::u32string& Text() const { return FText; }
  int Caret() const { return FSelStart; }
  int SelStart() const { return FSelStart; }
  int SelStop() const { return FSelStop; }

  // A typed character: a selection of several characters is cleared first.
  // Refused, it may still equal a literal further on: the caret then jumps
  // past that literal.
  TqvMaskInput Input(char32_t Ch);
  // Backspace without a selection clears the input position before the
  // caret (none at the first one); Delete the one at the caret. A
  // one-character selection is the overwrite caret, not a selection.
  void Backspace();
  void Delete();
  // Clears the selection, then inputs the characters from its start;
  // refused ones are passed over.
  void Paste(std::u32string_view Chars);

private:
  const TqvEditMask& FMask;
  std::u32string FText;
  int FSelStart;
  int FSelStop;

  bool HasSelection() const { return FSelStop - FSelStart > 1; }
  void ClearRange(int Start, int Stop);
  void ClearSelection();
  void PutCaret(int Pos);
};
