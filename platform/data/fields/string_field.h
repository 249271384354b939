#pragma once
// Text fields: values are strings of at most Size characters; a longer
// text is cut to Size.

#include "platform/data/field.h"

class TStringField : public TField {
  DECLARE_CLASS(TStringField, TField)
public:
  explicit TStringField(TComponent* AOwner);

protected:
  TVariant ConvertValue(const TVariant& NewValue) const override;
};

class TWideStringField : public TStringField {
  DECLARE_CLASS(TWideStringField, TStringField)
public:
  explicit TWideStringField(TComponent* AOwner);
};
