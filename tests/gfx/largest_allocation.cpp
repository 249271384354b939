#include "tests/gfx/largest_allocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

// This test program's operator new and delete: malloc and free, with the
// largest size and their number noted while a measurement runs.

namespace {
std::atomic<bool> measuring{false};
std::atomic<std::size_t> largest{0};
std::atomic<std::size_t> count{0};
}  // namespace

void* operator new(std::size_t Size) {
  if (measuring) {
    ++count;
    if (Size > largest) largest = Size;
  }
  if (void* block = std::malloc(Size ? Size : 1)) return block;
  throw std::bad_alloc();
}

void operator delete(void* Block) noexcept { std::free(Block); }
void operator delete(void* Block, std::size_t) noexcept { std::free(Block); }

TLargestAllocation::TLargestAllocation() {
  largest = 0;
  count = 0;
  measuring = true;
}

TLargestAllocation::~TLargestAllocation() { measuring = false; }

std::size_t TLargestAllocation::Bytes() const { return largest; }
std::size_t TLargestAllocation::Count() const { return count; }
