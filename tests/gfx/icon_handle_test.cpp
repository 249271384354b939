/*
 * Checks icon handles. A handle made from pixels can be copied at a new size or at its own, and it
 * draws onto a bitmap's canvas with its transparent pixels leaving the paper unchanged. Once
 * destroyed, it refuses every later call. TIcon makes its handle on first request and keeps it
 * across requests; loading a new picture makes a fresh one and leaves the former handle reporting
 * no size.
 */
#include "platform/gfx/icon_handle.h"

#include <gtest/gtest.h>

#include "platform/core/streams.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/icon.h"

namespace {

// Left column red, the rest blue; the top-right pixel transparent.
TSurface TwoColours() {
  TSurface s(4, 4, 0xFF0000FF);
  for (int y = 0; y < 4; ++y) s.SetPixel(0, y, 0xFFFF0000);
  s.SetPixel(3, 0, 0);
  return s;
}

void LoadIcon(TIcon& Icon, const TSurface& Pixels) {
  std::vector<uint8_t> bytes = EncodeIco({{Pixels, 32}});
  TStringStream stream(std::string(bytes.begin(), bytes.end()));
  Icon.LoadFromStream(&stream);
}

}  // namespace

TEST(IconHandle, ACopyIsScaledAndDrawnBlendedWhereAsked) {
  HICON icon = CreateIconFromPixels(TwoColours());
  // Copying 4 x 4 to 8 x 8 makes each source pixel a 2 x 2 block. Drawn at (2, 2), red column 0
  // covers x 2 and 3, and blue starts at x 4. The transparent top-right pixel covers (8..9, 2..3),
  // and (10, 10) lies past the drawn 2..9 span.
  HICON copy = CopyIcon(icon, 8, 8);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(GetIconSize(copy), (TSize{8, 8}));
  HICON same = CopyIcon(icon, 0, 0);
  EXPECT_EQ(GetIconSize(same), (TSize{4, 4}));
  DestroyIcon(same);
  TBitmap paper;
  paper.SetSize(20, 20);
  paper.Canvas()->Brush()->SetColor(clYellow);
  paper.Canvas()->FillRect(Rect(0, 0, 20, 20));
  EXPECT_TRUE(DrawIconEx(paper.Canvas()->Handle(), 2, 2, copy, 0, 0));
  EXPECT_EQ(paper.Canvas()->Pixels(2, 2), clRed);
  EXPECT_EQ(paper.Canvas()->Pixels(3, 9), clRed);
  EXPECT_EQ(paper.Canvas()->Pixels(4, 9), clBlue);
  EXPECT_EQ(paper.Canvas()->Pixels(9, 2), clYellow) << "transparent";
  EXPECT_EQ(paper.Canvas()->Pixels(10, 10), clYellow) << "outside";
  EXPECT_TRUE(DestroyIcon(copy));
  EXPECT_FALSE(DestroyIcon(copy));
  EXPECT_FALSE(DrawIconEx(paper.Canvas()->Handle(), 0, 0, copy, 0, 0));
  EXPECT_EQ(GetIconSize(copy), (TSize{0, 0}));
  EXPECT_EQ(CopyIcon(copy, 4, 4), nullptr);
  DestroyIcon(icon);
}

// A handle given out for a former picture must not show after a change.
TEST(IconHandle, AnIconsHandleIsMadeAgainWhenItsPictureChanges) {
  TIcon icon;
  EXPECT_EQ(icon.Handle(), nullptr);
  LoadIcon(icon, TwoColours());
  HICON first = icon.Handle();
  EXPECT_EQ(icon.Handle(), first);
  EXPECT_EQ(GetIconSize(first), (TSize{4, 4}));
  LoadIcon(icon, TSurface(6, 6, 0xFF00FF00));
  EXPECT_EQ(GetIconSize(first), (TSize{0, 0})) << "the former handle is stale";
  EXPECT_EQ(GetIconSize(icon.Handle()), (TSize{6, 6}));
}
