#include "platform/data/paradox_blob_space.h"

#include <algorithm>

namespace {

constexpr uint64_t BlockSize = 4096;

uint64_t WholeBlocks(uint64_t bytes) { return (bytes + BlockSize - 1) / BlockSize * BlockSize; }

}  // namespace

void TParadoxBlobSpace::Use(const TParadoxBlobExtent& extent) {
  uint64_t& end = FUsed[extent.Start];
  end = std::max(end, extent.End);
}

void TParadoxBlobSpace::Release(uint64_t start) { FUsed.erase(start); }

uint64_t TParadoxBlobSpace::Place(uint64_t size) const {
  uint64_t free = BlockSize;  // after the header block
  for (const auto& [start, end] : FUsed) {
    if (start >= free && start - free >= WholeBlocks(size)) return free;
    free = std::max(free, WholeBlocks(end));
  }
  return free;
}

uint64_t TParadoxBlobSpace::NeededSize() const {
  uint64_t size = BlockSize;
  for (const auto& [start, end] : FUsed) size = std::max(size, end);
  return size % BlockSize == 0 ? size + 1 : size;
}
