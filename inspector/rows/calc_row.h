#pragma once
// The calculator row: a number edited by the calculator editor, whose
// popup calculator takes the typed number as its first operand.
// Unit qvInspRw.

#include "editors/calculator/calc_editor.h"
#include "inspector/rows/dropdown_row.h"
#include "inspector/rows/text_twin.h"
#include "inspector/rows/row_with_settings.h"

extern const TEnumInfo CalcButtonStyleInfo;

DECLARE_INSPECTOR_EDITOR(TqvInspectorCalcEdit, TqvInplaceCalcEdit);

// The settings reach the editor at its next preparation: no relayout.
class TqvInspectorCalcRow
    : public TqvRowWithSettings<TqvInspectorCalcRow, TqvInspectorDropDownRow, TqvInplaceCalcEdit> {
  DECLARE_CLASS(TqvInspectorCalcRow, TqvInspectorDropDownRow)
public:
  explicit TqvInspectorCalcRow(TComponent* AOwner) : TqvRowWithSettings(AOwner) { Settings().Initialize(*this); }
  static const TSettings& Settings();

  bool BeepOnError() const { return FBeepOnError; }
  void SetBeepOnError(bool Value) { FBeepOnError = Value; }
  TqvButtonStyle ButtonStyle() const { return FButtonStyle; }
  void SetButtonStyle(TqvButtonStyle Value) { FButtonStyle = Value; }
  uint8_t Precision() const { return FPrecision; }
  void SetPrecision(uint8_t Value) { FPrecision = Value; }
  bool QuickClose() const { return FQuickClose; }
  void SetQuickClose(bool Value) { FQuickClose = Value; }
  bool ShowButtonFrame() const { return FShowButtonFrame; }
  void SetShowButtonFrame(bool Value) { FShowButtonFrame = Value; }

  const TqvInplaceEditClass& GetEditorClass() override;

private:
  bool FBeepOnError{};
  TqvButtonStyle FButtonStyle{};
  uint8_t FPrecision{};
  bool FQuickClose{};
  bool FShowButtonFrame{};
};

DECLARE_INSPECTOR_TEXT_TWIN(TqvInspectorTextCalcRow, TqvInspectorCalcRow);
