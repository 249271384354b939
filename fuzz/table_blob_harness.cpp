// A Paradox table file with its blob file. The input is the table's size as
// four little-endian bytes, the table, then the blob file (the rest).

#include "fuzz/table_reading.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  std::string_view table, blobs;
  if (!SplitTableInput(FuzzBytes(Data, Size), table, blobs)) return 0;
  WriteFuzzFile("T.DB", table);
  WriteFuzzFile("T.MB", blobs);
  ReadWholeFuzzTable();
  return 0;
}
