// The side bar's painting: the order of the parts and that none is drawn
// twice, the background kinds and their alignment on partial repaints, the
// XP look, disabled captions, the drag mark, the colour helpers, and the
// screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/numbers.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/brush_fill_count.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/font.h"
#include "platform/gfx/frame_control.h"
#include "platform/gfx/glyph_lookup_count.h"
#include "platform/gfx/image_list.h"
#include "platform/gfx/picture.h"
#include "platform/gfx/region_combine_count.h"
#include "platform/gfx/text_measure_count.h"
#include "platform/gfx/text.h"
#include "platform/win/paint.h"
#include "sidebar_fixture.h"

namespace {

constexpr uint32_t Sentinel = 0xFF00FF;

// Records, for every part the painter draws, its name and the pixels it
// changed on a bitmap that starts in a colour no part uses.
class TRecordingPainter : public TqvSideBarFlatPainter {
public:
  using TqvSideBarFlatPainter::TqvSideBarFlatPainter;

  std::vector<std::string> Order;
  std::map<std::pair<int, int>, std::vector<std::string>> Writers;
  TBitmap* Target = nullptr;

  void PaintRecorded(const TRect& Clip) {
    Target->Canvas()->Brush()->SetColor(TColor(Sentinel));
    Target->Canvas()->FillRect({0, 0, Target->Width(), Target->Height()});
    HDC dc = Target->Canvas()->Handle();
    IntersectClipRect(dc, Clip.Left, Clip.Top, Clip.Right, Clip.Bottom);
    FBefore = Target->Pixels();
    Paint(Target->Canvas());
    SelectClipRgn(dc, nullptr);
  }

  void DrawDragMark() override {
    Record("background");
    TqvSideBarFlatPainter::DrawDragMark();
  }
  void DrawGroupHeader(TqvSideGroupViewInfo* Header) override {
    TqvSideBarFlatPainter::DrawGroupHeader(Header);
    Record("header " + Header->Group->Caption());
  }
  void DrawBorder() override {
    TqvSideBarFlatPainter::DrawBorder();
    Record("border");
  }
  void DrawScrollButtons() override {
    TqvSideBarFlatPainter::DrawScrollButtons();
    Record("buttons");
  }
  void DrawItem(TqvSideItemViewInfo* Item) override {
    TqvSideBarFlatPainter::DrawItem(Item);
    Record("item " + Item->Item->Caption());
  }

private:
  void Record(const std::string& Part) {
    Order.push_back(Part);
    const TSurface& now = Target->Pixels();
    for (int y = 0; y < now.Height(); ++y)
      for (int x = 0; x < now.Width(); ++x)
        if (now.Pixel(x, y) != FBefore.Pixel(x, y)) Writers[{x, y}].push_back(Part);
    FBefore = now;
  }

