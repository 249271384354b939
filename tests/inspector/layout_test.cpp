// Layout: clamped sizes, metrics, bands of fixed-height lines, the top line
// and the divider on resize.

#include "platform/gfx/image_list.h"
#include "tests/inspector/inspector_fixture.h"

namespace {

using LayoutTest = InspectorTest;

// Each setter lifts a value below its floor to the floor. The minimum column width stays 20, the
// minimum band width 43, a band width of 5 becomes that 43, and a negative text line count becomes
// 0.
TEST_F(LayoutTest, SizesAreClampedToTheirMinimums) {
  Insp->SetMinColumnWidth(10);
  EXPECT_EQ(Insp->MinColumnWidth(), 20);
  Insp->SetMinBandWidth(10);
  EXPECT_EQ(Insp->MinBandWidth(), 43);
  Insp->SetBandWidth(5);
  EXPECT_EQ(Insp->BandWidth(), 43);
  Insp->SetMaxRowTextLineCount(-2);
  EXPECT_EQ(Insp->MaxRowTextLineCount(), 0);

  Insp->SetWidth(30);
  Insp->SetDividerPos(25);
  EXPECT_EQ(Insp->DividerPos(), 20) << "a column narrower than two minimums keeps the minimum";
  Insp->SetWidth(200);
  Insp->SetDividerPos(195);
  // With a width of 200, the divider may go no further than 200 − 20 = 180, so the right column
  // keeps its 20-pixel minimum.
  EXPECT_EQ(Insp->DividerPos(), 180);
}

TEST_F(LayoutTest, RowHeightBelowTheMinimumIsTheMinimumAndNotAssigned) {
  const int minimal = Insp->Metrics().MinRowHeight;
  EXPECT_EQ(minimal, Insp->Metrics().TextHeight + 1) << "text height plus the grid line";
  Insp->SetRowHeight(minimal - 5);
  EXPECT_EQ(Insp->RowHeight(), minimal);
  Insp->LayoutChanged();
  // A height below the minimum reads back as the minimum but does not count as assigned, even
  // after the layout is recomputed.
  EXPECT_FALSE(Insp->RowHeightAssigned());
  Insp->SetRowHeight(minimal + 7);
  EXPECT_EQ(Insp->RowHeight(), minimal + 7);
  EXPECT_TRUE(Insp->RowHeightAssigned());
}

TEST_F(LayoutTest, ATallImageListRaisesTheRowHeight) {
  auto* images = new TImageList(Form);
  images->SetWidth(16);
  images->SetHeight(40);
  Insp->SetImages(images);
  // 40 + 1 = 41, the same one pixel that MinRowHeight adds to the text height.
  EXPECT_EQ(Insp->RowHeight(), 41);
  images->Free();
  // Freeing the list clears the inspector's reference to it.
  EXPECT_EQ(Insp->Images(), nullptr);
}

TEST_F(LayoutTest, CategorizedStyleDropsTheGridAndFramesTheCells) {
  Insp->SetPaintStyle(ipsCategorized);
  EXPECT_EQ(Insp->Metrics().GridLineWidth, 0);
  EXPECT_EQ(Insp->Metrics().CellFrameWidth, 2);
  // The categorized style's minimum row height is four pixels above the text height, where the
  // standard style's is one.
  EXPECT_EQ(Insp->Metrics().MinRowHeight, Insp->Metrics().TextHeight + 4);
  TTestNode* category = Add("Category");
  category->Category = true;
  // A category line is two pixels shorter than RowHeight.
  EXPECT_EQ(Insp->GetNodeHeight(category), Insp->RowHeight() - 2);
}

// The view is 600 × 100 with 100-pixel bands, so six bands are shown side by side, each 100 pixels
// high.
class BandTest : public InspectorTest {
protected:
  void SetUp() override {
    InspectorTest::SetUp();
    Insp->SetOptions(Insp->Options() + ioAutoBandCount);
    Insp->SetBandWidth(100);
    Insp->SetClientWidth(600);
    Insp->SetClientHeight(100);
    Process();
    // At 100 pixels, no horizontal scroll bar has taken height from the client area.
    ASSERT_EQ(Insp->ClientHeight(), 100);
  }
  void AddLines(std::initializer_list<int> Heights) {
    Insp->BeginUpdate();
    // EndUpdate lays out once for the whole batch, and captions "L0", "L1" and so on stay
    // distinct.
    for (int height : Heights) Add("L" + std::to_string(Insp->Count()))->Height = height;
    Insp->EndUpdate();
  }
  // One digit per visible line, its band index, so heights {50, 50, 50} read "001".
  std::string Bands() {
    std::string text;
    for (TqvInspectorNode* node = Insp->Items(0); node; node = Insp->GetNextVisible(node))
      text += std::to_string(Insp->BandOfNode(node));
    return text;
  }
};

TEST_F(BandTest, LinesFillBandsByTheFillRule) {
  struct Case {
    std::initializer_list<int> Heights;
    const char* Bands;
  };
  const Case cases[] = {
      {{50, 50, 50}, "001"},      // an exact fill ends the band
      {{40, 40, 30}, "001"},      // an overfilling line opens the next band
      {{60, 60, 60}, "012"},
      {{150, 10}, "01"},          // a line taller than the view stays alone
      {{30, 150, 10, 10}, "0122"},
      {{100, 100}, "01"},
  };
  // Traced against the 100-pixel height: in {40, 40, 30}, 80 + 30 = 110 overfills, so the third
  // line moves to band 1. In {30, 150, 10, 10}, the 150 line cannot join the 30 line, so it takes
  // band 1 alone, and 10 + 10 share band 2.
  for (const Case& c : cases) {
    Insp->ClearNodes();
    AddLines(c.Heights);
    EXPECT_EQ(Bands(), c.Bands);
  }
}

TEST_F(BandTest, ViewInfoPlacesBandsSideBySide) {
  AddLines({30, 150, 10, 10});
  const TqvInspectorViewInfo info = Insp->BuildViewInfo();
  ASSERT_EQ(info.Bands.size(), 6u);
  EXPECT_EQ(info.Bands[0].Lines.size(), 1u);
  // x ends at 97, not 100: the band's last 3 pixels are its edge, as band 1's edge at 197..200
  // shows.
  EXPECT_EQ(info.Bands[0].EmptyBelow, Rect(0, 30, 97, 100));
  EXPECT_EQ(info.Bands[1].Bounds, Rect(100, 0, 200, 100));
  EXPECT_EQ(info.Bands[1].Edge, Rect(197, 0, 200, 100));
  // The 150-pixel line is taller than the 100-pixel band, so it is cut.
  EXPECT_TRUE(info.Bands[1].LastLineCut);
  EXPECT_EQ(info.Bands[2].Lines.size(), 2u);
  EXPECT_TRUE(info.Bands[3].Lines.empty());
  EXPECT_EQ(Insp->BandCount(), 6) << "never fewer bands than are shown whole";
}

TEST_F(BandTest, ABandFilledExactlyOpensNoEmptyBand) {
  // A 100-wide client shows a single band.
  Insp->SetClientWidth(100);
  Process();
  AddLines({50, 50});
  Insp->UpdateScrollBars();
  // 50 + 50 exactly fills the band, so no second band is counted and SetLeftBand(1) falls back to
  // 0.
  EXPECT_EQ(Insp->BandCount(), 1);
  Insp->SetLeftBand(1);
  EXPECT_EQ(Insp->LeftBand(), 0);
  EXPECT_EQ(Insp->TopNode(), Insp->Items(0));
}

TEST_F(BandTest, TheScrollBarThatShowsShortensTheBandsAtOnce) {
  Insp->SetClientWidth(100);
  Process();
  AddLines({50, 50});
  // The two lines fill the band exactly, so there is no second band and no horizontal scroll bar
  // yet.
  ASSERT_EQ(Insp->BandCount(), 1);
  AddLines({50});
  // The horizontal bar shows, the client area loses its height and the
  // re-entered WM_SIZE lays the lines out again in the lower bands.
  EXPECT_LT(Insp->ClientHeight(), 100);
  // In the shorter client area, 50 + 50 no longer fits, so every line takes its own band.
  EXPECT_EQ(Bands(), "012");
  EXPECT_EQ(Insp->BandCount(), 3);
}

TEST_F(BandTest, FocusingALineInAHiddenBandScrollsToIt) {
  Insp->SetClientWidth(200);
  Process();
  // 60 + 60 > 100, so each line sits alone in bands 0..4, and two bands fit in the 200-pixel
  // width.
  AddLines({60, 60, 60, 60, 60});
  Insp->SetFocusedNode(Insp->Items(4));
  // Bringing band 4 into view puts band 3 at the left, so bands 3 and 4 are shown.
  EXPECT_EQ(Insp->LeftBand(), 3);
  EXPECT_EQ(Insp->TopNode(), Insp->Items(3));
  Insp->SetFocusedNode(Insp->Items(0));
  EXPECT_EQ(Insp->LeftBand(), 0);
}

class ScrollTest : public InspectorTest {
protected:
  void SetUp() override {
    InspectorTest::SetUp();
    AddRoots(20);
    // Five whole rows plus a 3-pixel sliver: a page of 5, with 6 lines partly shown.
    Insp->SetClientHeight(Insp->RowHeight() * 5 + 3);
    Process();
  }
};

TEST_F(ScrollTest, TopIndexBeyondTheEndKeepsTheLastPageFull) {
  EXPECT_EQ(Insp->PageSize(), 5);
  EXPECT_EQ(Insp->ShownLineCount(), 6);
  Insp->SetTopIndex(100);
  // The largest top index is 20 − 5 = 15. 15 − 5 = 10 after a page up, then 11 after a line down.
  EXPECT_EQ(Insp->TopIndex(), 15);
  Insp->Perform(WM_VSCROLL, SB_PAGEUP);
  EXPECT_EQ(Insp->TopIndex(), 10);
  Insp->Perform(WM_VSCROLL, SB_LINEDOWN);
  EXPECT_EQ(Insp->TopIndex(), 11);
  Insp->Perform(WM_VSCROLL, SB_ENDSCROLL);
  EXPECT_EQ(Insp->TopIndex(), 11);
}

// Lines, pages and the thumb's tracking move the top line; the bar's other
// codes are not the inspector's.
TEST_F(ScrollTest, OnlyLinesPagesAndTheTrackingThumbScroll) {
  struct Case {
    WPARAM Code;
    int Expected;
  };
  // From a top index of 7: line up gives 6, line down 8, page up 7 − 5 = 2 and page down 12. The
  // other four codes leave it at 7.
  for (Case c : {Case{SB_LINEUP, 6}, Case{SB_LINEDOWN, 8}, Case{SB_PAGEUP, 2}, Case{SB_PAGEDOWN, 12}, Case{SB_TOP, 7},
                 Case{SB_BOTTOM, 7}, Case{SB_THUMBPOSITION, 7}, Case{SB_ENDSCROLL, 7}}) {
    Insp->SetTopIndex(7);
    Insp->Perform(WM_VSCROLL, c.Code);
    EXPECT_EQ(Insp->TopIndex(), c.Expected) << c.Code;
  }
  Insp->SetTopIndex(2);
  Insp->Perform(WM_VSCROLL, SB_PAGEUP);
  EXPECT_EQ(Insp->TopIndex(), 0) << "a page up near the top stops at the first line";
}

TEST_F(ScrollTest, DeletingLastLinesPullsTheTopLineUp) {
  Insp->SetTopIndex(15);
  delete Insp->Items(19);
  delete Insp->Items(18);
  // 18 lines remain, so the top index can be at most 18 − 5 = 13.
  EXPECT_EQ(Insp->TopIndex(), 13);
  EXPECT_EQ(Insp->VisibleCount(), 18);
}

TEST_F(LayoutTest, ResizingKeepsTheDividerProportionOnlyWithAutoWidth) {
  Insp->SetDividerPos(50);
  Insp->SetWidth(400);
  Process();
  // With ioAutoWidth set, the divider moves with the width, and 50 becomes 100.
  EXPECT_EQ(Insp->DividerPos(), 100);
  Insp->SetOptions(Insp->Options() - ioAutoWidth);
  Insp->SetWidth(100);
  Process();
  EXPECT_EQ(Insp->DividerPos(), 70) << "kept, clamped to the narrower column";
}

}  // namespace
