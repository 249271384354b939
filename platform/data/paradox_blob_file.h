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
// a run of blocks of its own appended at the end of the file; the run a
// replaced or cleared value leaves is not reused. pxlib's reader overruns its
// stack on a blob file whose size is a whole number of blocks (even the one
// pxlib creates empty), so no file written here ever has such a size.

#include <cstdint>
#include <string>

constexpr int ParadoxBlobReferenceSize = 10;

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
constexpr uint64_t MaxParadoxBlobRunValue = 0xFFFF * 4096 - 9;
// References hold 32-bit offsets, so the blob file ends before this.
constexpr uint64_t ParadoxBlobFileLimit = 0xFFFFF000;
// True when `contents` starts with a blob file's header block.
bool IsParadoxBlobFile(const std::string& contents);
// Where a run appended to a blob file of `fileSize` bytes starts: at the
// next whole block, since a file may end inside its last run's blocks.
uint64_t ParadoxBlobRunStart(uint64_t fileSize);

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
