/*
 * Reads Paradox blob values and builds the bytes for writing new ones. A column's reference has an
 * offset whose low byte picks a slot of a suballocated block, or is 0xFF for a run of blocks. Find
 * decodes it; FindSingle or FindSuballocated then checks the block's type, length and bounds.
 * Every byte passes through ReadAt, which checks it against FSize. Reads go through a descriptor
 * that Open opens lazily, or through a TReader given with a fixed size, as for a replayed image
 * held in memory.
 */
#include "platform/data/paradox_blob_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/durable_file.h"
#include "platform/core/exceptions.h"
#include "platform/data/table_io.h"
#include "platform/data/paradox_values.h"

namespace {

constexpr uint8_t SingleBlock = 2;
constexpr uint8_t SuballocatedBlock = 3;
constexpr uint64_t SingleHeaderSize = 9;  // type, block count, length, modification number
constexpr int SuballocatedSlots = 64;
constexpr uint64_t SlotTableOffset = 12;
constexpr uint64_t SlotSize = 5;          // offset/16, length/16 rounded up, modification number, length mod 16
// The slot byte that marks a reference to a run of its own rather than to a shared block.
constexpr uint32_t NoSlot = 0xFF;
// Values written here carry this modification number, in the run and in the
// record alike.
constexpr uint16_t WrittenModification = 1;
// Block 0 as other writers of the format start a blob file: type 0, one
// block, and the allocation fields they set.
constexpr uint8_t HeaderBlockStart[] = {0x00, 0x01, 0x00, 0x01, 0x00, 0x82, 0x73, 0x02, 0x00, 0x29, 0x00,
                                        0x00, 0x10, 0x00, 0x10, 0x00, 0x10, 0x40, 0x00, 0x00, 0x08, 0x00};

const uint8_t* Bytes(const std::string& text) { return reinterpret_cast<const uint8_t*>(text.data()); }

}  // namespace

std::string ParadoxBlobFilePath(const std::string& tablePath) {
  size_t dot = tablePath.find_last_of('.');
  size_t slash = tablePath.find_last_of('/');
  // A dot counts only after the last slash, so "dir.v/t" has no extension.
  bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  std::string stem = hasExtension ? tablePath.substr(0, dot) : tablePath;
  // The case of the extension's first letter picks the case: "t.db" prefers "t.mb", while "t.DB"
  // and plain "t" prefer ".MB".
  bool lower = hasExtension && dot + 1 < tablePath.size() && std::islower(uint8_t(tablePath[dot + 1]));
  std::string preferred = stem + (lower ? ".mb" : ".MB");
  std::string other = stem + (lower ? ".MB" : ".mb");
  struct stat info;
  // The other case is taken only when the preferred name is missing and the other one exists;
  // otherwise the preferred name is returned even when neither exists.
  return stat(preferred.c_str(), &info) != 0 && stat(other.c_str(), &info) == 0 ? other : preferred;
}

// One byte more than the header block, for pxlib's reader (ParadoxBlobRun).
std::string NewParadoxBlobFile() {
  std::string block(ParadoxBlobBlockSize + 1, '\0');
  std::memcpy(block.data(), HeaderBlockStart, sizeof HeaderBlockStart);
  return block;
}

bool IsParadoxBlobFile(uint64_t size, char first) { return size >= ParadoxBlobBlockSize && first == 0; }

// The run stops where its value does, as other writers of the format leave
// the last run of a file. pxlib's reader overruns its stack on a blob file
// whose size is a whole number of blocks, so a value that would fill its
// last block exactly is given one byte of the next.
std::string ParadoxBlobRun(const std::string& value) {
  uint64_t used = SingleHeaderSize + value.size();
  // A 4087-byte value makes 4096 bytes, so the run grows to 4097 and counts 2 blocks; a 100-byte
  // value gives a 109-byte run of 1 block.
  if (used % ParadoxBlobBlockSize == 0) ++used;
  uint64_t blocks = (used + ParadoxBlobBlockSize - 1) / ParadoxBlobBlockSize;
  std::string run(used, '\0');
  auto* header = reinterpret_cast<uint8_t*>(run.data());
  header[0] = SingleBlock;
  PxSetHeaderWord(header + 1, uint16_t(blocks));
  PxSetHeaderLong(header + 3, int32_t(value.size()));
  PxSetHeaderWord(header + 7, WrittenModification);
  std::memcpy(header + SingleHeaderSize, value.data(), value.size());
  return run;
}

void PutParadoxBlobReference(uint8_t* column, int size, const std::string& value, uint32_t runOffset) {
  // The column's bytes before the 10-byte reference take the value's first bytes; a shorter value
  // leaves the rest of them as they were.
  size_t leader = size_t(size - ParadoxBlobReferenceSize);
  std::memcpy(column, value.data(), std::min(leader, value.size()));
  uint8_t* reference = column + leader;
  // runOffset needs a zero low byte, since it is ORed with 0xFF, the no-slot mark; runs placed by
  // TParadoxBlobSpace start on block boundaries.
  PxSetHeaderLong(reference, int32_t(runOffset | NoSlot));
  PxSetHeaderLong(reference + 4, int32_t(value.size()));
  PxSetHeaderWord(reference + 8, WrittenModification);
}

TParadoxBlobReference ParadoxBlobReference(const uint8_t* column, int size) {
  const uint8_t* reference = column + size - ParadoxBlobReferenceSize;
  return {uint32_t(PxHeaderLong(reference)), PxHeaderLong(reference + 4)};
}

