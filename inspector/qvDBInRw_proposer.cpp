/*
 * Proposes a data-bound row class for a field from its kind and data type, for the field-type to
 * row-class table, always at priority 1.
 */
#include "inspector/qvDBInRw_proposer.h"

#include "inspector/qvDBInRw_blob.h"
#include "inspector/qvDBInRw_currency.h"
#include "inspector/qvDBInRw_date.h"
#include "inspector/qvDBInRw_graphic.h"
#include "inspector/qvDBInRw_lookup.h"
#include "inspector/qvDBInRw_mask.h"
#include "inspector/qvDBInRw_memo.h"
#include "inspector/qvDBInRw_time.h"
#include "inspector/qvDBInRw_twins.h"

namespace {

constexpr int ProposalPriority = 1;

// Blob-like types share the blob row, plain ftMemo gets the memo row, and any unlisted type gets
// the mask row.
TClass RowClassOfType(TFieldType DataType) {
  switch (DataType) {
    case ftBoolean: return TqvInspectorDBCheckRow::StaticClass();
    case ftCurrency: return TqvInspectorDBCurrencyRow::StaticClass();
    case ftDate:
    case ftDateTime: return TqvInspectorDBDateRow::StaticClass();
    case ftTime: return TqvInspectorDBTimeRow::StaticClass();
    case ftBytes:
    case ftVarBytes:
    case ftBlob:
    case ftFmtMemo:
    case ftParadoxOle:
    case ftDBaseOle:
    case ftTypedBinary: return TqvInspectorBlobRow::StaticClass();
    case ftMemo: return TqvInspectorDBMemoRow::StaticClass();
    case ftGraphic: return TqvInspectorDBGraphicRow::StaticClass();
    default: return TqvInspectorDBMaskRow::StaticClass();
  }
}

}  // namespace

// Kinds other than lookup and data, such as calculated fields, leave Proposal unchanged.
void ProposeFieldRowClass(TFieldType DataType, TFieldKind FieldKind, TqvFieldRowClass& Proposal) {
  TClass rowClass = nullptr;
  if (FieldKind == fkLookup) rowClass = TqvInspectorLookupRow::StaticClass();
  if (FieldKind == fkData) rowClass = RowClassOfType(DataType);
  if (rowClass) Proposal = {rowClass, ProposalPriority};
}
