#pragma once
// Opens FuzzFolder()/T.DB (and its blob file T.MB, when there is one) as a
// read-only table and reads every field of every record, as text and as a
// value. A table that cannot be read must raise the library's own error.
// The table's log, and any log the data layer kept aside ("T.DB-log.kept…"),
// are cleared first, so each input is read alone and none pile up.

#include "fuzz/fuzz_support.h"
#include "platform/core/exceptions.h"
#include "platform/data/field.h"
#include "platform/data/table.h"

inline void ReadWholeFuzzTable() {
  RemoveFuzzFilesStartingWith("T.DB-log");
  TTable table(nullptr);
  table.SetDatabaseName(FuzzFolder());
  table.SetTableName("T.DB");
  table.SetReadOnly(true);
  try {
    table.Open();
    for (; !table.Eof(); table.Next())
      for (int i = 0; i < table.FieldCount(); ++i) {
        (void)table.Fields(i)->AsVariant();
        (void)table.Fields(i)->DisplayText();
      }
    table.Close();
  } catch (const Exception&) {
  }
}
