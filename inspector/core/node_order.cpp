// Unit qvInspct.
#include "inspector/core/node_order.h"

#include "platform/core/streams.h"

namespace {

// The value RecordSize has in every written record: the ChildCount and NameLength fields that
// follow it, 4 bytes each.
constexpr int32_t FixedRecordSize = 8;
// RecordSize and the fixed part, with an empty name.
constexpr size_t SmallestRecord = 4 + FixedRecordSize;

}  // namespace

// Bytes are taken from the last down, so the first byte ends up least significant. With fewer than
// 4 bytes left it fails and does not move.
bool TqvNodeOrderReader::ReadInt(int32_t& Value) {
  if (Left() < 4) return false;
  uint32_t bits = 0;
  for (int i = 4; i-- > 0;) bits = bits << 8 | uint8_t(FData[FPosition + size_t(i)]);
  Value = int32_t(bits);
  FPosition += 4;
  return true;
}

// A negative count fails. For example, with 30 bytes left at most 2 records of 12 bytes can
// follow.
bool TqvNodeOrderReader::CanHold(int32_t Count) const {
  return Count >= 0 && size_t(Count) <= Left() / SmallestRecord;
}

bool TqvNodeOrderReader::ReadCount(int& Count) {
  int32_t value = 0;
  if (!ReadInt(value) || !CanHold(value)) return false;
  Count = value;
  return true;
}

// RecordSize is checked against the bytes left before the fixed fields are read. Any bytes of the
// record past its fixed 8 are skipped after NameLength, before the name. An expanded record's
// ChildCount is read but neither checked nor handed back.
bool TqvNodeOrderReader::ReadRecord(std::string& Name, int* ChildCount) {
  int32_t recordSize = 0, children = 0, nameLength = 0;
  if (!ReadInt(recordSize) || recordSize < FixedRecordSize || size_t(recordSize) > Left()) return false;
  const size_t extra = size_t(recordSize - FixedRecordSize);
  if (!ReadInt(children) || !ReadInt(nameLength)) return false;
  FPosition += extra;
  if (nameLength < 0 || size_t(nameLength) > Left()) return false;
  Name.assign(FData.substr(FPosition, size_t(nameLength)));
  FPosition += size_t(nameLength);
  if (ChildCount) {
    if (!CanHold(children)) return false;
    *ChildCount = children;
  }
  return true;
}

// One root with 2 children is traced like this: pending starts at 1, the root record adds 2 to
// make 3, and the step leaves 2, so three records are read in all. Pending may never pass the
// bytes' length over 12, so large counts fail early instead of looping.
bool NodeOrderReadsWhole(std::string_view Data) {
  TqvNodeOrderReader reader(Data);
  std::string name;
  int roots = 0;
  if (!reader.ReadCount(roots)) return false;
  // Records still to come; more than the bytes can hold ends the walk.
  for (int64_t pending = roots; pending > 0; --pending) {
    int children = 0;
    if (!reader.ReadRecord(name, &children)) return false;
    pending += children;
    if (size_t(pending) > Data.size() / SmallestRecord) return false;
  }
  if (reader.AtEnd()) return true;
  int expanded = 0;
  if (!reader.ReadCount(expanded)) return false;
  for (; expanded > 0; --expanded)
    if (!reader.ReadRecord(name, nullptr)) return false;
  return true;
}

// The least significant byte is written first, the order ReadInt expects.
void WriteNodeOrderInt(TStream* Stream, int32_t Value) {
  const auto bits = uint32_t(Value);
  const uint8_t bytes[4] = {uint8_t(bits), uint8_t(bits >> 8), uint8_t(bits >> 16), uint8_t(bits >> 24)};
  Stream->WriteBuffer(bytes, 4);
}

// RecordSize is written as 8, so no extra bytes follow the fixed part and the name's bytes come
// straight after NameLength.
void WriteNodeOrderRecord(TStream* Stream, int ChildCount, const std::string& Name) {
  WriteNodeOrderInt(Stream, FixedRecordSize);
  WriteNodeOrderInt(Stream, ChildCount);
  WriteNodeOrderInt(Stream, int32_t(Name.size()));
  Stream->WriteBuffer(Name.data(), int64_t(Name.size()));
}
