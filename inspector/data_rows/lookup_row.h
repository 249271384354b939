#pragma once
// The lookup row: a lookup field edited by the lookup editor, which lists
// the lookup data set's records and writes the chosen record's key into
// the edited record. The row shows the lookup result.
// Unit qvDBInRw.

#include <string>

#include "editors/lists/lookup_editor.h"
#include "inspector/data/field_binding.h"
#include "inspector/rows/dropdown_row.h"
#include "inspector/rows/pick_row.h"
#include "inspector/rows/row_with_settings.h"
#include "platform/controls/shortcuts.h"

class TqvInspectorLookupRow : public TqvRowWithSettings<TqvInspectorLookupRow,
                                                         TqvInspectorDBValue<TqvInspectorDropDownRow>, TqvInplaceLookupEdit> {
  DECLARE_CLASS(TqvInspectorLookupRow, TqvInspectorDropDownRow)
public:
  explicit TqvInspectorLookupRow(TComponent* AOwner) : TqvRowWithSettings(AOwner) { Settings().Initialize(*this); }
  static const TSettings& Settings();

  bool CanDeleteText() const { return FCanDeleteText; }
  void SetCanDeleteText(bool Value) { FCanDeleteText = Value; }
  TShortCut ClearKey() const { return FClearKey; }
  void SetClearKey(TShortCut Value) { FClearKey = Value; }
  // Kept, stored and copied with the row; nothing reads it yet.
  int ListFieldIndex() const { return FListFieldIndex; }
  void SetListFieldIndex(int Value) { FListFieldIndex = Value; }
  const std::string& ListFieldName() const { return FListFieldName; }
  void SetListFieldName(const std::string& Value) { FListFieldName = Value; }

  // Sees the key the editor is about to take.
  TqvInspectorPickColumnCloseUp OnCloseUp;

  const TqvInplaceEditClass& GetEditorClass() override;
  void InitEditor(TqvInplaceEdit* Editor) override;

private:
  void DoLookupCloseUp(TObject* Sender, TVariant& Value, bool& Accept);

  TShortCut FClearKey{};
  int FListFieldIndex{};
  std::string FListFieldName;
  bool FCanDeleteText{};
};
