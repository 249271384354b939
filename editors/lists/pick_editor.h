#pragma once
// TqvInplacePickEdit: a text editor with a drop-down list of proposals
// (Items). Typing completes the text with the first proposal that starts
// with what was typed, the completed part selected so the next character
// replaces it; in list style the text cannot be typed at all and the
// value comes from the list, stepping and completion only.
//
// The list follows the typing while it is open (PopupFollowsText). A step
// remembers the position it reached, so the next step and the open list
// start there; loading a value or changing the text otherwise forgets it.
// Unit qvExEdtr.

#include <string>

#include "editors/dropdown/dropdown_editor.h"
#include "editors/lists/pick_list.h"
#include "platform/core/strings.h"

class TqvInplacePickEdit : public TqvInplaceDropDownEdit {
  DECLARE_CLASS(TqvInplacePickEdit, TqvInplaceDropDownEdit)
public:
  explicit TqvInplacePickEdit(TComponent* AOwner) : TqvInplacePickEdit(AOwner, StaticEditorClass()) {}
  static const TqvInplaceEditClass& StaticEditorClass();

  // In list style, Delete or Backspace over the whole text clears it.
  bool CanDeleteText() const { return FCanDeleteText; }
  void SetCanDeleteText(bool Value) { FCanDeleteText = Value; }
  bool DropDownListStyle() const { return FDropDownListStyle; }
  void SetDropDownListStyle(bool Value);
  TStrings* Items() const { return FItems.get(); }
  void SetItems(TStrings* Value);
  // A double click steps to the next proposal, wrapping around.
  bool Revertable() const { return FRevertable; }
  void SetRevertable(bool Value) { FRevertable = Value; }
  bool Sorted() const { return FItems->Sorted(); }
  void SetSorted(bool Value);
  TqvPopupPickListBox* PopupList() const { return FPopupList; }

  // The first proposal starting with Text, ignoring case; -1 for none.
  int FindPrefix(const std::string& Text);
  // The text becomes the value, marked modified, when it differs.
  void ChangeText(const std::string& Text);
  void DeleteText();

  void AssignEditValue(const TVariant& Value) override;
  void FocusChanged(bool Focused) override;
  bool IsWritable() override;
  bool CanRestoreText() override { return true; }
  void CloseUp(bool Accept) override;
  void SelectNext(int Delta, bool Cycle) override;
  void DropDown() override;
  void PopupTextChanged(const std::string& Text) override;

protected:
  TqvInplacePickEdit(TComponent* AOwner, const TqvInplaceEditClass& EditorClass);

  void ApplyReadOnly(bool Value) override;
  void KeyDown(WORD& Key, TShiftState Shift) override;
  void KeyPress(char32_t& Key) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
  bool WholeTextSelected();
  void ClearTypedPrefix();
  void StartTypedPrefix(const std::string& Prefix);
  // Completes the text from the typed prefix; answers whether the key was
  // used up by it.
  bool CompleteTypedPrefix();
  bool CompleteCharacter(char32_t Ch);
  bool CompleteBackspace();
  void SelectFrom(int Start);
  void SizePopupList();

  bool FCanDeleteText = false;
  bool FDropDownListStyle = false;
  TOwned<TStringList> FItems;
  TqvPopupPickListBox* FPopupList = nullptr;
  bool FRevertable = false;
  bool FPrefixActive = false;
  std::string FTypedPrefix;
  int FStepPosition = -1;
};
