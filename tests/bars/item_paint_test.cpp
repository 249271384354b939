// Golden pictures of item painting on the headless canvas, one character
// a pixel: the check mark in each look and a bar button in each state.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "bars/items/button_control.h"
#include "bars/items/item_paint.h"
#include "platform/core/units.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/color.h"
#include "tests/bars/item_window_fixture.h"

namespace {

// Background that Surface fills every test bitmap with; Picture maps it to ',', so any ',' in an
// expected picture is a pixel the painting left untouched.
constexpr COLORREF Field = RGB(0, 128, 0);
// Fills the glyph's 4-by-4 background. The expected button pictures have only face or brush
// letters round the black square and never '?', so pixels of this colour are expected not to reach
// the surface.
constexpr COLORREF Transparent = RGB(255, 0, 255);

// Adds unit set-up to BarsTest and owns the bar windows a test creates, so they are gone before
// the units and the base fixture are torn down.
class ItemPaintTest : public BarsTest {
protected:
  void SetUp() override {
    // The base fixture is set up first and units after it; TearDown undoes the two in reverse
    // order.
    BarsTest::SetUp();
    InitializeUnits();
  }

  // Windows is emptied first, while units and the base fixture's form still exist, so each window
  // goes before what it was built on and none is left holding the pointer to Log.
  void TearDown() override {
    Windows.clear();
    FinalizeUnits();
    BarsTest::TearDown();
  }

  // Returns a bitmap of the given size filled wholly with Field, sized by the caller to the area
  // being drawn, for example 13 by 11 for the check mark.
  TOwned<TBitmap> Surface(int Width, int Height) {
    TOwned<TBitmap> surface(new TBitmap);
    surface->SetSize(Width, Height);
    surface->Canvas()->Brush()->SetColor(TColor(Field));
    surface->Canvas()->FillRect(Rect(0, 0, Width, Height));
    return surface;
  }

  // Each pixel as a character; colours without one show as "?".
  std::vector<std::string> Picture(TBitmap* Bitmap) const {
    // A map built from a list keeps only the first entry when two keys compare equal. If the
    // button face colour were the same as RGB(192, 192, 192), it would show as 's', not '.'.
    std::map<COLORREF, char> legend = {
        {Field, ','},
        {RGB(0, 0, 0), '#'},
        {RGB(255, 255, 255), 'w'},
        {RGB(192, 192, 192), 's'},
        {GetSysColor(COLOR_BTNFACE), '.'},
        {GetSysColor(COLOR_BTNSHADOW), 'd'},
        {GetSysColor(COLOR_BTNHIGHLIGHT), 'w'},
        {GetSysColor(COLOR_HIGHLIGHT), 'H'},
        {RGB(77, 77, 77), 'l'},  // black lightened by the flat look at rest
    };
    // The flat look's blended brushes: selected, pressed and checked.
    const std::pair<TqvBarManager::TFlatBrush, char> flat[] = {
        {TqvBarManager::fbSelected, 'S'}, {TqvBarManager::fbPressed, 'P'}, {TqvBarManager::fbChecked, 'C'}};
    // The blended colours are read back from the manager's own brushes, so the letters follow
    // whatever blend it computes. emplace does not overwrite, so a blend equal to a colour already
    // listed keeps that earlier letter.
    for (auto [kind, letter] : flat) {
      LOGBRUSH log{};
      GetObject(Manager->FlatBrush(kind), log);
      legend.emplace(log.lbColor, letter);
    }
    std::vector<std::string> rows;
    // One string for each pixel row from the top and one character for each column from the left,
    // so a 23-by-22 surface gives 22 strings of 23 characters.
    for (int y = 0; y < Bitmap->Height(); ++y) {
      std::string row;
      for (int x = 0; x < Bitmap->Width(); ++x) {
        // The canvas colour is turned into a plain COLORREF before the lookup so that it can match
        // the legend's keys.
        auto found = legend.find(ColorToRGB(Bitmap->Canvas()->Pixels(x, y)));
        // An unlisted colour becomes '?', so a stray shade fails the comparison at the exact pixel
        // where it was painted.
        row += found == legend.end() ? '?' : found->second;
      }
      rows.push_back(row);
    }
    return rows;
  }

