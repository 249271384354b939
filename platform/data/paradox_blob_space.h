#pragma once
// Where the values of a blob file lie, so that a new value goes into space
// no value uses: a run a replaced or deleted value left, or the end of the
// file. Built from the references the table holds (paradox_blob_file.h).

#include <cstdint>
#include <map>

#include "platform/data/paradox_blob_file.h"

class TParadoxBlobSpace {
public:
  void Use(const TParadoxBlobExtent& extent);
  // The value whose block or run starts at `start` is no longer referred to.
  void Release(uint64_t start);
  // Where a run of `size` bytes goes: the first whole blocks free between
  // values that hold it, or the block after the last value.
  uint64_t Place(uint64_t size) const;
  // The size the file needs to hold every value, never whole blocks (for
  // pxlib's reader).
  uint64_t NeededSize() const;

private:
  std::map<uint64_t, uint64_t> FUsed;  // start to end of each value's bytes
};
