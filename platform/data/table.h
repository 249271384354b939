#pragma once
// TTable: a data set over a Paradox table file (DatabaseName is its folder,
// TableName the file). Records keep the file's order; new records go last.
// Every post and delete is written through to the file before it returns
// (paradox_file.h); an auto-increment field is numbered on post. Blob values
// too long for the part kept in the record live in the table's blob file
// (paradox_blob_file.h), written with the record under the same log.

#include <memory>
#include <string>

#include "platform/data/dataset.h"
#include "platform/data/paradox_file.h"

class TTable : public TDataSet {
  DECLARE_CLASS(TTable, TDataSet)
public:
  explicit TTable(TComponent* AOwner);
  ~TTable() override;

  const std::string& DatabaseName() const { return FDatabaseName; }
  void SetDatabaseName(const std::string& Value);
  const std::string& TableName() const { return FTableName; }
  void SetTableName(const std::string& Value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  // Accepted for compatibility: a table open for writing is always locked
  // against other users; one that others are reading opens with CanModify
  // False, one that another process writes raises (paradox_file.h).
  bool Exclusive() const { return FExclusive; }
  void SetExclusive(bool Value) { FExclusive = Value; }
  // The full path of the table file.
  std::string TablePath() const;
  // What opening the table did that the user should be told (a log beside
  // the table that was not its own, kept aside), or empty.
  std::string OpenNotice() const;
  // Flushes the table file and empties its log (paradox_file.h); posts are
  // durable without it, and closing does it too. For idle moments.
  void FlushBuffers();

protected:
  void InternalOpen() override;
  void InternalClose() override;
  int InternalRecordCount() const override;
  TVariant InternalGetValue(int Index, int FieldNo) const override;
  int InternalPost(int Index, std::vector<TVariant>& Values, int InsertAt) override;
  void InternalDelete(int Index) override;
  bool InternalCanModify() const override;
  void CheckFieldCompatible(TField* Field, const TFieldDef* Def) const override;

private:
  void CheckInactive() const;
  std::string EncodeRecord(std::vector<TVariant>& Values, const uint8_t* Original, int32_t& AutoInc,
                           TParadoxBlobValues& Blobs) const;
  bool NeedsBlobFile(const TParadoxColumn& Column, const TVariant& Value) const;
  bool KeepsBlobFileValue(const TParadoxColumn& Column, const TVariant& Value, const uint8_t* Stored) const;
  void EncodeValue(const TParadoxColumn& Column, const TVariant& Value, uint8_t* Data) const;
  // Raises EDatabaseError naming the file and the field when the stored
  // value is out of its type's range.
  TVariant DecodeValue(const TParadoxColumn& Column, const uint8_t* Data) const;
  TVariant DecodeStored(const TParadoxColumn& Column, const uint8_t* Data) const;

  std::string FDatabaseName;
  std::string FTableName;
  bool FReadOnly = false;
  bool FExclusive = false;
  std::unique_ptr<TParadoxFile> FFile;
};