  TSurface FBefore;
};

class TRecordingSideBar : public TqvSideBar {
public:
  using TqvSideBar::TqvSideBar;
  TRecordingPainter* Recorder = nullptr;

protected:
  TqvSideBarPainter* CreatePainter() override { return Recorder = new TRecordingPainter(this); }
};

class PaintTest : public SideBarTest {
protected:
  // A picture whose every pixel tells its position.
  static void FillPositionPicture(TPicture* Picture, int Width, int Height) {
    TBitmap bitmap;
    bitmap.SetSize(Width, Height);
    for (int y = 0; y < Height; ++y)
      for (int x = 0; x < Width; ++x) bitmap.Canvas()->SetPixels(x, y, TColor(0x100000 * x + 0x10 * y + 0x808));
    Picture->Assign(&bitmap);
  }
  // Repaints only Part of the side bar.
  void RepaintPart(const TRect& Part) {
    InvalidateRect(Bar->Handle(), &Part, false);
    Settle();
  }
  TSurface Shot() { return Headless->Snapshot(Host); }
};

// Each part paints over the parts before it, so the background comes
// first and the headers last; nothing is painted outside the clip and
// every pixel inside it is painted.
TEST_F(PaintTest, PartsPaintInOrderInsideTheClip) {
  TOwned<TRecordingSideBar> bar(new TRecordingSideBar(nullptr));
  bar->SetBounds(0, 0, 150, 300);
  AddGroup(bar.get(), "A", {});
  TqvSideGroup* b = AddGroup(bar.get(), "B", {"One", "Two", "Three", "Four", "Five"});
  AddGroup(bar.get(), "C", {});
  bar->ActivateGroup(b);
  bar->SetCanSelected(true);
  bar->SetSelectedItem(b->Items()->Items(1));
  bar->SetHotGroup(bar->Groups()->Items(2), true);
  TBitmap target;
  target.SetSize(150, 300);
  bar->Painter();
  bar->Recorder->Target = &target;
  TRect clip{10, 30, 120, 290};
  bar->Recorder->PaintRecorded(clip);

  std::vector<std::string> expected{"background"};
  for (const auto& item : bar->ViewInfo()->Items()) expected.push_back("item " + item->Item->Caption());
  for (const char* part : {"buttons", "border", "header A", "header B", "header C"}) expected.push_back(part);
  EXPECT_EQ(bar->Recorder->Order, expected);
  ASSERT_TRUE(bar->ViewInfo()->DownButtonShown());

  int painted = 0;
  for (int y = 0; y < 300; ++y) {
    for (int x = 0; x < 150; ++x) {
      bool written = bar->Recorder->Writers.count({x, y}) > 0;
      if (!PtInRect(clip, {x, y})) {
        ASSERT_FALSE(written) << x << "," << y;
        continue;
      }
      painted += int(written);
    }
  }
  EXPECT_EQ(painted, clip.Width() * clip.Height());
}

// The different clips the items and headers of the last paint were
// painted through, and the font handles their captions were drawn with.
std::vector<TRegion> ItemClips;
std::set<HFONT> CaptionFonts;

template <class TStyle>
class TItemClipRecorder : public TStyle {
public:
  using TStyle::TStyle;
  void DrawItem(TqvSideItemViewInfo* Item) override {
    RecordClip();
    TStyle::DrawItem(Item);
  }
  void DrawGroupHeader(TqvSideGroupViewInfo* Header) override {
    RecordClip();
    TStyle::DrawGroupHeader(Header);
  }
  void DrawItemCaption(TqvSideItemViewInfo* Item) override {
    TStyle::DrawItemCaption(Item);
    CaptionFonts.insert(this->Canvas()->Font()->Handle());
  }

private:
  void RecordClip() {
    const TRegion& clip = ObjectOf(this->Canvas()->Handle())->EffectiveClip();
    if (ItemClips.empty() || !(ItemClips.back() == clip)) ItemClips.push_back(clip);
  }
};

template <template <class> class TWrapper>
std::unique_ptr<TqvSideBarPainter> StylePainter(TqvsbPaintStyle Style, TqvSideBar* Bar) {
  switch (Style) {
    case sbpsStandard: return std::make_unique<TWrapper<TqvSideBarStandardPainter>>(Bar);
    case sbpsXP: return std::make_unique<TWrapper<TqvSideBarXPPainter>>(Bar);
    case sbpsW2K: return std::make_unique<TWrapper<TqvSideBarW2KPainter>>(Bar);
    default: return std::make_unique<TWrapper<TqvSideBarFlatPainter>>(Bar);
  }
}

TSurface PaintedBy(TqvSideBarPainter& Painter, int Width, int Height) {
  TBitmap target;
  target.SetSize(Width, Height);
  Painter.Paint(target.Canvas());
  return target.Pixels();
}

// A picture of one colour, the side bar's.
void UseOneColourPicture(TqvSideBar* Bar) {
  TBitmap picture;
  picture.SetSize(3, 2);
  picture.Canvas()->Brush()->SetColor(Bar->Color());
  picture.Canvas()->FillRect({0, 0, 3, 2});
  Bar->BkPicture()->Assign(&picture);
}

// The items and headers paint through the paint's own clip, which never
// changes; the captions share the canvas's one font handle (no item makes
// a font, a face lookup under the fonts' lock, of its own). On a plain
// background a caption is a picture kept from an earlier paint: it shows
// exactly what drawing its text over a picture of the same colour shows,
// in every style, with selected, pressed, disabled and framed items, a
// drop mark over an item, large and small icons.
TEST_F(PaintTest, ItemsPaintThroughOneClipAndKeptCaptionsMatchDrawnOnes) {
  Bar->SetHeight(400);
  Bar->SetColor(0xC08040);
  AddGroup(Bar, "A", {});
  TqvSideGroup* group = AddGroup(Bar, "B", {"One", "Two", "Three long caption", "Four", "Five", "Six", "Seven"});
  AddGroup(Bar, "C", {});
  Bar->ActivateGroup(group);
  Bar->SetCanSelected(true);
  group->Items()->Items(3)->SetEnabled(false);
  for (TqvsbPaintStyle style : {sbpsStandard, sbpsFlat, sbpsXP, sbpsW2K})
    for (TqvSideGroupIconType icons : {qvsgLargeIcon, qvsgSmallIcon}) {
      Bar->SetPaintStyle(style);
      Bar->SetSpaceHeight(style == sbpsXP ? 5 : 7);
      group->SetIconType(icons);
      Bar->SetSelectedItem(group->Items()->Items(1));
      Bar->SetFocusedItem(group->Items()->Items(2), style == sbpsW2K);
      Bar->SetDropMark(group->Items()->Items(3), dpBefore);
      Settle();
      SCOPED_TRACE("style " + std::to_string(style) + ", icons " + std::to_string(icons));
      ASSERT_GE(Info()->Items().size(), 5u);
      ItemClips.clear();
      CaptionFonts.clear();
      auto recorder = StylePainter<TItemClipRecorder>(style, Bar);
      TSurface plain = PaintedBy(*recorder, 150, 400);
      EXPECT_EQ(ItemClips.size(), 1u);
      EXPECT_LE(CaptionFonts.size(), 1u);
      EXPECT_EQ(PaintedBy(*Bar->Painter(), 150, 400), plain) << "a kept caption";
      UseOneColourPicture(Bar);
      ItemClips.clear();
      CaptionFonts.clear();
      EXPECT_EQ(PaintedBy(*recorder, 150, 400), plain) << "captions drawn over the picture";
      EXPECT_EQ(ItemClips.size(), 1u);
      EXPECT_EQ(CaptionFonts.size(), 1u);
      Bar->BkPicture()->Assign(nullptr);
      Bar->SetDropMark(nullptr, dpNone);
    }
}

// Each part is cut from the clip where the clip stands: a paint combines
// no region for what it excludes, so the regions it combines do not grow
// with the items it shows, in any style.
TEST_F(PaintTest, APaintCombinesNoRegionForWhatItExcludes) {
  Bar->SetHeight(400);
  TqvSideGroup* group = AddGroup(Bar, "Group", {});
  Bar->SetCanSelected(true);
  auto combinesOfAPaint = [&](int Items) {
    while (group->Items()->Count() < Items) group->Items()->Add()->SetCaption("Item");
    Settle();
    Repaint();
    std::size_t before = RegionCombineCount();
    Repaint();
    return RegionCombineCount() - before;
  };
  for (TqvsbPaintStyle style : {sbpsStandard, sbpsFlat, sbpsXP, sbpsW2K}) {
    Bar->SetPaintStyle(style);
    group->Items()->Clear();
    std::size_t one = combinesOfAPaint(1);
    EXPECT_EQ(combinesOfAPaint(8), one) << style;
  }
}

// Invalidating the items marks the client area less the group headers,
// the headers cut in place: the regions it combines do not grow with the
// groups shown, in any style.
TEST_F(PaintTest, InvalidatingTheItemsCombinesNoRegionForEachHeader) {
  auto combinesOfAnInvalidation = [&](int Groups) {
    while (Bar->Groups()->Count() < Groups) AddGroup(Bar, "Group", {"One"});
    Bar->SetActiveGroupIndex(Groups / 2);
    Settle();
    std::size_t before = RegionCombineCount();
    Bar->Painter()->InvalidateItems();
    std::size_t combines = RegionCombineCount() - before;
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    GetUpdateRgn(Bar->Handle(), update, false);
    TRect client = Bar->ClientRect();
    int wrong = 0;
    for (int y = client.Top; y < client.Bottom; ++y)
      for (int x = client.Left; x < client.Right; ++x) {
        bool header = std::any_of(Info()->Groups().begin(), Info()->Groups().end(),
                                  [&](const auto& g) { return PtInRect(g->Rect, {x, y}); });
        wrong += PtInRegion(update, x, y) == header;
      }
    EXPECT_EQ(wrong, 0) << Groups << " groups";
    DeleteObject(update);
    Settle();
    return combines;
  };
  for (TqvsbPaintStyle style : {sbpsStandard, sbpsFlat, sbpsXP, sbpsW2K}) {
    Bar->SetPaintStyle(style);
    Bar->Groups()->Clear();
    std::size_t one = combinesOfAnInvalidation(1);
    EXPECT_EQ(combinesOfAnInvalidation(5), one) << style;
    EXPECT_EQ(Info()->Groups().size(), 5u) << style;
  }
}

template <class TStyle>
using TAsIs = TStyle;

// A group header's caption is fitted and measured once while its text, the
// group font and the header's width stay: a second paint measures no text,
// in any style, a caption cut to fit included. A new group font fits the
// captions again: the side bar then paints what a new painter does.
TEST_F(PaintTest, ASecondPaintMeasuresNoText) {
  AddGroup(Bar, std::string(40, 'W'), {"One", "Two"});
  AddGroup(Bar, "B", {});
  for (TqvsbPaintStyle style : {sbpsStandard, sbpsFlat, sbpsXP, sbpsW2K}) {
    Bar->SetPaintStyle(style);
    Bar->GroupFont()->SetSize(8);
    Repaint();
    std::size_t before = TextMeasureCount();
    Repaint();
    EXPECT_EQ(TextMeasureCount() - before, 0u) << style;
    Bar->GroupFont()->SetSize(12);
    Settle();
    auto fresh = StylePainter<TAsIs>(style, Bar);
    EXPECT_EQ(PaintedBy(*Bar->Painter(), 150, 300), PaintedBy(*fresh, 150, 300)) << style;
  }
}

// The background is filled once under all the items, and a caption or a
// scroll button shown before is copied, not drawn again: on a plain
// background, what a repaint costs in fills and glyph lookups does not
// grow with the items it shows, nor with the scroll buttons, in any style.
TEST_F(PaintTest, ARepaintFillsAndDrawsNothingAgainForEachItem) {
  Bar->SetHeight(400);
  TqvSideGroup* group = AddGroup(Bar, "Group", {});
  group->SetIconType(qvsgSmallIcon);
  auto costOfARepaint = [&](int Items) {
    while (group->Items()->Count() < Items) group->Items()->Add()->SetCaption("Item " + std::to_string(group->Items()->Count()));
    Repaint();
    std::size_t fills = BrushFillCount(), glyphs = GlyphLookupCount();
    Repaint();
    return std::pair{BrushFillCount() - fills, GlyphLookupCount() - glyphs};
  };
  for (TqvsbPaintStyle style : {sbpsStandard, sbpsFlat, sbpsXP, sbpsW2K}) {
    Bar->SetPaintStyle(style);
    group->Items()->Clear();
    auto one = costOfARepaint(1);
    auto eight = costOfARepaint(8);
    ASSERT_FALSE(Info()->DownButtonShown()) << style;
    EXPECT_EQ(eight.first, one.first) << style << ": fills";
    EXPECT_EQ(eight.second, one.second) << style << ": glyph lookups";
    group->SetTopVisibleItem(1);
    auto scrolled = costOfARepaint(40);
    ASSERT_TRUE(Info()->UpButtonShown() && Info()->DownButtonShown()) << style;
    // The item cut off at the bottom fills what its frame reaches below the items area.
    EXPECT_LE(scrolled.first, one.first + 1) << style << ": fills with scroll buttons";
    EXPECT_EQ(scrolled.second, one.second) << style << ": glyph lookups with scroll buttons";
  }
}

// A kept caption or scroll button goes with any of the looks it was drawn
// in: after each change the side bar paints what a new painter does.
TEST_F(PaintTest, KeptPicturesFollowTheirLooks) {
  TqvSideGroup* group = AddGroup(Bar, "G", {"One", "Two", "Three", "Four", "Five", "Six"});
  group->SetTopVisibleItem(1);
  group->Items()->Items(1)->SetEnabled(false);
  struct TCase {
    const char* Change;
    std::function<void()> Apply;
  };
  const TCase cases[] = {
      {"font colour", [&] { Bar->ItemFont()->SetColor(clRed); }},
      {"font size", [&] { Bar->ItemFont()->SetSize(12); }},
      {"background colour", [&] { Bar->SetColor(0x40C080); }},
      {"shadow colour", [&] { SetSysColor(COLOR_BTNSHADOW, 0x0000FF); }},
      {"highlight colour", [&] { SetSysColor(COLOR_BTNHIGHLIGHT, 0x00FF00); }},
      {"caption", [&] { group->Items()->Items(0)->SetCaption("Changed"); }},
      {"enabled", [&] { group->Items()->Items(1)->SetEnabled(true); }},
      {"face colour", [&] { SetSysColor(COLOR_BTNFACE, 0x808000); }},
      {"arrow colour", [&] { SetSysColor(COLOR_BTNTEXT, 0x0000FF); }},
      {"icon type", [&] { group->SetIconType(qvsgSmallIcon); }},
  };
  for (const TCase& c : cases) {
    Repaint();
    ASSERT_TRUE(Info()->UpButtonShown()) << c.Change;
    c.Apply();
    Settle();
    auto fresh = StylePainter<TAsIs>(Bar->PaintStyle(), Bar);
    EXPECT_EQ(PaintedBy(*Bar->Painter(), 150, 300), PaintedBy(*fresh, 150, 300)) << c.Change;
  }
  // A kept face is what drawing the button in place gives.
  TSurface painted = PaintedBy(*Bar->Painter(), 150, 300);
  TBitmap direct;
  direct.SetSize(150, 300);
  TRect up = Info()->UpButtonRect();
  DrawFrameControl(direct.Canvas()->Handle(), up, DFC_SCROLL, DFCS_SCROLLUP);
  for (int y = up.Top; y < up.Bottom; ++y)
    for (int x = up.Left; x < up.Right; ++x) ASSERT_EQ(painted.Pixel(x, y), direct.Pixels().Pixel(x, y)) << x << "," << y;
  ResetSysColors();
}

TEST_F(PaintTest, GradientBandsStepEvenlyAndRepaintTheSame) {
  Bar->SetHeight(256);
  Bar->SetShowGroups(false);
  Bar->BkGround()->SetBeginColor(clBlack);
  Bar->BkGround()->SetEndColor(clWhite);
  Bar->BkGround()->SetFillStyle(bfsHorz);
  Repaint();
  for (int band : {1, 2, 50, 126}) {  // row 0 and row 255 are the frame
    int expected = int(std::lround(2.0 * band * 255 / 256));
    EXPECT_EQ(PixelAt(70, 2 * band), uint32_t(expected * 0x010101)) << band;
    EXPECT_EQ(PixelAt(70, 2 * band + 1), uint32_t(expected * 0x010101)) << band;
  }
  TSurface full = Shot();
  RepaintPart({5, 51, 140, 120});
  TSurface partial = Shot();
  for (int y = 40; y < 130; ++y) ASSERT_EQ(partial.Pixel(70, y), full.Pixel(70, y)) << y;
  // A fill that starts inside a band gives the band its own colour.
  TBitmap whole, part;
  for (TBitmap* b : {&whole, &part}) b->SetSize(4, 20);
  FillGradient(whole.Canvas(), clBlack, clWhite, {0, 0, 4, 20}, true, 4, 20);
  FillGradient(part.Canvas(), clBlack, clWhite, {0, 7, 4, 20}, true, 4, 20);
  for (int y = 7; y < 20; ++y) EXPECT_EQ(part.Pixels().Pixel(0, y), whole.Pixels().Pixel(0, y)) << y;
  Bar->BkGround()->SetFillStyle(bfsVert);
  Repaint();
  EXPECT_EQ(PixelAt(1, 100), 0u);
  EXPECT_EQ(PixelAt(2, 100), 0x030303u);
  EXPECT_EQ(PixelAt(148, 100), uint32_t(std::lround(148.0 * 255 / 150) * 0x010101));
}

TEST_F(PaintTest, TiledPictureStaysAlignedOnAPartialRepaint) {
  Bar->SetShowGroups(false);
  FillPositionPicture(Bar->BkPicture(), 7, 5);
  Repaint();
  TSurface full = Shot();
  for (TPoint p : {TPoint{1, 1}, TPoint{13, 9}, TPoint{100, 250}})
    EXPECT_EQ(ColorFromPixel(full.Pixel(p.X, p.Y)), Rgb(TColor(0x100000 * (p.X % 7) + 0x10 * (p.Y % 5) + 0x808)));
  Bar->BkPicture()->Graphic()->SetWidth(7);  // a change: the same picture again
  RepaintPart({3, 4, 61, 33});
  TSurface partial = Shot();
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 70; ++x) ASSERT_EQ(partial.Pixel(x, y), full.Pixel(x, y)) << x << "," << y;
}

