// Captions are measured once in a font: a submenu opened again measures
// no text, and its width still follows its captions and font.
#include <gtest/gtest.h>

#include <string>

#include "bars/items/caption_sizes.h"
#include "bars/manager/manager.h"
#include "platform/gfx/font.h"
#include "platform/gfx/text_measure_count.h"
#include "tests/bars/submenu_fixture.h"

namespace {

class CaptionSizesTest : public SubMenuTest {
protected:
  // The width Edit's submenu opens at.
  int OpenedWidth() {
    TqvBarSubMenuControl* edit = Edit->ItemLinks()->CreateBarControl();
    edit->SetBounds(100, 100, 0, 0);
    edit->ShowSubMenu();
    Settle();
    int width = edit->Width();
    edit->FreeSubMenu();
    Settle();
    return width;
  }

  void SetBold(bool Bold) {
    TOwned<TFont> font(new TFont);
    font->Assign(Manager->Font());
    font->SetStyle(Bold ? TFontStyles{fsBold} : TFontStyles{});
    Manager->SetFont(font.get());
  }

  TqvBarItem* Copy() { return Edit->ItemLinks()->Items(0)->Item(); }
};

TEST_F(CaptionSizesTest, ASubmenuOpenedAgainMeasuresNoText) {
  OpenedWidth();
  std::size_t measures = TextMeasureCount();
  OpenedWidth();
  EXPECT_EQ(TextMeasureCount() - measures, 0u);
}

// The captions of one font share its description: it is read once, not
// once a caption.
TEST_F(CaptionSizesTest, TheFontIsReadOnceForItsCaptions) {
  for (const char* name : {"Cut", "Paste", "Delete"}) Link(Edit->ItemLinks(), Button(name));
  OpenedWidth();
  int reads = Manager->CaptionSizes().FontReads();
  OpenedWidth();
  EXPECT_EQ(Manager->CaptionSizes().FontReads() - reads, 0);
  SetBold(true);
  OpenedWidth();
  EXPECT_EQ(Manager->CaptionSizes().FontReads() - reads, 1);
}

TEST_F(CaptionSizesTest, TheWidthFollowsTheCaptionAndTheFont) {
  int plain = OpenedWidth();
  Copy()->SetCaption("Copy the selection to the clipboard");
  int longer = OpenedWidth();
  EXPECT_GT(longer, plain);
  Copy()->SetCaption("Copy");
  EXPECT_EQ(OpenedWidth(), plain);
  SetBold(true);
  Copy()->SetCaption("Copy the selection to the clipboard");
  EXPECT_GT(OpenedWidth(), longer);
  SetBold(false);
  EXPECT_EQ(OpenedWidth(), longer);
}

}  // namespace
