// Unit qvInspRw.
#include "inspector/rows/date_row.h"

// Value names for publishing DateButtons, in the order of btnToday and btnClear.
const TEnumInfo DateButtonInfo{"btnToday", "btnClear"};
const TEnumInfo DateOnErrorInfo{"deToday", "deNull"};

IMPLEMENT_INSPECTOR_EDITOR(TqvInspectorDateEdit, TqvInplaceDateEdit)

namespace {

using DateRow = TqvInspectorDateRow;
using DateEdit = TqvInplaceDateEdit;

// The default DateButtons set holds both buttons.
constexpr TDateButtons AllDateButtons{btnToday, btnClear};

void EnterDateRowProperties(TMetaClass& cls) {
  DateRow::Settings().Publish(cls);
  // The validation event is published beside the table's settings, since it is not a table entry.
  TPropertyBuilder<DateRow>(cls).Event("OnDateValidateInput", &DateRow::OnDateValidateInput);
}

}  // namespace

IMPLEMENT_ABSTRACT(TqvInspectorDateRow, TqvInspectorDropDownRow, &EnterDateRowProperties);
IMPLEMENT_INSPECTOR_TEXT_TWIN(TqvInspectorTextDateRow, TqvInspectorDateRow);

const DateRow::TSettings& TqvInspectorDateRow::Settings() {
  static const auto settings = [] {
    DateRow::TSettings s;
    s.Publishing(&DateRow::PublishButtonGlyph);
    // DateButtons has no To relay, because InitEditor hands it over itself after adjusting it.
    s.Set("DateButtons", &DateRow::FDateButtons, DateButtonInfo, AllDateButtons);
    s.Enum("DateOnError", &DateRow::FDateOnError, DateOnErrorInfo, deToday).To(&DateEdit::SetDateOnError);
    s.Bool("DateValidation", &DateRow::FDateValidation, false).To(&DateEdit::SetDateValidation);
    s.Publishing(&DateRow::PublishPopupPlacement);
    s.Bool("SaveTime", &DateRow::FSaveTime, true).To(&DateEdit::SetSaveTime);
    s.Bool("UseEditMask", &DateRow::FUseEditMask, false).To(&DateEdit::SetUseEditMask);
    return s;
  }();
  return settings;
}

const TqvInplaceEditClass& TqvInspectorDateRow::GetEditorClass() { return TqvInspectorDateEdit::StaticEditorClass(); }

void TqvInspectorDateRow::InitEditor(TqvInplaceEdit* Editor) {
  TqvRowWithSettings::InitEditor(Editor);
  auto* editor = dynamic_cast<TqvInplaceDateEdit*>(Editor);
  if (!editor) return;
  // Set difference: {btnToday, btnClear} becomes {btnToday} for a required value. FDateButtons
  // itself is unchanged, so the stored setting keeps Clear.
  editor->SetDateButtons(IsValueRequired() ? FDateButtons - btnClear : FDateButtons);
  // Validation goes through the row, so OnDateValidateInput receives the row as sender rather than
  // the editor.
  editor->OnDateValidateInput = {this, &TqvInspectorDateRow::DoDateValidateInput};
}

void TqvInspectorDateRow::DoDateValidateInput(TObject* Sender, const std::string& AText, TDateTime& ADate,
                                              std::string& AMessage, bool& AError) {
  // With no handler, ADate, AMessage and AError stay as the editor passed them.
  if (OnDateValidateInput.Assigned()) OnDateValidateInput(this, AText, ADate, AMessage, AError);
}
