#pragma once
// The pick row: a text chosen from, or completed by, its Items in the pick
// editor's drop-down list.
// Unit qvInspRw.

#include "editors/lists/pick_editor.h"
#include "inspector/rows/dropdown_row.h"
#include "inspector/rows/text_twin.h"
#include "inspector/rows/row_with_settings.h"

using TqvInspectorPickColumnCloseUp = TEvent<void(TObject* Sender, TVariant& Value, bool& Accept)>;

DECLARE_INSPECTOR_EDITOR(TqvInspectorPickEdit, TqvInplacePickEdit);

// The settings but Items reach the editor at its next preparation: no relayout.
class TqvInspectorPickRow : public TqvRowWithSettings<TqvInspectorPickRow, TqvInspectorDropDownRow, TqvInplacePickEdit> {
  DECLARE_CLASS(TqvInspectorPickRow, TqvInspectorDropDownRow)
public:
  explicit TqvInspectorPickRow(TComponent* AOwner);
  static const TSettings& Settings();

  bool CanDeleteText() const { return FCanDeleteText; }
  void SetCanDeleteText(bool Value) { FCanDeleteText = Value; }
  bool DropDownListStyle() const { return FDropDownListStyle; }
  void SetDropDownListStyle(bool Value) { FDropDownListStyle = Value; }
  TStrings* Items() const { return FItems.get(); }
  void SetItems(TStrings* Value);
  bool Revertable() const { return FRevertable; }
  void SetRevertable(bool Value) { FRevertable = Value; }
  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value) { FSorted = Value; }

  TqvInspectorPickColumnCloseUp OnCloseUp;

  // OnCloseUp sees the chosen text as a variant; a Null it gives back is
  // an empty text.
  void DoCloseUp(TObject* Sender, std::string& Value, bool& Accept) override;

  // Items are copied, never restored.
  void Assign(TPersistent* Source) override;
  void RestoreDefaults() override;
  const TqvInplaceEditClass& GetEditorClass() override;
  void InitEditor(TqvInplaceEdit* Editor) override;

private:
  bool FCanDeleteText{};
  bool FDropDownListStyle{};
  TOwned<TStringList> FItems;
  bool FRevertable{};
  bool FSorted{};
};

DECLARE_INSPECTOR_TEXT_TWIN(TqvInspectorTextPickRow, TqvInspectorPickRow);
