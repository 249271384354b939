/*
 * Declares the spin row and its text twin. The spin row keeps its editor flags and increment in
 * its settings table and its limits apart in FLimits, which fall back on the virtual default
 * getters. The twin adds a one-entry table for ValueType and answers GetValueType with it. In each
 * class, Assign, RestoreDefaults and InitEditor run the base's work first and then the class's own
 * table.
 */
#pragma once
// The spin row: a number edited by the spin editor, whole or floating as
// GetValueType answers, within limits that follow the row's defaults until
// assigned. The value text is the number in the general format (whole
// numbers rounded, halves to even).
// Unit qvInspRw.

#include "editors/numbers/spin_editor.h"
#include "inspector/rows/row_editors.h"
#include "inspector/rows/limits.h"
#include "inspector/rows/text_twin.h"
#include "inspector/rows/row_with_settings.h"

DECLARE_INSPECTOR_EDITOR(TqvInspectorSpinEdit, TqvInplaceSpinEdit);

class TqvInspectorSpinRow : public TqvRowWithSettings<TqvInspectorSpinRow, TqvInspectorRow, TqvInplaceSpinEdit> {
  DECLARE_CLASS(TqvInspectorSpinRow, TqvInspectorRow)
public:
  // Fills the fields with the table's defaults: editor enabled, increment 1 and Ctrl increment on;
  // the limits stay unassigned.
  explicit TqvInspectorSpinRow(TComponent* AOwner) : TqvRowWithSettings(AOwner) { Settings().Initialize(*this); }
  static const TSettings& Settings();

  // Without it only the spin buttons change the value.
  bool EditorEnabled() const { return FEditorEnabled; }
  void SetEditorEnabled(bool Value) { FEditorEnabled = Value; }
  double Increment() const { return FIncrement; }
  void SetIncrement(double Value) { FIncrement = Value; }
  // Not const, because the fallback calls the virtual default getter.
  double MinValue() { return FLimits.Min(GetDefaultMinValue()); }
  void SetMinValue(double Value) { FLimits.SetMin(Value); }
  double MaxValue() { return FLimits.Max(GetDefaultMaxValue()); }
  void SetMaxValue(double Value) { FLimits.SetMax(Value); }
  const TqvAssignedLimits& Limits() const { return FLimits; }
  bool UseCtrlIncrement() const { return FUseCtrlIncrement; }
  void SetUseCtrlIncrement(bool Value) { FUseCtrlIncrement = Value; }

  // Both are 0 here; an override changes the limits of every row whose limits are unassigned.
  virtual double GetDefaultMinValue() { return 0; }
  virtual double GetDefaultMaxValue() { return 0; }
  virtual TqvValueType GetValueType() { return vtInt; }

  void Assign(TPersistent* Source) override;
  void RestoreDefaults() override;
  const TqvInplaceEditClass& GetEditorClass() override;
  void InitEditor(TqvInplaceEdit* Editor) override;
  void LoadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) override;
  void ReadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) override;
  void PrepareViewData(TqvEditViewData& ViewData, const TqvInspectorCellViewData& Cell) override;

private:
  TqvAssignedLimits FLimits;
  bool FEditorEnabled{};
  double FIncrement{};
  bool FUseCtrlIncrement{};
};

class TqvInspectorTextSpinRow : public TqvRowWithSettings<TqvInspectorTextSpinRow,
                                                           TqvInspectorTextValue<TqvInspectorSpinRow>, TqvInplaceSpinEdit> {
  DECLARE_CLASS(TqvInspectorTextSpinRow, TqvInspectorSpinRow)
public:
  // The base constructor has already filled the spin row's fields; this one sets ValueType to
  // vtInt.
  explicit TqvInspectorTextSpinRow(TComponent* AOwner) : TqvRowWithSettings(AOwner) { Settings().Initialize(*this); }
  static const TSettings& Settings();

  TqvValueType ValueType() const { return FValueType; }
  void SetValueType(TqvValueType Value) { FValueType = Value; }

  // Sets the value type InitEditor hands the editor, which ReadEditorValue then reads back from
  // the editor to choose the text format.
  TqvValueType GetValueType() override { return FValueType; }

private:
  TqvValueType FValueType{};
};

extern const TEnumInfo ValueTypeInfo;