  // Owns the windows that tests create; TearDown clears it.
  std::vector<TOwned<TLoggingBarWindow>> Windows;
  // Each logging window gets a pointer to this log; no test in this file reads it.
  std::vector<std::string> Log;
};

TEST_F(ItemPaintTest, TheCheckMarkInEachLook) {
  // One look of the mark: Enabled and Flat go straight to DrawCheckMark, and Expected is the 11
  // rows of 13 characters it must produce.
  struct Case {
    const char* Look;
    bool Enabled, Flat;
    std::vector<std::string> Expected;
  };
  // In these shapes the enabled flat mark is plain black, and the standard one adds 's' and 'w'
  // edge pixels round it. Both disabled marks are drawn in 'd' one row lower than the enabled flat
  // mark, and the non-flat one has 'w' pixels along its right and lower side.
  const Case cases[] = {
      {"flat", true, true, {
          ",,,,,,,,,,,,,",
          ",,,,,,,,,,,,,",
          ",,,,,,,,,#,,,",
          ",,,,,,,,##,,,",
          ",,,#,,,##,,,,",
          ",,,##,##,,,,,",
          ",,,,###,,,,,,",
          ",,,,,#,,,,,,,",
          ",,,,,,,,,,,,,",
          ",,,,,,,,,,,,,",
          ",,,,,,,,,,,,,",
      }},
      {"standard", true, false, {
          ",,,,,,,,,,,,,",
          ",,,,,,,,,,,,,",
          ",,,,,,,,,s,,,",
          ",,,,,,,,s#w,,",
          ",,,s,,,s##w,,",
          ",,w#s,s##w,,,",
          ",,w##s##w,,,,",
          ",,,w###w,,,,,",
          ",,,,w#w,,,,,,",
          ",,,,,w,,,,,,,",
          ",,,,,,,,,,,,,",
      }},
      {"disabled", false, false, {
          ",,,,,,,,,,,,,",
          ",,,,,,,,,,,,,",
          ",,,,,,,,,,,,,",
          ",,,,,,,,,d,,,",
          ",,,,,,,,ddw,,",
          ",,,d,,,ddww,,",
          ",,,dd,ddww,,,",
          ",,,,dddww,,,,",
          ",,,,,dww,,,,,",
          ",,,,,,w,,,,,,",
          ",,,,,,,,,,,,,",
      }},
      {"disabled and flat", false, true, {
          ",,,,,,,,,,,,,",
          ",,,,,,,,,,,,,",
          ",,,,,,,,,,,,,",
          ",,,,,,,,,d,,,",
          ",,,,,,,,dd,,,",
          ",,,d,,,dd,,,,",
          ",,,dd,dd,,,,,",
          ",,,,ddd,,,,,,",
          ",,,,,d,,,,,,,",
          ",,,,,,,,,,,,,",
          ",,,,,,,,,,,,,",
      }},
  };
  // Each look gets a fresh surface, so no pixel from an earlier case can appear in a later
  // picture.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Look);
    TOwned<TBitmap> surface = Surface(13, 11);
    // The mark is painted through the surface's device context into a rect covering the whole
    // surface, so the picture shows the full area handed to DrawCheckMark.
    DrawCheckMark(surface->Canvas()->Handle(), Rect(0, 0, 13, 11), 8, c.Enabled, c.Flat);
    // The whole picture is compared at once, and SCOPED_TRACE names the look in any failure.
    EXPECT_EQ(Picture(surface.get()), c.Expected);
  }
}

