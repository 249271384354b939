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
// Values are written by the table (paradox_file.h), under its log, each in
// a run of blocks of its own, in space no value uses (paradox_blob_space.h):
// the run a replaced or cleared value leaves is reused by later values, and
// free space at the end of the file is cut off at checkpoints. pxlib's reader overruns its
// stack on a blob file whose size is a whole number of blocks (even the one
// pxlib creates empty), so no file written here ever has such a size.

#include <cstdint>
#include <functional>
#include <string>

constexpr int ParadoxBlobReferenceSize = 10;
constexpr uint64_t ParadoxBlobBlockSize = 4096;

struct TParadoxBlobReference {
  uint32_t Offset = 0;  // block offset; the low byte indexes a suballocated block, 0xFF none
  int32_t Length = 0;
};

// The blob file beside the table at `tablePath`: its name with "MB" for
// "DB", in the same case, or the other case when only that exists.
std::string ParadoxBlobFilePath(const std::string& tablePath);

// The header block a new blob file starts with.
std::string NewParadoxBlobFile();
// The run of blocks that holds `value` alone, up to the end of the value.
std::string ParadoxBlobRun(const std::string& value);
// Fills a blob column of `size` bytes for `value`, kept in the run that
// starts at `runOffset` of the blob file: its start, then the reference.
void PutParadoxBlobReference(uint8_t* column, int size, const std::string& value, uint32_t runOffset);
// The largest value one run holds.
constexpr uint64_t MaxParadoxBlobRunValue = 0xFFFF * ParadoxBlobBlockSize - 9;
// References hold 32-bit offsets, so the blob file ends before this.
constexpr uint64_t ParadoxBlobFileLimit = 0xFFFFF000;
// True when a file of `size` bytes whose first byte is `first` starts with
// a blob file's header block.
bool IsParadoxBlobFile(uint64_t size, char first);

// The reference at the end of a blob column of `size` bytes.
TParadoxBlobReference ParadoxBlobReference(const uint8_t* column, int size);
// True when the value is kept in the blob file rather than in the record.
bool IsInParadoxBlobFile(const uint8_t* column, int size);
// Where the run a column's value has to itself starts, or 0 when it has
// none (the value is kept in the record, or shares a block with others).
uint64_t ParadoxBlobRunOf(const uint8_t* column, int size);

// The bytes of the blob file a value's block or run holds, from its header
// to the end of the value (or of its shared block).
struct TParadoxBlobExtent {
  uint64_t Start = 0;
  uint64_t End = 0;
};

class TParadoxBlobFile {
public:
  // Nothing is opened before the first read.
  explicit TParadoxBlobFile(std::string path) : FPath(std::move(path)) {}
  // Bytes of the file at an offset, fewer at its end.
  using TReader = std::function<std::string(uint64_t offset, uint64_t size)>;
  // The blob file read through `reader`, `size` bytes long.
  TParadoxBlobFile(std::string path, TReader reader, uint64_t size);
  ~TParadoxBlobFile();
  TParadoxBlobFile(const TParadoxBlobFile&) = delete;
  TParadoxBlobFile& operator=(const TParadoxBlobFile&) = delete;

  const std::string& Path() const { return FPath; }
  // The whole value a blob column refers to. Raises EDatabaseError naming the
  // blob file when it is missing, unreadable or damaged.
  std::string Read(const uint8_t* column, int size);
  // Where the value a blob column refers to lies, checked as Read checks
  // it, without reading the value.
  TParadoxBlobExtent Locate(const uint8_t* column, int size);

private:
  struct TPlace {
    uint64_t ValueAt = 0;
    int32_t Length = 0;
    TParadoxBlobExtent Extent;
  };
  void Open();
  TPlace Find(const uint8_t* column, int size);
  std::string ReadAt(uint64_t offset, uint64_t size) const;
  TPlace FindSingle(uint64_t block, int32_t length) const;
  TPlace FindSuballocated(uint64_t block, int index, int32_t length) const;
  [[noreturn]] void RaiseDamaged(const std::string& why) const;

  std::string FPath;
  TReader FReader;
  int FFd = -1;
  uint64_t FSize = 0;
};
