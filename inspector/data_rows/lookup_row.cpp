// Unit qvDBInRw.
#include "inspector/data_rows/lookup_row.h"

namespace {

using R = TqvInspectorLookupRow;
using E = TqvInplaceLookupEdit;

void EnterLookupRowProperties(TMetaClass& cls) { R::Settings().Publish(cls); }

}  // namespace

IMPLEMENT_INSPECTOR_DB_TWIN_WITH(TqvInspectorLookupRow, TqvInspectorDropDownRow, &EnterLookupRowProperties);

// The clear key and CanDeleteText are the lookup's own keys: RestoreDefaults
// keeps them.
const R::TSettings& TqvInspectorLookupRow::Settings() {
  static const auto settings = [] {
    R::TSettings s;
    s.Integer("ClearKey", &R::FClearKey, TShortCut(0)).KeptByRestore().To(&E::SetClearKey);
    s.Publishing(&EnterDBTwinProperties<R>);
    s.Integer("ListFieldIndex", &R::FListFieldIndex, 0);
    s.String("ListFieldName", &R::FListFieldName).To(&E::SetListFieldName);
    s.Bool("CanDeleteText", &R::FCanDeleteText, false).KeptByRestore().To(&E::SetCanDeleteText);
    s.Publishing([](TMetaClass& cls) {
      TPropertyBuilder<R>(cls).Event("OnCloseUp", &R::OnCloseUp);
      R::PublishButtonGlyph(cls);
      R::PublishDropDownSize(cls);
      R::PublishImmediateDropDown(cls, false);
      R::PublishPopupPlacement(cls);
      R::PublishListWidth(cls);
    });
    return s;
  }();
  return settings;
}

const TqvInplaceEditClass& TqvInspectorLookupRow::GetEditorClass() {
  return TqvInspectorLookupEdit::StaticEditorClass();
}

void TqvInspectorLookupRow::InitEditor(TqvInplaceEdit* Editor) {
  TqvRowWithSettings::InitEditor(Editor);
  auto* editor = dynamic_cast<TqvInplaceLookupEdit*>(Editor);
  if (!editor) return;
  editor->SetField(GetField());
  editor->OnLookupCloseUp = {this, &TqvInspectorLookupRow::DoLookupCloseUp};
}

void TqvInspectorLookupRow::DoLookupCloseUp(TObject* Sender, TVariant& Value, bool& Accept) {
  if (OnCloseUp.Assigned()) OnCloseUp(this, Value, Accept);
}
