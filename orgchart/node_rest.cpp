// Unit qvorgchr.
#include "orgchart/node_rest.h"

TqvOcNodeRest* TqvOcNodeRestStore::Take() {
  if (!FFree.empty()) {
    TqvOcNodeRest* rest = FFree.back();
    FFree.pop_back();
    return rest;
  }
  if (FUsedInLast == BlockSize) {
    FBlocks.emplace_back(new TqvOcNodeRest[BlockSize]);
    // Room to take back every rest, so giving one back never allocates.
    FFree.reserve(FBlocks.size() * BlockSize);
    FUsedInLast = 0;
  }
  return &FBlocks.back()[FUsedInLast++];
}

void TqvOcNodeRestStore::Give(TqvOcNodeRest* Rest) {
  *Rest = TqvOcNodeRest{};
  FFree.push_back(Rest);
}
