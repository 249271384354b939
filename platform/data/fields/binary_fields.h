#pragma once
// Fixed-size and variable-size byte fields; values are byte strings.

#include "platform/data/field.h"

class TBytesField : public TField {
  DECLARE_CLASS(TBytesField, TField)
public:
  explicit TBytesField(TComponent* AOwner);

protected:
  TVariant ConvertValue(const TVariant& NewValue) const override;
};

class TVarBytesField : public TBytesField {
  DECLARE_CLASS(TVarBytesField, TBytesField)
public:
  explicit TVarBytesField(TComponent* AOwner);
};
