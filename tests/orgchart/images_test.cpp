// Node images: the chart's image list and the sizes it imposes, the content
// area and the image position inside it.
#include <gtest/gtest.h>

#include "chart_fixture.h"
#include "platform/gfx/image_list.h"
#include "platform/gfx/text.h"

namespace {

class ImagesTest : public ChartTest {
protected:
  TImageList* MakeImages(int Width, int Height) {
    auto* images = new TImageList(nullptr);
    images->SetWidth(Width);
    images->SetHeight(Height);
    Lists.emplace_back(images);
    return images;
  }
  void TearDown() override {
    ChartTest::TearDown();
    Lists.clear();
  }

  std::vector<TOwned<TImageList>> Lists;
};

TEST_F(ImagesTest, ImagesRaiseDefaultAndNodeSizesButNotZero) {
  BuildTree(Chart, "A,B,C");
  N("A")->SetWidth(50);
  N("C")->SetHeight(20);
  Chart->Log.clear();
  Chart->SetImages(MakeImages(32, 32));
  EXPECT_EQ(Chart->DefaultNodeWidth(), 64);
  EXPECT_EQ(Chart->DefaultNodeHeight(), 64);
  EXPECT_EQ(N("A")->StoredWidth(), 64);
  EXPECT_EQ(N("B")->StoredWidth(), 0);
  EXPECT_EQ(N("C")->StoredHeight(), 64);
  EXPECT_EQ(Chart->DefaultImageAlign(), iaLT);
  EXPECT_EQ(Chart->Log, (std::vector<std::string>{"NodeChanged:A", "NodeChanged:C"}));
  EXPECT_EQ(Chart->GetMinNodeSize(), (TPoint{64, 64}));

  Chart->SetImages(nullptr);
  EXPECT_EQ(Chart->DefaultNodeHeight(), 64);
  EXPECT_EQ(Chart->GetMinNodeSize(), (TPoint{16, 16}));
  N("B")->SetWidth(5);
  EXPECT_EQ(N("B")->StoredWidth(), 16);
}

TEST_F(ImagesTest, AnAlignmentChosenBeforeIsKept) {
  Chart->SetDefaultImageAlign(iaBC);
  Chart->SetImages(MakeImages(6, 6));
  EXPECT_EQ(Chart->DefaultImageAlign(), iaBC);
  EXPECT_EQ(Chart->DefaultNodeWidth(), 64);  // 12 x 12 images need no more
}

TEST_F(ImagesTest, FreeingTheListClearsImages) {
  TImageList* images = MakeImages(16, 16);
  Chart->SetImages(images);
  Lists.clear();
  EXPECT_EQ(Chart->Images(), nullptr);
}

// Content area of a 100 x 60 box (line width 1, indent 16): the shape
// margin plus LineWidth / 2 + 1 on each side, then the indent band.
TEST_F(ImagesTest, InsetContentByShape) {
  struct Case {
    TqvOcShape Shape;
    TRect Content;
  } cases[] = {
      {shRectangle, {1, 17, 100, 76}},
      {shRoundRect, {5, 21, 96, 72}},    // CornerSize 30 * 3 / 20 = 4
      {shEllipse, {16, 26, 85, 67}},     // 15 and 9
      {shDiamond, {26, 32, 75, 61}},     // 25 and 15
  };
  BuildTree(Chart, "A");
  TqvOcNode* a = N("A");
  a->SetWidth(100);
  a->SetHeight(60);
  for (const Case& c : cases) {
    a->SetShape(c.Shape);
    TRect rect{0, 0, 101, 77};
    Chart->InsetContent(a, rect);
    EXPECT_EQ(rect, c.Content) << int(c.Shape);
  }
}

TEST_F(ImagesTest, ImagePositionByAlignment) {
  Chart->SetImages(MakeImages(32, 32));
  BuildTree(Chart, "A");
  TqvOcNode* a = N("A");
  a->SetImageIndex(0);
  const TRect content{10, 20, 110, 40};  // 100 wide, 20 high
  struct Case {
    TqvOcImageAlign Align;
    TPoint At;
    TRect Left;
  } cases[] = {
      {iaLT, {10, 20}, {42, 20, 110, 40}}, {iaLC, {10, 14}, {42, 20, 110, 40}},
      {iaLB, {10, 8}, {42, 20, 110, 40}},  {iaRT, {78, 20}, {10, 20, 78, 40}},
      {iaRC, {78, 14}, {10, 20, 78, 40}},  {iaRB, {78, 8}, {10, 20, 78, 40}},
      {iaTL, {10, 20}, {10, 52, 110, 40}}, {iaTC, {44, 20}, {10, 52, 110, 40}},
      {iaTR, {78, 20}, {10, 52, 110, 40}}, {iaBL, {10, 8}, {10, 20, 110, 8}},
      {iaBC, {44, 8}, {10, 20, 110, 8}},   {iaBR, {78, 8}, {10, 20, 110, 8}},
  };
  for (const Case& c : cases) {
    a->SetImageAlign(c.Align);
    TRect rect = content;
    EXPECT_EQ(Chart->GetImagePos(a, rect), c.At) << int(c.Align);
    EXPECT_EQ(rect, c.Left) << int(c.Align);
  }
  a->SetImageAlign(iaNone);
  TRect rect = content;
  EXPECT_EQ(Chart->GetImagePos(a, rect), (TPoint{-999999, -999999}));
  EXPECT_EQ(rect, content);
}

// A diamond at 64 pixels with a 31-pixel image leaves no content width: the
// node must not grow by a ratio to it (nor divide by zero).
TEST_F(ImagesTest, FitToTextWithNoContentWidthGrowsNothing) {
  SetDeterministicFonts(true);
  Chart->SetEditMode({});
  Chart->SetImages(MakeImages(31, 16));
  BuildTree(Chart, "A");
  TqvOcNode* a = N("A");
  a->SetShape(shDiamond);
  a->SetImageIndex(0);
  a->SetText("some text that is wide");
  EXPECT_EQ(a->StoredWidth(), 0);
  SetDeterministicFonts(false);
}

}  // namespace
