// Golden pictures of the bar window on the headless canvas, one character a
// pixel: the grip, separator and mark in the three looks, and a docked bar
// painted by its own window (frame, grip, links, separator and mark).
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bars/windows/bar_window.h"
#include "bars/windows/bar_pictures.h"
#include "bars/items/item_classes.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/brush_fill_count.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/color.h"
#include "platform/gfx/surface.h"
#include "tests/bars/docks_fixture.h"
#include "tests/support/screen_shot.h"

namespace {

constexpr COLORREF Field = RGB(0, 128, 0);
constexpr COLORREF BoxColor = RGB(0, 0, 255);

// A link drawn as a 10 x 10 box, so the window's own parts stand out.
class TBoxControl : public TqvBarItemControl {
public:
  using TqvBarItemControl::TqvBarItemControl;
  int GetDefaultWidth() const override { return 10; }
  int GetDefaultHeight() const override { return 10; }
  void Draw(HDC DC, const TRect& R, TqvBarDrawKind) override {
    ++Draws;
    HBRUSH box = CreateSolidBrush(BoxColor);
    FillRect(DC, R, box);
    DeleteObject(box);
  }
  static inline int Draws = 0;
};

std::string Letter(COLORREF Color, TqvBarManager* Manager) {
  const std::map<COLORREF, char> legend = {
      {Field, ','},
      {BoxColor, 'B'},
      {GetSysColor(COLOR_BTNFACE), '.'},
      {GetSysColor(COLOR_BTNSHADOW), 'd'},
      {GetSysColor(COLOR_BTNHIGHLIGHT), 'w'},
      {GetSysColor(COLOR_BTNTEXT), '#'},
      {GetSysColor(COLOR_HIGHLIGHT), 'H'},
  };
  if (auto found = legend.find(Color); found != legend.end()) return std::string(1, found->second);
  LOGBRUSH log{};
  GetObject(Manager->FlatBrush(TqvBarManager::fbSelected), log);
  return log.lbColor == Color ? "S" : "?";
}

class BarPicturesTest : public DocksTest {
protected:
  // A docked bar of three boxes, the third after a separator, its mark hot.
  TqvBarControl* DockedBoxes() {
    UseProgramWindows();
    UnregisterBarItemClass(TqvBarButton::StaticClass());
    RegisterBarItemClass(TqvBarButton::StaticClass(), &MakeBarItemControl<TBoxControl>, true);
    Manager->SetStyle(bmsEnhanced);
    TqvBar* bar = Bar("Boxes");
    Link(bar->ItemLinks(), Button("One"));
    Link(bar->ItemLinks(), Button("Two"));
    Link(bar->ItemLinks(), Button("Three"), true);
    bar->SetDockingStyle(dsTop);
    bar->SetVisible(true);
    auto* window = dynamic_cast<TqvBarControl*>(bar->Control());
    if (!window) return nullptr;
    Headless->RunUntilIdle();
    Application->ProcessMessages();
    window->SetMarkState(1);
    Headless->RunUntilIdle();
    Application->ProcessMessages();
    return window;
  }

  TqvBarLook Look(TqvBarManagerStyle Style) {
    Manager->SetStyle(Style);
    TqvBarLook look;
    look.Style = Style;
    look.Background = GetSysColorBrush(COLOR_BTNFACE);
    look.Selected = Manager->FlatBrush(TqvBarManager::fbSelected);
    look.OpenFrame = GetSysColorBrush(COLOR_BTNTEXT);
    look.OpenFill = GetSysColorBrush(COLOR_BTNFACE);
    return look;
  }

  // Draws on a Width x Height field and reads it back.
  template <class Drawing>
  std::vector<std::string> Drawn(int Width, int Height, Drawing Draw) {
    TBitmap bitmap;
    bitmap.SetSize(Width, Height);
    bitmap.Canvas()->Brush()->SetColor(TColor(Field));
    bitmap.Canvas()->FillRect(Rect(0, 0, Width, Height));
    Draw(bitmap.Canvas()->Handle());
    std::vector<std::string> rows;
    for (int y = 0; y < Height; ++y) {
      std::string row;
      for (int x = 0; x < Width; ++x) row += Letter(ColorToRGB(bitmap.Canvas()->Pixels(x, y)), Manager);
      rows.push_back(row);
    }
    return rows;
  }

