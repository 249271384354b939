/*
 * Byte-string fields whose written values are cut to the field's size.
 */
#include "platform/data/fields/binary_fields.h"

IMPLEMENT_COMPONENT(TBytesField, TField, nullptr);
IMPLEMENT_COMPONENT(TVarBytesField, TBytesField, nullptr);

TBytesField::TBytesField(TComponent* AOwner) : TField(AOwner) {
  SetDataType(ftBytes);
  SetSize(16);
}

TVariant TBytesField::ConvertValue(const TVariant& NewValue) const {
  std::string bytes = NewValue.AsString();
  // With Size 16, a 20-byte value keeps its first 16 bytes; Size 0 leaves it whole, and shorter
  // values are not padded.
  if (Size() > 0 && bytes.size() > size_t(Size())) bytes.resize(size_t(Size()));
  return bytes;
}

TVarBytesField::TVarBytesField(TComponent* AOwner) : TBytesField(AOwner) { SetDataType(ftVarBytes); }
