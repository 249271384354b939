#pragma once
// TqvInplaceLookupEdit: the editor of a lookup field. Its text is the
// lookup's result; a choice (a pick in the list of the lookup data set's
// records, a typed prefix that finds a record, the wheel, clearing) writes
// the chosen record's key into the edited record's key field at once. The
// window is always read-only: typed characters only search.
//
// The lookup data set must be a separate data set that is only browsed:
// searching, stepping and the list move its cursor and nothing moves it
// back, while the edited record stays where it is.
// Unit qvDBEdtr.

#include <string>

#include "editors/dropdown/dropdown_editor.h"
#include "editors/framework/inspector_editor.h"
#include "editors/lists/lookup_list.h"
#include "platform/controls/shortcuts.h"
#include "platform/core/variant.h"

class TDataSet;
class TDataSource;
class TField;

using TqvLookupCloseUpEvent = TEvent<void(TObject* Sender, TVariant& Value, bool& Accept)>;

class TqvInplaceLookupEdit : public TqvInplaceDropDownEdit {
  DECLARE_CLASS(TqvInplaceLookupEdit, TqvInplaceDropDownEdit)
public:
  explicit TqvInplaceLookupEdit(TComponent* AOwner);
  ~TqvInplaceLookupEdit() override;
  static const TqvInplaceEditClass& StaticEditorClass();

  // Delete or Backspace over the whole text clears the value.
  bool CanDeleteText() const { return FCanDeleteText; }
  void SetCanDeleteText(bool Value) { FCanDeleteText = Value; }
  // The key combination that clears the value; 0 for none.
  TShortCut ClearKey() const { return FClearKey; }
  void SetClearKey(TShortCut Value) { FClearKey = Value; }
  // The lookup field edited; not owned, forgotten when it goes.
  TField* Field() const { return FField; }
  void SetField(TField* Value);
  // The lookup data set's field the list shows; empty: the result field.
  const std::string& ListFieldName() const { return FListFieldName; }
  void SetListFieldName(const std::string& Value);
  const TVariant& KeyValue() const { return FKeyValue; }
  TPopupDBLookupListBox* PopupList() const { return FPopupList; }
  bool Searching() const { return FSearching; }
  const std::string& SearchText() const { return FSearchText; }

  virtual void ClearValue();
  virtual void GetDataBinding() {}
  virtual void ListDataSetChanged() {}
  // Writes the key into the edited record's key field; false when that
  // field cannot change or the container refuses the edit.
  virtual bool SetKeyValue(TVariant& Value);
  virtual void ListLinkChanged() {}

  bool IsWritable() override { return false; }
  bool BindingReadOnly() override;
  void AssignEditValue(const TVariant& Value) override;
  void FocusChanged(bool Focused) override;
  void CloseUp(bool Accept) override;
  void SelectNext(int Delta, bool Cycle) override;
  void DropDown() override;
  void PopupTextChanged(const std::string& Text) override;

  // Set by the lookup row: may change the chosen key or refuse it.
  TqvLookupCloseUpEvent OnLookupCloseUp;

protected:
  TqvInplaceLookupEdit(TComponent* AOwner, const TqvInplaceEditClass& EditorClass);
  void ApplyReadOnly(bool Value) override;
  void KeyDown(WORD& Key, TShiftState Shift) override;
  void KeyPress(char32_t& Key) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  TField* KeyField() const;
  TDataSet* LookupDataSet() const;
  // The result of the lookup data set's current record when FromList,
  // otherwise the lookup field's own text.
  std::string DisplayText(bool FromList) const;
  bool CanChooseKey();
  bool WholeTextSelected();
  void EndSearch();
  void PrepareList();
  void TypeBackspace();
  void TypeSearchCharacter(char32_t Key);
  void Search(char32_t& Key);
  void ShowQuietly(const std::string& Text);
  void SelectAfterPrefix();

  bool FCanDeleteText = false;
  TShortCut FClearKey = 0;
  TPopupDBLookupListBox* FPopupList = nullptr;
  TField* FField = nullptr;
  bool FSearching = false;
  std::string FSearchText;
  std::string FListFieldName;
  TVariant FKeyValue;
  TOwned<TDataSource> FListSource;
};

// The inspector's lookup row edits with this class of its own.
DECLARE_INSPECTOR_EDITOR(TqvInspectorLookupEdit, TqvInplaceLookupEdit);
