// Surfaces whose pixels live in memory another party provides (a window's
// surface shared with the display server).
#include <gtest/gtest.h>

#include <vector>

#include "platform/gfx/surface.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;

class TFakeMemory : public TPixelMemory {
public:
  TFakeMemory(int Width, int Height) : FPixels(std::size_t(Width) * Height, 0) {}
  uint32_t* Pixels() override { return FPixels.data(); }

private:
  std::vector<uint32_t> FPixels;
};

// Gives memory for surfaces of at least MinimumPixels, and counts the memory made.
struct TFakeSource {
  int MinimumPixels = 0;
  int Made = 0;
  TPixelSource Source() {
    return [this](int Width, int Height) -> std::unique_ptr<TPixelMemory> {
      if (Width * Height < MinimumPixels) return nullptr;
      ++Made;
      return std::make_unique<TFakeMemory>(Width, Height);
    };
  }
};

TEST(SurfaceMemory, PixelsLiveInTheSourcesMemoryAtEverySize) {
  TFakeSource source;
  TSurface surface(4, 3, source.Source());
  ASSERT_TRUE(surface.Memory());
  EXPECT_EQ(surface.Bits(), const_cast<TPixelMemory*>(surface.Memory())->Pixels());
  surface.FillAll(kRed);
  surface.Resize(6, 2, kBlue);
  EXPECT_EQ(source.Made, 2);
  EXPECT_EQ(surface.Bits(), const_cast<TPixelMemory*>(surface.Memory())->Pixels());
  // The overlap kept; the new pixels as the memory came, not filled.
  TSurface expected(6, 2, 0u);
  expected.FillRect(Rect(0, 0, 4, 2), kRed);
  EXPECT_EQ(surface, expected);
}

TEST(SurfaceMemory, WithoutMemoryFromTheSourceTheSurfaceKeepsAndFillsItsPixels) {
  TFakeSource source{.MinimumPixels = 20};
  TSurface surface(4, 3, source.Source());
  EXPECT_FALSE(surface.Memory());
  EXPECT_EQ(surface, TSurface(4, 3));
  surface.Resize(5, 4, kBlue);  // now large enough
  EXPECT_TRUE(surface.Memory());
  surface.Resize(2, 2, kBlue);  // small again
  EXPECT_FALSE(surface.Memory());
  EXPECT_EQ(surface, TSurface(2, 2));
}

TEST(SurfaceMemory, ACopyKeepsItsPixelsItselfAndAMoveTakesTheMemory) {
  TFakeSource source;
  TSurface surface(3, 3, source.Source());
  surface.FillAll(kRed);
  TSurface copy = surface;
  EXPECT_FALSE(copy.Memory());
  EXPECT_EQ(copy, surface);
  copy.Resize(5, 5);  // no source
  EXPECT_EQ(source.Made, 1);
  copy.FillAll(kBlue);
  EXPECT_EQ(surface.Pixel(1, 1), kRed);

  const uint32_t* bits = surface.Bits();
  TSurface moved = std::move(surface);
  EXPECT_EQ(moved.Bits(), bits);
  moved.Resize(4, 4);
  EXPECT_EQ(source.Made, 2);  // the source went along
  copy = moved;
  EXPECT_EQ(copy, moved);
  EXPECT_FALSE(copy.Memory());
}

}  // namespace
