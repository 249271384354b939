/*
 * TFloatField holds doubles with optional limits, a precision for its text and a flag for money
 * display; TCurrencyField is that class with the flag set. TBCDField stands apart from both and
 * holds Currency values with its own limits.
 */
#pragma once
// Floating-point and fixed-point fields. MinValue and MaxValue both 0 mean
// no limit.

#include "platform/data/field.h"

class TFloatField : public TField {
  DECLARE_CLASS(TFloatField, TField)
public:
  explicit TFloatField(TComponent* AOwner);

  double MinValue() const { return FMinValue; }
  void SetMinValue(double Value) { FMinValue = Value; }
  double MaxValue() const { return FMaxValue; }
  void SetMaxValue(double Value) { FMaxValue = Value; }
  // Significant digits of the text (15 at most).
  int Precision() const { return FPrecision; }
  // Clamped to 2 through 15, so 1 becomes 2 and 20 becomes 15.
  void SetPrecision(int Value) { FPrecision = Value < 2 ? 2 : Value > 15 ? 15 : Value; }
  bool Currency() const { return FCurrency; }
  void SetCurrency(bool Value) { FCurrency = Value; }
  // Uses the same character set as TBCDField.
  bool IsValidChar(char32_t Ch) const override;

protected:
  TVariant ConvertValue(const TVariant& NewValue) const override;
  std::string FormatText(const TVariant& Stored, bool Display) const override;
  int DefaultDisplayWidth() const override { return 10; }

private:
  // Inclusive bounds, checked by ConvertValue on every write.
  double FMinValue = 0;
  double FMaxValue = 0;
  int FPrecision = 15;
  // Changes only the shown text, not the stored value.
  bool FCurrency = false;
};

// A float field shown as money.
class TCurrencyField : public TFloatField {
  DECLARE_CLASS(TCurrencyField, TFloatField)
public:
  explicit TCurrencyField(TComponent* AOwner);
};

// A fixed-point field holding Currency values.
class TBCDField : public TField {
  DECLARE_CLASS(TBCDField, TField)
public:
  explicit TBCDField(TComponent* AOwner);

  ::Currency MinValue() const { return FMinValue; }
  void SetMinValue(::Currency Value) { FMinValue = Value; }
  ::Currency MaxValue() const { return FMaxValue; }
  void SetMaxValue(::Currency Value) { FMaxValue = Value; }
  bool IsValidChar(char32_t Ch) const override;

protected:
  TVariant ConvertValue(const TVariant& NewValue) const override;
  std::string FormatText(const TVariant& Stored, bool Display) const override;

private:
  ::Currency FMinValue;
  ::Currency FMaxValue;
};
