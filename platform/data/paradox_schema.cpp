#include "platform/data/paradox_schema.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>
#include "platform/core/byte_reader.h"
#include "platform/core/exceptions.h"
#include "platform/data/paradox_blob_file.h"
#include "platform/data/px_library.h"

using namespace paradox_header;

namespace {

// pxlib reports errors through a callback; the first one is kept.
void KeepError(pxdoc_t*, int type, const char* message, void* data) {
  auto* error = static_cast<std::string*>(data);
  if (type != PX_Warning && error->empty()) *error = message;
}

struct TPxDoc {
  const TPxLibrary& Px = PxLibrary();
  std::string Error;
  pxdoc_t* Doc;
  TPxDoc() : Doc(Px.New3(KeepError, nullptr, nullptr, nullptr, &Error)) {
    if (!Doc) throw EOutOfResources("Out of memory");
  }
  ~TPxDoc() { Px.Delete(Doc); }
};

struct TFileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};
using TFile = std::unique_ptr<FILE, TFileCloser>;

constexpr int ShortHeaderSize = 0x58;      // versions before 4.0 end their header here
constexpr int FirstExtendedVersion = 5;    // 4.0
constexpr int LongNameVersion = 12;        // 7.0 keeps 261 bytes for the table name
constexpr int KeyedFileType = 0;
constexpr int UnkeyedFileType = 2;
constexpr int MaxBCDDecimals = 32;

// pxlib writes the header through a stdio stream: one in memory, closed on
// exec, so no descriptor reaches a child process or a disk.
FILE* MemoryFile() {
  int fd = memfd_create("paradox-header", MFD_CLOEXEC);
  if (fd < 0) return nullptr;
  FILE* file = fdopen(fd, "w+b");
  if (!file) close(fd);
  return file;
}

[[noreturn]] void RaiseNotATable(const std::string& path, const std::string& why) {
  throw EDatabaseError("'" + path + "' is not a valid Paradox table: " + why);
}

TParadoxFileType FileTypeOf(int type) {
  if (type == KeyedFileType) return TParadoxFileType::Keyed;
  if (type == UnkeyedFileType) return TParadoxFileType::Unkeyed;
  return TParadoxFileType::Other;
}

bool IsValidBlockSize(int kilobytes) {
  for (int size : {1, 2, 3, 4, 8, 16, 32})
    if (kilobytes == size) return true;
  return false;
}

// The header's bytes; a read past its end names the table.
class THeaderReader final : public TByteReader {
public:
  THeaderReader(const std::string& path, std::string_view image, size_t end)
      : TByteReader(image.substr(0, end)), FPath(path) {}

  // The zero-terminated text starting at `offset`, which must end in the header.
  std::string Text(size_t offset) const {
    Need(offset, 1);
    std::string_view rest = Data().substr(offset);
    size_t zero = rest.find('\0');
    if (zero == std::string_view::npos) RaiseNotATable(FPath, "a column name runs past the header");
    return std::string(rest.substr(0, zero));
  }
  [[noreturn]] void Fail() const override { RaiseNotATable(FPath, "the header is cut short"); }

private:
  const std::string& FPath;
};

// The record size a column takes and its decimals, from the type and the
// size byte of its description; BCD columns give their decimals there.
void SizeColumn(const std::string& path, TParadoxColumn& column, int sizeByte) {
  int fixed = ParadoxColumnSize(column.Type, sizeByte);
  bool chosen = column.Type == TParadoxType::Alpha || column.Type == TParadoxType::Bytes;
  if (column.Type == TParadoxType::BCD) {
    if (sizeByte > MaxBCDDecimals) RaiseNotATable(path, "column '" + column.Name + "' has too many decimals");
    column.Decimals = sizeByte;
  } else if (IsParadoxBlobType(column.Type)) {
    if (sizeByte <= ParadoxBlobReferenceSize) RaiseNotATable(path, "blob column '" + column.Name + "' is too small");
  } else if (!chosen && sizeByte != fixed) {
    RaiseNotATable(path, "column '" + column.Name + "' has the wrong size");
  }
  if (fixed <= 0) RaiseNotATable(path, "column '" + column.Name + "' has no size");
  column.Size = fixed;
}

bool IsKnownType(uint8_t type) {
  switch (TParadoxType(type)) {
    case TParadoxType::Alpha: case TParadoxType::Date: case TParadoxType::Short: case TParadoxType::Long:
    case TParadoxType::Currency: case TParadoxType::Number: case TParadoxType::Logical:
    case TParadoxType::MemoBlob: case TParadoxType::Blob: case TParadoxType::FmtMemoBlob:
    case TParadoxType::Ole: case TParadoxType::Graphic: case TParadoxType::Time:
    case TParadoxType::Timestamp: case TParadoxType::AutoInc: case TParadoxType::BCD:
    case TParadoxType::Bytes: return true;
  }
  return false;
}

