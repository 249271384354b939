// Unit qvDBInRw.
#include "inspector/data_rows/proposer.h"

#include "inspector/data_rows/blob_row.h"
#include "inspector/data_rows/currency_row.h"
#include "inspector/data_rows/date_row.h"
#include "inspector/data_rows/graphic_row.h"
#include "inspector/data_rows/lookup_row.h"
#include "inspector/data_rows/mask_row.h"
#include "inspector/data_rows/memo_row.h"
#include "inspector/data_rows/time_row.h"
#include "inspector/data_rows/twins.h"

namespace {

// The priority paired with every class this proposer hands to the table.
constexpr int ProposalPriority = 1;

// Maps a data field's type to its data-bound row class. Formatted memo and the OLE and binary
// types share the blob row. Any type not listed, such as ftString, falls to the mask row.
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

// Lookup fields get the lookup row whatever their data type, and data fields get a row by type.
// Any other field kind leaves Proposal as the caller passed it.
void ProposeFieldRowClass(TFieldType DataType, TFieldKind FieldKind, TqvFieldRowClass& Proposal) {
  TClass rowClass = nullptr;
  if (FieldKind == fkLookup) rowClass = TqvInspectorLookupRow::StaticClass();
  if (FieldKind == fkData) rowClass = RowClassOfType(DataType);
  if (rowClass) Proposal = {rowClass, ProposalPriority};
}
