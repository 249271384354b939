// A Paradox table and its blob file with a log beside them, replayed when the
// table opens. The input is the table's size as four little-endian bytes,
// the table, the blob file's size likewise, the blob file, then the log (the
// rest).

#include "fuzz/table_reading.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  std::string_view table, rest, blobs, log;
  if (!SplitTableInput(FuzzBytes(Data, Size), table, rest) || !SplitTableInput(rest, blobs, log)) return 0;
  WriteFuzzFile("T.DB", table);
  WriteFuzzFile("T.MB", blobs);
  ReadWholeFuzzTable(log);
  return 0;
}
