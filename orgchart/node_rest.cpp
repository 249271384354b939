// Unit qvorgchr.
#include "orgchart/node_rest.h"

#include <algorithm>

namespace {

// Blocks grow from a few rests to the full size: a small chart would
// otherwise make, and touch, thousands of rests it never uses.
constexpr std::size_t FirstBlockSize = 64;

std::size_t BlockSizeAt(std::size_t Index, std::size_t Largest) {
  return std::min(FirstBlockSize << std::min<std::size_t>(Index, 16), Largest);
}

}  // namespace

TqvOcNodeRest* TqvOcNodeRestStore::Take() {
  if (!FFree.empty()) {
    TqvOcNodeRest* rest = FFree.back();
    FFree.pop_back();
    return rest;
  }
  if (FBlocks.empty() || FUsedInLast == BlockSizeAt(FBlocks.size() - 1, BlockSize)) {
    const std::size_t size = BlockSizeAt(FBlocks.size(), BlockSize);
    FBlocks.emplace_back(new TqvOcNodeRest[size]);
    // Room to take back every rest, so giving one back never allocates.
    FFree.reserve(FFree.capacity() + size);
    FUsedInLast = 0;
  }
  return &FBlocks.back()[FUsedInLast++];
}

void TqvOcNodeRestStore::Give(TqvOcNodeRest* Rest) {
  *Rest = TqvOcNodeRest{};
  FFree.push_back(Rest);
}
