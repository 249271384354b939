// A Paradox table with a log beside it, replayed when the table opens. The
// input is the table's size as four little-endian bytes, the table, then
// the log (the rest).

#include "fuzz/table_reading.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  std::string_view table, log;
  if (!SplitTableInput(FuzzBytes(Data, Size), table, log)) return 0;
  RemoveFuzzFile("T.MB");
  WriteFuzzFile("T.DB", table);
  ReadWholeFuzzTable(log);
  return 0;
}
