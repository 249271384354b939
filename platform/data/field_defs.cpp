/*
 * Maps each column definition to the field class a data set creates for it, and keeps the
 * definitions in the order they were added. Positions are assigned as definitions are added, and
 * name lookups ignore case.
 */
#include "platform/data/field_defs.h"

#include "platform/core/text.h"
#include "platform/data/fields/binary_fields.h"
#include "platform/data/fields/blob_fields.h"
#include "platform/data/fields/boolean_field.h"
#include "platform/data/fields/date_time_fields.h"
#include "platform/data/fields/float_fields.h"
#include "platform/data/fields/integer_fields.h"
#include "platform/data/fields/string_field.h"

const TMetaClass* TFieldDef::FieldClass() const {
  switch (DataType) {
    case ftString: return TStringField::StaticClass();
    case ftWideString: return TWideStringField::StaticClass();
    case ftSmallint: return TSmallintField::StaticClass();
    case ftInteger: return TIntegerField::StaticClass();
    case ftWord: return TWordField::StaticClass();
    case ftAutoInc: return TAutoIncField::StaticClass();
    case ftBoolean: return TBooleanField::StaticClass();
    case ftFloat: return TFloatField::StaticClass();
    case ftCurrency: return TCurrencyField::StaticClass();
    case ftBCD: return TBCDField::StaticClass();
    case ftDate: return TDateField::StaticClass();
    case ftTime: return TTimeField::StaticClass();
    case ftDateTime: return TDateTimeField::StaticClass();
    case ftBytes: return TBytesField::StaticClass();
    case ftVarBytes: return TVarBytesField::StaticClass();
    case ftMemo: return TMemoField::StaticClass();
    case ftGraphic: return TGraphicField::StaticClass();
    // These five blob types all share the generic blob class, whose constructor sets its type to
    // ftBlob.
    case ftBlob: case ftFmtMemo: case ftParadoxOle: case ftDBaseOle: case ftTypedBinary:
      return TBlobField::StaticClass();
    // Any type not listed, ftUnknown included, raises EDatabaseError naming the definition.
    default: throw EDatabaseError("Field '" + Name + "' is of an unknown type");
  }
}

void TFieldDefs::Add(const std::string& Name, TFieldType DataType, int Size, bool Required) {
  // Count() is read before the push, so the first definition gets FieldNo 1 and the second gets 2;
  // duplicate names are not rejected.
  FItems.push_back({Name, DataType, Size, Required, Count() + 1});
}

const TFieldDef* TFieldDefs::Find(const std::string& Name) const {
  // The first match in order is returned, so with duplicate names the earlier definition wins.
  for (const TFieldDef& def : FItems)
    if (SameText(def.Name, Name)) return &def;
  return nullptr;
}
