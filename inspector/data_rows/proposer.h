#pragma once
// The data-bound rows' proposal for the field-type to row-class table,
// entered at priority 1 when the unit starts.
// Unit qvDBInRw.

#include "inspector/data/field_row_table.h"

void ProposeFieldRowClass(TFieldType DataType, TFieldKind FieldKind, TqvFieldRowClass& Proposal);
