#pragma once
// The header of a Paradox table: its layout and columns. Read by the
// project's own bounds-checked reader; written with pxlib.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/data/paradox_types.h"

// Header offsets; the file layer keeps the record count, the block numbers
// and the auto-increment value up to date.
namespace paradox_header {
constexpr int RecordSizeOffset = 0x00;      // 16-bit
constexpr int HeaderSizeOffset = 0x02;      // 16-bit
constexpr int FileTypeOffset = 0x04;        // 8-bit
constexpr int BlockKilobytesOffset = 0x05;  // 8-bit
constexpr int RecordCount = 0x06;           // 32-bit
constexpr int UsedBlocks = 0x0A;            // 16-bit
constexpr int FileBlocks = 0x0C;            // 16-bit
constexpr int FirstBlock = 0x0E;            // 16-bit
constexpr int LastBlock = 0x10;             // 16-bit
constexpr int FieldCountOffset = 0x21;      // 16-bit
constexpr int FileVersionOffset = 0x39;     // 8-bit
constexpr int MaxBlocks = 0x3A;             // 16-bit
constexpr int AutoInc = 0x49;               // 32-bit: the last value handed out
constexpr int CodePageOffset = 0x6A;        // 16-bit, extended header only
constexpr int MinimumSize = 0x78;
}  // namespace paradox_header

enum class TParadoxFileType { Keyed, Unkeyed, Other };

struct TParadoxSchema {
  TParadoxFileType FileType = TParadoxFileType::Unkeyed;
  int RecordSize = 0;
  int HeaderSize = 0;
  int BlockSize = 0;
  int CodePage = 0;
  TParadoxColumns Columns;
};

// Raises EDatabaseError naming `path` when the image is no Paradox table or
// its header does not hold together (sizes, counts, types, names).
TParadoxSchema ReadParadoxSchema(const std::string& path, std::string_view image);
// The header of an empty unkeyed table with these columns.
std::string MakeParadoxHeader(const std::string& tableName, const TParadoxColumns& columns);
