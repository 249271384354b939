#pragma once
// TMemoryDataSet: a data set whose records live in memory, for lookups and
// tests. Its field definitions are set before it opens; its records stay
// while it exists, across Close and Open. New records are posted where they
// were inserted; auto-increment fields take the next number.

#include <vector>

#include "platform/data/dataset.h"

class TMemoryDataSet : public TDataSet {
  DECLARE_CLASS(TMemoryDataSet, TDataSet)
public:
  explicit TMemoryDataSet(TComponent* AOwner);

  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }
  // Removes every record (closed data sets only).
  void EmptyDataSet();

protected:
  void InternalOpen() override;
  void InternalClose() override {}
  int InternalRecordCount() const override { return int(FRecords.size()); }
  TVariant InternalGetValue(int Index, int FieldNo) const override;
  int InternalPost(int Index, std::vector<TVariant>& Values, int InsertAt) override;
  void InternalDelete(int Index) override;
  bool InternalCanModify() const override { return !FReadOnly; }

private:
  std::vector<std::vector<TVariant>> FRecords;
  std::vector<int64_t> FAutoInc;  // last number handed out, per field definition
  bool FReadOnly = false;
};