TEST_F(PaintTest, XPWithoutGroupsFillsAndFramesHotItems) {
  Bar->SetPaintStyle(sbpsXP);
  Bar->SetShowGroups(false);
  Bar->SetCanSelected(true);
  Bar->SetColor(0xE0E0E0);
  TqvSideGroup* group = AddGroup(Bar, "G", {"One", "Two"});
  Bar->SetSelectedItem(group->Items()->Items(0));
  Repaint();
  EXPECT_EQ(PixelAt(0, 0), Rgb(clBtnShadow));  // the sunken frame
  EXPECT_EQ(PixelAt(149, 299), Rgb(clBtnHighlight));
  TRect frame = ItemInfo(0)->BaseFrameRect();
  EXPECT_EQ(PixelAt(frame.Left, frame.Top + 3), Rgb(clActiveCaption));
  EXPECT_EQ(PixelAt(frame.Left + 2, frame.Top + 2), Rgb(GetHotColor()));
  TRect plain = ItemInfo(1)->BaseFrameRect();
  EXPECT_EQ(PixelAt(plain.Left + 2, plain.Top + 2), 0xE0E0E0u);
  // Hot tracking the second item repaints its frame only.
  MoveTo(Middle(ItemInfo(1)->ImageRect));
  EXPECT_EQ(Bar->FocusedItem(), group->Items()->Items(1));
  EXPECT_EQ(PixelAt(plain.Left + 2, plain.Top + 2), Rgb(GetHotColor()));
}

