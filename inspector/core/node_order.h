#pragma once
// The stored line order: the bytes of the form property "Data" and of the
// registry value "Nodes". All integers are 32-bit little-endian. After a
// Size field (the bytes that follow it) come RootCount, the root records
// each followed by its children's records (pre-order), ExpandedCount and
// the records of the expanded nodes. A record is RecordSize (the fixed
// part after it, written as 8), ChildCount (reserved in an expanded
// record), NameLength and the row's name, one byte per character.
//
// The bytes come from form files and from the registry, which any user can
// edit, so the reader checks every count and length against the bytes left
// and answers false at the first that does not fit.
// Unit qvInspct.

#include <cstdint>
#include <string>
#include <string_view>

class TStream;

class TqvNodeOrderReader {
public:
  explicit TqvNodeOrderReader(std::string_view Data) : FData(Data) {}

  // A count of records that must follow.
  bool ReadCount(int& Count);
  // A record; ChildCount is left alone for an expanded record (none).
  bool ReadRecord(std::string& Name, int* ChildCount);
  bool AtEnd() const { return FPosition == FData.size(); }

private:
  bool ReadInt(int32_t& Value);
  size_t Left() const { return FData.size() - FPosition; }
  // Whether Count records of the smallest size can still follow.
  bool CanHold(int32_t Count) const;

  std::string_view FData;
  size_t FPosition = 0;
};

// Whether Data reads whole: RootCount and every line record its counts
// call for, then nothing or ExpandedCount and its records. Names are not
// looked at.
bool NodeOrderReadsWhole(std::string_view Data);

void WriteNodeOrderInt(TStream* Stream, int32_t Value);
void WriteNodeOrderRecord(TStream* Stream, int ChildCount, const std::string& Name);