TEST_F(ItemPaintTest, ABarButtonInEachState) {
  TqvBar* bar = Bar("Toolbar");
  TqvBarButton* button = Button("Bold");
  // The glyph is 4 by 4 in Transparent, with a black square from Rect(1, 1, 3, 3). That square
  // covers columns 1 and 2 of rows 1 and 2 and is the 2-by-2 '#' block in the pictures.
  TOwned<TBitmap> glyph(new TBitmap);
  glyph->SetSize(4, 4);
  glyph->Canvas()->Brush()->SetColor(TColor(Transparent));
  glyph->Canvas()->FillRect(Rect(0, 0, 4, 4));
  glyph->Canvas()->Brush()->SetColor(clBlack);
  glyph->Canvas()->FillRect(Rect(1, 1, 3, 3));
  button->SetGlyph(glyph.get());
  // The checked style is needed for SetDown to take effect, since a default-style button never
  // goes down.
  button->SetButtonStyle(bsChecked);
  Link(bar->ItemLinks(), button);
  // The window joins Windows so that TearDown frees it, and it logs into Log.
  Windows.emplace_back(new TLoggingBarWindow(Form->Handle(), bar->ItemLinks(), &Log, false));
  TLoggingBarWindow* window = Windows.back().get();
  // MakeControls creates the item controls. With one linked button, Control(0) is that button's
  // control, and every case below draws it.
  window->MakeControls();
  TqvBarItemControl* control = window->Control(0);
  // Hot means the window's selected item is this control, while Down and Enabled are set on the
  // button itself. Every expected picture is 22 rows of 23 characters.
  struct Case {
    const char* State;
    TqvBarManagerStyle Style;
    bool Hot, Down, Enabled;
    std::vector<std::string> Expected;
  };
  // The enhanced look draws no frame at rest and a raised frame (white top and left, 'd' bottom
  // and right) when hot. When down it draws a sunken frame over a face dithered in '.' and 'w',
  // with the glyph one pixel right and down. Disabled shows a 'd' glyph with 'w' below right. The
  // flat look lightens black to 'l' at rest, and otherwise borders in 'H' and fills with the
  // selected, checked or pressed brush. When hot, it lifts the glyph up-left by one and adds a 'd'
  // copy down-right.
  const Case cases[] = {
      {"normal", bmsEnhanced, false, false, true, {
          ".......................",
          ".......................",
          ".......................",
          ".......................",
          ".......................",
          ".......................",
          ".......................",
          ".......................",
          ".......................",
          ".......................",
          "..........##...........",
          "..........##...........",
          ".......................",
          ".......................",
          ".......................",
          ".......................",
          ".......................",
          ".......................",
          ".......................",
          ".......................",
          ".......................",
          ".......................",
      }},
      {"hot", bmsEnhanced, true, false, true, {
          "wwwwwwwwwwwwwwwwwwwwwwd",
          "w.....................d",
          "w.....................d",
          "w.....................d",
          "w.....................d",
          "w.....................d",
          "w.....................d",
          "w.....................d",
          "w.....................d",
          "w.....................d",
          "w.........##..........d",
          "w.........##..........d",
          "w.....................d",
          "w.....................d",
          "w.....................d",
          "w.....................d",
          "w.....................d",
          "w.....................d",
          "w.....................d",
          "w.....................d",
          "w.....................d",
          "ddddddddddddddddddddddd",
      }},
      {"down", bmsEnhanced, false, true, true, {
          "ddddddddddddddddddddddw",
          "d.w.w.w.w.w.w.w.w.w.w.w",
          "dw.w.w.w.w.w.w.w.w.w.ww",
          "d.w.w.w.w.w.w.w.w.w.w.w",
          "dw.w.w.w.w.w.w.w.w.w.ww",
          "d.w.w.w.w.w.w.w.w.w.w.w",
          "dw.w.w.w.w.w.w.w.w.w.ww",
          "d.w.w.w.w.w.w.w.w.w.w.w",
          "dw.w.w.w.w.w.w.w.w.w.ww",
          "d.w.w.w.w.w.w.w.w.w.w.w",
          "dw.w.w.w.w.w.w.w.w.w.ww",
          "d.w.w.w.w.w##.w.w.w.w.w",
          "dw.w.w.w.w.##w.w.w.w.ww",
          "d.w.w.w.w.w.w.w.w.w.w.w",
          "dw.w.w.w.w.w.w.w.w.w.ww",
          "d.w.w.w.w.w.w.w.w.w.w.w",
          "dw.w.w.w.w.w.w.w.w.w.ww",
          "d.w.w.w.w.w.w.w.w.w.w.w",
          "dw.w.w.w.w.w.w.w.w.w.ww",
          "d.w.w.w.w.w.w.w.w.w.w.w",
          "dw.w.w.w.w.w.w.w.w.w.ww",
          "wwwwwwwwwwwwwwwwwwwwwww",
      }},
      {"disabled", bmsEnhanced, false, false, false, {
          ".......................",
          ".......................",
          ".......................",
          ".......................",
          ".......................",
          ".......................",
          ".......................",
          ".......................",
          ".......................",
          ".......................",
          "..........dd...........",
          "..........ddw..........",
          "...........ww..........",
          ".......................",
          ".......................",
          ".......................",
          ".......................",
          ".......................",
          ".......................",
          ".......................",
          ".......................",
          ".......................",
      }},
      {"flat at rest", bmsFlat, false, false, true, {
          ".......................",
          ".......................",
          ".......................",
          ".......................",
          ".......................",
          ".......................",
          ".......................",
          ".......................",
          ".......................",
          ".......................",
          "..........ll...........",
          "..........ll...........",
          ".......................",
          ".......................",
          ".......................",
          ".......................",
          ".......................",
          ".......................",
          ".......................",
          ".......................",
          ".......................",
          ".......................",
      }},
      {"flat and hot", bmsFlat, true, false, true, {
          "HHHHHHHHHHHHHHHHHHHHHHH",
          "HSSSSSSSSSSSSSSSSSSSSSH",
          "HSSSSSSSSSSSSSSSSSSSSSH",
          "HSSSSSSSSSSSSSSSSSSSSSH",
          "HSSSSSSSSSSSSSSSSSSSSSH",
          "HSSSSSSSSSSSSSSSSSSSSSH",
          "HSSSSSSSSSSSSSSSSSSSSSH",
          "HSSSSSSSSSSSSSSSSSSSSSH",
          "HSSSSSSSSSSSSSSSSSSSSSH",
          "HSSSSSSSS##SSSSSSSSSSSH",
          "HSSSSSSSS##SSSSSSSSSSSH",
          "HSSSSSSSSSSddSSSSSSSSSH",
          "HSSSSSSSSSSddSSSSSSSSSH",
          "HSSSSSSSSSSSSSSSSSSSSSH",
          "HSSSSSSSSSSSSSSSSSSSSSH",
          "HSSSSSSSSSSSSSSSSSSSSSH",
          "HSSSSSSSSSSSSSSSSSSSSSH",
          "HSSSSSSSSSSSSSSSSSSSSSH",
          "HSSSSSSSSSSSSSSSSSSSSSH",
          "HSSSSSSSSSSSSSSSSSSSSSH",
          "HSSSSSSSSSSSSSSSSSSSSSH",
          "HHHHHHHHHHHHHHHHHHHHHHH",
      }},
      {"flat and down", bmsFlat, false, true, true, {
          "HHHHHHHHHHHHHHHHHHHHHHH",
          "HCCCCCCCCCCCCCCCCCCCCCH",
          "HCCCCCCCCCCCCCCCCCCCCCH",
          "HCCCCCCCCCCCCCCCCCCCCCH",
          "HCCCCCCCCCCCCCCCCCCCCCH",
          "HCCCCCCCCCCCCCCCCCCCCCH",
          "HCCCCCCCCCCCCCCCCCCCCCH",
          "HCCCCCCCCCCCCCCCCCCCCCH",
          "HCCCCCCCCCCCCCCCCCCCCCH",
          "HCCCCCCCCCCCCCCCCCCCCCH",
          "HCCCCCCCCC##CCCCCCCCCCH",
          "HCCCCCCCCC##CCCCCCCCCCH",
          "HCCCCCCCCCCCCCCCCCCCCCH",
          "HCCCCCCCCCCCCCCCCCCCCCH",
          "HCCCCCCCCCCCCCCCCCCCCCH",
          "HCCCCCCCCCCCCCCCCCCCCCH",
          "HCCCCCCCCCCCCCCCCCCCCCH",
          "HCCCCCCCCCCCCCCCCCCCCCH",
          "HCCCCCCCCCCCCCCCCCCCCCH",
          "HCCCCCCCCCCCCCCCCCCCCCH",
          "HCCCCCCCCCCCCCCCCCCCCCH",
          "HHHHHHHHHHHHHHHHHHHHHHH",
      }},
      {"flat, hot and down", bmsFlat, true, true, true, {
          "HHHHHHHHHHHHHHHHHHHHHHH",
          "HPPPPPPPPPPPPPPPPPPPPPH",
          "HPPPPPPPPPPPPPPPPPPPPPH",
          "HPPPPPPPPPPPPPPPPPPPPPH",
          "HPPPPPPPPPPPPPPPPPPPPPH",
          "HPPPPPPPPPPPPPPPPPPPPPH",
          "HPPPPPPPPPPPPPPPPPPPPPH",
          "HPPPPPPPPPPPPPPPPPPPPPH",
          "HPPPPPPPPPPPPPPPPPPPPPH",
          "HPPPPPPPP##PPPPPPPPPPPH",
          "HPPPPPPPP##PPPPPPPPPPPH",
          "HPPPPPPPPPPddPPPPPPPPPH",
          "HPPPPPPPPPPddPPPPPPPPPH",
          "HPPPPPPPPPPPPPPPPPPPPPH",
          "HPPPPPPPPPPPPPPPPPPPPPH",
          "HPPPPPPPPPPPPPPPPPPPPPH",
          "HPPPPPPPPPPPPPPPPPPPPPH",
          "HPPPPPPPPPPPPPPPPPPPPPH",
          "HPPPPPPPPPPPPPPPPPPPPPH",
          "HPPPPPPPPPPPPPPPPPPPPPH",
          "HPPPPPPPPPPPPPPPPPPPPPH",
          "HHHHHHHHHHHHHHHHHHHHHHH",
      }},
  };
  // The same control serves every case, so each case sets style, enabled, down and selection
  // afresh rather than inheriting them from the case before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.State);
    Manager->SetStyle(c.Style);
    button->SetEnabled(c.Enabled);
    button->SetDown(c.Down);
    // A null selection clears the hot tracking left by an earlier hot case.
    window->SetSelectedItem(c.Hot ? control : nullptr);
    // The surface takes the control's own bar size, which is 23 by 22 going by the expected
    // pictures.
    TOwned<TBitmap> surface = Surface(control->BarWidth(), control->BarHeight());
    // The draw rect starts at the surface's origin, so the control paints as if it stood at the
    // bar's top-left corner.
    control->Draw(surface->Canvas()->Handle(), Rect(0, 0, surface->Width(), surface->Height()), dkHorizontal);
    EXPECT_EQ(Picture(surface.get()), c.Expected);
  }
}