TEST_F(PaintTest, ImagesCaptionsAndDisabledItems) {
  Bar->SetShowGroups(false);
  Bar->SetColor(0x808080);
  Bar->ItemFont()->SetColor(clBlack);
  TOwned<TImageList> images(new TImageList(nullptr));
  images->SetWidth(32);
  images->SetHeight(32);
  TBitmap picture;
  picture.SetSize(32, 32);
  picture.Canvas()->Brush()->SetColor(clRed);
  picture.Canvas()->FillRect({0, 0, 32, 32});
  images->Add(&picture, nullptr);
  Bar->SetLargeImages(images.get());
  TqvSideGroup* group = AddGroup(Bar, "G", {"Shown", "Beyond", "Off"});
  group->Items()->Items(0)->SetLargeImage(0);
  group->Items()->Items(1)->SetLargeImage(1);
  group->Items()->Items(2)->SetEnabled(false);
  group->Items()->Items(2)->SetLargeImage(0);
  Repaint();
  EXPECT_EQ(PixelAt(Middle(ItemInfo(0)->ImageRect).X, Middle(ItemInfo(0)->ImageRect).Y), Rgb(clRed));
  EXPECT_EQ(PixelAt(Middle(ItemInfo(2)->ImageRect).X, Middle(ItemInfo(2)->ImageRect).Y), Rgb(clRed))
      << "a disabled item's image is not greyed";
  EXPECT_EQ(PixelAt(Middle(ItemInfo(1)->ImageRect).X, Middle(ItemInfo(1)->ImageRect).Y), 0x808080u);
  auto count = [&](const TRect& R, TColor Color) {
    TSurface shot = Shot();
    int n = 0;
    for (int y = R.Top; y < R.Bottom; ++y)
      for (int x = R.Left; x < R.Right; ++x) n += ColorFromPixel(shot.Pixel(x, y)) == Rgb(Color);
    return n;
  };
  EXPECT_GT(count(ItemInfo(1)->CaptionRect, clBlack), 0);
  EXPECT_EQ(count(ItemInfo(2)->CaptionRect, clBlack), 0);
  EXPECT_GT(count(ItemInfo(2)->CaptionRect, clBtnShadow), 0);
  TRect below = ItemInfo(2)->CaptionRect;
  OffsetRect(below, 1, 1);
  EXPECT_GT(count(below, clBtnHighlight), 0);
  Bar->SetLargeImages(nullptr);
}