// The column descriptions (type and size byte each), then a pointer to the
// table name and one per column, the table name, and the column names.
TParadoxColumns ReadColumns(const std::string& path, const THeaderReader& header, int version) {
  int count = header.U16(FieldCountOffset);
  if (count == 0) RaiseNotATable(path, "the table has no columns");
  size_t descriptions = version >= FirstExtendedVersion ? size_t(MinimumSize) : size_t(ShortHeaderSize);
  size_t tableName = descriptions + size_t(count) * 2 + 4 + size_t(count) * 4;
  size_t names = tableName + (version >= LongNameVersion ? 261 : 79);
  TParadoxColumns columns(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    TParadoxColumn& column = columns[size_t(i)];
    column.Name = header.Text(names);
    names += column.Name.size() + 1;
    uint8_t type = header.U8(descriptions + size_t(i) * 2);
    if (!IsKnownType(type)) RaiseNotATable(path, "column '" + column.Name + "' has an unknown type");
    column.Type = TParadoxType(type);
    SizeColumn(path, column, header.U8(descriptions + size_t(i) * 2 + 1));
  }
  LayOutColumns(columns);
  return columns;
}

}  // namespace

void LayOutColumns(TParadoxColumns& columns) {
  int offset = 0;
  for (TParadoxColumn& column : columns) {
    column.Offset = offset;
    offset += column.Size;
  }
}

int ParadoxColumnSize(TParadoxType type, int size) {
  switch (type) {
    case TParadoxType::Short: return 2;
    case TParadoxType::Logical: return 1;
    case TParadoxType::Date:
    case TParadoxType::Long:
    case TParadoxType::Time:
    case TParadoxType::AutoInc: return 4;
    case TParadoxType::Currency:
    case TParadoxType::Number:
    case TParadoxType::Timestamp: return 8;
    case TParadoxType::BCD: return 17;
    default: return size;
  }
}

bool IsParadoxBlobType(TParadoxType type) {
  switch (type) {
    case TParadoxType::MemoBlob:
    case TParadoxType::Blob:
    case TParadoxType::FmtMemoBlob:
    case TParadoxType::Ole:
    case TParadoxType::Graphic: return true;
    default: return false;
  }
}

// Read by the project's own reader rather than pxlib's, whose open frees
// memory twice when the header is cut short and walks a looping block chain
// for ever. Every count and size is checked against the header.
TParadoxSchema ReadParadoxSchema(const std::string& path, std::string_view image) {
  if (image.size() < size_t(MinimumSize)) RaiseNotATable(path, "the file is too short");
  THeaderReader fixed(path, image, size_t(MinimumSize));
  TParadoxSchema schema;
  schema.FileType = FileTypeOf(fixed.U8(FileTypeOffset));
  schema.RecordSize = fixed.U16(RecordSizeOffset);
  schema.HeaderSize = fixed.U16(HeaderSizeOffset);
  int version = fixed.U8(FileVersionOffset);
  int blockKilobytes = fixed.U8(BlockKilobytesOffset);
  if (schema.HeaderSize < MinimumSize || size_t(schema.HeaderSize) > image.size())
    RaiseNotATable(path, "the header size is wrong");
  if (!IsValidBlockSize(blockKilobytes)) RaiseNotATable(path, "bad block layout");
  schema.BlockSize = blockKilobytes * 1024;
  schema.CodePage = version >= FirstExtendedVersion ? fixed.U16(CodePageOffset) : 0;
  schema.Columns = ReadColumns(path, THeaderReader(path, image, size_t(schema.HeaderSize)), version);
  int total = schema.Columns.back().Offset + schema.Columns.back().Size;
  if (total != schema.RecordSize) RaiseNotATable(path, "the columns do not fill the record");
  if (schema.BlockSize <= 6 + schema.RecordSize) RaiseNotATable(path, "bad block layout");
  return schema;
}

std::string MakeParadoxHeader(const std::string& tableName, const TParadoxColumns& columns) {
  TPxDoc px;
  auto* fields = static_cast<pxfield_t*>(px.Doc->malloc(px.Doc, columns.size() * sizeof(pxfield_t), "columns"));
  for (size_t i = 0; i < columns.size(); ++i) {
    fields[i].px_fname = px.Px.StrDup(px.Doc, columns[i].Name.c_str());
    fields[i].px_ftype = char(columns[i].Type);
    fields[i].px_flen = ParadoxColumnSize(columns[i].Type, columns[i].Size);
    fields[i].px_fdc = columns[i].Decimals;
  }
  TFile file(MemoryFile());
  if (!file) throw EDatabaseError("Cannot create table '" + tableName + "': " + std::strerror(errno));
  // pxlib takes ownership of `fields`.
  if (px.Px.CreateFp(px.Doc, fields, int(columns.size()), file.get(), pxfFileTypNonIndexDB) < 0)
    throw EDatabaseError("Cannot create table '" + tableName + "': " + px.Error);
  px.Px.SetTableName(px.Doc, tableName.c_str());
  px.Px.Close(px.Doc);
  std::fflush(file.get());
  std::string header;
  std::rewind(file.get());
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) header.append(buffer, n);
  if (header.size() < size_t(MinimumSize)) throw EDatabaseError("Cannot create table '" + tableName + "'");
  return header;
}
