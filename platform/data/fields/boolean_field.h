#pragma once
// A Boolean field; its text is "True" or "False" unless DisplayValues
// ("Yes;No") names others.

#include "platform/data/field.h"

class TBooleanField : public TField {
  DECLARE_CLASS(TBooleanField, TField)
public:
  explicit TBooleanField(TComponent* AOwner);

  const std::string& DisplayValues() const { return FDisplayValues; }
  void SetDisplayValues(const std::string& Value);

protected:
  TVariant ConvertValue(const TVariant& NewValue) const override;
  std::string FormatText(const TVariant& Stored, bool Display) const override;
  int DefaultDisplayWidth() const override { return 5; }

private:
  std::string FDisplayValues;
  std::string FTrueText = "True";
  std::string FFalseText = "False";
};