  std::vector<std::string> Pictured(const TSurface& Surface) {
    std::vector<std::string> rows;
    for (int y = 0; y < Surface.Height(); ++y) {
      std::string row;
      for (int x = 0; x < Surface.Width(); ++x) row += Letter(ColorRefFromPixel(Surface.Pixel(x, y)), Manager);
      rows.push_back(row);
    }
    return rows;
  }
};

TEST_F(BarPicturesTest, TheGripInEachLook) {
  struct TCase {
    TqvBarManagerStyle Style;
    int Width;
    std::vector<std::string> Expected;
  };
  const TCase cases[] = {
      {bmsStandard, 9, {"..wwdwwd.", "..w.dw.d.", "..w.dw.d.", "..w.dw.d.", "..w.dw.d.", "..w.dw.d.", "..dddddd."}},
      {bmsEnhanced, 6, {"......", ".wwd..", ".w.d..", ".w.d..", ".w.d..", ".ddd..", "......"}},
      {bmsFlat, 6, {"......", "......", "......", "..d...", "......", "......", "......"}},
  };
  for (const TCase& c : cases) {
    TqvBarLook look = Look(c.Style);
    EXPECT_EQ(Drawn(c.Width, 7, [&](HDC DC) { DrawBarGrip(DC, Rect(0, 0, c.Width, 7), false, look); }), c.Expected)
        << c.Style;
  }
}

TEST_F(BarPicturesTest, SeparatorsEtchedOrFlat) {
  TqvBarLook look = Look(bmsEnhanced);
  EXPECT_EQ(Drawn(6, 6, [&](HDC DC) { DrawBarSeparator(DC, Rect(0, 0, 6, 6), true, look); }),
            (std::vector<std::string>{"......", "......", "..dw..", "..dw..", "......", "......"}));
  EXPECT_EQ(Drawn(7, 6, [&](HDC DC) { DrawBarSeparator(DC, Rect(0, 0, 7, 6), false, look); }),
            (std::vector<std::string>{".......", ".......", "..ddd..", "..www..", ".......", "......."}));
  look = Look(bmsFlat);
  EXPECT_EQ(Drawn(5, 6, [&](HDC DC) { DrawBarSeparator(DC, Rect(0, 0, 5, 6), true, look); }),
            (std::vector<std::string>{".....", ".....", "..d..", "..d..", ".....", "....."}));
}

TEST_F(BarPicturesTest, TheMarkHotOpenAndCutOff) {
  TqvBarLook look = Look(bmsEnhanced);
  // Hot: a raised edge and the arrow near the bottom.
  EXPECT_EQ(Drawn(11, 9, [&](HDC DC) { DrawBarMark(DC, Rect(0, 0, 11, 9), 1, false, false, look); }),
            (std::vector<std::string>{"wwwwwwwwwwd", "w.........d", "w..#####..d", "w...###...d", "w....#....d",
                                      "w.........d", "w.........d", "w.........d", "ddddddddddd"}));
  // Standard and cut off: the chevrons alone, in highlight over shadow.
  look = Look(bmsStandard);
  EXPECT_EQ(Drawn(11, 9, [&](HDC DC) { DrawBarMark(DC, Rect(0, 0, 11, 9), 0, false, true, look); }),
            (std::vector<std::string>{"...........", "...........", "...........", "..wd..wd...", "...wd..wd..",
                                      "....wd..wd.", "...wd..wd..", "..wd..wd...", "..........."}));
  // Flat and hot: a highlight frame filled with the selection.
  look = Look(bmsFlat);
  EXPECT_EQ(Drawn(11, 9, [&](HDC DC) { DrawBarMark(DC, Rect(0, 0, 11, 9), 1, false, false, look); }),
            (std::vector<std::string>{"HHHHHHHHHHH", "HSSSSSSSSSH", "HSS#####SSH", "HSSS###SSSH", "HSSSS#SSSSH",
                                      "HSSSSSSSSSH", "HSSSSSSSSSH", "HSSSSSSSSSH", "HHHHHHHHHHH"}));
}

TEST_F(BarPicturesTest, ADockedBarPaintsItsFrameGripLinksSeparatorAndMark) {
  TqvBarControl* window = DockedBoxes();
  ASSERT_NE(window, nullptr);
  // The raised frame, the grip 1 pixel into its band, two links, the
  // separator before the third, and the hot mark with its arrow.
  const std::vector<std::string> expected = {
      "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwd",
      "w.......................................................d",
      "w.......BBBBBBBBBBBBBBBBBBBB......BBBBBBBBBBwwwwwwwwwwd.d",
      "w..wwd..BBBBBBBBBBBBBBBBBBBB......BBBBBBBBBBw.........d.d",
      "w..w.d..BBBBBBBBBBBBBBBBBBBB..dw..BBBBBBBBBBw.........d.d",
      "w..w.d..BBBBBBBBBBBBBBBBBBBB..dw..BBBBBBBBBBw..#####..d.d",
      "w..w.d..BBBBBBBBBBBBBBBBBBBB..dw..BBBBBBBBBBw...###...d.d",
      "w..w.d..BBBBBBBBBBBBBBBBBBBB..dw..BBBBBBBBBBw....#....d.d",
      "w..w.d..BBBBBBBBBBBBBBBBBBBB..dw..BBBBBBBBBBw.........d.d",
      "w..w.d..BBBBBBBBBBBBBBBBBBBB..dw..BBBBBBBBBBw.........d.d",
      "w..ddd..BBBBBBBBBBBBBBBBBBBB......BBBBBBBBBBw.........d.d",
      "w.......BBBBBBBBBBBBBBBBBBBB......BBBBBBBBBBddddddddddd.d",
      "w.......................................................d",
      "ddddddddddddddddddddddddddddddddddddddddddddddddddddddddd",
  };
  EXPECT_EQ(Pictured(Headless->Snapshot(window->Handle())), expected);
}

// An item's state change repaints that item alone: the other links, the
// separator and the mark outside it are left as they are.
TEST_F(BarPicturesTest, RepaintingOneLinkDrawsThatLinkAlone) {
  TqvBarControl* window = DockedBoxes();
  ASSERT_NE(window, nullptr);
  const std::vector<std::string> whole = Pictured(Headless->Snapshot(window->Handle()));
  TBoxControl::Draws = 0;
  std::size_t fills = BrushFillCount();
  window->RepaintItem(window->ItemLinks()->Items(0)->Control());
  Headless->RunUntilIdle();
  Application->ProcessMessages();
  EXPECT_EQ(TBoxControl::Draws, 1);
  EXPECT_LE(BrushFillCount() - fills, 2u) << "the link's box and the background around it";
  EXPECT_EQ(Pictured(Headless->Snapshot(window->Handle())), whole);
}

// Written only when ORGCHART_SCREENSHOTS names a folder, for review by eye:
// a form with a menu bar, two toolbars, a vertical dock and a floating bar.
TEST_F(BarPicturesTest, Screenshot) {
  const char* folder = std::getenv("ORGCHART_SCREENSHOTS");
  if (!folder) GTEST_SKIP() << "ORGCHART_SCREENSHOTS not set";
  UseProgramWindows();
  Form->SetBounds(40, 40, 480, 300);
  Manager->SetStyle(bmsEnhanced);
  Manager->SetHideFloatingBarsWhenInactive(false);
  const TColor colours[] = {TColor(0x0000C0), TColor(0x008000), TColor(0xC00000), TColor(0x00A0A0)};
  int made = 0;
  auto glyphButton = [&](const std::string& Name) {
    TqvBarButton* button = Button(Name);
    TBitmap glyph;
    glyph.SetSize(16, 16);
    glyph.Canvas()->Brush()->SetColor(clOlive);
    glyph.Canvas()->FillRect({0, 0, 16, 16});
    glyph.Canvas()->Brush()->SetColor(colours[made++ % 4]);
    glyph.Canvas()->Ellipse(2, 2, 14, 14);
    button->SetGlyph(&glyph);
    return button;
  };
  auto toolBar = [&](const std::string& Caption, int Links, TqvBarDockingStyle Style, int Row, int DockedLeft = 0) {
    TqvBar* bar = Bar(Caption);
    for (int i = 0; i < Links; ++i) Link(bar->ItemLinks(), glyphButton(Caption + std::to_string(i)), i == 2);
    bar->SetRow(Row);
    bar->SetDockedLeft(DockedLeft);
    bar->SetDockingStyle(Style);
    bar->SetVisible(true);
    return bar;
  };
  TqvBar* menu = Bar("Menu");
  menu->SetIsMainMenu(true);
  for (const char* name : {"File", "Edit", "View", "Help"}) Link(menu->ItemLinks(), SubItem(name));
  menu->SetDockingStyle(dsTop);
  menu->SetVisible(true);
  TqvBar* standard = toolBar("Standard", 5, dsTop, 1);
  // The second toolbar asks for the place after the first on their row.
  toolBar("Format", 4, dsTop, 1, standard->Control()->Window()->BoundsRect().Right);
  toolBar("Drawing", 4, dsLeft, 0);
  TqvBar* floating = toolBar("Floating", 6, dsNone, 0);
  // Hiding stores where the window stood, so the new place comes after.
  floating->SetVisible(false);
  floating->SetFloatLeft(250);
  floating->SetFloatTop(170);
  floating->SetFloatClientWidth(80);
  floating->SetVisible(true);
  Headless->RunUntilIdle();
  Application->ProcessMessages();
  Headless->RunUntilIdle();
  SaveScreenOver(*Headless, Form->Handle(), "bars.png");
}

}  // namespace
