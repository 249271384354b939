// The bars' unit: the item classes, cursors and checkered brush it makes at
// start-up and frees at its finalisation, the bar font handle, and the
// desktop's colour and font changes reaching the drawing resources.
#include <gtest/gtest.h>

#include "bars/items/button_control.h"
#include "bars/items/combo_item.h"
#include "bars/items/container_item.h"
#include "bars/items/edit_item.h"
#include "bars/items/item_classes.h"
#include "bars/unit.h"
#include "bars/window_helpers.h"
#include "platform/controls/menus/menu_metrics.h"
#include "platform/controls/screen.h"
#include "platform/core/units.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/color.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/font.h"
#include "platform/win/message_codes.h"
#include "platform/win/resource_cursor.h"
#include "platform/win/settings_change.h"
#include "platform/win/theme_fonts.h"
#include "tests/bars/bars_fixture.h"

namespace {

// A button class that adds nothing, registered as a new item class in the first test.
class TPluginButton : public TqvBarButton {
  DECLARE_CLASS(TPluginButton, TqvBarButton)
public:
  using TqvBarButton::TqvBarButton;
};
IMPLEMENT_CLASS_WITH(TPluginButton, TqvBarButton, nullptr, nullptr, false);

class BarUnitTest : public BarsTest {
protected:
  void SetUp() override {
    BarsTest::SetUp();
    // The unit is initialised again for each test after the base fixture is ready.
    InitializeUnits();
    // The manager hears the desktop's changes through its form's window.
    Form->HandleNeeded();
  }
  void TearDown() override {
    // Finalises the unit and restores the system colours the tests changed.
    FinalizeUnits();
    ResetSysColors();
    BarsTest::TearDown();
  }

  // The colours a brush paints at the first three pixels of a row.
  static std::vector<COLORREF> Painted(HBRUSH Brush) {
    HDC screen = CreateScreenDC();
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 4, 4);
    HGDIOBJ former = SelectObject(dc, bitmap);
    TRect all{0, 0, 4, 4};
    FillRect(dc, all, Brush);
    std::vector<COLORREF> colors{GetPixel(dc, 0, 0), GetPixel(dc, 1, 0), GetPixel(dc, 1, 1)};
    SelectObject(dc, former);
    DeleteObject(bitmap);
    DeleteDC(dc);
    DeleteDC(screen);
    return colors;
  }
};

TEST_F(BarUnitTest, ItemClassesAreOfferedInRegistrationOrderAndOnlyWhenVisible) {
  // Seven classes are registered at start-up; indexes past the end or below zero give null.
  ASSERT_EQ(RegisteredBarItemClassCount(), 7);
  EXPECT_EQ(RegisteredBarItemClass(0), TqvBarButton::StaticClass());
  EXPECT_EQ(RegisteredBarItemClass(1), TqvBarEdit::StaticClass());
  EXPECT_EQ(RegisteredBarItemClass(2), TCustomqvBarCombo::StaticClass());
  EXPECT_EQ(RegisteredBarItemClass(3), TqvBarCombo::StaticClass());
  EXPECT_EQ(RegisteredBarItemClass(4), TqvBarSubItem::StaticClass());
  EXPECT_EQ(RegisteredBarItemClass(5), TqvBarListItem::StaticClass());
  EXPECT_EQ(RegisteredBarItemClass(6), TqvBarContainerItem::StaticClass());
  EXPECT_EQ(RegisteredBarItemClass(7), nullptr);
  EXPECT_EQ(RegisteredBarItemClass(-1), nullptr);

  // TqvBarItem is registered as not offered, so it adds nothing to the offered count. The plugin
  // is offered with a fake control maker.
  RegisterBarItemClass(TqvBarItem::StaticClass(), nullptr, false);
  RegisterBarItemClass(TPluginButton::StaticClass(), &MakeBarItemControl<TFakeItemControl>, true);
  // The count moves from 7 to 8 because of the plugin alone.
  EXPECT_EQ(RegisteredBarItemClassCount(), 8) << "an internal class is not offered";
  EXPECT_EQ(RegisteredBarItemClass(7), TPluginButton::StaticClass());
  TqvBar* bar = Bar("Toolbar");
  TqvBarItemLink* link = Link(bar->ItemLinks(), Button("Plugin"));
  // The maker found for the plugin class builds a control bound to the given link.
  TOwned<TqvBarItemControl> control(BarItemControlMaker(TPluginButton::StaticClass())(link));
  EXPECT_EQ(control->ItemLink(), link);
  // The lookup matches the class exactly: TqvBarButton still gets its own control maker, not the
  // plugin's.
  EXPECT_EQ(BarItemControlMaker(TqvBarButton::StaticClass()), &MakeBarItemControl<TqvBarButtonControl>)
      << "exactly the class, not its child";

  // Unregistering the plugin twice, and the hidden class, brings the count back to 7 without
  // error.
  UnregisterBarItemClass(TPluginButton::StaticClass());
  UnregisterBarItemClass(TPluginButton::StaticClass());
  UnregisterBarItemClass(TqvBarItem::StaticClass());
  EXPECT_EQ(RegisteredBarItemClassCount(), 7);
  // Finalisation empties the registry and frees the checkered brush.
  FinalizeUnits();
  EXPECT_EQ(RegisteredBarItemClassCount(), 0);
  EXPECT_EQ(CheckeredBrush(), nullptr);
}

