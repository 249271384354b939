// Unit qvInspRw.
#include "inspector/rows/date_row.h"

const TEnumInfo DateButtonInfo{"btnToday", "btnClear"};
const TEnumInfo DateOnErrorInfo{"deToday", "deNull"};

IMPLEMENT_INSPECTOR_EDITOR(TqvInspectorDateEdit, TqvInplaceDateEdit)

namespace {

using R = TqvInspectorDateRow;

constexpr TDateButtons AllDateButtons{btnToday, btnClear};

void EnterDateRowProperties(TMetaClass& cls) {
  R::PublishButtonGlyph(cls);
  TPropertyBuilder<R> p(cls);
  p.Set("DateButtons", &R::DateButtons, &R::SetDateButtons, DateButtonInfo, AllDateButtons.Bits());
  p.Enum("DateOnError", &R::DateOnError, &R::SetDateOnError, DateOnErrorInfo, deToday);
  p.Bool("DateValidation", &R::DateValidation, &R::SetDateValidation, false);
  R::PublishPopupPlacement(cls);
  p.Bool("SaveTime", &R::SaveTime, &R::SetSaveTime, true);
  p.Bool("UseEditMask", &R::UseEditMask, &R::SetUseEditMask, false);
  p.Event("OnDateValidateInput", &R::OnDateValidateInput);
}

}  // namespace

IMPLEMENT_ABSTRACT(TqvInspectorDateRow, TqvInspectorDropDownRow, &EnterDateRowProperties);
IMPLEMENT_INSPECTOR_TEXT_TWIN(TqvInspectorTextDateRow, TqvInspectorDateRow);

void TqvInspectorDateRow::Assign(TPersistent* Source) {
  TqvInspectorDropDownRow::Assign(Source);
  auto* source = dynamic_cast<TqvInspectorDateRow*>(Source);
  if (!source) return;
  FDateButtons = source->FDateButtons;
  FDateOnError = source->FDateOnError;
  FDateValidation = source->FDateValidation;
  FSaveTime = source->FSaveTime;
  FUseEditMask = source->FUseEditMask;
}

void TqvInspectorDateRow::RestoreDefaults() {
  TqvInspectorDropDownRow::RestoreDefaults();
  FDateButtons = AllDateButtons;
  FDateOnError = deToday;
  FDateValidation = false;
  FSaveTime = true;
  FUseEditMask = false;
}

const TqvInplaceEditClass& TqvInspectorDateRow::GetEditorClass() { return TqvInspectorDateEdit::StaticEditorClass(); }

void TqvInspectorDateRow::InitEditor(TqvInplaceEdit* Editor) {
  TqvInspectorDropDownRow::InitEditor(Editor);
  auto* editor = dynamic_cast<TqvInplaceDateEdit*>(Editor);
  if (!editor) return;
  editor->SetDateButtons(IsValueRequired() ? FDateButtons - btnClear : FDateButtons);
  editor->SetDateOnError(FDateOnError);
  editor->SetDateValidation(FDateValidation);
  editor->SetSaveTime(FSaveTime);
  editor->SetUseEditMask(FUseEditMask);
  editor->OnDateValidateInput = {this, &TqvInspectorDateRow::DoDateValidateInput};
}

void TqvInspectorDateRow::DoDateValidateInput(TObject* Sender, const std::string& AText, TDateTime& ADate,
                                              std::string& AMessage, bool& AError) {
  if (OnDateValidateInput.Assigned()) OnDateValidateInput(this, AText, ADate, AMessage, AError);
}
