#pragma once
// What a text-edit window edits, without the window: the text, the
// selection (an anchor and the caret at its active end), the limit in
// characters, the modify flag, undo and redo, case conversion, the password
// character, the read-only state and the insert or overwrite mode. Every
// change of the text goes through one replacement, which the layout
// follows through OnReplaced.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/controls/text_edit/text_buffer.h"
#include "platform/controls/text_edit/undo_stack.h"

enum class TCharCaseStyle { Normal, Upper, Lower };

// Who makes an edit decides its rules: Typing and User edits honour the
// read-only state and set the modify flag; Typing groups in the undo
// history; Program edits (EM_REPLACESEL) are converted and limited like
// user edits but pass the read-only state.
enum class TEditSource { Typing, User, Program };

struct TEditResult {
  bool Changed = false;    // the text changed
  bool Truncated = false;  // the limit cut or refused what came in
};

class TTextEditModel {
public:
  explicit TTextEditModel(TLineBreakStyle Style, std::size_t DefaultLimit);

  // Text.
  const TTextBuffer& Buffer() const { return FBuffer; }
  std::string Text() const { return FBuffer.Utf8(); }
  std::size_t Length() const { return FBuffer.Length(); }
  // Replaces everything and forgets the undo history and the modify flag;
  // refused (false, nothing changes) when the text exceeds the limit.
  bool SetText(std::string_view Text);

  // Selection. Select clamps and snaps both ends.
  std::size_t Anchor() const { return FAnchor; }
  std::size_t Caret() const { return FCaret; }
  std::size_t SelStart() const { return std::min(FAnchor, FCaret); }
  std::size_t SelEnd() const { return std::max(FAnchor, FCaret); }
  std::size_t SelLength() const { return SelEnd() - SelStart(); }
  std::string SelText() const { return FBuffer.Utf8(SelStart(), SelLength()); }
  void Select(std::size_t Anchor, std::size_t Caret);
  // The selection messages' rule: (0, -1) selects all, a negative end means
  // the end of the text, a start of -1 removes the selection and keeps the
  // caret; the caret goes to End.
  void SetSelection(long long Start, long long End);
  // Moves the caret; Extend keeps the anchor.
  void MoveCaret(std::size_t Pos, bool Extend);

  // Limit in characters; 0 restores the default.
  std::size_t Limit() const { return FLimit; }
  void SetLimit(std::size_t Value) { FLimit = Value ? Value : FDefaultLimit; }
  // Whether SetLimit(Value) would leave the limit as it is.
  bool LimitIs(std::size_t Value) const { return FLimit == (Value ? Value : FDefaultLimit); }

  bool Modified() const { return FModified; }
  void SetModified(bool Value) { FModified = Value; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }
  TCharCaseStyle CharCase() const { return FCharCase; }
  void SetCharCase(TCharCaseStyle Value) { FCharCase = Value; }
  // Single-line text takes inserted text up to its first break only.
  bool SingleLine() const { return FSingleLine; }
  void SetSingleLine(bool Value) { FSingleLine = Value; }
  // In overwrite mode a typed character replaces the one after the caret.
  bool Overwrite() const { return FOverwrite; }
  void SetOverwrite(bool Value) { FOverwrite = Value; }
  char32_t PasswordChar() const { return FPasswordChar; }
  void SetPasswordChar(char32_t Value) { FPasswordChar = Value; }
  // Copying is refused while a password character is set.
  bool CanCopy() const { return FPasswordChar == 0 && SelLength() > 0; }

  // Edits.
  TEditResult ReplaceSelection(std::string_view Text, TEditSource Source, bool CanUndo = true);
  TEditResult TypeChar(char32_t Char);
  TEditResult DeleteSelection(TEditSource Source = TEditSource::User);
  TEditResult DeleteBackward();
  TEditResult DeleteForward();
  // Converts by the case style (for text set from outside).
  std::string ConvertCase(std::string_view Text) const;

  // Undo and redo are user edits: refused while read-only.
  bool CanUndo() const { return FUndo.CanUndo(); }
  bool CanRedo() const { return FUndo.CanRedo(); }
  bool Undo();
  bool Redo();
  void EmptyUndoBuffer() { FUndo.Clear(); }

  // Called after every replacement: start, characters removed, inserted.
  std::function<void(std::size_t Start, std::size_t Removed, std::size_t Inserted)> OnReplaced;

private:
  bool MayEdit(TEditSource Source) const { return Source == TEditSource::Program || !FReadOnly; }
  std::size_t TypedOverLength(char32_t Char) const;
  std::u32string Prepare(std::string_view Text) const;
  std::u32string FitLimit(std::u32string Chars, std::size_t Replaced, bool& Truncated) const;
  void Replace(std::size_t Start, std::size_t Count, std::u32string_view Chars);
  TEditResult ReplaceRange(std::size_t Start, std::size_t Count, std::u32string Chars, TEditSource Source,
                           bool CanUndo);

  TTextBuffer FBuffer;
  std::size_t FAnchor = 0;
  std::size_t FCaret = 0;
  std::size_t FDefaultLimit;
  std::size_t FLimit;
  bool FModified = false;
  bool FReadOnly = false;
  bool FSingleLine = false;
  bool FOverwrite = false;
  TCharCaseStyle FCharCase = TCharCaseStyle::Normal;
  char32_t FPasswordChar = 0;
  TUndoStack FUndo;
};