TEST_F(BarUnitTest, TheDragCursorsLoadFromTheResourcesUnderTheirNumbers) {
  const std::pair<TCursor, const char*> cursors[] = {{crqvBarDrag, "QVBARDRAGCURSOR"},
                                                     {crqvBarDragCopy, "QVBARDRAGCOPYCURSOR"},
                                                     {crqvBarDragNoDrop, "QVBARDRAGNODROPCURSOR"},
                                                     {crqvBarEditSizing, "QVBAREDITSIZINGCURSOR"}};
  for (const auto& [number, name] : cursors) {
    HCURSOR cursor = LoadResourceCursor(name);
    ASSERT_NE(cursor, nullptr) << name;
    // Each cursor number maps to the cursor loaded from the resource of that name.
    EXPECT_EQ(Screen->Cursors(number), cursor) << name;
  }
}

TEST_F(BarUnitTest, AColourChangeRemakesTheCheckeredBrushAndTheFlatBrushes) {
  COLORREF face = GetSysColor(COLOR_BTNFACE), highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  // Before any change, the brush alternates button face and button highlight.
  EXPECT_EQ(Painted(CheckeredBrush()), (std::vector<COLORREF>{face, highlight, face}));
  // The flat brush colours below are checked on a 32-bit screen.
  EXPECT_EQ(ScreenBitsPerPixel(), 32);
  COLORREF formerFrame = Painted(Manager->FlatBrush(TqvBarManager::fbFrame))[0];
  SetSysColor(COLOR_BTNFACE, RGB(10, 20, 30));
  SetSysColor(COLOR_BTNSHADOW, RGB(100, 100, 100));
  // After the broadcast, the checkered brush is made again with the new face colour; the highlight
  // was not changed.
  BroadcastSysColorChange();
  EXPECT_EQ(Painted(CheckeredBrush()), (std::vector<COLORREF>{RGB(10, 20, 30), highlight, RGB(10, 20, 30)}));
  EXPECT_NE(Painted(Manager->FlatBrush(TqvBarManager::fbFrame))[0], formerFrame);
  // With the shadow at 100,100,100 and the face at 10,20,30, the flat frame brush paints 80,80,80.
  EXPECT_EQ(Painted(Manager->FlatBrush(TqvBarManager::fbFrame))[0], RGB(80, 80, 80));
}

