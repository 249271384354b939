/*
 * Implements the data set hooks over a TParadoxFile. Opening builds the field definitions from the
 * file's columns; reading decodes one column's bytes out of a stored record; posting encodes a
 * whole record and hands it, with any values bound for the blob file, to the file's Update or
 * Append. DatabaseName, TableName and ReadOnly are refused while the table is active, since they
 * decide which file is opened and how. Encoding and decoding errors are raised again with the
 * table's path in front, so the user sees which table failed.
 */
#include "platform/data/table.h"

#include <algorithm>
#include <cstring>

#include "platform/core/properties.h"
#include "platform/data/field.h"
#include "platform/data/paradox_blob_file.h"
#include "platform/data/paradox_file.h"
#include "platform/data/paradox_values.h"

namespace {

// Each listed Paradox type has its own field type; a value outside the enum falls through to
// ftUnknown.
TFieldType FieldTypeOf(TParadoxType type) {
  switch (type) {
    case TParadoxType::Alpha: return ftString;
    case TParadoxType::Date: return ftDate;
    case TParadoxType::Short: return ftSmallint;
    case TParadoxType::Long: return ftInteger;
    case TParadoxType::Currency: return ftCurrency;
    case TParadoxType::Number: return ftFloat;
    case TParadoxType::Logical: return ftBoolean;
    case TParadoxType::MemoBlob: return ftMemo;
    case TParadoxType::Blob: return ftBlob;
    case TParadoxType::FmtMemoBlob: return ftFmtMemo;
    case TParadoxType::Ole: return ftParadoxOle;
    case TParadoxType::Graphic: return ftGraphic;
    case TParadoxType::Time: return ftTime;
    case TParadoxType::Timestamp: return ftDateTime;
    case TParadoxType::AutoInc: return ftAutoInc;
    case TParadoxType::BCD: return ftBCD;
    case TParadoxType::Bytes: return ftBytes;
  }
  return ftUnknown;
}

}  // namespace

// Exclusive and ReadOnly default to false; Exclusive's setter, unlike the other three, is allowed
// while the table is open.
IMPLEMENT_COMPONENT(TTable, TDataSet, [](TMetaClass& cls) {
  TPropertyBuilder<TTable> p(cls);
  p.String("DatabaseName", &TTable::DatabaseName, &TTable::SetDatabaseName);
  p.Bool("Exclusive", &TTable::Exclusive, &TTable::SetExclusive, false);
  p.Bool("ReadOnly", &TTable::ReadOnly, &TTable::SetReadOnly, false);
  p.String("TableName", &TTable::TableName, &TTable::SetTableName);
});

TTable::TTable(TComponent* AOwner) : TDataSet(AOwner) {}

// Close runs here, while TTable's overrides still dispatch; called from the base destructor, it
// could no longer reach InternalClose.
TTable::~TTable() {
  Destroying();
  Close();
}

void TTable::CheckInactive() const {
  if (Active()) throw EDatabaseError("Cannot perform this operation on an open dataset");
}

void TTable::SetDatabaseName(const std::string& Value) {
  CheckInactive();
  FDatabaseName = Value;
}

void TTable::SetTableName(const std::string& Value) {
  CheckInactive();
  FTableName = Value;
}

void TTable::SetReadOnly(bool Value) {
  CheckInactive();
  FReadOnly = Value;
}

// Any dot in TableName counts as an extension. Examples: "cust" in "/data" or "/data/" gives
// "/data/cust.DB"; "/x/t.db" stays as it is; with no DatabaseName, "cust" gives the relative
// "cust.DB".
std::string TTable::TablePath() const {
  std::string name = FTableName;
  if (name.find('.') == std::string::npos) name += ".DB";
  if (FDatabaseName.empty() || name.front() == '/') return name;
  return FDatabaseName.back() == '/' ? FDatabaseName + name : FDatabaseName + "/" + name;
}

// BCD columns pass their decimals as the field size, every other type its byte size; FieldNo later
// indexes these columns from 1.
void TTable::InternalOpen() {
  if (FTableName.empty()) throw EDatabaseError(Name() + ": Missing TableName property");
  FFile = TParadoxFile::Open(TablePath(), FReadOnly);
  FieldDefs().Clear();
  for (const TParadoxColumn& column : FFile->Columns())
    FieldDefs().Add(column.Name, FieldTypeOf(column.Type), column.Type == TParadoxType::BCD ? column.Decimals : column.Size);
}

void TTable::InternalClose() { FFile.reset(); }

std::string TTable::OpenNotice() const { return FFile ? FFile->Notice() : std::string(); }

void TTable::FlushBuffers() {
  if (FFile && !FFile->ReadOnly()) FFile->Checkpoint();
}

int TTable::InternalRecordCount() const { return FFile ? FFile->RecordCount() : 0; }

bool TTable::InternalCanModify() const { return FFile && !FFile->ReadOnly(); }

void TTable::CheckFieldCompatible(TField* Field, const TFieldDef* Def) const {
  try {
    TDataSet::CheckFieldCompatible(Field, Def);
  } catch (const EDatabaseError& error) {
    throw EDatabaseError("'" + TablePath() + "': " + error.Message());
  }
}

TVariant TTable::InternalGetValue(int Index, int FieldNo) const {
  // FieldNo is 1-based; at() throws std::out_of_range for a number past the last column.
  const TParadoxColumn& column = FFile->Columns().at(size_t(FieldNo - 1));
  return DecodeValue(column, FFile->Record(Index) + column.Offset);
}