// On a vertical bar the caption is turned to run downwards, and its
// accelerator's underline is drawn by hand beside the turned letter.
TEST_F(ItemPaintTest, ACaptionOnARotatedBarRunsDownWithItsUnderline) {
  TqvBar* bar = Bar("Side");
  // In "&Hi" the ampersand marks H as the accelerator, the letter the underline is drawn for.
  TqvBarButton* button = Button("Hi", "&Hi");
  // With the caption paint style and no glyph set, the picture holds only the two letters and the
  // underline.
  button->SetPaintStyle(psCaption);
  Link(bar->ItemLinks(), button);
  Windows.emplace_back(new TLoggingBarWindow(Form->Handle(), bar->ItemLinks(), &Log, false));
  TLoggingBarWindow* window = Windows.back().get();
  // The window is marked vertical before its controls are made and drawn. The control then
  // measures 23 wide by 19 high, the size of the expected picture.
  window->Vertical = true;
  window->MakeControls();
  TqvBarItemControl* control = window->Control(0);
  TOwned<TBitmap> surface = Surface(control->BarWidth(), control->BarHeight());
  // dkRotated is the draw kind that turns the caption, unlike dkHorizontal in the button test.
  control->Draw(surface->Canvas()->Handle(), Rect(0, 0, surface->Width(), surface->Height()), dkRotated);
  // "H" then "i" with their tops to the right; the underline runs along
  // the "H" on its baseline side.
  const std::vector<std::string> expected = {
      ".......................",
      ".......................",
      ".......................",
      ".......................",
      "......#................",
      "......#.########.......",
      "......#.....#..........",
      "......#.....#..........",
      "......#.....#..........",
      "......#.....#..........",
      "......#.########.......",
      "......#................",
      ".......................",
      "........######.#.......",
      ".......................",
      ".......................",
      ".......................",
      ".......................",
      ".......................",
  };
  EXPECT_EQ(Picture(surface.get()), expected);
}

}  // namespace