TEST_F(BarUnitTest, TheBarsAndTheMenusFollowTheThemesMenuFont) {
  LOGFONT menu = ThemeFont(TThemeFont::Menu);
  menu.lfHeight = -15;
  menu.lfFaceName = "Verdana";
  SetThemeFont(TThemeFont::Menu, menu);
  // The setting change makes the manager's font, the platform's menu font and the menu font handle
  // all take the theme's menu font, here 15 pixels of Verdana.
  BroadcastSettingChange(SPI_SETNONCLIENTMETRICS);
  EXPECT_EQ(Manager->Font()->Height(), -15);
  EXPECT_EQ(Manager->Font()->Name(), "Verdana");
  EXPECT_EQ(MenuFont()->Height(), -15) << "the platform's menus too";
  LOGFONT handle;
  ASSERT_TRUE(GetObject(Manager->MenuFontHandle(), handle));
  EXPECT_EQ(handle.lfHeight, -15) << "the menu lines' font follows the bars' font";
  TOwned<TFont> own(new TFont);
  own->SetName("Courier New");
  // Once a font is assigned, a later theme change keeps its face and takes only the new height of
  // -9.
  Manager->SetFont(own.get());
  menu.lfHeight = -9;
  SetThemeFont(TThemeFont::Menu, menu);
  BroadcastSettingChange(SPI_SETNONCLIENTMETRICS);
  EXPECT_EQ(Manager->Font()->Name(), "Courier New") << "an assigned font stays";
  EXPECT_EQ(Manager->Font()->Height(), -9) << "scaled: only its height follows";
}

TEST_F(BarUnitTest, AScaledBarFontTakesTheIconTitleHeightButNoLessThanElevenPixels) {
  struct Case {
    int IconTitleHeight;
    bool Scaled;
    int Expected;
  };
  // Unscaled, the font keeps its own -13. Scaled, it takes the icon title height: -12 stays -12,
  // and -11 stays -11. A smaller height such as -10, or a positive 14, gives -11.
  const Case cases[] = {{-12, false, -13}, {-12, true, -12}, {-10, true, -11}, {-11, true, -11}, {14, true, -11}};
  TOwned<TFont> font(new TFont);
  font->SetHeight(-13);
  for (const Case& c : cases) {
    LOGFONT iconTitle = ThemeFont(TThemeFont::IconTitle);
    iconTitle.lfHeight = c.IconTitleHeight;
    SetThemeFont(TThemeFont::IconTitle, iconTitle);
    HFONT handle = nullptr;
    // The handle is returned through the reference argument; the copy must describe the same font.
    CreateBarFontHandle(font.get(), handle, c.Scaled);
    HFONT copy = CopyFontHandle(handle);
    LOGFONT made, copied;
    GetObject(handle, made);
    GetObject(copy, copied);
    EXPECT_EQ(made.lfHeight, c.Expected) << c.IconTitleHeight << (c.Scaled ? " scaled" : "");
    EXPECT_EQ(copied, made);
    DeleteObject(copy);
    // The handle is remade unscaled, then deleted before the next case.
    CreateBarFontHandle(font.get(), handle, false);
    DeleteObject(handle);
  }
}

TEST_F(BarUnitTest, TheCaptionButtonGlyphsLoadWithAWhiteTransparentCorner) {
  for (const char* name : {"QVBARCLOSE", "QVBARRESTORE", "QVBARMAXIMIZE", "QVBARMINIMIZE"}) {
    TOwned<TBitmap> glyph(new TBitmap);
    glyph->LoadFromResourceName(name);
    ASSERT_EQ(glyph->Width(), 16) << name;
    // The bottom left pixel of each 16-pixel-wide glyph is white, and more than ten pixels are
    // black.
    EXPECT_EQ(ColorToRGB(glyph->Canvas()->Pixels(0, 15)), clWhite) << name;
    int ink = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) ink += ColorToRGB(glyph->Canvas()->Pixels(x, y)) == clBlack;
    EXPECT_GT(ink, 10) << name;
  }
}

}  // namespace
