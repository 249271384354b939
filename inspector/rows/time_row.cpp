// Unit qvInspRw.
#include "inspector/rows/time_row.h"

#include "platform/core/datetime.h"

const TEnumInfo TimeEditFormatInfo{"tfHourMinSec", "tfHourMin", "tfHour"};

IMPLEMENT_INSPECTOR_EDITOR(TqvInspectorTimeEdit, TqvInplaceTimeEdit)

namespace {

using R = TqvInspectorTimeRow;

void EnterTimeRowProperties(TMetaClass& cls) {
  TPropertyBuilder<R> p(cls);
  p.Enum("TimeEditFormat", &R::TimeEditFormat, &R::SetTimeEditFormat, TimeEditFormatInfo, tfHourMinSec);
  p.Bool("UseCtrlIncrement", &R::UseCtrlIncrement, &R::SetUseCtrlIncrement, true);
}

}  // namespace

IMPLEMENT_ABSTRACT(TqvInspectorTimeRow, TqvInspectorRow, &EnterTimeRowProperties);
IMPLEMENT_INSPECTOR_TEXT_TWIN(TqvInspectorTextTimeRow, TqvInspectorTimeRow);

void TqvInspectorTimeRow::Assign(TPersistent* Source) {
  TqvInspectorRow::Assign(Source);
  auto* source = dynamic_cast<TqvInspectorTimeRow*>(Source);
  if (!source) return;
  FTimeEditFormat = source->FTimeEditFormat;
  FUseCtrlIncrement = source->FUseCtrlIncrement;
}

void TqvInspectorTimeRow::RestoreDefaults() {
  TqvInspectorRow::RestoreDefaults();
  FTimeEditFormat = tfHourMinSec;
  FUseCtrlIncrement = true;
}

const TqvInplaceEditClass& TqvInspectorTimeRow::GetEditorClass() { return TqvInspectorTimeEdit::StaticEditorClass(); }

void TqvInspectorTimeRow::InitEditor(TqvInplaceEdit* Editor) {
  TqvInspectorRow::InitEditor(Editor);
  auto* editor = dynamic_cast<TqvInplaceTimeEdit*>(Editor);
  if (!editor) return;
  editor->SetTimeEditFormat(FTimeEditFormat);
  editor->SetUseCtrlIncrement(FUseCtrlIncrement);
}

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
