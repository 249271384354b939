#pragma once
// The largest image the picture decoders make: 2^26 pixels (64 Mi, 256 MiB
// of 32-bit pixels; 8192 x 8192). A header asking for more is refused before
// anything is allocated, and so is one whose data is too short for the size
// it states, so a few bytes of hostile header cannot cost much memory.

#include <cstdint>

#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
// Fuzzers try thousands of images a second; a smaller limit keeps valid but
// huge run-length images from drowning them. The code paths are the same.
constexpr int64_t kMaxImagePixels = int64_t(1) << 22;
#else
constexpr int64_t kMaxImagePixels = int64_t(1) << 26;
#endif

// Both sides positive and the area within the limit. Each side is held to
// the limit first, so the product cannot overflow.
constexpr bool ImageSizeAllowed(int64_t Width, int64_t Height) {
  return Width > 0 && Height > 0 && Width <= kMaxImagePixels && Height <= kMaxImagePixels &&
         Width * Height <= kMaxImagePixels;
}
