#include "platform/data/paradox_schema.h"

#include <cstdio>
#include <cstring>
#include <memory>
extern "C" {
#include <paradox.h>
}

#include "platform/core/exceptions.h"
#include "platform/data/paradox_values.h"

namespace {

// pxlib reports errors through a callback; the first one is kept.
void KeepError(pxdoc_t*, int type, const char* message, void* data) {
  auto* error = static_cast<std::string*>(data);
  if (type != PX_Warning && error->empty()) *error = message;
}

struct TPxDoc {
  std::string Error;
  pxdoc_t* Doc;
  TPxDoc() : Doc(PX_new3(KeepError, nullptr, nullptr, nullptr, &Error)) {
    if (!Doc) throw EOutOfResources("Out of memory");
  }
  ~TPxDoc() { PX_delete(Doc); }
};

struct TFileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};
using TFile = std::unique_ptr<FILE, TFileCloser>;

[[noreturn]] void RaiseDamaged(const std::string& path, const std::string& why) {
  throw EDatabaseError("'" + path + "' is not a valid Paradox table: " + why);
}

TParadoxFileType FileTypeOf(int type) {
  if (type == pxfFileTypIndexDB) return TParadoxFileType::Keyed;
  if (type == pxfFileTypNonIndexDB) return TParadoxFileType::Unkeyed;
  return TParadoxFileType::Other;
}

TParadoxColumns ColumnsOf(pxdoc_t* doc, const std::string& path) {
  TParadoxColumns columns;
  for (int i = 0; i < PX_get_num_fields(doc); ++i) {
    pxfield_t* field = PX_get_field(doc, i);
    if (!field || field->px_flen <= 0) RaiseDamaged(path, "bad column description");
    TParadoxColumn column;
    column.Name = field->px_fname ? field->px_fname : "";
    column.Type = TParadoxType(uint8_t(field->px_ftype));
    column.Size = field->px_flen;
    column.Decimals = field->px_fdc;
    columns.push_back(std::move(column));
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

TParadoxSchema ReadParadoxSchema(const std::string& path, const std::string& image) {
  if (image.size() < size_t(paradox_header::MinimumSize)) RaiseDamaged(path, "the file is too short");
  TFile file(fmemopen(const_cast<char*>(image.data()), image.size(), "rb"));
  if (!file) throw EOutOfResources("Out of memory");
  TPxDoc px;
  if (PX_open_fp(px.Doc, file.get()) < 0) RaiseDamaged(path, px.Error.empty() ? "unreadable header" : px.Error);
  pxhead_t* head = px.Doc->px_head;
  TParadoxSchema schema;
  schema.FileType = FileTypeOf(head->px_filetype);
  schema.RecordSize = head->px_recordsize;
  schema.HeaderSize = head->px_headersize;
  schema.BlockSize = head->px_maxtablesize * 1024;
  schema.CodePage = head->px_doscodepage;
  schema.Columns = ColumnsOf(px.Doc, path);
  PX_close(px.Doc);
  int total = schema.Columns.empty() ? 0 : schema.Columns.back().Offset + schema.Columns.back().Size;
  if (schema.Columns.empty() || total != schema.RecordSize) RaiseDamaged(path, "the columns do not fill the record");
  if (schema.HeaderSize < paradox_header::MinimumSize || schema.BlockSize <= 6 + schema.RecordSize)
    RaiseDamaged(path, "bad block layout");
  return schema;
}

std::string MakeParadoxHeader(const std::string& tableName, const TParadoxColumns& columns) {
  TPxDoc px;
  auto* fields = static_cast<pxfield_t*>(px.Doc->malloc(px.Doc, columns.size() * sizeof(pxfield_t), "columns"));
  for (size_t i = 0; i < columns.size(); ++i) {
    fields[i].px_fname = PX_strdup(px.Doc, columns[i].Name.c_str());
    fields[i].px_ftype = char(columns[i].Type);
    fields[i].px_flen = ParadoxColumnSize(columns[i].Type, columns[i].Size);
    fields[i].px_fdc = columns[i].Decimals;
  }
  TFile file(std::tmpfile());
  if (!file) throw EDatabaseError(std::string("Cannot create a temporary file: ") + std::strerror(errno));
  // pxlib takes ownership of `fields`.
  if (PX_create_fp(px.Doc, fields, int(columns.size()), file.get(), pxfFileTypNonIndexDB) < 0)
    throw EDatabaseError("Cannot create table '" + tableName + "': " + px.Error);
  PX_set_tablename(px.Doc, tableName.c_str());
  PX_close(px.Doc);
  std::fflush(file.get());
  std::string header;
  std::rewind(file.get());
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) header.append(buffer, n);
  if (header.size() < size_t(paradox_header::MinimumSize)) throw EDatabaseError("Cannot create table '" + tableName + "'");
  return header;
}