// A caption too long for its header is cut to the longest beginning that
// fits: it shows exactly as a beginning that fits does, with no ellipsis.
TEST_F(PaintTest, AGroupCaptionThatDoesNotFitIsCut) {
  const std::string caption(40, 'W');
  TqvSideGroup* cut = AddGroup(Bar, caption, {});
  TqvSideGroup* beginning = AddGroup(Bar, "", {});
  TBitmap measure;
  measure.Canvas()->Font()->Assign(Bar->GroupFont());
  const int room = Info()->FindGroup(cut)->Rect.Width() - 2;
  ASSERT_GT(measure.Canvas()->TextWidth(caption), room);
  auto inside = [&](TqvSideGroup* Group) {
    TRect r = Info()->FindGroup(Group)->Rect;
    InflateRect(r, -2, -2);
    TSurface shot = Shot();
    std::vector<uint32_t> pixels;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) pixels.push_back(shot.Pixel(x, y));
    return pixels;
  };
  bool same = false;
  for (std::size_t n = 1; !same && measure.Canvas()->TextWidth(caption.substr(0, n)) <= room; ++n) {
    beginning->SetCaption(caption.substr(0, n));
    Repaint();
    same = inside(cut) == inside(beginning);
  }
  EXPECT_TRUE(same);
}

