/*
 * Every edit goes through ReplaceRange. It checks the edit source against the read-only state,
 * cuts the incoming text to the limit, records an undo step or clears the history, and collapses
 * the selection after the new text. Incoming text first passes Prepare (case conversion, break
 * normalizing, single-line cut); SetText, Undo and Redo skip those steps. Replace is the one place
 * that changes the buffer, and it calls OnReplaced after each change. Select calls
 * FUndo.CloseGroup whenever either end of the selection moves.
 */
#include "platform/controls/text_edit/text_edit_model.h"

#include <algorithm>

#include "platform/core/text.h"

namespace {
struct TStretch {
  std::size_t Start, Former, Now;
};

// Where two texts differ: the stretch between their common start and common
// end, with its length in each. Both hold breaks of one style, so no break
// is cut in two.
TStretch DifferingStretch(std::u32string_view Former, std::u32string_view Now) {
  // Example: "abcd" to "abXd" gives same 2 and tail 1, so the result is {2, 1, 1}.
  std::size_t same = std::mismatch(Former.begin(), Former.end(), Now.begin(), Now.end()).first - Former.begin();
  std::size_t tail = 0;
  // The tail is bounded by what the common start left over, so the two never overlap: "aa" to
  // "aaa" gives {2, 0, 1}.
  while (tail < Former.size() - same && tail < Now.size() - same &&
         Former[Former.size() - 1 - tail] == Now[Now.size() - 1 - tail])
    ++tail;
  return {same, Former.size() - same - tail, Now.size() - same - tail};
}
}  // namespace

TTextEditModel::TTextEditModel(TLineBreakStyle Style, std::size_t DefaultLimit)
    : FBuffer(Style), FDefaultLimit(DefaultLimit), FLimit(DefaultLimit) {}

bool TTextEditModel::SetText(std::string_view Text) {
  // Only Normalize runs here: there is no case conversion and no single-line cut, unlike Prepare.
  std::u32string chars = FBuffer.Normalize(Text);
  // This is checked before anything changes, so a refused text leaves the text, the selection and
  // the undo history as they were.
  if (chars.size() > FLimit) return false;
  // Only the stretch that differs is replaced, so the view redraws no more.
  auto [start, removed, inserted] = DifferingStretch(FBuffer.Chars(), chars);
  Replace(start, removed, std::u32string_view(chars).substr(start, inserted));
  FAnchor = FCaret = 0;
  FUndo.Clear();
  FModified = false;
  return true;
}

void TTextEditModel::Select(std::size_t Anchor, std::size_t Caret) {
  Anchor = FBuffer.Snap(Anchor);
  Caret = FBuffer.Snap(Caret);
  // Only an actual change of either end calls CloseGroup on the undo stack.
  if (Anchor != FAnchor || Caret != FCaret) FUndo.CloseGroup();
  FAnchor = Anchor;
  FCaret = Caret;
}

void TTextEditModel::SetSelection(long long Start, long long End) {
  // -1 collapses the selection to the caret; any other negative start is clamped to 0 below.
  if (Start == -1) {
    Select(FCaret, FCaret);
    return;
  }
  long long length = static_cast<long long>(FBuffer.Length());
  // Example with 10 characters: (0, -1) becomes Select(0, 10) with the caret at the end; (5, 2)
  // keeps the anchor at 5 and puts the caret at 2.
  if (End < 0) End = length;
  Start = std::clamp(Start, 0LL, length);
  End = std::clamp(End, 0LL, length);
  Select(static_cast<std::size_t>(Start), static_cast<std::size_t>(End));
}

void TTextEditModel::MoveCaret(std::size_t Pos, bool Extend) { Select(Extend ? FAnchor : Pos, Pos); }

std::string TTextEditModel::ConvertCase(std::string_view Text) const {
  switch (FCharCase) {
    case TCharCaseStyle::Upper: return UpperCase(Text);
    case TCharCaseStyle::Lower: return LowerCase(Text);
    default: return std::string(Text);
  }
}

TEditResult TTextEditModel::ReplaceSelection(std::string_view Text, TEditSource Source, bool CanUndo) {
  return ReplaceRange(SelStart(), SelLength(), Prepare(Text), Source, CanUndo);
}

TEditResult TTextEditModel::TypeChar(char32_t Char) {
  std::string text;
  // The character goes through UTF-8 so that it takes the same Prepare path as pasted text.
  Utf8Append(text, Char);
  // A break in single-line text gives an empty result, neither changed nor truncated, so Char
  // rings no bell.
  if (IsLineBreakChar(Char) && FSingleLine) return {};
  return ReplaceRange(SelStart(), TypedOverLength(Char), Prepare(text), TEditSource::Typing, true);
}

