#pragma once
// The blob file (.MB) beside a Paradox table. A blob column keeps the start
// of its value in the record, followed by a 10-byte reference: offset in the
// blob file, length, modification number. A value longer than the part kept
// in the record lives in the blob file, in 4 KB blocks: alone in a run of
// blocks, or sharing a suballocated block with up to 63 other small values.
//
// The blob file is read here rather than through pxlib, whose blob reader
// trusts the file: opening one that has a shared block after a run of blocks
// (a layout pxlib itself writes) overruns its stack, and a value cut short by
// the end of the file comes back with bytes never read. Every offset and
// length is checked against its block and the file.
//
// The blob file is never written: pxlib writes blob files only while it
// creates a table, and any write to the blob file would bypass the table's
// log, so a crash could leave records pointing at blob data
// that never became durable. Values that would need the blob file are
// refused instead (table.cpp).

#include <cstdint>
#include <string>

constexpr int ParadoxBlobReferenceSize = 10;

struct TParadoxBlobReference {
  uint32_t Offset = 0;  // block offset; the low byte indexes a suballocated block, 0xFF none
  int32_t Length = 0;
};

// The reference at the end of a blob column of `size` bytes.
TParadoxBlobReference ParadoxBlobReference(const uint8_t* column, int size);
// True when the value is kept in the blob file rather than in the record.
bool IsInParadoxBlobFile(const uint8_t* column, int size);

class TParadoxBlobFile {
public:
  // Nothing is opened before the first read.
  explicit TParadoxBlobFile(std::string path) : FPath(std::move(path)) {}
  ~TParadoxBlobFile();
  TParadoxBlobFile(const TParadoxBlobFile&) = delete;
  TParadoxBlobFile& operator=(const TParadoxBlobFile&) = delete;

  const std::string& Path() const { return FPath; }
  // The whole value a blob column refers to. Raises EDatabaseError naming the
  // blob file when it is missing, unreadable or damaged.
  std::string Read(const uint8_t* column, int size);

private:
  void Open();
  std::string ReadAt(uint64_t offset, uint64_t size) const;
  std::string ReadSingle(uint64_t block, int32_t length) const;
  std::string ReadSuballocated(uint64_t block, int index, int32_t length) const;
  [[noreturn]] void RaiseDamaged(const std::string& why) const;

  std::string FPath;
  int FFd = -1;
  uint64_t FSize = 0;
};
