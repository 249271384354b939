#pragma once
// Measures the largest single allocation made through operator new while an
// object of this class lives, so a test can show that a decoder refuses a
// hostile header before allocating what the header asks for, and how many
// allocations were made. One at a time.

#include <cstddef>

class TLargestAllocation {
public:
  TLargestAllocation();
  ~TLargestAllocation();
  TLargestAllocation(const TLargestAllocation&) = delete;
  TLargestAllocation& operator=(const TLargestAllocation&) = delete;

  std::size_t Bytes() const;
  std::size_t Count() const;
};
