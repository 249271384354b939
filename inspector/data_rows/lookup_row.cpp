// Unit qvDBInRw.
#include "inspector/data_rows/lookup_row.h"

namespace {

using LookupRow = TqvInspectorLookupRow;
using LookupEdit = TqvInplaceLookupEdit;

// All published properties come from the settings table, including FieldName through its
// Publishing entry.
void EnterLookupRowProperties(TMetaClass& cls) { LookupRow::Settings().Publish(cls); }

}  // namespace

IMPLEMENT_INSPECTOR_DB_TWIN_WITH(TqvInspectorLookupRow, TqvInspectorDropDownRow, &EnterLookupRowProperties);

// The clear key and CanDeleteText are the lookup's own keys: RestoreDefaults
// keeps them.
const LookupRow::TSettings& TqvInspectorLookupRow::Settings() {
  // The table is built once, and its entries are listed in publishing order; entries with To also
  // name the lookup editor's setter for that value.
  static const auto settings = [] {
    LookupRow::TSettings s;
    s.Integer("ClearKey", &LookupRow::FClearKey, TShortCut(0)).KeptByRestore().To(&LookupEdit::SetClearKey);
    s.Publishing(&EnterDBTwinProperties<LookupRow>);
    s.Integer("ListFieldIndex", &LookupRow::FListFieldIndex, 0);
    s.String("ListFieldName", &LookupRow::FListFieldName).To(&LookupEdit::SetListFieldName);
    s.Bool("CanDeleteText", &LookupRow::FCanDeleteText, false).KeptByRestore().To(&LookupEdit::SetCanDeleteText);
    s.Publishing([](TMetaClass& cls) {
      TPropertyBuilder<LookupRow>(cls).Event("OnCloseUp", &LookupRow::OnCloseUp);
      LookupRow::PublishButtonGlyph(cls);
      LookupRow::PublishDropDownSize(cls);
      // The immediate drop-down is published with false as its value.
      LookupRow::PublishImmediateDropDown(cls, false);
      LookupRow::PublishPopupPlacement(cls);
      LookupRow::PublishListWidth(cls);
    });
    return s;
  }();
  return settings;
}

const TqvInplaceEditClass& TqvInspectorLookupRow::GetEditorClass() {
  return TqvInspectorLookupEdit::StaticEditorClass();
}

// Base initialization runs first; an editor that is not a lookup edit gets only that.
void TqvInspectorLookupRow::InitEditor(TqvInplaceEdit* Editor) {
  TqvRowWithSettings::InitEditor(Editor);
  auto* editor = dynamic_cast<TqvInplaceLookupEdit*>(Editor);
  if (!editor) return;
  editor->SetField(GetField());
  // The editor's close-up is routed to this row, so OnCloseUp receives the row rather than the
  // editor as its sender.
  editor->OnLookupCloseUp = {this, &TqvInspectorLookupRow::DoLookupCloseUp};
}

void TqvInspectorLookupRow::DoLookupCloseUp(TObject* Sender, TVariant& Value, bool& Accept) {
  // Without a handler, Value and Accept stay as the editor passed them.
  if (OnCloseUp.Assigned()) OnCloseUp(this, Value, Accept);
}
