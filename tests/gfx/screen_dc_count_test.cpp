// The count of screen contexts made, which measuring code's tests read.
#include <gtest/gtest.h>

#include "platform/gfx/dc.h"
#include "platform/gfx/screen_dc_count.h"
#include "tests/gfx/surface_dc.h"

namespace {

TEST(ScreenDCCount, CountsScreenContextsOnly) {
  std::size_t before = ScreenDCCount();
  HDC screen = CreateScreenDC();
  DeleteDC(screen);
  TSurfaceDC paper(4, 4);
  HDC memory = CreateCompatibleDC(nullptr);
  DeleteDC(memory);
  EXPECT_EQ(ScreenDCCount() - before, 1u);
}

}  // namespace
