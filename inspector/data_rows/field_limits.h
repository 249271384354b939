#pragma once
// What the data-bound spin and currency rows take from their field while
// the row has no limits of its own: the field's limits, and whether its
// numbers are whole.
// Unit qvDBInRw.

#include "editors/numbers/spin_editor.h"

class TField;

// Integer and BCD fields give their limits as they are; floating-point
// fields (currency fields too) give theirs rounded to the field's
// precision, as the field shows them. Other fields and none: 0.
double FieldMinValue(TField* Field);
double FieldMaxValue(TField* Field);
// vtFloat for floating-point and BCD fields, vtInt otherwise.
TqvValueType FieldValueType(TField* Field);