TEST_F(PaintTest, DragMarkHalvesAtTheEnds) {
  Bar->SetShowGroups(false);
  Bar->SetColor(clWhite);
  TqvSideGroup* group = AddGroup(Bar, "G", {"One", "Two"});
  TqvSideItemViewInfo* first = ItemInfo(0);
  TqvSideItemViewInfo* last = ItemInfo(1);
  auto markBand = [&](TqvSideItemViewInfo* Item, int Position) {
    TRect band = Info()->MarkRect(Item, Position);
    band.Left += Bar->SpaceHeight();
    return band;
  };
  struct Case {
    TqvSideItemViewInfo* item;
    int position;
    bool upper, lower;
  } cases[] = {{first, dpBefore, false, true}, {last, dpBefore, true, true}, {last, dpAfter, true, false}};
  for (const Case& c : cases) {
    Bar->SetDropMark(c.item->Item, c.position);
    Settle();
    TRect band = markBand(c.item, c.position);
    int line = band.Top + 4;
    EXPECT_EQ(PixelAt(band.Left + 20, line), 0u);
    EXPECT_EQ(PixelAt(band.Left, line), 0u);
    EXPECT_EQ(PixelAt(band.Left, band.Top), c.upper ? 0u : 0xFFFFFFu) << c.position;
    EXPECT_EQ(PixelAt(band.Left, band.Bottom - 1), c.lower ? 0u : 0xFFFFFFu) << c.position;
  }
  Bar->SetDropMark(nullptr, dpNone);
  Settle();
  TRect band = markBand(last, dpAfter);
  EXPECT_EQ(PixelAt(band.Left + 20, band.Top + 4), 0xFFFFFFu);
  (void)group;
}

