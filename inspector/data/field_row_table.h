#pragma once
// The field-type to row-class table: which data-bound row the inspector
// makes for a field when it builds its rows from the data set's fields. One
// entry per data type ftUnknown..ftTypedBinary and one for lookup fields;
// each holds a class and a priority. A proposer may offer a class for each
// entry, and it replaces the entry only with a strictly higher priority.
// Unit qvDBInsp.

#include <array>

#include "platform/core/object.h"
#include "platform/data/data_types.h"

class TField;

struct TqvFieldRowClass {
  TClass RowClass = nullptr;
  int Priority = 0;
};

using TqvFieldRowClassProposer = void (*)(TFieldType DataType, TFieldKind FieldKind, TqvFieldRowClass& Proposal);

constexpr int FieldRowDataTypeCount = int(ftTypedBinary) + 1;
// Entries 0..21 by data type, then the lookup entry.
constexpr int LookupFieldRowEntry = FieldRowDataTypeCount;
using TqvFieldRowClasses = std::array<TqvFieldRowClass, FieldRowDataTypeCount + 1>;

const TqvFieldRowClasses& FieldRowClasses();
// The entry's class for a data field of the first 22 types, the lookup
// entry's for a lookup field, TqvInspectorDBRow for any other field; an
// entry without class answers TqvInspectorDBRow too, so a row is always made.
TClass GetFieldRowClass(TField* Field);
void RegisterFieldRowClasses(TqvFieldRowClassProposer Proposer);
// ftUnknown and the lookup entry without class, every other type the plain
// data-bound row, all at priority 0.
void ResetFieldRowClasses();
