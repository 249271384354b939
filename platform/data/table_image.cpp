/*
 * Holds a table's bytes as a base, the mapped file or a heap string, plus a map of copied units
 * that carry every pending change. Reads go through At and Read, which prefer a unit's copy over
 * the base; Write touches only copies, made on first write by Copy. The units are the header and
 * then fixed blocks, as SetBlocks gives them, so it belongs before the first change. Commit folds
 * the copies into the heap bytes, or just drops them when mapped, and Rollback drops them and the
 * size they added.
 */
#include "platform/data/table_image.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <sys/mman.h>
#include <sys/stat.h>
#include <utility>

#include "platform/core/exceptions.h"
#include "platform/data/table_io.h"

// Room is the largest uint64_t, so only a mapped image has a limit on growth.
TTableImage::TTableImage(std::string bytes)
    : FHeap(std::move(bytes)), FRoom(std::numeric_limits<uint64_t>::max()), FFileSize(FHeap.size()), FSize(FHeap.size()) {}

// Shared, so that the file's own writes show in it, and read-only, so that
// only those do.
TTableImage TTableImage::Map(int fd, const std::string& path, uint64_t room) {
  struct stat info;
  if (fstat(fd, &info) != 0) RaiseFileError(path, "cannot be read");
  TTableImage image;
  image.FFileSize = image.FSize = uint64_t(info.st_size);
  // Room never falls below the file's size; an empty file with no room asked for maps nothing and
  // reads from the empty heap string.
  image.FRoom = std::max(room, image.FFileSize);
  if (image.FRoom == 0) return image;
  void* map = mmap(nullptr, image.FRoom, PROT_READ, MAP_SHARED, fd, 0);
  if (map == MAP_FAILED) RaiseFileError(path, "cannot be read");
  image.FMap = static_cast<const uint8_t*>(map);
  return image;
}

TTableImage::~TTableImage() { Release(); }

TTableImage::TTableImage(TTableImage&& other) noexcept { *this = std::move(other); }

TTableImage& TTableImage::operator=(TTableImage&& other) noexcept {
  if (this == &other) return *this;
  Release();
  FHeap = std::move(other.FHeap);
  // Nulling the other's mapping keeps its destructor from unmapping what this image now owns.
  FMap = std::exchange(other.FMap, nullptr);
  FRoom = other.FRoom;
  FFileSize = other.FFileSize;
  FSize = other.FSize;
  FHeaderSize = other.FHeaderSize;
  FBlockSize = other.FBlockSize;
  FCopies = std::move(other.FCopies);
  return *this;
}

// The heap bytes go too: a string moved onto keeps its own buffer.
void TTableImage::Release() {
  // munmap is given FRoom, the same length that was mapped.
  if (FMap) munmap(const_cast<uint8_t*>(FMap), FRoom);
  FMap = nullptr;
  // Swapping with an empty string frees the buffer; clear() would keep its capacity.
  std::string().swap(FHeap);
}

void TTableImage::SetBlocks(uint64_t headerSize, uint64_t blockSize) {
  FHeaderSize = headerSize;
  FBlockSize = blockSize;
}

// With a 2048-byte header and 4096-byte blocks: offset 100 gives 0, offset 2048 gives 2048, and
// offset 7000 gives 7000 - (4952 % 4096) = 6144. With no block size the whole image is one unit at
// 0.
uint64_t TTableImage::UnitStart(uint64_t offset) const {
  if (offset < FHeaderSize || FBlockSize == 0) return 0;
  return offset - (offset - FHeaderSize) % FBlockSize;
}

uint64_t TTableImage::UnitEnd(uint64_t start) const {
  // Blocks begin at the header's end, so a unit starting at 0 can only be the header when there is
  // one.
  if (start == 0 && FHeaderSize != 0) return FHeaderSize;
  return FBlockSize == 0 ? FRoom : start + FBlockSize;
}

const uint8_t* TTableImage::Base() const { return FMap ? FMap : reinterpret_cast<const uint8_t*>(FHeap.data()); }

const uint8_t* TTableImage::At(uint64_t offset) const {
  // With no pending change the map lookup is skipped.
  if (!FCopies.empty()) {
    uint64_t start = UnitStart(offset);
    auto copy = FCopies.find(start);
    if (copy != FCopies.end()) return reinterpret_cast<const uint8_t*>(copy->second.data()) + (offset - start);
  }
  return Base() + offset;
}

std::string TTableImage::Read(uint64_t offset, uint64_t count) const {
  if (offset >= FSize) return {};
  count = std::min(count, FSize - offset);
  std::string bytes;
  bytes.reserve(count);
  for (uint64_t at = offset, end = offset + count; at < end;) {
    // Each unit may come from a copy or the base, so a read is cut at unit ends: 100 bytes at 2000
    // with a 2048-byte header take 48 bytes from the header, then 52 from the block at 2048.
    uint64_t piece = std::min(end, UnitEnd(UnitStart(at))) - at;
    bytes.append(reinterpret_cast<const char*>(At(at)), piece);
    at += piece;
  }
  return bytes;
}

std::string_view TTableImage::Whole() const { return {reinterpret_cast<const char*>(Base()), FSize}; }

// The copy of a unit, made from the base bytes at the first write to it.
std::string& TTableImage::Copy(uint64_t start) {
  auto copy = FCopies.find(start);
  if (copy != FCopies.end()) return copy->second;
  uint64_t end = UnitEnd(start);
  std::string bytes(end - start, '\0');
  if (start < FFileSize) std::memcpy(bytes.data(), Base() + start, std::min(end, FFileSize) - start);
  return FCopies.emplace(start, std::move(bytes)).first->second;
}

void TTableImage::Write(uint64_t offset, const void* data, uint64_t count) {
  // The room check comes before any byte is written, so a refused write leaves the image as it
  // was.
  if (offset + count > FRoom) throw EDatabaseError("The table cannot grow past " + std::to_string(FRoom) + " bytes");
  const auto* bytes = static_cast<const uint8_t*>(data);
  for (uint64_t at = offset, end = offset + count; at < end;) {
    uint64_t start = UnitStart(at);
    uint64_t piece = std::min(end, UnitEnd(start)) - at;
    std::memmove(Copy(start).data() + (at - start), bytes + (at - offset), piece);
    at += piece;
  }
  FSize = std::max(FSize, offset + count);
}

void TTableImage::Fill(uint64_t offset, uint64_t count) {
  Write(offset, std::string(count, '\0').data(), count);
}

// Heap bytes take the copies; a mapped file took them itself.
void TTableImage::Commit() {
  if (!FMap) {
    // Units are whole blocks and may reach past FSize, so each copy is cut to the new size.
    FHeap.resize(FSize, '\0');
    for (const auto& [start, bytes] : FCopies)
      std::memcpy(FHeap.data() + start, bytes.data(), std::min<uint64_t>(bytes.size(), FSize - start));
  }
  FCopies.clear();
  // FFileSize only grows here, and Rollback returns the size to it.
  FFileSize = std::max(FFileSize, FSize);
}

void TTableImage::Rollback() {
  FCopies.clear();
  FSize = FFileSize;
}
