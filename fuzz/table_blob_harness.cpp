// A Paradox table file with its blob file. The input is the table's size as
// four little-endian bytes, the table, then the blob file (the rest).

#include <algorithm>

#include "fuzz/table_reading.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  std::string_view input = FuzzBytes(Data, Size);
  if (input.size() < 4) return 0;
  size_t tableSize = 0;
  for (int i = 3; i >= 0; --i) tableSize = tableSize << 8 | uint8_t(input[size_t(i)]);
  input.remove_prefix(4);
  tableSize = std::min(tableSize, input.size());
  WriteFuzzFile("T.DB", input.substr(0, tableSize));
  WriteFuzzFile("T.MB", input.substr(tableSize));
  ReadWholeFuzzTable();
  return 0;
}
