#pragma once
// The time row: a time of day edited by the time editor. Its text is the
// editor's text, and midnight (or nothing) is the empty text.
// Unit qvInspRw.

#include "editors/dates/time_editor.h"
#include "inspector/rows/row_editors.h"
#include "inspector/rows/text_twin.h"
#include "inspector/rows/row_with_settings.h"

DECLARE_INSPECTOR_EDITOR(TqvInspectorTimeEdit, TqvInplaceTimeEdit);

class TqvInspectorTimeRow : public TqvRowWithSettings<TqvInspectorTimeRow, TqvInspectorRow, TqvInplaceTimeEdit> {
  DECLARE_CLASS(TqvInspectorTimeRow, TqvInspectorRow)
public:
  explicit TqvInspectorTimeRow(TComponent* AOwner) : TqvRowWithSettings(AOwner) { Settings().Initialize(*this); }
  static const TSettings& Settings();

  TqvTimeEditFormat TimeEditFormat() const { return FTimeEditFormat; }
  void SetTimeEditFormat(TqvTimeEditFormat Value) { FTimeEditFormat = Value; }
  bool UseCtrlIncrement() const { return FUseCtrlIncrement; }
  void SetUseCtrlIncrement(bool Value) { FUseCtrlIncrement = Value; }

  const TqvInplaceEditClass& GetEditorClass() override;
  void LoadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) override;
  void ReadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) override;

private:
  TqvTimeEditFormat FTimeEditFormat{};
  bool FUseCtrlIncrement{};
};

DECLARE_INSPECTOR_TEXT_TWIN(TqvInspectorTextTimeRow, TqvInspectorTimeRow);
