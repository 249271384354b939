// The desktop's font reaching the bars: the main menu and the toolbars
// measure and paint their links in it, and so do the menus they open.

#include "platform/gfx/font.h"
#include "platform/win/headless/headless_backend.h"
#include "platform/win/theme_fonts.h"
#include "tests/bars/menu_form_fixture.h"

namespace {

// Measures the main menu and the File menu it opens, before and after the desktop's font changes.
class DesktopFontTest : public MenuFormTest {
protected:
  // The widths of the main menu's links and of the File menu, as shown.
  struct TMeasure {
    int MenuHeight;
    int FileWidth;
    int FileMenuWidth;
  };
  // Clicks the first main-menu link to open File, reads the opened menu's width and closes the
  // menus again; FileMenuWidth stays 0 if no menu opened.
  TMeasure Measure() {
    TMeasure measure{Window(MainMenu)->Height(), Window(MainMenu)->ItemLinks()->Items(0)->ItemRect().Width(), 0};
    Headless->Click(LinkCentre(MainMenu, 0));
    Settle();
    if (TCustomqvBarControl* file = OpenSubMenu(Item("File"))) measure.FileMenuWidth = file->Width();
    CloseMenus();
    Settle();
    return measure;
  }

  static LOGFONT LargeFont() {
    // A copy of the classic menu font with a different face and a height of -22; a negative
    // lfHeight gives the character height.
    LOGFONT font = ClassicThemeFonts()[size_t(TThemeFont::Menu)];
    font.lfFaceName = "Verdana";
    font.lfHeight = -22;
    return font;
  }
};

TEST_F(DesktopFontTest, AChangeOfTheDesktopsFontRemeasuresAndRepaintsTheBarsAndTheirMenus) {
  TMeasure classic = Measure();
  ASSERT_GT(classic.FileMenuWidth, 0);
  // The form's present count is kept so the test can show that a repaint followed the change.
  int presents = Headless->Native(Form->Handle())->Presents;
  Headless->SetDesktopFont(LargeFont());
  Settle();
  EXPECT_EQ(Manager->Font()->Name(), "Verdana");
  EXPECT_EQ(Manager->Font()->Height(), -22);
  EXPECT_EQ(MainMenu->Font()->Height(), -22) << "a bar without a font of its own takes the manager's";
  EXPECT_GT(Headless->Native(Form->Handle())->Presents, presents) << "repainted";
  TMeasure large = Measure();
  EXPECT_GT(large.MenuHeight, classic.MenuHeight);
  EXPECT_GT(large.FileWidth, classic.FileWidth);
  EXPECT_GT(large.FileMenuWidth, classic.FileMenuWidth);
  // Clearing the desktop font returns to the fixed font, and every measure must come back to its
  // classic value.
  Headless->SetDesktopFont(std::nullopt);
  Settle();
  TMeasure again = Measure();
  EXPECT_EQ(again.MenuHeight, classic.MenuHeight) << "the fixed font again";
  EXPECT_EQ(again.FileWidth, classic.FileWidth);
  EXPECT_EQ(again.FileMenuWidth, classic.FileMenuWidth);
}

TEST_F(DesktopFontTest, ABarWithAFontOfItsOwnKeepsIt) {
  TOwned<TFont> own(new TFont);
  own->SetName("Courier New");
  own->SetHeight(-12);
  // Tools gets a font of its own, which the desktop change must leave alone.
  Tools->SetFont(own.get());
  Headless->SetDesktopFont(LargeFont());
  Settle();
  EXPECT_EQ(Tools->Font()->Name(), "Courier New");
  EXPECT_EQ(Tools->Font()->Height(), -12);
}

}  // namespace
