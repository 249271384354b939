#pragma once
// The columns of the program's node table, and generated node tables, for
// tests and benchmarks that make node tables of their own.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/paradox_file.h"
#include "platform/data/paradox_types.h"
#include "platform/data/paradox_values.h"

inline TParadoxColumns NodeColumns() {
  TParadoxColumns columns = {{"ID", TParadoxType::AutoInc, 4}, {"PARENT", TParadoxType::Long, 4},
                             {"NAME", TParadoxType::Alpha, 100}, {"CDATE", TParadoxType::Date, 4},
                             {"CBY", TParadoxType::Alpha, 100}};
  for (const char* name : {"WIDTH", "HEIGHT", "TYPE", "COLOR", "IMAGE", "IMAGEALIGN", "ORDER", "ALIGN"})
    columns.push_back({name, TParadoxType::Long, 4});
  LayOutColumns(columns);
  return columns;
}

// One generated record of the node table: fields set by column name, the
// rest left null.
class TNodeRecord {
public:
  explicit TNodeRecord(const TParadoxColumns& Columns)
      : Bytes(size_t(Columns.back().Offset + Columns.back().Size), '\0'), FColumns(Columns) {}
  void Set(std::string_view Name, int32_t Value) {
    PxPutLong(reinterpret_cast<uint8_t*>(Bytes.data()) + Column(Name).Offset, Value);
  }
  void Set(std::string_view Name, std::string_view Text) {
    std::copy(Text.begin(), Text.end(), Bytes.begin() + Column(Name).Offset);
  }

  std::string Bytes;

private:
  const TParadoxColumn& Column(std::string_view Name) const {
    for (const TParadoxColumn& column : FColumns)
      if (column.Name == Name) return column;
    std::abort();
  }
  const TParadoxColumns& FColumns;
};

// Writes a node table of Count records to Path, with IDs 1 to Count; Fill
// sets each record's other fields.
inline void WriteNodeTable(const std::string& Path, int Count,
                           const std::function<void(int Id, TNodeRecord& Record)>& Fill) {
  const TParadoxColumns columns = NodeColumns();
  std::vector<std::string> records;
  records.reserve(size_t(Count));
  for (int id = 1; id <= Count; ++id) {
    TNodeRecord record(columns);
    record.Set("ID", id);
    Fill(id, record);
    records.push_back(std::move(record.Bytes));
  }
  TParadoxFile::Create(Path, columns, records, Count);
}