TEST_F(PaintTest, AGroupChangeScrollsInAndEndsWithTheWholePicture) {
  TqvSideGroup* a = AddGroup(Bar, "A", {"a1", "a2"});
  TqvSideGroup* b = AddGroup(Bar, "B", {"b1", "b2"});
  Bar->SetColor(0x404040);
  Settle();
  TqvSideGroup* animatesFrom = nullptr;
  Bar->OnChangeActiveGroup = [&](TObject*) { animatesFrom = Bar->PrevActiveGroup(); };
  Bar->SetActiveGroupIndex(1);
  EXPECT_EQ(animatesFrom, a) << "the index change animates";
  Settle();
  EXPECT_EQ(Bar->ActiveGroup(), b);
  EXPECT_EQ(Bar->PrevActiveGroup(), nullptr);
  TSurface animated = Shot();
  Repaint();
  TSurface plain = Shot();
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 150; ++x) ASSERT_EQ(animated.Pixel(x, y), plain.Pixel(x, y)) << x << "," << y;
  // Only a change of the index animates: a click on a header does not.
  ClickAt(Middle(Info()->FindGroup(a)->Rect));
  EXPECT_EQ(Bar->ActiveGroup(), a);
  EXPECT_EQ(animatesFrom, nullptr);
  Bar->OnChangeActiveGroup = {};
}

