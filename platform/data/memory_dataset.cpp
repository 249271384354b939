/*
 * Keeps records as rows of TVariant, one per field definition. In the Internal methods TDataSet
 * calls, Index is a 0-based row and FieldNo a 1-based field number. On open, rows are padded with
 * nulls to the current definitions.
 */
#include "platform/data/memory_dataset.h"

#include <algorithm>

#include "platform/core/properties.h"

IMPLEMENT_COMPONENT(TMemoryDataSet, TDataSet, [](TMetaClass& cls) {
  TPropertyBuilder<TMemoryDataSet> p(cls);
  p.Bool("ReadOnly", &TMemoryDataSet::ReadOnly, &TMemoryDataSet::SetReadOnly, false);
});

TMemoryDataSet::TMemoryDataSet(TComponent* AOwner) : TDataSet(AOwner) {}

void TMemoryDataSet::EmptyDataSet() {
  if (Active()) throw EDatabaseError("Cannot perform this operation on an open dataset");
  FRecords.clear();
}

void TMemoryDataSet::InternalOpen() {
  if (FieldDefs().Count() == 0) throw EDatabaseError(Name() + ": no fields defined");
  // resize keeps the existing counters, so numbering carries on after a reopen.
  FAutoInc.resize(size_t(FieldDefs().Count()), 0);
  for (std::vector<TVariant>& record : FRecords) record.resize(size_t(FieldDefs().Count()), Null());
}

TVariant TMemoryDataSet::InternalGetValue(int Index, int FieldNo) const {
  return FRecords.at(size_t(Index)).at(size_t(FieldNo - 1));
}

int TMemoryDataSet::InternalPost(int Index, std::vector<TVariant>& Values, int InsertAt) {
  for (int i = 0; i < FieldDefs().Count(); ++i) {
    if (FieldDefs().Items(i).DataType != ftAutoInc) continue;
    int64_t& last = FAutoInc[size_t(i)];
    // A new record with a null auto-increment value gets the next number, and any given value
    // raises the counter: posting 7 and then a null gives 8.
    if (Values[size_t(i)].IsNull() && Index < 0) Values[size_t(i)] = ++last;
    else if (!Values[size_t(i)].IsNull()) last = std::max(last, Values[size_t(i)].AsInteger());
  }
  if (Index >= 0) {
    FRecords.at(size_t(Index)) = Values;
    return Index;
  }
  // Out-of-range positions are clamped: -1 inserts first, and a value past the end appends.
  InsertAt = std::clamp(InsertAt, 0, int(FRecords.size()));
  FRecords.insert(FRecords.begin() + InsertAt, Values);
  return InsertAt;
}

void TMemoryDataSet::InternalDelete(int Index) { FRecords.erase(FRecords.begin() + Index); }
