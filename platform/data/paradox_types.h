#pragma once
// The column types of a Paradox table and the description of one column, as
// stored in the table's header.

#include <cstdint>
#include <string>
#include <vector>

enum class TParadoxType : uint8_t {
  Alpha = 0x01,
  Date = 0x02,
  Short = 0x03,
  Long = 0x04,
  Currency = 0x05,
  Number = 0x06,
  Logical = 0x09,
  MemoBlob = 0x0C,
  Blob = 0x0D,
  FmtMemoBlob = 0x0E,
  Ole = 0x0F,
  Graphic = 0x10,
  Time = 0x14,
  Timestamp = 0x15,
  AutoInc = 0x16,
  BCD = 0x17,
  Bytes = 0x18,
};

struct TParadoxColumn {
  std::string Name;
  TParadoxType Type = TParadoxType::Alpha;
  int Size = 0;       // bytes in the record
  int Offset = 0;     // from the start of the record
  int Decimals = 0;   // BCD only
};
using TParadoxColumns = std::vector<TParadoxColumn>;

// The record size a column of that type takes; `size` matters for the
// types whose size the table's creator chooses (alpha, bytes, blobs, BCD).
int ParadoxColumnSize(TParadoxType type, int size);
bool IsParadoxBlobType(TParadoxType type);
// Sets each column's Offset so the columns follow one another in the record.
void LayOutColumns(TParadoxColumns& columns);
