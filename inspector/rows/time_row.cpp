// Unit qvInspRw.
#include "inspector/rows/time_row.h"

#include "platform/core/datetime.h"

const TEnumInfo TimeEditFormatInfo{"tfHourMinSec", "tfHourMin", "tfHour"};

IMPLEMENT_INSPECTOR_EDITOR(TqvInspectorTimeEdit, TqvInplaceTimeEdit)

namespace {

using TimeRow = TqvInspectorTimeRow;
using TimeEdit = TqvInplaceTimeEdit;

void EnterTimeRowProperties(TMetaClass& cls) { TimeRow::Settings().Publish(cls); }

}  // namespace

IMPLEMENT_ABSTRACT(TqvInspectorTimeRow, TqvInspectorRow, &EnterTimeRowProperties);
IMPLEMENT_INSPECTOR_TEXT_TWIN(TqvInspectorTextTimeRow, TqvInspectorTimeRow);

const TimeRow::TSettings& TqvInspectorTimeRow::Settings() {
  static const auto settings = [] {
    TimeRow::TSettings s;
    s.Enum("TimeEditFormat", &TimeRow::FTimeEditFormat, TimeEditFormatInfo, tfHourMinSec)
        .To(&TimeEdit::SetTimeEditFormat);
    s.Bool("UseCtrlIncrement", &TimeRow::FUseCtrlIncrement, true).To(&TimeEdit::SetUseCtrlIncrement);
    return s;
  }();
  return settings;
}

const TqvInplaceEditClass& TqvInspectorTimeRow::GetEditorClass() { return TqvInspectorTimeEdit::StaticEditorClass(); }

// The editor takes a date-time, not text: the row's text is read as a time
// (or a date with a time); a text that is neither loads midnight, and the
// row keeps it unless the user edits. The loaded value is the editor's text,
// as for any row. Putting the row's text through the mask instead would show
// "9:05" as "90:05:00".
void TqvInspectorTimeRow::LoadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) {
  auto* editor = dynamic_cast<TqvInplaceTimeEdit*>(Editor);
  if (!editor) return TqvInspectorRow::LoadEditorValue(Editor, Value);
  const std::string text = EditText();
  TDateTime time = 0;
  if (!TryStrToTime(text, time) && !TryStrToDateTime(text, time)) time = 0;
  editor->AssignEditValue(TVariant::FromDate(time));
  Value = TVariant(editor->GetValueText());
}

void TqvInspectorTimeRow::ReadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) {
  if (auto* editor = dynamic_cast<TqvInplaceTimeEdit*>(Editor))
    SetEditText(editor->Time() != 0 ? editor->GetEditText() : std::string());
  Value = TVariant(EditText());
}
