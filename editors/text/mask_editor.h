#pragma once
// The mask editor: a text editor whose text always has its edit mask's
// shape. Literals stand in fixed places, the input position is shown by
// selecting the one character there (overwrite style), typed characters
// are checked and case-converted by the mask, and a value with an empty
// required position is refused. Every drop-down editor derives from it.
// Unit qvEditor.

#include <string>

#include "editors/text/text_editor.h"
#include "editors/text/edit_mask.h"

class TqvInplaceMaskEdit : public TqvInplaceTextEdit {
  DECLARE_CLASS(TqvInplaceMaskEdit, TqvInplaceTextEdit)
public:
  explicit TqvInplaceMaskEdit(TComponent* AOwner) : TqvInplaceMaskEdit(AOwner, StaticEditorClass()) {}
  static const TqvInplaceEditClass& StaticEditorClass();

  const std::string& EditMask() const { return FEditMask; }
  // Marks the mask as set explicitly, then applies it.
  void SetEditMask(const std::string& Value);
  bool IgnoreMaskBlank() const { return FIgnoreMaskBlank; }
  void SetIgnoreMaskBlank(bool Value) { FIgnoreMaskBlank = Value; }
  bool IsMasked() const { return !FEditMask.empty(); }
  const TqvEditMask& Mask() const { return FMask; }

  // The window text, literals and blanks included.
  std::string GetEditText();
  // The same as code points, taken from the window with no copy through UTF-8.
  std::u32string EditChars();
  // Sets the window text when it differs, then puts the caret on an input.
  void SetEditText(const std::string& S);
  // The value: the edit text without literals (unless the mask saves them),
  // blanks as spaces.
  std::string GetMaskValue();
  // The value of an edit text, as GetMaskValue reads the window's.
  std::string MaskValueOf(const std::string& EditText) const;
  // Puts a value into the mask and shows it.
  void SetMaskValue(const std::string& S);
  void Clear();

  virtual void GetSel(int& Start, int& Stop);
  void SetSel(int Start, int Stop);
  // Whether the window's selection runs from Anchor to Caret.
  bool SelectionIs(int Anchor, int Caret);

  void AssignEditValue(const TVariant& Value) override;
  void FetchTextValue(TVariant& Value) override;
  std::string GetValueText() override;
  void CheckValue() override;
  // The last key was refused by a failed check.
  bool KeyRefused() const { return FKeyRefused; }

protected:
  TqvInplaceMaskEdit(TComponent* AOwner, const TqvInplaceEditClass& EditorClass);

  virtual void ApplyEditMask(const std::string& Mask);
  virtual std::string DefaultEditMask() { return {}; }

  int DefaultMaxLength() override;
  void StoreMaxLength(int Value) override;
  bool UsesOleCallback() override { return IsMasked(); }
  void RestoreDefaultValues() override;

  // Turns a caret into the one-character selection of the input position
  // at or after it.
  void PlaceCaretOnInput();
  // Selects the one character of the input position at or after Pos.
  void SelectInputFrom(int Pos);
  // A failed check that took the focus back: the next entry keeps the caret.
  void SetFocusReturned() { FFocusReturned = true; }
  // Writes an edited text, made from Former, into the window as one
  // undoable change, the caret on the input position at or after Caret.
  // Answers whether the editor outlived the change, whose OnChange may
  // free it.
  bool ApplyEditing(const std::u32string& Former, const std::u32string& Text, int Caret);

  void KeyDown(WORD& Key, TShiftState Shift) override;
  void KeyPress(char32_t& Key) override;
  void KeyUp(WORD& Key, TShiftState Shift) override;
  void Dispatch(TMessage& Message) override;
  void CMEnter(TMessage& Message) override;

private:
  bool HandleMaskedKey(WORD Key, TShiftState Shift);
  void MoveSelection(int End, bool Extend);
  void MoveToEdge(int End, bool Extend);
  int SelectionEnd();
  // Edits the text through the mask from the selection Start to Stop, and
  // writes the result into the window; answers whether the editor
  // outlived it.
  template <class F>
  bool EditThroughMask(int Start, int Stop, F&& Edit);
  void InputChar(char32_t Ch);
  void DeleteThroughMask(bool Backward);
  void ClearThroughMask();
  void PasteThroughMask();
  void HandleClipboardMessage(UINT Msg);
  bool HandleMaskMessage(TMessage& Message);
  void RepadWindowText();
  bool ReplacementFits(const TMessage& Message);
  void ReplaceKeepingLength(TMessage& Message);
  void RefuseValue(int Position);

  std::string FEditMask;
  TqvEditMask FMask;
  bool FIgnoreMaskBlank = false;
  // A failed check took the focus back: the next entry keeps the caret.
  bool FFocusReturned = false;
  bool FKeyRefused = false;
  int FSelAnchor = 0;
  // A replacement that keeps the text's length is under way.
  bool FLengthKept = false;
};
