#pragma once
// The largest top-level window. Each has a surface of 32-bit pixels as large
// as the window, so a size read from a file or computed from one must not
// decide how much memory is taken. A side is at most 32767 pixels (X11 keeps
// window sizes and positions in 16-bit signed fields), and the whole at most
// 2^26 pixels (256 MiB of surface; 8192 x 8192). A larger size is clamped,
// not refused: the window still appears, as large as allowed.

#include <cstdint>

#include "platform/win/types.h"

constexpr int kMaxTopLevelSide = 32767;
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
// Filling a surface at the full limit takes seconds under the sanitizers;
// the fuzzers keep the same clamping at a smaller area.
constexpr int64_t kMaxTopLevelPixels = int64_t(1) << 22;
#else
constexpr int64_t kMaxTopLevelPixels = int64_t(1) << 26;
#endif

// Rect with its width and then its height clamped to the limits; its
// top-left is kept.
TRect LimitTopLevelSize(const TRect& Rect);
