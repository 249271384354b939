// Unit qvInspRw.
#include "inspector/rows/date_row.h"

const TEnumInfo DateButtonInfo{"btnToday", "btnClear"};
const TEnumInfo DateOnErrorInfo{"deToday", "deNull"};

IMPLEMENT_INSPECTOR_EDITOR(TqvInspectorDateEdit, TqvInplaceDateEdit)

namespace {

using R = TqvInspectorDateRow;
using E = TqvInplaceDateEdit;

constexpr TDateButtons AllDateButtons{btnToday, btnClear};

void EnterDateRowProperties(TMetaClass& cls) {
  R::Settings().Publish(cls);
  TPropertyBuilder<R>(cls).Event("OnDateValidateInput", &R::OnDateValidateInput);
}

}  // namespace

IMPLEMENT_ABSTRACT(TqvInspectorDateRow, TqvInspectorDropDownRow, &EnterDateRowProperties);
IMPLEMENT_INSPECTOR_TEXT_TWIN(TqvInspectorTextDateRow, TqvInspectorDateRow);

const R::TSettings& TqvInspectorDateRow::Settings() {
  static const auto settings = [] {
    R::TSettings s;
    s.Publishing(&R::PublishButtonGlyph);
    s.Set("DateButtons", &R::FDateButtons, DateButtonInfo, AllDateButtons);
    s.Enum("DateOnError", &R::FDateOnError, DateOnErrorInfo, deToday).To(&E::SetDateOnError);
    s.Bool("DateValidation", &R::FDateValidation, false).To(&E::SetDateValidation);
    s.Publishing(&R::PublishPopupPlacement);
    s.Bool("SaveTime", &R::FSaveTime, true).To(&E::SetSaveTime);
    s.Bool("UseEditMask", &R::FUseEditMask, false).To(&E::SetUseEditMask);
    return s;
  }();
  return settings;
}

const TqvInplaceEditClass& TqvInspectorDateRow::GetEditorClass() { return TqvInspectorDateEdit::StaticEditorClass(); }

void TqvInspectorDateRow::InitEditor(TqvInplaceEdit* Editor) {
  TqvRowWithSettings::InitEditor(Editor);
  auto* editor = dynamic_cast<TqvInplaceDateEdit*>(Editor);
  if (!editor) return;
  editor->SetDateButtons(IsValueRequired() ? FDateButtons - btnClear : FDateButtons);
  editor->OnDateValidateInput = {this, &TqvInspectorDateRow::DoDateValidateInput};
}

void TqvInspectorDateRow::DoDateValidateInput(TObject* Sender, const std::string& AText, TDateTime& ADate,
                                              std::string& AMessage, bool& AError) {
  if (OnDateValidateInput.Assigned()) OnDateValidateInput(this, AText, ADate, AMessage, AError);
}
