// The side bar's layout: headers, items area, item rectangles, scroll
// buttons and hit testing, per paint style.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/controls/stdctrls/canvas_text.h"
#include "platform/gfx/image_list.h"
#include "sidebar_fixture.h"

namespace {

// Adds the group font's line height and the laid-out header rectangles, in order, so whole layouts
// can be compared.
class LayoutTest : public SideBarTest {
protected:
  int GroupFontHeight() { return FontLineHeight(Bar->GroupFont()); }
  std::vector<TRect> Headers() {
    std::vector<TRect> out;
    for (const auto& header : Info()->Groups()) out.push_back(header->Rect);
    return out;
  }
};

// With B active, A's and B's headers stack at the top, C's sits at the bottom, and the items area
// lies between B and C, one pixel in on each side.
TEST_F(LayoutTest, HeadersAndItemsAreaPerStyle) {
  AddGroup(Bar, "A", {});
  TqvSideGroup* b = AddGroup(Bar, "B", {"b1"});
  AddGroup(Bar, "C", {});
  Bar->ActivateGroup(b);
  int f = GroupFontHeight();
  struct Case {
    TqvsbPaintStyle style;
    TRect client;
    int height;
    int spacing;
  } cases[] = {
      {sbpsStandard, {1, 2, 149, 300}, 4 + f, 1},
      {sbpsFlat, {1, 1, 149, 300}, 8 + f, 1},
      {sbpsXP, {1, 1, 149, 299}, 8 + f, 0},
      {sbpsW2K, {1, 1, 149, 300}, 8 + f, 1},
  };
  // Worked example for sbpsXP with f = 13: the header is 21 high, so the first is {1,1,149,22},
  // the second {1,22,149,43} with no gap, and the third {1,278,149,299}.
  for (const Case& c : cases) {
    Bar->SetPaintStyle(c.style);
    const TRect& r = c.client;
    TRect first{r.Left, r.Top, r.Right, r.Top + c.height};
    TRect second{r.Left, first.Bottom + c.spacing, r.Right, first.Bottom + c.spacing + c.height};
    TRect third{r.Left, r.Bottom - c.height, r.Right, r.Bottom};
    EXPECT_EQ(Headers(), (std::vector<TRect>{first, second, third})) << c.style;
    EXPECT_EQ(Info()->ItemsArea(), (TRect{r.Left + 1, second.Bottom, r.Right - 1, third.Top})) << c.style;
  }
  // The last style set is sbpsW2K; a GroupHeightOffSet of 3 makes the header 6 + f high instead of
  // 8 + f.
  Bar->SetGroupHeightOffSet(3);
  EXPECT_EQ(Headers()[0].Height(), 6 + f);
}

// With headers hidden there are no header rectangles, and the items area is the client area; in
// the flat and XP styles it is inset one more pixel at each side.
TEST_F(LayoutTest, WithoutGroupsTheItemsFillTheClientArea) {
  AddGroup(Bar, "A", {"a1"});
  AddGroup(Bar, "B", {});
  Bar->SetShowGroups(false);
  struct Case {
    TqvsbPaintStyle style;
    TRect area;
  } cases[] = {{sbpsStandard, {1, 1, 149, 299}}, {sbpsFlat, {2, 1, 148, 299}}, {sbpsXP, {2, 1, 148, 299}}};
  for (const Case& c : cases) {
    Bar->SetPaintStyle(c.style);
    EXPECT_TRUE(Info()->Groups().empty());
    EXPECT_EQ(Info()->ItemsArea(), c.area) << c.style;
  }
}

TEST_F(LayoutTest, LargeAndSmallIconItems) {
  Bar->SetShowGroups(false);
  Bar->SetPaintStyle(sbpsStandard);
  Bar->SetSpaceHeight(11);
  TqvSideGroup* group = AddGroup(Bar, "G", {"First", "A caption far too long for one small row"});
  const TRect& area = Info()->ItemsArea();
  // Large: 32 x 32 without a list, centred, the image 2 x SpaceHeight down.
  TqvSideItemViewInfo* first = ItemInfo(0);
  // Large images are 32 x 32 and centred. In this bar the area spans 1 to 149, so the image spans
  // 59 to 91, and its top is 2 x 11 = 22 below the area's top.
  EXPECT_EQ(first->ImageRect, (TRect{59, area.Top + 22, 91, area.Top + 54}));
  EXPECT_EQ(first->CaptionRect.Top, first->ImageRect.Bottom + 11);
  // The caption is as wide as its text, centred.
  int captionWidth = first->CaptionRect.Width();
  EXPECT_LT(captionWidth, area.Width());
  // Checks centring by sums: Left + Right equals the area's sum, less 1 when the leftover width is
  // odd, which puts the odd pixel on the right.
  EXPECT_EQ(first->CaptionRect.Left + first->CaptionRect.Right,
            area.Left + area.Right - ((area.Width() - captionWidth) % 2));
  // Consecutive items are 2 x SpaceHeight apart.
  EXPECT_EQ(ItemInfo(1)->ImageRect.Top, first->ItemBottom() + 22);

  TOwned<TImageList> small(new TImageList(nullptr));
  small->SetWidth(12);
  small->SetHeight(12);
  Bar->SetSmallImages(small.get());
  group->SetIconType(qvsgSmallIcon);
  // A small row is the item font's line height plus 2 and at least as high as the 12 pixel image.
  // The image is centred in it, e.g. a line of 17 puts it (17 - 12) / 2 = 2 below the row's top.
  int line = std::max(FontLineHeight(Bar->ItemFont()) + 2, 12);
  first = ItemInfo(0);
  EXPECT_EQ(first->ImageRect, (TRect{11, area.Top + 22 + (line - 12) / 2, 23, area.Top + 22 + (line - 12) / 2 + 12}));
  // The caption starts at the image's right edge (23) plus SpaceHeight (11).
  EXPECT_EQ(first->CaptionRect.Left, 34);
  EXPECT_EQ(first->CaptionRect.Height(), line);
  // A long caption ends SpaceHeight in from the area's right edge.
  EXPECT_EQ(ItemInfo(1)->CaptionRect.Right, area.Right - 11);
  // Detaches the list before it is freed at the end of the scope.
  Bar->SetSmallImages(nullptr);
}

TEST_F(LayoutTest, ScrollButtonsShowWhereItemsAreHidden) {
  Bar->SetPaintStyle(sbpsFlat);
  TqvSideGroup* group = AddGroup(Bar, "G", {"1", "2", "3", "4", "5", "6"});
  AddGroup(Bar, "Below", {});
  const TRect& area = Info()->ItemsArea();
  EXPECT_FALSE(Info()->UpButtonShown());
  ASSERT_TRUE(Info()->DownButtonShown());
  // Scroll buttons are 16 pixels square and sit 7 pixels in from the area's corner: the down
  // button at the bottom right, the up button at the top right.
  EXPECT_EQ(Info()->DownButtonRect(), (TRect{area.Right - 23, area.Bottom - 23, area.Right - 7, area.Bottom - 7}));
  group->SetTopVisibleItem(1);
  EXPECT_EQ(Info()->UpButtonRect(), (TRect{area.Right - 23, area.Top + 7, area.Right - 7, area.Top + 23}));
  // With the top at item 5 of 6 nothing is hidden below, so only the up button shows.
  group->SetTopVisibleItem(5);
  EXPECT_TRUE(Info()->UpButtonShown());
  EXPECT_FALSE(Info()->DownButtonShown());
  // A bar 1000 high fits all six items, so with the top at 0 neither button shows.
  Bar->SetHeight(1000);
  group->SetTopVisibleItem(0);
  EXPECT_FALSE(Info()->UpButtonShown() || Info()->DownButtonShown());
}

TEST_F(LayoutTest, ACutOffItemIsNotFoundUnderTheHeaderBelow) {
  AddGroup(Bar, "G", {"1", "2", "3", "4", "5", "6"});
  AddGroup(Bar, "Below", {});
  const TqvSideItemViewInfo* last = Info()->Items().back().get();
  ASSERT_TRUE(last->CutOff());
  TRect header = Info()->Groups().back()->Rect;
  TPoint onHeader{Middle(last->ImageRect).X, header.Top + 2};
  // The cut-off item's own rectangle still holds the point, but GetItemAt rejects it because the
  // header lies over it there.
  ASSERT_TRUE(last->Contains(onHeader));
  EXPECT_EQ(Info()->GetItemAt(onHeader), nullptr);
  EXPECT_EQ(Info()->GetGroupAt(onHeader), Bar->Groups()->Items(1));
  EXPECT_EQ(Info()->GetItemAt(Middle(ItemInfo(0)->CaptionRect)), ItemInfo(0)->Item);
}

TEST_F(LayoutTest, DropPositions) {
  TqvSideGroup* group = AddGroup(Bar, "G", {"1", "2"});
  TqvSideGroup* empty = AddGroup(Bar, "Empty", {});
  const TRect& area = Info()->ItemsArea();
  TqvSideItemViewInfo* first = ItemInfo(0);
  TqvSideItemViewInfo* second = ItemInfo(1);
  // Above an item's top gives dpBefore for that item and on the item gives dpNone; the gap between
  // items counts as before the next one, and below the last gives dpAfter.
  struct Case {
    const char* name;
    TPoint point;
    int position;
    TqvSideBarItem* item;
  } cases[] = {
      {"outside", {area.Left + 5, area.Top - 1}, dpNone, nullptr},
      {"above the first", {20, first->ItemTop() - 1}, dpBefore, first->Item},
      {"on the first", {20, first->ItemTop()}, dpNone, first->Item},
      {"in the gap", {20, first->ItemBottom() + 3}, dpBefore, second->Item},
      {"below the last", {20, second->ItemBottom() + 1}, dpAfter, second->Item},
  };
  for (const Case& c : cases) {
    TqvSideBarItem* item = nullptr;
    EXPECT_EQ(Info()->GetDropPosition(c.point, item), c.position) << c.name;
    EXPECT_EQ(item, c.item) << c.name;
  }
  // The mark is an 8 pixel band across the items area, just above the item for dpBefore and just
  // below it for dpAfter.
  EXPECT_EQ(Info()->MarkRect(first, dpBefore), (TRect{area.Left, first->ItemTop() - 8, area.Right, first->ItemTop()}));
  EXPECT_EQ(Info()->MarkRect(second, dpAfter),
            (TRect{area.Left, second->ItemBottom(), area.Right, second->ItemBottom() + 8}));
  // In an open group with no items any point gives dpBefore, and the item passed in is overwritten
  // with null.
  Bar->ActivateGroup(empty);
  TqvSideBarItem* item = group->Items()->Items(0);
  EXPECT_EQ(Info()->GetDropPosition(Middle(Info()->ItemsArea()), item), dpBefore);
  EXPECT_EQ(item, nullptr);
}

TEST_F(LayoutTest, W2KFrameSpansTheRow) {
  Bar->SetPaintStyle(sbpsW2K);
  AddGroup(Bar, "G", {"1"});
  TqvSideItemViewInfo* item = ItemInfo(0);
  TRect base = item->BaseFrameRect();
  // The W2K frame spans the items area's full width, from 7 above the base frame to 6 below the
  // lower of the base frame and the caption.
  EXPECT_EQ(item->GetFrameRect(), (TRect{Info()->ItemsArea().Left, base.Top - 7, Info()->ItemsArea().Right,
                                         std::max(base.Bottom, item->CaptionRect.Bottom) + 6}));
  Bar->SetPaintStyle(sbpsXP);
  // The XP frame is only the 32 pixel icon plus 10.
  EXPECT_EQ(ItemInfo(0)->GetFrameRect().Width(), 32 + 10);
}

// A scroll step lays the items out again but measures only the caption that
// comes into view; a change of the item font or of the width measures the
// captions in view again, and they come out as a fresh measure gives them.
TEST_F(LayoutTest, AScrollStepMeasuresOnlyTheCaptionComingIntoView) {
  Bar->SetPaintStyle(sbpsFlat);
  TqvSideGroup* group = Bar->Groups()->Add();
  for (int i = 0; i < 40; ++i) group->Items()->Add()->SetCaption("Item number " + std::to_string(i));
  // Measurements counts caption measurements; 40 items make the group scroll.
  int before = Info()->CaptionSizes().Measurements();
  group->SetTopVisibleItem(1);
  // One scroll step brings exactly one new caption into view, so one more measurement is taken.
  EXPECT_EQ(Info()->CaptionSizes().Measurements() - before, 1);
  // After the change, every shown item is measured once, and the first caption's size matches a
  // fresh measure made with the same word-wrapping, centred flags.
  auto measuresAgain = [&](const char* Change, auto Apply) {
    before = Info()->CaptionSizes().Measurements();
    Apply();
    int shown = int(Info()->Items().size());
    EXPECT_EQ(Info()->CaptionSizes().Measurements() - before, shown) << Change;
    const TqvSideItemViewInfo& first = *Info()->Items().front();
    TRect fresh = MeasureText(Bar->ItemFont(), first.Item->Caption(), Info()->ItemsArea(),
                              DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL);
    EXPECT_EQ(first.CaptionRect.Width(), fresh.Width()) << Change;
    EXPECT_EQ(first.CaptionRect.Height(), fresh.Height()) << Change;
  };
  measuresAgain("font", [&] { Bar->ItemFont()->SetHeight(-20); });
  measuresAgain("width", [&] { Bar->SetWidth(60); });
}

// Small icons keep the item font's line height with the caption sizes: a
// scroll step measures the caption coming into view and nothing else, and a
// new font measures the line again.
TEST_F(LayoutTest, SmallIconsKeepTheLineHeightWhileTheFontStays) {
  TqvSideGroup* group = Bar->Groups()->Add();
  group->SetIconType(qvsgSmallIcon);
  for (int i = 0; i < 40; ++i) group->Items()->Add()->SetCaption("Item number " + std::to_string(i));
  int before = Info()->CaptionSizes().Measurements();
  group->SetTopVisibleItem(1);
  EXPECT_EQ(Info()->CaptionSizes().Measurements() - before, 1);
  Bar->ItemFont()->SetHeight(-20);
  int lineHeight = FontLineHeight(Bar->ItemFont());
  // A new font measures the line again: the row is the new line height plus 2 and no lower than 16
  // with no small image list set.
  EXPECT_EQ(ItemInfo(0)->CaptionRect.Height(), std::max(lineHeight + 2, 16));
}

}  // namespace
