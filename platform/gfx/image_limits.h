#pragma once
// The largest image the picture decoders make: 2^26 pixels (64 Mi, 256 MiB
// of 32-bit pixels; 8192 x 8192). A header asking for more is refused before
// anything is allocated, and so is one whose data is too short for the size
// it states, so a few bytes of hostile header cannot cost much memory.

#include <cstdint>

// The same limit holds for the fuzzers, so that they meet the largest case.
constexpr int64_t kMaxImagePixels = int64_t(1) << 26;

// Both sides positive and the area within the limit. Each side is held to
// the limit first, so the product cannot overflow.
constexpr bool ImageSizeAllowed(int64_t Width, int64_t Height) {
  return Width > 0 && Height > 0 && Width <= kMaxImagePixels && Height <= kMaxImagePixels &&
         Width * Height <= kMaxImagePixels;
}
