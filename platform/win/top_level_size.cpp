/*
 * Clamps a top-level window's size to the side and area limits, keeping its top-left corner.
 */
#include "platform/win/top_level_size.h"

#include <algorithm>

TRect LimitTopLevelSize(const TRect& Rect) {
  int64_t width = std::clamp<int64_t>(Rect.Width(), 0, kMaxTopLevelSide);
  int64_t height = std::clamp<int64_t>(Rect.Height(), 0, kMaxTopLevelSide);
  // Example: 32767 by 32767 with 2^26 gives height 67108864 / 32767 = 2048. A zero width makes the
  // product 0, so this line is never reached with a zero divisor.
  if (width * height > kMaxTopLevelPixels) height = kMaxTopLevelPixels / width;
  return Bounds(Rect.Left, Rect.Top, int(width), int(height));
}
