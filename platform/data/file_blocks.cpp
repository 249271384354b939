/*
 * Presents a file as a resizable string without loading it whole. Blocks that replace touches are
 * read once into FBlocks and edited there, while Read takes every other block straight from the
 * file. resize only moves the logical size: it zeroes cached bytes past a shrink and lowers
 * FFileBytesEnd, so file bytes beyond it read as zeros afterwards. The descriptor is owned here
 * and closed by Release.
 */
#include "platform/data/file_blocks.h"

#include <algorithm>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "platform/data/table_io.h"

namespace {

// Rounds down to a block boundary: offset 5000 gives 4096.
uint64_t BlockStart(uint64_t offset) { return offset / TFileBlocks::BlockSize * TFileBlocks::BlockSize; }

}  // namespace

TFileBlocks::TFileBlocks(int fd, std::string path) : FFd(fd), FPath(std::move(path)) {
  struct stat info;
  // The descriptor is closed before raising, since no destructor runs for a constructor that
  // throws.
  if (fstat(FFd, &info) != 0) {
    Release();
    RaiseFileError(FPath, "cannot be read");
  }
  FFileSize = FSize = FFileBytesEnd = uint64_t(info.st_size);
}

TFileBlocks::~TFileBlocks() { Release(); }

TFileBlocks::TFileBlocks(TFileBlocks&& other) noexcept { *this = std::move(other); }

TFileBlocks& TFileBlocks::operator=(TFileBlocks&& other) noexcept {
  if (this == &other) return *this;
  Release();
  FFd = std::exchange(other.FFd, -1);
  FPath = std::move(other.FPath);
  FFileSize = other.FFileSize;
  FSize = other.FSize;
  FFileBytesEnd = other.FFileBytesEnd;
  FBlocks = std::move(other.FBlocks);
  return *this;
}

void TFileBlocks::Release() {
  if (FFd >= 0) close(FFd);
  FFd = -1;
}

std::string TFileBlocks::Read(uint64_t offset, uint64_t size) const {
  std::string bytes;
  // Clamped to size(), so a read past the end yields fewer bytes, and an offset at or past size()
  // yields none.
  uint64_t end = std::min(FSize, offset + size);
  for (uint64_t at = offset; at < end;) {
    uint64_t start = BlockStart(at), stop = std::min(end, start + BlockSize);
    auto loaded = FBlocks.find(start);
    std::string block = loaded != FBlocks.end() ? loaded->second : BlockFromFile(start);
    bytes.append(block, at - start, stop - at);
    at = stop;
  }
  return bytes;
}

void TFileBlocks::resize(uint64_t size, char) {
  if (size < FSize) {
    FFileBytesEnd = std::min(FFileBytesEnd, size);
    // Each cached block from the one holding the new end onward is zeroed from that point: a new
    // size of 5000 zeroes bytes 904 onward of block 4096, and every later block whole.
    for (auto it = FBlocks.lower_bound(BlockStart(size)); it != FBlocks.end(); ++it) {
      uint64_t from = std::max(size, it->first) - it->first;
      std::memset(it->second.data() + from, 0, BlockSize - from);
    }
  }
  FSize = size;
}

void TFileBlocks::replace(uint64_t offset, size_t count, const std::string& bytes) {
  // Writes min(count, bytes.size()) bytes block by block, loading each touched block first; size()
  // does not change.
  for (uint64_t at = offset, end = offset + std::min(count, bytes.size()); at < end;) {
    uint64_t start = BlockStart(at), stop = std::min(end, start + BlockSize);
    std::memcpy(LoadedBlock(start).data() + (at - start), bytes.data() + (at - offset), stop - at);
    at = stop;
  }
}

// A whole block: the file's bytes up to where a shrink cut them, zeros after.
std::string TFileBlocks::BlockFromFile(uint64_t start) const {
  // File bytes stop at FFileBytesEnd: with it at 5000, block 4096 takes 904 bytes from the file,
  // and the rest is zero padding.
  uint64_t size = std::min(BlockSize, FFileBytesEnd > start ? FFileBytesEnd - start : 0);
  std::string block = size > 0 && FFd >= 0 ? ReadAt(FFd, FPath, start, size) : "";
  block.resize(BlockSize, '\0');
  return block;
}

std::string& TFileBlocks::LoadedBlock(uint64_t start) {
  auto loaded = FBlocks.find(start);
  if (loaded != FBlocks.end()) return loaded->second;
  return FBlocks.emplace(start, BlockFromFile(start)).first->second;
}
