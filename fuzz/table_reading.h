#pragma once
// Opens FuzzFolder()/T.DB (and its blob file T.MB, when there is one) as a
// read-only table and reads every field of every record, as text and as a
// value. A table that cannot be read must raise the library's own error.
// The table's log, and any log the data layer kept aside ("T.DB-log.kept…"),
// are cleared first, so each input is read alone and none pile up; `log`,
// when given, is then written as the table's log, for the open to replay.
// A log the open does not apply must leave the table and its blob file as
// they were.

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/core/exceptions.h"
#include "platform/data/field.h"
#include "platform/data/table.h"

// An input holding a table and a file beside it: the table's size as four
// little-endian bytes, the table, then the other file (the rest). False when
// the input is too short for the size.
inline bool SplitTableInput(std::string_view input, std::string_view& table, std::string_view& beside) {
  if (input.size() < 4) return false;
  size_t tableSize = 0;
  for (int i = 3; i >= 0; --i) tableSize = tableSize << 8 | uint8_t(input[size_t(i)]);
  input.remove_prefix(4);
  tableSize = std::min(tableSize, input.size());
  table = input.substr(0, tableSize);
  beside = input.substr(tableSize);
  return true;
}

inline void ReadWholeFuzzTable(std::optional<std::string_view> log = std::nullopt) {
  RemoveFuzzFilesStartingWith("T.DB-log");
  std::string before;
  if (log) {
    WriteFuzzFile("T.DB-log", *log);
    before = ReadFuzzFile("T.DB") + ReadFuzzFile("T.MB");
  }
  TTable table(nullptr);
  table.SetDatabaseName(FuzzFolder());
  table.SetTableName("T.DB");
  table.SetReadOnly(true);
  try {
    table.Open();
    if (log && !table.OpenNotice().empty() && ReadFuzzFile("T.DB") + ReadFuzzFile("T.MB") != before)
      FuzzFault("a log that was kept aside was applied");
    for (; !table.Eof(); table.Next())
      for (int i = 0; i < table.FieldCount(); ++i) {
        (void)table.Fields(i)->AsVariant();
        (void)table.Fields(i)->DisplayText();
      }
    table.Close();
  } catch (const Exception&) {
  }
}
