/*
 * Text fields whose converted values are cut to Size characters; the wide variant differs only in
 * its data type.
 */
#include "platform/data/fields/string_field.h"

#include "platform/core/text.h"

IMPLEMENT_COMPONENT(TStringField, TField, nullptr);
IMPLEMENT_COMPONENT(TWideStringField, TStringField, nullptr);

TStringField::TStringField(TComponent* AOwner) : TField(AOwner) {
  SetDataType(ftString);
  SetSize(20);
}

TVariant TStringField::ConvertValue(const TVariant& NewValue) const {
  std::string text = NewValue.AsString();
  // A Size of 0 or below leaves the text whole; otherwise Utf8Length and Utf8Copy do the counting
  // and the cut.
  if (Size() > 0 && Utf8Length(text) > size_t(Size())) text = Utf8Copy(text, 0, size_t(Size()));
  return text;
}

TWideStringField::TWideStringField(TComponent* AOwner) : TStringField(AOwner) { SetDataType(ftWideString); }
