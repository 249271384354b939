#pragma once
// The calculator row: a number edited by the calculator editor, whose
// popup calculator takes the typed number as its first operand.
// Unit qvInspRw.

#include "editors/calculator/calc_editor.h"
#include "inspector/rows/dropdown_row.h"
#include "inspector/rows/text_twin.h"

extern const TEnumInfo CalcButtonStyleInfo;

DECLARE_INSPECTOR_EDITOR(TqvInspectorCalcEdit, TqvInplaceCalcEdit);

// The settings reach the editor at its next preparation: no relayout.
class TqvInspectorCalcRow : public TqvInspectorDropDownRow {
  DECLARE_CLASS(TqvInspectorCalcRow, TqvInspectorDropDownRow)
public:
  explicit TqvInspectorCalcRow(TComponent* AOwner) : TqvInspectorDropDownRow(AOwner) {}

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

  void Assign(TPersistent* Source) override;
  void RestoreDefaults() override;
  const TqvInplaceEditClass& GetEditorClass() override;
  void InitEditor(TqvInplaceEdit* Editor) override;

private:
  bool FBeepOnError = true;
  TqvButtonStyle FButtonStyle = bsStandard;
  uint8_t FPrecision = 13;
  bool FQuickClose = false;
  bool FShowButtonFrame = false;
};

DECLARE_INSPECTOR_TEXT_TWIN(TqvInspectorTextCalcRow, TqvInspectorCalcRow);
