// Plain submenu lines are copied from pictures kept between openings; a
// change of anything a line shows draws it anew, exactly as a line drawn
// without pictures.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "bars/menus/menu_line_pictures.h"
#include "platform/controls/shortcuts.h"
#include "platform/gfx/color.h"
#include "platform/gfx/font.h"
#include "platform/gfx/glyph_lookup_count.h"
#include "platform/gfx/surface.h"
#include "platform/win/paint.h"
#include "tests/bars/submenu_fixture.h"

namespace {

// Each test opens Edit's submenu in a fresh window, compares whole repaints, and changes system
// colours or items only for the length of one case.
class MenuLinePicturesTest : public SubMenuTest {
protected:
  void TearDown() override {
    // The colour cases change system colours. Resetting them before the base teardown keeps a
    // changed colour from reaching later tests.
    ResetSysColors();
    SubMenuTest::TearDown();
  }

  TqvBarSubMenuControl* OpenEdit() {
    // Settle runs the show's messages, so the window has painted before a caller snapshots or
    // repaints it.
    TqvBarSubMenuControl* edit = Edit->ItemLinks()->CreateBarControl();
    edit->SetBounds(100, 100, 0, 0);
    edit->ShowSubMenu();
    Settle();
    return edit;
  }

  // The window's pixels after a paint of all of it.
  TSurface Repainted(TqvBarSubMenuControl* Menu) {
    // Invalidating with erase and then calling UpdateWindow forces an immediate paint of the whole
    // client area. The snapshot is then a full paint, not a leftover of an earlier one.
    InvalidateRect(Menu->Handle(), nullptr, true);
    UpdateWindow(Menu->Handle());
    return Headless->Snapshot(Menu->Handle());
  }

  // The pictures belong to the manager, not to a submenu window, so they outlive a FreeSubMenu and
  // a reopened submenu can copy them.
  TqvMenuLinePictures& Pictures() { return Manager->MenuLinePictures(); }
  // The item of Edit's first link, taken as a button; null if that item is not one.
  TqvBarButton* Copy() { return dynamic_cast<TqvBarButton*>(Edit->ItemLinks()->Items(0)->Item()); }
};

TEST_F(MenuLinePicturesTest, AReopenedSubmenuDrawsNoTextOfItsPlainLines) {
  // The two styles draw lines their own way, so each is checked separately.
  for (TqvBarManagerStyle style : {bmsEnhanced, bmsFlat}) {
    SCOPED_TRACE(style == bmsFlat ? "flat" : "enhanced");
    Manager->SetStyle(style);
    // The first opening draws and keeps the pictures; only the second opening can copy them.
    OpenEdit()->FreeSubMenu();
    Settle();
    TqvBarSubMenuControl* edit = OpenEdit();
    // The lookup count rises when text is drawn, so a difference of zero means every plain line
    // was copied rather than drawn.
    std::size_t lookups = GlyphLookupCount();
    TSurface copied = Repainted(edit);
    EXPECT_EQ(GlyphLookupCount() - lookups, 0u);
    // Forget drops the kept pictures, so the next paint draws each line from scratch; equal pixels
    // show that the copies match a real drawing.
    Pictures().Forget();
    EXPECT_TRUE(Repainted(edit) == copied);
    edit->FreeSubMenu();
    Settle();
  }
}

// The lines of one paint share the window's font, brushes and colours:
// they are read once a paint, not once a line.
TEST_F(MenuLinePicturesTest, APaintReadsTheLinesLooksOnce) {
  // Three more lines make a per-line read visible: with four lines it would count 4, while the
  // test expects 1.
  for (const char* name : {"Cut", "Paste", "Delete"}) Link(Edit->ItemLinks(), Button(name));
  for (TqvBarManagerStyle style : {bmsEnhanced, bmsFlat}) {
    SCOPED_TRACE(style == bmsFlat ? "flat" : "enhanced");
    Manager->SetStyle(style);
    TqvBarSubMenuControl* edit = OpenEdit();
    // The counters are read after opening, so only the repaint's reads are measured.
    int reads = Pictures().LooksReads(), groundReads = Pictures().GroundReads();
    Repainted(edit);
    EXPECT_EQ(Pictures().LooksReads() - reads, 1);
    EXPECT_EQ(Pictures().GroundReads() - groundReads, 1) << "the lines share one ground";
    edit->FreeSubMenu();
    Settle();
  }
}

// Each change shows, and the line then looks as one drawn without
// pictures.
TEST_F(MenuLinePicturesTest, AChangeOfWhatALineShowsDrawsItAnew) {
  struct TCase {
    const char* Name;
    std::function<void(TqvBarSubMenuControl*)> Change;
  };
  const TCase cases[] = {
      {"caption", [&](TqvBarSubMenuControl*) { Copy()->SetCaption("Cut"); }},
      {"disabled", [&](TqvBarSubMenuControl*) { Copy()->SetEnabled(false); }},
      {"shortcut", [&](TqvBarSubMenuControl*) { Copy()->SetShortCut(TextToShortCut("Ctrl+C")); }},
      {"selected", [&](TqvBarSubMenuControl* Menu) { Menu->SelectItem(Edit->ItemLinks()->Items(0)->Control()); }},
      {"text colour", [&](TqvBarSubMenuControl*) { SetSysColor(COLOR_BTNTEXT, RGB(0, 0, 255)); }},
      {"ground colour", [&](TqvBarSubMenuControl*) { SetSysColor(COLOR_BTNFACE, RGB(0, 128, 0)); }},
      {"font",
       [&](TqvBarSubMenuControl*) {
         TOwned<TFont> font(new TFont);
         font->Assign(Manager->Font());
         font->SetStyle(font->Style().Contains(fsBold) ? TFontStyles{} : TFontStyles{fsBold});
         Manager->SetFont(font.get());
       }},
  };
  for (TqvBarManagerStyle style : {bmsEnhanced, bmsFlat}) {
    for (const TCase& c : cases) {
      SCOPED_TRACE(std::string(style == bmsFlat ? "flat, " : "enhanced, ") + c.Name);
      Manager->SetStyle(style);
      TqvBarSubMenuControl* edit = OpenEdit();
      TSurface before = Repainted(edit);
      c.Change(edit);
      Manager->RefreshFlatBrushes();
      Settle();
      TSurface after = Repainted(edit);
      // Each change must alter the pixels, or pictures kept from before it would be shown wrongly.
      EXPECT_FALSE(after == before);
      Pictures().Forget();
      EXPECT_TRUE(Repainted(edit) == after);
      edit->FreeSubMenu();
      Settle();
      // Every undo runs after every case, whichever change it made, so the next case starts from
      // the plain state. A shortcut of 0 means none.
      ResetSysColors();
      Manager->RefreshFlatBrushes();
      Copy()->SetCaption("Copy");
      Copy()->SetEnabled(true);
      Copy()->SetShortCut(0);
    }
  }
}

}  // namespace