bool IsInParadoxBlobFile(const uint8_t* column, int size) {
  TParadoxBlobReference reference = ParadoxBlobReference(column, size);
  return reference.Length > 0 &&
         (reference.Offset != 0 || reference.Length > size - ParadoxBlobReferenceSize);
}

uint64_t ParadoxBlobRunOf(const uint8_t* column, int size) {
  if (!IsInParadoxBlobFile(column, size)) return 0;
  uint32_t offset = ParadoxBlobReference(column, size).Offset;
  // Only references with no slot give a run; a slot index means a shared block, which gives 0.
  return (offset & NoSlot) == NoSlot ? offset & ~NoSlot : 0;
}

TParadoxBlobFile::~TParadoxBlobFile() {
  if (FFd >= 0) close(FFd);
}

TParadoxBlobFile::TParadoxBlobFile(std::string path, TReader reader, uint64_t size)
    : FPath(std::move(path)), FReader(std::move(reader)), FSize(size) {}

std::string TParadoxBlobFile::Read(const uint8_t* column, int size) {
  TPlace place = Find(column, size);
  return ReadAt(place.ValueAt, uint64_t(place.Length));
}

TParadoxBlobExtent TParadoxBlobFile::Locate(const uint8_t* column, int size) {
  TPlace place = Find(column, size);
  // Find checks the value against its block; this also checks the value's end against the file,
  // since no value bytes are read.
  if (place.ValueAt > FSize || uint64_t(place.Length) > FSize - place.ValueAt)
    RaiseDamaged("a blob runs past the end of the file");
  return place.Extent;
}

TParadoxBlobFile::TPlace TParadoxBlobFile::Find(const uint8_t* column, int size) {
  Open();
  TParadoxBlobReference reference = ParadoxBlobReference(column, size);
  uint64_t block = reference.Offset & ~NoSlot;
  uint32_t slot = reference.Offset & NoSlot;
  if (reference.Length <= 0 || block == 0) RaiseDamaged("a record refers to no blob");
  if (slot == NoSlot) return FindSingle(block, reference.Length);
  return FindSuballocated(block, int(slot), reference.Length);
}

void TParadoxBlobFile::Open() {
  if (FFd >= 0 || FReader) return;
  int fd = open(FPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) RaiseFileError(FPath, "cannot be opened");
  struct stat info;
  if (fstat(fd, &info) != 0) {
    int error = errno;
    close(fd);
    errno = error;
    RaiseFileError(FPath, "cannot be read");
  }
  FFd = fd;
  FSize = uint64_t(info.st_size);
}

TParadoxBlobFile::TPlace TParadoxBlobFile::FindSingle(uint64_t block, int32_t length) const {
  std::string header = ReadAt(block, SingleHeaderSize);
  if (Bytes(header)[0] != SingleBlock) RaiseDamaged("a record refers to a block that holds no blob");
  if (PxHeaderLong(Bytes(header) + 3) != length) RaiseDamaged("a blob has the wrong length");
  uint64_t blocks = PxHeaderWord(Bytes(header) + 1);
  // The header and the value must fit the blocks the header counts: a 5000-byte value needs 2
  // blocks, since 9 + 5000 exceeds 4096.
  if (SingleHeaderSize + uint64_t(length) > blocks * ParadoxBlobBlockSize) RaiseDamaged("a blob overruns its blocks");
  uint64_t valueAt = block + SingleHeaderSize;
  return {valueAt, length, {block, valueAt + uint64_t(length)}};
}

TParadoxBlobFile::TPlace TParadoxBlobFile::FindSuballocated(uint64_t block, int index, int32_t length) const {
  if (index >= SuballocatedSlots) RaiseDamaged("a record refers to a slot that does not exist");
  if (Bytes(ReadAt(block, 1))[0] != SuballocatedBlock) RaiseDamaged("a record refers to a block that holds no blob");
  std::string slot = ReadAt(block + SlotTableOffset + uint64_t(index) * SlotSize, SlotSize);
  const uint8_t* entry = Bytes(slot);
  // A slot holds the start and length in 16-byte units plus the length's remainder: 3 units with
  // remainder 5 give (3 - 1) * 16 + 5 = 37 bytes.
  uint64_t start = uint64_t(entry[0]) * 16;
  int32_t stored = (int32_t(entry[1]) - 1) * 16 + entry[4];
  // A remainder of 16 stands for a full last unit, so 0 and anything above 16 are rejected.
  if (entry[1] == 0 || entry[4] == 0 || entry[4] > 16 || stored != length) RaiseDamaged("a blob has the wrong length");
  if (start + uint64_t(length) > ParadoxBlobBlockSize) RaiseDamaged("a blob overruns its block");
  // A shared value's extent is its whole block, since other values lie in it too.
  return {block + start, length, {block, block + ParadoxBlobBlockSize}};
}

std::string TParadoxBlobFile::ReadAt(uint64_t offset, uint64_t size) const {
  if (offset > FSize || size > FSize - offset) RaiseDamaged("a blob runs past the end of the file");
  std::string bytes(size_t(size), '\0');
  if (FReader) bytes = FReader(offset, size);
  else if (int error = ReadAllAt(FFd, offset, bytes)) RaiseFileError(FPath, "cannot be read", error);
  if (bytes.size() < size) RaiseDamaged("a blob runs past the end of the file");
  return bytes;
}

void TParadoxBlobFile::RaiseDamaged(const std::string& why) const {
  throw EDatabaseError("'" + FPath + "' is damaged: " + why);
}