// What a typed character replaces: the selection, or in overwrite mode the
// character after the caret; a line break is never replaced and a typed
// break is always inserted.
std::size_t TTextEditModel::TypedOverLength(char32_t Char) const {
  if (SelLength() > 0 || !FOverwrite || IsLineBreakChar(Char)) return SelLength();
  // Example in overwrite mode: before "x", one character is replaced; before a break or at the
  // end, nothing is replaced and the character is inserted.
  return FCaret < Length() && FBuffer.BreakLengthAt(FCaret) == 0 ? 1 : 0;
}

TEditResult TTextEditModel::DeleteSelection(TEditSource Source) {
  if (SelLength() == 0) return {};
  return ReplaceRange(SelStart(), SelLength(), {}, Source, true);
}

TEditResult TTextEditModel::DeleteBackward() {
  if (SelLength() > 0) return DeleteSelection();
  // PreviousPosition steps over a whole CR LF, so Backspace removes both characters; at position 0
  // the count is 0 and ReplaceRange changes nothing.
  std::size_t previous = FBuffer.PreviousPosition(FCaret);
  return ReplaceRange(previous, FCaret - previous, {}, TEditSource::User, true);
}

TEditResult TTextEditModel::DeleteForward() {
  if (SelLength() > 0) return DeleteSelection();
  // At the end, NextPosition returns Length(), giving a count of 0.
  std::size_t next = FBuffer.NextPosition(FCaret);
  return ReplaceRange(FCaret, next - FCaret, {}, TEditSource::User, true);
}

bool TTextEditModel::Undo() {
  if (FReadOnly || !FUndo.CanUndo()) return false;
  const TUndoStep& step = FUndo.TakeUndo();
  // The step's inserted text is swapped back for what it removed, and the restored text ends up
  // selected. The limit and the read-only source rules of ReplaceRange are not applied.
  Replace(step.Start, step.Inserted.size(), step.Removed);
  FAnchor = step.Start;
  FCaret = step.Start + step.Removed.size();
  FModified = true;
  return true;
}

bool TTextEditModel::Redo() {
  if (FReadOnly || !FUndo.CanRedo()) return false;
  const TUndoStep& step = FUndo.TakeRedo();
  Replace(step.Start, step.Removed.size(), step.Inserted);
  FAnchor = FCaret = step.Start + step.Inserted.size();
  FModified = true;
  return true;
}

std::u32string TTextEditModel::Prepare(std::string_view Text) const {
  std::u32string chars = FBuffer.Normalize(ConvertCase(Text));
  // Case conversion works on UTF-8 before Normalize, and the single-line cut runs after it, so CR,
  // LF and CR LF all end the first line.
  if (FSingleLine) chars = std::u32string(FirstLine(chars));
  return chars;
}

// Keeps the first characters that fit; a CR LF pair is never split.
std::u32string TTextEditModel::FitLimit(std::u32string Chars, std::size_t Replaced, bool& Truncated) const {
  // Example: limit 10, length 8, 2 characters replaced, 5 coming in: kept 6, room 4, Truncated
  // set, and 4 characters kept.
  std::size_t kept = FBuffer.Length() - Replaced;
  // When the text already exceeds the limit, room is 0 rather than an unsigned wrap below zero.
  std::size_t room = FLimit > kept ? FLimit - kept : 0;
  Truncated = Chars.size() > room;
  if (!Truncated) return Chars;
  Chars.resize(room);
  // A cut that ends on the CR of a pair drops that CR, so no lone CR enters a CRLF buffer.
  if (!Chars.empty() && Chars.back() == U'\r' && FBuffer.BreakStyle() == TLineBreakStyle::CRLF) Chars.pop_back();
  return Chars;
}

void TTextEditModel::Replace(std::size_t Start, std::size_t Count, std::u32string_view Chars) {
  FBuffer.Replace(Start, Count, Chars);
  // The callback runs after the buffer has changed, so it sees the new text.
  if (OnReplaced) OnReplaced(Start, Count, Chars.size());
}

TEditResult TTextEditModel::ReplaceRange(std::size_t Start, std::size_t Count, std::u32string Chars,
                                         TEditSource Source, bool CanUndo) {
  // The read-only state refuses Typing and User edits before any other step; the empty result
  // reports nothing truncated.
  if (!MayEdit(Source)) return {};
  TEditResult result;
  Chars = FitLimit(std::move(Chars), Count, result.Truncated);
  // With nothing to remove and nothing left to insert, the result returns unchanged, but Truncated
  // may be set, as when a typed character meets the limit.
  if (Count == 0 && Chars.empty()) return result;
  // The removed text is read here, before Replace below; in the other order the new text would be
  // recorded as removed.
  if (CanUndo)
    FUndo.Record({Start, FBuffer.Chars().substr(Start, Count), Chars, Source == TEditSource::Typing});
  else
    FUndo.Clear();
  Replace(Start, Count, Chars);
  FAnchor = FCaret = Start + Chars.size();
  FModified = true;
  result.Changed = true;
  return result;
}
