#pragma once
// The time row: a time of day edited by the time editor. Its text is the
// editor's text, and midnight (or nothing) is the empty text.
// Unit qvInspRw.

#include "editors/dates/time_editor.h"
#include "inspector/rows/row_editors.h"
#include "inspector/rows/text_twin.h"

DECLARE_INSPECTOR_EDITOR(TqvInspectorTimeEdit, TqvInplaceTimeEdit);

class TqvInspectorTimeRow : public TqvInspectorRow {
  DECLARE_CLASS(TqvInspectorTimeRow, TqvInspectorRow)
public:
  explicit TqvInspectorTimeRow(TComponent* AOwner) : TqvInspectorRow(AOwner) {}

  TqvTimeEditFormat TimeEditFormat() const { return FTimeEditFormat; }
  void SetTimeEditFormat(TqvTimeEditFormat Value) { FTimeEditFormat = Value; }
  bool UseCtrlIncrement() const { return FUseCtrlIncrement; }
  void SetUseCtrlIncrement(bool Value) { FUseCtrlIncrement = Value; }

  void Assign(TPersistent* Source) override;
  void RestoreDefaults() override;
  const TqvInplaceEditClass& GetEditorClass() override;
  void InitEditor(TqvInplaceEdit* Editor) override;
  void LoadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) override;
  void ReadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) override;

private:
  TqvTimeEditFormat FTimeEditFormat = tfHourMinSec;
  bool FUseCtrlIncrement = true;
};

DECLARE_INSPECTOR_TEXT_TWIN(TqvInspectorTextTimeRow, TqvInspectorTimeRow);