// A negative Index means a new record, which always goes last, so the answer is the new last
// index. The file's current largest auto-increment number goes through EncodeRecord and back into
// Append.
int TTable::InternalPost(int Index, std::vector<TVariant>& Values, int InsertAt) {
  int32_t autoInc = FFile->AutoInc();
  TParadoxBlobValues blobs;
  std::string record = EncodeRecord(Values, Index < 0 ? nullptr : FFile->Record(Index), autoInc, blobs);
  if (Index >= 0) {
    FFile->Update(Index, record, blobs);
    return Index;
  }
  FFile->Append(record, autoInc, blobs);
  return FFile->RecordCount() - 1;
}

void TTable::InternalDelete(int Index) { FFile->Delete(Index); }

// A new record (no `Original`) without a value in its auto-increment field
// takes the next number; `AutoInc` answers the largest number now used.
// Values for the blob file go to `Blobs`, their columns left for the file to
// fill.
std::string TTable::EncodeRecord(std::vector<TVariant>& Values, const uint8_t* Original, int32_t& AutoInc,
                                 TParadoxBlobValues& Blobs) const {
  // Starts from zeros; blob-file columns stay zero here for the file to fill from Blobs.
  std::string record(size_t(FFile->RecordSize()), '\0');
  auto* data = reinterpret_cast<uint8_t*>(record.data());
  const TParadoxColumns& columns = FFile->Columns();
  for (size_t i = 0; i < columns.size(); ++i) {
    const TParadoxColumn& column = columns[i];
    if (column.Type == TParadoxType::AutoInc) {
      // Only a new record is numbered. With AutoInc 41: a null value becomes 42 and AutoInc 42; a
      // given 100 makes AutoInc 100; an update setting 5 leaves it 41.
      if (!Original && Values[i].IsNull()) Values[i] = int64_t(AutoInc) + 1;
      if (!Values[i].IsNull()) AutoInc = std::max<int64_t>(AutoInc, Values[i].AsInteger());
    }
    // The keep check applies only to updates and comes first, so an unchanged long blob is not
    // written again to the blob file.
    if (Original && KeepsBlobFileValue(column, Values[i], Original + column.Offset))
      std::memcpy(data + column.Offset, Original + column.Offset, size_t(column.Size));
    else if (NeedsBlobFile(column, Values[i]))
      Blobs.push_back({&column, Values[i].AsString()});
    else
      EncodeValue(column, Values[i], data + column.Offset);
  }
  return record;
}

// An unchanged value kept in the blob file keeps its reference, so that the
// other fields of its record can still be edited.
bool TTable::KeepsBlobFileValue(const TParadoxColumn& Column, const TVariant& Value, const uint8_t* Stored) const {
  // The length in the stored reference is compared before the blob file is read, so a value of
  // another length costs no read.
  if (!IsParadoxBlobType(Column.Type) || Value.IsNull() || !IsInParadoxBlobFile(Stored, Column.Size)) return false;
  std::string bytes = Value.AsString();
  return bytes.size() == size_t(ParadoxBlobReference(Stored, Column.Size).Length) &&
         bytes == FFile->ReadBlob(Stored, Column.Size);
}

// A value that fits in the column beside the reference's bytes stays in the record; only longer
// ones go to the blob file.
bool TTable::NeedsBlobFile(const TParadoxColumn& Column, const TVariant& Value) const {
  return IsParadoxBlobType(Column.Type) && !Value.IsNull() &&
         Value.AsString().size() > size_t(Column.Size - ParadoxBlobReferenceSize);
}

void TTable::EncodeValue(const TParadoxColumn& Column, const TVariant& Value, uint8_t* Data) const {
  try {
    PxPutValue(Column, FFile->CodePage(), Value, Data);
  } catch (const EDatabaseError& error) {
    throw EDatabaseError("'" + TablePath() + "': " + error.Message());
  }
}

TVariant TTable::DecodeValue(const TParadoxColumn& Column, const uint8_t* Data) const {
  try {
    return DecodeStored(Column, Data);
  } catch (const EDatabaseError& error) {
    throw EDatabaseError("'" + TablePath() + "': field '" + Column.Name + "' " + error.Message());
  }
}

TVariant TTable::DecodeStored(const TParadoxColumn& Column, const uint8_t* Data) const {
  // The null test runs before the type is looked at, so every type reads null the same way.
  if (PxIsNull(Data, Column.Size)) return Null();
  switch (Column.Type) {
    // The whole fixed width is handed to the code page, not a length stored in the record.
    case TParadoxType::Alpha: return FFile->CodePage().ToUtf8(reinterpret_cast<const char*>(Data), size_t(Column.Size));
    case TParadoxType::Short: return PxGetShort(Data);
    case TParadoxType::Long:
    case TParadoxType::AutoInc: return PxGetLong(Data);
    case TParadoxType::Number:
    case TParadoxType::Currency: return PxGetNumber(Data);
    case TParadoxType::Logical: return PxGetLogical(Data);
    case TParadoxType::Date: return TVariant::FromDate(PxGetDate(Data));
    case TParadoxType::Time: return TVariant::FromDate(PxGetTime(Data));
    case TParadoxType::Timestamp: return TVariant::FromDate(PxGetTimestamp(Data));
    case TParadoxType::BCD: return PxGetBCD(Data, Column.Decimals);
    case TParadoxType::Bytes: return std::string(reinterpret_cast<const char*>(Data), size_t(Column.Size));
    // Every blob type lands here: a reference of zero or negative length reads as null, one into
    // the blob file reads from it, and otherwise the first Length bytes are held in the record
    // itself.
    default: {
      TParadoxBlobReference reference = ParadoxBlobReference(Data, Column.Size);
      if (reference.Length <= 0) return Null();
      if (IsInParadoxBlobFile(Data, Column.Size)) return FFile->ReadBlob(Data, Column.Size);
      return std::string(reinterpret_cast<const char*>(Data), size_t(reference.Length));
    }
  }
}