TEST_F(PaintTest, ColourHelpers) {
  EXPECT_EQ(COLORREF(GetLightColor()) & 0xFF, COLORREF(GetSysColor(COLOR_BTNFACE) & 0xFF) +
                                                  COLORREF(MulDiv(255 - int(GetSysColor(COLOR_BTNFACE) & 0xFF), 16, 100)));
  SetSysColor(COLOR_BTNFACE, 0xC0C0C0);
  SetSysColor(COLOR_HIGHLIGHT, 0x800000);
  SetSysColor(COLOR_WINDOW, 0xFFFFFF);
  EXPECT_EQ(COLORREF(GetLightColor()), 0xCACACAu);
  // -2 % of 192 + 30 % of 128 or 0 + 72 % of 255.
  EXPECT_EQ(COLORREF(BlendSysColors(-2, 30, 72)), COLORREF(MulDiv(192, -2, 100) + 38 + 184) * 0x10000 +
                                                      COLORREF(MulDiv(192, -2, 100) + 184) * 0x101);
  for (COLORREF face : {COLORREF(0), COLORREF(0xFFFFFF)}) {
    SetSysColor(COLOR_BTNFACE, face);
    EXPECT_EQ(COLORREF(BlendSysColors(-2, 30, 72)), 0x800000u);
  }
  ResetSysColors();
}

// Written only when ORGCHART_SCREENSHOTS names a folder, for review by eye.
TEST_F(PaintTest, Screenshot) {
  const char* folder = std::getenv("ORGCHART_SCREENSHOTS");
  if (!folder) GTEST_SKIP() << "ORGCHART_SCREENSHOTS not set";
  FreeAndNil(Bar);
  TOwned<TImageList> large(new TImageList(nullptr));
  TOwned<TImageList> small(new TImageList(nullptr));
  large->SetWidth(32);
  large->SetHeight(32);
  small->SetWidth(16);
  small->SetHeight(16);
  for (TColor colour : {TColor(0x0000C0), TColor(0x008000), TColor(0xC00000)}) {
    for (TImageList* list : {large.get(), small.get()}) {
      int size = list->Width();
      TBitmap picture;
      picture.SetSize(size, size);
      picture.Canvas()->Brush()->SetColor(0xFF00FF);
      picture.Canvas()->FillRect({0, 0, size, size});
      picture.Canvas()->Brush()->SetColor(colour);
      picture.Canvas()->Ellipse(2, 2, size - 2, size - 2);
      list->AddMasked(&picture, 0xFF00FF);
    }
  }
  HWND host = CreateSideBarHost(398, 300);
  const TqvsbPaintStyle styles[] = {sbpsStandard, sbpsFlat, sbpsXP, sbpsW2K};
  std::vector<TqvSideBar*> bars;
  for (int i = 0; i < 4; ++i) {
    auto* bar = new TqvSideBar(nullptr);
    bar->SetParentWindow(host);
    bar->SetBounds(i * 100, 0, 98, 300);
    bar->SetPaintStyle(styles[i]);
    bar->SetColor(i == 2 ? GetLightColor() : clGrayText);
    if (i == 2) bar->ItemFont()->SetColor(clWindowText);
    bar->SetLargeImages(large.get());
    bar->SetSmallImages(small.get());
    bar->SetCanSelected(true);
    AddGroup(bar, "Mail", {});
    TqvSideGroup* open = AddGroup(bar, "Places", {"Home", "Projects", "Archive"});
    TqvSideGroup* other = AddGroup(bar, "Tools", {"Find", "Print"});
    other->SetIconType(qvsgSmallIcon);
    for (int n = 0; n < 3; ++n) open->Items()->Items(n)->SetLargeImage(n);
    for (int n = 0; n < 2; ++n) other->Items()->Items(n)->SetSmallImage(n + 1);
    bar->ActivateGroup(i == 3 ? other : open);
    bar->SetSelectedItem(bar->ActiveGroup()->Items()->Items(0));
    bar->HandleNeeded();
    bars.push_back(bar);
  }
  Settle();
  Headless->SavePng(Headless->Snapshot(host), std::string(folder) + "/side-bar-styles.png");
  for (TqvSideBar* bar : bars) bar->Free();
}

}  // namespace
