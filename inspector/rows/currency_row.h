#pragma once
// The currency row: an amount edited by the currency editor. The editor
// shows the plain amount; DisplayFormat serves only the idle cell, and
// while the program has not set it, it follows the locale, also after a
// locale change.
// Unit qvInspRw.

#include <string>

#include "editors/numbers/currency_editor.h"
#include "inspector/rows/row_editors.h"
#include "inspector/rows/limits.h"
#include "inspector/rows/row_with_settings.h"
#include "inspector/rows/text_twin.h"

DECLARE_INSPECTOR_EDITOR(TqvInspectorCurrencyEdit, TqvInplaceCurrencyEdit);

class TqvInspectorCurrencyRow
    : public TqvRowWithSettings<TqvInspectorCurrencyRow, TqvInspectorRow, TqvInplaceCurrencyEdit> {
  DECLARE_CLASS(TqvInspectorCurrencyRow, TqvInspectorRow)
public:
  explicit TqvInspectorCurrencyRow(TComponent* AOwner);
  static const TSettings& Settings();

  unsigned DecimalPlaces() const { return FDecimalPlaces; }
  void SetDecimalPlaces(unsigned Value) { FDecimalPlaces = Value; }
  const std::string& DisplayFormat() const { return FDisplayFormat; }
  // Marks the format as the program's: a locale change leaves it alone.
  void SetDisplayFormat(const std::string& Value);
  bool DisplayFormatAssigned() const { return FDisplayFormatAssigned; }
  // The default limit until one is set; a limit takes effect at the
  // editor's next preparation, so setting one relays nothing out.
  double MaxValue() { return FLimits.Max(GetDefaultMaxValue()); }
  void SetMaxValue(double Value) { FLimits.SetMax(Value); }
  double MinValue() { return FLimits.Min(GetDefaultMinValue()); }
  void SetMinValue(double Value) { FLimits.SetMin(Value); }
  const TqvAssignedLimits& Limits() const { return FLimits; }
  bool Nullable() const { return FNullable; }
  void SetNullable(bool Value);
  const std::string& NullString() const { return FNullString; }
  void SetNullString(const std::string& Value);
  bool UseThousandSeparator() const { return FUseThousandSeparator; }
  void SetUseThousandSeparator(bool Value) { FUseThousandSeparator = Value; }

  // Null for an empty text; raises EConvertError for text that is no number.
  virtual void GetCurrencyValue(TVariant& Value);
  virtual double GetDefaultMinValue() { return 0; }
  virtual double GetDefaultMaxValue() { return 0; }

  void Assign(TPersistent* Source) override;
  void RestoreDefaults() override;
  const TqvInplaceEditClass& GetEditorClass() override;
  void InitEditor(TqvInplaceEdit* Editor) override;
  void LoadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) override;
  void ReadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) override;
  void PrepareViewData(TqvEditViewData& ViewData, const TqvInspectorCellViewData& Cell) override;
  void SettingsChanged() override;

private:
  TqvAssignedLimits FLimits;
  unsigned FDecimalPlaces{};
  std::string FDisplayFormat;
  bool FDisplayFormatAssigned = false;
  bool FNullable{};
  std::string FNullString;
  bool FUseThousandSeparator{};
};

DECLARE_INSPECTOR_TEXT_TWIN(TqvInspectorTextCurrencyRow, TqvInspectorCurrencyRow);
