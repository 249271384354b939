// A Paradox table file alone, without a blob file.

#include "fuzz/table_reading.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  RemoveFuzzFile("T.MB");
  WriteFuzzFile("T.DB", FuzzBytes(Data, Size));
  ReadWholeFuzzTable();
  return 0;
}
