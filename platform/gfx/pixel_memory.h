#pragma once
// Memory for a surface's pixels that another party provides: a window's
// surface lives in memory the display server reads in place, so showing it
// copies nothing.

#include <cstdint>
#include <functional>
#include <memory>

class TPixelMemory {
public:
  virtual ~TPixelMemory() = default;
  // Width x Height pixels, rows Width * 4 bytes apart, cleared when made.
  virtual uint32_t* Pixels() = 0;
};

// Memory for Width x Height pixels; null when it has none to give, and the
// surface keeps its pixels itself.
using TPixelSource = std::function<std::unique_ptr<TPixelMemory>(int Width, int Height)>;
