#pragma once
// Counts this thread's calls to the C library's mutex lock and wide fill,
// and to the compiler library's bit count, while an object of this class
// lives, so a test can show what a drawing call costs in locks taken, row
// fills made and library calls per row. One at a time.

#include <cstddef>

class TLibraryCalls {
public:
  TLibraryCalls();
  ~TLibraryCalls();
  TLibraryCalls(const TLibraryCalls&) = delete;
  TLibraryCalls& operator=(const TLibraryCalls&) = delete;

  std::size_t Locks() const;
  std::size_t WideFills() const;
  std::size_t BitCounts() const;
};
