/*
 * Tracks used extents in a map ordered by start, where a repeated start keeps the larger end.
 * Place scans that map first-fit, from the block after the header, in whole blocks.
 */
#include "platform/data/paradox_blob_space.h"

#include <algorithm>

namespace {

uint64_t WholeBlocks(uint64_t bytes) {
  constexpr uint64_t block = ParadoxBlobBlockSize;
  return (bytes + block - 1) / block * block;
}

}  // namespace

void TParadoxBlobSpace::Use(const TParadoxBlobExtent& extent) {
  uint64_t& end = FUsed[extent.Start];
  end = std::max(end, extent.End);
}

void TParadoxBlobSpace::Release(uint64_t start) { FUsed.erase(start); }

uint64_t TParadoxBlobSpace::Place(uint64_t size) const {
  uint64_t free = ParadoxBlobBlockSize;  // after the header block
  for (const auto& [start, end] : FUsed) {
    // With values at 4096-4200 and from 12288 on, the gap 8192-12287 fits a run of up to 4096
    // bytes, so 8192 is returned.
    if (start >= free && start - free >= WholeBlocks(size)) return free;
    free = std::max(free, WholeBlocks(end));
  }
  return free;
}

uint64_t TParadoxBlobSpace::NeededSize() const {
  uint64_t size = ParadoxBlobBlockSize;
  for (const auto& [start, end] : FUsed) size = std::max(size, end);
  // Never a whole number of blocks: 8192 becomes 8193.
  return size % ParadoxBlobBlockSize == 0 ? size + 1 : size;
}
