#include "platform/data/paradox_blob_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/durable_file.h"
#include "platform/core/exceptions.h"
#include "platform/data/table_io.h"
#include "platform/data/paradox_values.h"

namespace {

constexpr uint64_t BlockSize = 4096;
constexpr uint8_t SingleBlock = 2;
constexpr uint8_t SuballocatedBlock = 3;
constexpr uint64_t SingleHeaderSize = 9;  // type, block count, length, modification number
constexpr int SuballocatedSlots = 64;
constexpr uint64_t SlotTableOffset = 12;
constexpr uint64_t SlotSize = 5;          // offset/16, length/16 rounded up, modification number, length mod 16
constexpr uint32_t NoSlot = 0xFF;

const uint8_t* Bytes(const std::string& text) { return reinterpret_cast<const uint8_t*>(text.data()); }

}  // namespace

TParadoxBlobReference ParadoxBlobReference(const uint8_t* column, int size) {
  const uint8_t* reference = column + size - ParadoxBlobReferenceSize;
  return {uint32_t(PxHeaderLong(reference)), PxHeaderLong(reference + 4)};
}

bool IsInParadoxBlobFile(const uint8_t* column, int size) {
  TParadoxBlobReference reference = ParadoxBlobReference(column, size);
  return reference.Length > 0 &&
         (reference.Offset != 0 || reference.Length > size - ParadoxBlobReferenceSize);
}

TParadoxBlobFile::~TParadoxBlobFile() {
  if (FFd >= 0) close(FFd);
}

std::string TParadoxBlobFile::Read(const uint8_t* column, int size) {
  Open();
  TParadoxBlobReference reference = ParadoxBlobReference(column, size);
  uint64_t block = reference.Offset & ~NoSlot;
  uint32_t slot = reference.Offset & NoSlot;
  if (reference.Length <= 0 || block == 0) RaiseDamaged("a record refers to no blob");
  if (slot == NoSlot) return ReadSingle(block, reference.Length);
  return ReadSuballocated(block, int(slot), reference.Length);
}

void TParadoxBlobFile::Open() {
  if (FFd >= 0) return;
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

std::string TParadoxBlobFile::ReadSingle(uint64_t block, int32_t length) const {
  std::string header = ReadAt(block, SingleHeaderSize);
  if (Bytes(header)[0] != SingleBlock) RaiseDamaged("a record refers to a block that holds no blob");
  if (PxHeaderLong(Bytes(header) + 3) != length) RaiseDamaged("a blob has the wrong length");
  uint64_t blocks = PxHeaderWord(Bytes(header) + 1);
  if (SingleHeaderSize + uint64_t(length) > blocks * BlockSize) RaiseDamaged("a blob overruns its blocks");
  return ReadAt(block + SingleHeaderSize, uint64_t(length));
}

std::string TParadoxBlobFile::ReadSuballocated(uint64_t block, int index, int32_t length) const {
  if (index >= SuballocatedSlots) RaiseDamaged("a record refers to a slot that does not exist");
  if (Bytes(ReadAt(block, 1))[0] != SuballocatedBlock) RaiseDamaged("a record refers to a block that holds no blob");
  std::string slot = ReadAt(block + SlotTableOffset + uint64_t(index) * SlotSize, SlotSize);
  const uint8_t* entry = Bytes(slot);
  uint64_t start = uint64_t(entry[0]) * 16;
  int32_t stored = (int32_t(entry[1]) - 1) * 16 + entry[4];
  if (entry[1] == 0 || entry[4] == 0 || entry[4] > 16 || stored != length) RaiseDamaged("a blob has the wrong length");
  if (start + uint64_t(length) > BlockSize) RaiseDamaged("a blob overruns its block");
  return ReadAt(block + start, uint64_t(length));
}

std::string TParadoxBlobFile::ReadAt(uint64_t offset, uint64_t size) const {
  if (offset > FSize || size > FSize - offset) RaiseDamaged("a blob runs past the end of the file");
  std::string bytes(size_t(size), '\0');
  if (int error = ReadAllAt(FFd, offset, bytes)) RaiseFileError(FPath, "cannot be read", error);
  if (bytes.size() < size) RaiseDamaged("a blob runs past the end of the file");
  return bytes;
}

void TParadoxBlobFile::RaiseDamaged(const std::string& why) const {
  throw EDatabaseError("'" + FPath + "' is damaged: " + why);
}
