// Unit qvDBInsp.
#include "inspector/data/field_row_table.h"

#include "inspector/data/db_row.h"
#include "platform/data/field.h"

namespace {

// The table is a function-local static, built on first use, so a proposer may register from any
// unit's start-up.
TqvFieldRowClasses& Table() {
  static TqvFieldRowClasses table = [] {
    TqvFieldRowClasses initial;
    // Entries 1 through the lookup entry start as the plain row at priority 0; entry 0 (ftUnknown)
    // stays without a class.
    for (int type = 1; type <= LookupFieldRowEntry; ++type) initial[size_t(type)] = {TqvInspectorDBRow::StaticClass(), 0};
    return initial;
  }();
  return table;
}

// The proposer edits a copy that starts as the current entry, and the copy wins only with a
// strictly higher priority: against an entry at priority 0, a proposal at 0 is dropped and one at
// 1 replaces it.
void Offer(TqvFieldRowClassProposer Proposer, TFieldType DataType, TFieldKind FieldKind, TqvFieldRowClass& Entry) {
  TqvFieldRowClass proposal = Entry;
  Proposer(DataType, FieldKind, proposal);
  if (proposal.Priority > Entry.Priority) Entry = proposal;
}

}  // namespace

const TqvFieldRowClasses& FieldRowClasses() { return Table(); }

TClass GetFieldRowClass(TField* Field) {
  TClass rowClass = nullptr;
  // Data fields whose type lies beyond the table, and fields of any other kind, fall through to
  // the plain row.
  if (Field->FieldKind() == fkData && int(Field->DataType()) < FieldRowDataTypeCount)
    rowClass = Table()[size_t(Field->DataType())].RowClass;
  else if (Field->FieldKind() == fkLookup)
    rowClass = Table()[LookupFieldRowEntry].RowClass;
  return rowClass ? rowClass : TqvInspectorDBRow::StaticClass();
}

void RegisterFieldRowClasses(TqvFieldRowClassProposer Proposer) {
  // Every data-type entry is offered as fkData, then the lookup entry is offered with ftUnknown as
  // its type.
  for (int type = 0; type < FieldRowDataTypeCount; ++type)
    Offer(Proposer, TFieldType(type), fkData, Table()[size_t(type)]);
  Offer(Proposer, ftUnknown, fkLookup, Table()[LookupFieldRowEntry]);
}

void ResetFieldRowClasses() {
  TqvFieldRowClasses& table = Table();
  table.fill({TqvInspectorDBRow::StaticClass(), 0});
  // After the fill, these two entries are emptied; GetFieldRowClass then answers the plain row for
  // them.
  table[ftUnknown] = {};
  table[LookupFieldRowEntry] = {};
}
