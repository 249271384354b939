// A golden picture of a flat submenu, one character a pixel: a checked
// line, a disabled line, a separator and the expand button of a
// personalized menu.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bars/items/combo_item.h"
#include "bars/items/edit_item.h"
#include "bars/menus/menu_line_pictures.h"
#include "platform/core/weak_ref.h"
#include "platform/gfx/brush_fill_count.h"
#include "platform/gfx/color.h"
#include "platform/gfx/surface.h"
#include "platform/win/paint.h"
#include "platform/win/surface_reuse.h"
#include "platform/win/window_pos.h"
#include "platform/win/window_system.h"
#include "tests/bars/submenu_fixture.h"
#include "tests/support/screen_shot.h"

namespace {

// A fixture that turns a window's snapshot into rows of letters, one per pixel, so paints can be
// compared as text.
class SubMenuPaintTest : public SubMenuTest {
protected:
  // Builds a legend from the system colours and then the manager's four flat brushes, and maps
  // each pixel through it row by row from the top; a colour outside the legend shows as '?'. The
  // map is keyed by colour, so names that share a colour give one letter. The map keeps the first
  // entry, and a flat brush with a system colour keeps the system letter, because emplace never
  // replaces.
  std::vector<std::string> Pictured(const TSurface& Surface) {
    std::map<COLORREF, char> legend = {
        {GetSysColor(COLOR_WINDOW), ' '},     {GetSysColor(COLOR_BTNFACE), '.'},
        {GetSysColor(COLOR_BTNSHADOW), 'd'},  {GetSysColor(COLOR_BTNHIGHLIGHT), 'w'},
        {GetSysColor(COLOR_BTNTEXT), '#'},    {GetSysColor(COLOR_HIGHLIGHT), 'H'},
        {GetSysColor(COLOR_GRAYTEXT), 'g'},
    };
    const std::pair<TqvBarManager::TFlatBrush, char> flat[] = {{TqvBarManager::fbFrame, 'F'},
                                                               {TqvBarManager::fbBackground, 'b'},
                                                               {TqvBarManager::fbChecked, 'C'},
                                                               {TqvBarManager::fbSelected, 'S'}};
    for (auto [kind, letter] : flat) {
      LOGBRUSH log{};
      // Only the brush's colour is read, into a zeroed LOGBRUSH.
      GetObject(Manager->FlatBrush(kind), log);
      legend.emplace(log.lbColor, letter);
    }
    std::vector<std::string> rows;
    // Each string is one row of pixels, left to right.
    for (int y = 0; y < Surface.Height(); ++y) {
      std::string row;
      for (int x = 0; x < Surface.Width(); ++x) {
        auto found = legend.find(ColorRefFromPixel(Surface.Pixel(x, y)));
        row += found == legend.end() ? '?' : found->second;
      }
      rows.push_back(row);
    }
    return rows;
  }
};

// Builds View by hand: a checked Ruler, a disabled Grid, a separator before Zoom and a never-used
// Rare, all in link order. The short form leaves Rare out and shows the expand button.
TEST_F(SubMenuPaintTest, AFlatSubmenuWithACheckedAndADisabledLineASeparatorAndTheExpandButton) {
  Manager->SetStyle(bmsFlat);
  // Showing recent items first makes View a personalized menu.
  Manager->SetMenusShowRecentItemsFirst(true);
  TqvBarSubItem* view = SubItem("View");
  TqvBarButton* checked = Button("Ruler", "A");
  checked->SetButtonStyle(bsChecked);
  checked->SetDown(true);
  TqvBarButton* disabled = Button("Grid", "B");
  disabled->SetEnabled(false);
  Link(view->ItemLinks(), checked);
  Link(view->ItemLinks(), disabled);
  // The third argument puts a separator before Zoom: the row of d between the second and third
  // captions.
  Link(view->ItemLinks(), Button("Zoom", "C"), true);
  Link(view->ItemLinks(), Button("Rare", "D"));
  // Rare alone has no uses.
  const int uses[] = {40, 40, 40, 0};
  for (int i = 0; i < 4; ++i) {
    // Recent positions follow link order, 0 to 3.
    view->ItemLinks()->Items(i)->SetRecentIndex(i);
    view->ItemLinks()->Items(i)->SetUseCount(uses[i]);
  }
  // The control is made straight from the links and given only its position; the picture's size is
  // the one the opening gives it.
  TqvBarSubMenuControl* subMenu = view->ItemLinks()->CreateBarControl();
  subMenu->SetBounds(100, 100, 0, 0);
  subMenu->ShowSubMenu();
  Settle();
  // The expand button takes the picture's last caption rows, so its mark must exist.
  ASSERT_TRUE(subMenu->MarkExists());
  // F flat frame, b glyph column, H and C the checked cell, d the disabled
  // caption and the separator, F again left of the expand button.
  const std::vector<std::string> expected = {
      "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
      "F                                                                   F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbb                                          F",
      "FbbHHHHHHHHHHHHHHHHHHHHHHbb                                         F",
      "FbbHCCCCCCCCCCCCCCCCCCCCHbb                                         F",
      "FbbHCCCCCCCCCCCCCCCCCCCCHbb                                         F",
      "FbbHCCCCCCCCCCCCCCCCCCCCHbb                                         F",
      "FbbHCCCCCCCCCCCCCCCCCCCCHbb                                         F",
      "FbbHCCCCCCCCCCCCCCCCCCCCHbb                                         F",
      "FbbHCCCCCCCCCCCCCCCCCCCCHbb           #                             F",
      "FbbHCCCCCCCCCCCC#CCCCCCCHbb          # #                            F",
      "FbbHCCCCCCCCCCC##CCCCCCCHbb          # #                            F",
      "FbbHCCCCCC#CCC##CCCCCCCCHbb          # #                            F",
      "FbbHCCCCCC##C##CCCCCCCCCHbb         #   #                           F",
      "FbbHCCCCCCC###CCCCCCCCCCHbb         #####                           F",
      "FbbHCCCCCCCC#CCCCCCCCCCCHbb         #   #                           F",
      "FbbHCCCCCCCCCCCCCCCCCCCCHbb        #     #                          F",
      "FbbHCCCCCCCCCCCCCCCCCCCCHbb                                         F",
      "FbbHCCCCCCCCCCCCCCCCCCCCHbb                                         F",
      "FbbHCCCCCCCCCCCCCCCCCCCCHbb                                         F",
      "FbbHCCCCCCCCCCCCCCCCCCCCHbb                                         F",
      "FbbHCCCCCCCCCCCCCCCCCCCCHbb                                         F",
      "FbbHCCCCCCCCCCCCCCCCCCCCHbb                                         F",
      "FbbHHHHHHHHHHHHHHHHHHHHHHbb                                         F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbb                                          F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbb                                          F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbbb                                         F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbbb                                         F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbbb                                         F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbbb                                         F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbbb                                         F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbbb                                         F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbbb         ddddd                           F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbbb         d    d                          F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbbb         d    d                          F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbbb         ddddd                           F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbbb         d    d                          F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbbb         d    d                          F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbbb         d    d                          F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbbb         ddddd                           F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbbb                                         F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbbb                                         F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbbb                                         F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbbb                                         F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbbb                                         F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbbb                                         F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbbb                                         F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbb                                          F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbb                                          F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbb                                          F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbb        ddddddddddddddddddddddddddddddddd F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbb                                          F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbb                                          F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbb                                          F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbbb                                         F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbbb                                         F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbbb                                         F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbbb                                         F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbbb                                         F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbbb                                         F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbbb           ###                           F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbbb          #   #                          F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbbb         #                               F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbbb         #                               F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbbb         #                               F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbbb         #                               F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbbb          #   #                          F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbbb           ###                           F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbbb                                         F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbbb                                         F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbbb                                         F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbbb                                         F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbbb                                         F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbbb                                         F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbbb                                         F",
      "Fbbbbbbbbbbbbbbbbbbbbbbbbb                                          F",
      "FF                                                                  F",
      "FF                                                                  F",
      "FF                                                                  F",
      "FF                                                                  F",
      "FF                                                                  F",
      "FF                                                                  F",
      "FF                                                                  F",
      "FF                                                                  F",
      "FF                                                                  F",
      "FF                             #    #                               F",
      "FF                             ## ###                               F",
      "FF                              ####                                F",
      "FF                               #                                  F",
      "FF                             #    #                               F",
      "FF                             ## ###                               F",
      "FF                             ######                               F",
      "FF                              ####                                F",
      "FF                               #                                  F",
      "FF                                                                  F",
      "FF                                                                  F",
      "FF                                                                  F",
      "F                                                                   F",
      "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
  };
  // The whole window, frame included, must match row for row.
  EXPECT_EQ(Pictured(Headless->Snapshot(subMenu->Handle())), expected);
  // The window is also saved as submenu.png for viewing.
  SaveScreenOver(*Headless, subMenu->Handle(), "submenu.png");
  // Frees the control that CreateBarControl made.
  subMenu->FreeSubMenu();
}

// A line is laid in its caption's brush in one fill (a plain flat line in
// two, split at the glyph column, with the gap that straddles the split in
// a third; a selected flat line inside its four-sided highlight frame); the
// glyph cell, the gap and the caption add no fill where they show that
// brush already, and each part shows its own brush.
TEST_F(SubMenuPaintTest, ALineFillsItsGroundOnce) {
  // The top and a middle row of the line from its left (the glyph column,
  // the gap and the caption's margin) and at its right end.
  struct TCase {
    TqvBarManagerStyle Style;
    bool Selected;
    // Brush fills expected for one repaint of the line.
    std::size_t Fills;
    // Heads are line.Height() + 4 long and tails are 3. So the 24-character enhanced rows hold for
    // a 20-pixel line and the 27-character flat rows for a 23-pixel one.
    const char *Top, *Middle, *TopEnd, *MiddleEnd;
  };
  // Enhanced lines are one fill of button face, or of highlight when selected. The plain flat line
  // shows the glyph column (b), one pixel wider on the middle row than on the top, then window
  // colour. The selected flat line has an H frame across its top and at both ends around its S
  // fill.
  const TCase cases[] = {
      {bmsEnhanced, false, 1, "........................", "........................", "...", "..."},
      {bmsEnhanced, true, 1, "HHHHHHHHHHHHHHHHHHHHHHHH", "HHHHHHHHHHHHHHHHHHHHHHHH", "HHH", "HHH"},
      {bmsFlat, false, 3, "bbbbbbbbbbbbbbbbbbbbbbbb   ", "bbbbbbbbbbbbbbbbbbbbbbbbb  ", "   ", "   "},
      {bmsFlat, true, 5, "HHHHHHHHHHHHHHHHHHHHHHHHHHH", "HSSSSSSSSSSSSSSSSSSSSSSSSSS", "HHH", "SSH"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Style == bmsFlat ? "flat" : "enhanced") + (c.Selected ? ", selected" : ""));
    Manager->SetStyle(c.Style);
    // A new control for each case, freed at the end of the loop.
    TqvBarSubMenuControl* file = File->ItemLinks()->CreateBarControl();
    file->SetBounds(100, 100, 0, 0);
    file->ShowSubMenu();
    Settle();
    TqvBarItemControl* open = File->ItemLinks()->Items(0)->Control();
    if (c.Selected) file->SelectItem(open);
    // Pending work finishes before the fills are counted.
    Settle();
    // Drawn, not copied from the picture the first paint kept.
    Manager->MenuLinePictures().Forget();
    // Only the fills of the one RepaintItem call are counted.
    std::size_t fills = BrushFillCount();
    file->RepaintItem(open);
    EXPECT_EQ(BrushFillCount() - fills, c.Fills);
    // The line in window coordinates: the snapshot takes the frame too.
    TRect window;
    GetWindowRect(file->Handle(), &window);
    const TPoint origin = file->ClientToScreen(TPoint{0, 0});
    TRect line = File->ItemLinks()->Items(0)->ItemRect();
    OffsetRect(line, origin.X - window.Left, origin.Y - window.Top);
    const std::vector<std::string> rows = Pictured(Headless->Snapshot(file->Handle()));
    // head takes line.Height() + 4 pixels from the line's left edge; tail takes the 3 pixels
    // ending just before line.Right.
    auto head = [&](int Y) { return rows[size_t(Y)].substr(size_t(line.Left), size_t(line.Height() + 4)); };
    auto tail = [&](int Y) { return rows[size_t(Y)].substr(size_t(line.Right - 3), 3); };
    // Integer midpoint: for a 20-pixel line starting at row 2, this is row 12.
    int middle = (line.Top + line.Bottom) / 2;
    EXPECT_EQ(head(line.Top), c.Top);
    EXPECT_EQ(head(middle), c.Middle);
    EXPECT_EQ(tail(line.Top), c.TopEnd);
    EXPECT_EQ(tail(middle), c.MiddleEnd);
    file->FreeSubMenu();
  }
}

// A submenu's paint sets every pixel of its window, so the surface a
// closed submenu of its size left is taken as it is: opened over one full of
// a colour no paint uses, none of it shows.
TEST_F(SubMenuPaintTest, AReopenedSubmenuPaintsEveryPixelOfTheSurfaceItTakesUnblanked) {
  // No submenu paint here uses this colour, so any pixel of it in the snapshot is left over from
  // the surface taken.
  constexpr uint32_t Stale = 0xFF123456;
  struct TCase {
    const char* Name;
    TqvBarManagerStyle Style;
    bool Personalized;
    // Fills the case's item with links and may change manager state.
    std::function<void(TqvBarSubItem*)> Shape;
  };
  // Open, a Recent submenu link, and Exit after a separator.
  auto plain = [&](TqvBarSubItem* Item) {
    Link(Item->ItemLinks(), Button(Item->Name() + "Open"));
    Link(Item->ItemLinks(), SubItem(Item->Name() + "Recent"));
    Link(Item->ItemLinks(), Button(Item->Name() + "Exit"), true);
  };
  auto detachable = [&](TqvBarSubItem* Item) {
    plain(Item);
    Item->SetDetachable(true);
  };
  // Six rarely used lines after plain's three, with a separator before Rare3; only the first two
  // links have uses.
  auto personalized = [&](TqvBarSubItem* Item) {
    plain(Item);
    for (int i = 0; i < 6; ++i) Link(Item->ItemLinks(), Button(Item->Name() + "Rare" + std::to_string(i)), i == 3);
    for (int i = 0; i < Item->ItemLinks()->Count(); ++i) Item->ItemLinks()->Items(i)->SetUseCount(i < 2 ? 5 : 0);
  };
  // Like personalized, with menus expanded; the loop sets expansion back after each case.
  auto expanded = [&](TqvBarSubItem* Item) {
    personalized(Item);
    SetMenusExpanded(true);
  };
  // Adds window items, an edit after a separator and a combo, plus a checked line and a disabled
  // line.
  auto windowItems = [&](TqvBarSubItem* Item) {
    plain(Item);
    Link(Item->ItemLinks(), new TqvBarEdit(Form.get()), true);
    Link(Item->ItemLinks(), new TqvBarCombo(Form.get()));
    TqvBarButton* checked = Button(Item->Name() + "Ruler");
    checked->SetButtonStyle(bsChecked);
    checked->SetDown(true);
    Link(Item->ItemLinks(), checked);
    TqvBarButton* disabled = Button(Item->Name() + "Grid");
    disabled->SetEnabled(false);
    Link(Item->ItemLinks(), disabled);
  };
  // A handler that draws its text only: the ground is the line's.
  auto ownerDrawn = [&](TqvBarSubItem* Item) {
    plain(Item);
    auto* combo = new TqvBarCombo(Form.get());
    // The handler leaves its text area as it is.
    combo->OnDrawItem = [](TqvBarCustomCombo*, int, TRect, TOwnerDrawState) {};
    Link(Item->ItemLinks(), combo, true);
  };
  // Eighty lines with a separator before every seventh: Line6, Line13 and so on to Line76, eleven
  // in all.
  auto taller = [&](TqvBarSubItem* Item) {
    for (int i = 0; i < 80; ++i) Link(Item->ItemLinks(), Button(Item->Name() + "Line" + std::to_string(i)), i % 7 == 6);
  };
  const TCase cases[] = {
      {"enhanced", bmsEnhanced, false, plain},
      {"flat", bmsFlat, false, plain},
      {"enhanced, detachable", bmsEnhanced, false, detachable},
      {"flat, detachable", bmsFlat, false, detachable},
      {"enhanced, personalized", bmsEnhanced, true, personalized},
      {"flat, personalized", bmsFlat, true, personalized},
      {"enhanced, personalized and expanded", bmsEnhanced, true, expanded},
      {"flat, personalized and expanded", bmsFlat, true, expanded},
      {"enhanced, window items", bmsEnhanced, false, windowItems},
      {"flat, window items", bmsFlat, false, windowItems},
      {"enhanced, owner-drawn combo", bmsEnhanced, false, ownerDrawn},
      {"flat, owner-drawn combo", bmsFlat, false, ownerDrawn},
      {"enhanced, scrolled", bmsEnhanced, false, taller},
      {"flat, scrolled", bmsFlat, false, taller},
  };
  // Set once for every case.
  Manager->SetMostRecentItemsPercents(50);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Manager->SetStyle(c.Style);
    Manager->SetMenusShowRecentItemsFirst(c.Personalized);
    // Each case gets its own item, Case0 to Case13, named by its index in cases.
    TqvBarSubItem* item = SubItem("Case" + std::to_string(&c - cases));
    // The first bar link now carries the case's item, so opening index 0 opens it.
    Menu->ItemLinks()->Items(0)->SetItem(item);
    c.Shape(item);
    Settle();
    const int index = 0;
    // The first open only gives the window's size.
    TqvBarSubMenuControl* first = OpenByClick(index);
    ASSERT_NE(first, nullptr);
    TRect window;
    GetWindowRect(first->Handle(), &window);
    MenuWindow()->HideAll();
    Settle();
    // A surface of exactly that size, all Stale, is left as a closed submenu would leave it, so
    // the reopen can take it.
    LeaveTopLevelSurface(TSurface(window.Width(), window.Height(), Stale));
    // The reopen must blank no pixel of the surface it takes.
    std::size_t blanked = TopLevelSurfacePixelsBlanked();
    TqvBarSubMenuControl* again = OpenByClick(index);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(TopLevelSurfacePixelsBlanked(), blanked);
    const TSurface shown = Headless->Snapshot(again->Handle());
    // The reopen must also paint over every Stale pixel.
    int stale = 0;
    for (int y = 0; y < shown.Height(); ++y)
      for (int x = 0; x < shown.Width(); ++x) stale += shown.Pixel(x, y) == Stale;
    EXPECT_EQ(stale, 0);
    MenuWindow()->HideAll();
    // Set back after every case, expanded or not.
    SetMenusExpanded(false);
  }
}

// A paint looks the window up once, not once for each line it draws.
TEST_F(SubMenuPaintTest, APaintLooksTheWindowUpAsOftenWhateverItsNumberOfLines) {
  // Twenty more lines go into File; the lookup counts for painting Recent and File must then be
  // equal.
  for (int i = 0; i < 20; ++i) Link(File->ItemLinks(), Button("Line" + std::to_string(i)));
  std::vector<uint64_t> lookups;
  for (TqvBarSubItem* item : {Recent, File}) {
    TqvBarSubMenuControl* subMenu = item->ItemLinks()->CreateBarControl();
    subMenu->SetBounds(100, 100, 0, 0);
    subMenu->ShowSubMenu();
    Settle();
    // Counts lookups over one full paint: the whole client is invalidated without erasing, and
    // UpdateWindow paints it at once.
    const uint64_t before = WindowRecordLookupCount();
    InvalidateRect(subMenu->Handle(), nullptr, false);
    UpdateWindow(subMenu->Handle());
    lookups.push_back(WindowRecordLookupCount() - before);
    subMenu->FreeSubMenu();
  }
  EXPECT_EQ(lookups[0], lookups[1]);
}

// A combo line's drawing handler may close the menus or free the menu's
// item or its own while the submenu opens and paints: the paint and the
// opening stop there, and the menu bar is left usable.
TEST_F(SubMenuPaintTest, ALineHandlerFreeingTheMenuOrItsLinesWhilePaintingStopsThePaint) {
  struct TCase {
    const char* Name;
    std::function<void(TqvBarCombo*)> Free;
  };
  // The third case clears the fixture's File before freeing it, so the steps after it see null.
  const TCase cases[] = {
      {"closes the menus", [&](TqvBarCombo*) { MenuWindow()->HideAll(); }},
      {"frees its own item", [](TqvBarCombo* Combo) { Combo->Free(); }},
      {"frees the menu's item", [&](TqvBarCombo*) { std::exchange(File, nullptr)->Free(); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    if (!File) {
      File = SubItem("FileAgain");
      Link(Menu->ItemLinks(), File, false)->SetIndex(0);
      Link(File->ItemLinks(), Button("Open"));
      Settle();
    }
    // Owned by the form and linked into File below.
    auto* combo = new TqvBarCombo(Form.get());
    bool fired = false;
    // Frees only on the first draw; fired also records that the handler ran during the open.
    combo->OnDrawItem = [&, combo](TqvBarCustomCombo*, int, TRect, TOwnerDrawState) {
      if (!std::exchange(fired, true)) c.Free(combo);
    };
    // Tells whether the combo outlived the case.
    TWeakRef<TqvBarCombo> alive(combo);
    Link(File->ItemLinks(), combo);
    Settle();
    // Opening File paints the combo's line and so runs the handler.
    OpenByClick(0);
    EXPECT_TRUE(fired);
    MenuWindow()->HideAll();
    Settle();
    // Where File survived, its submenu must not be left open.
    if (File) EXPECT_EQ(SubMenuOf(File), nullptr);
    // Edit opens as ever, after File when File is still there.
    ASSERT_NE(OpenByClick(File ? 1 : 0), nullptr);
    MenuWindow()->HideAll();
    Settle();
    // Frees the combo only when nothing has freed it yet.
    if (alive) alive->Free();
  }
}

// A side strip is left to its handler, which may not paint it whole: the
// surface taken is blanked.
TEST_F(SubMenuPaintTest, ASubmenuWithASideStripBlanksTheSurfaceItTakes) {
  // A bar size of 12 gives File's submenu the side strip that its handler paints.
  File->SetBarSize(12);
  TqvBarSubMenuControl* first = OpenByClick(0);
  ASSERT_NE(first, nullptr);
  MenuWindow()->HideAll();
  Settle();
  // Pixels blanked before the reopen takes the closed submenu's surface.
  std::size_t blanked = TopLevelSurfacePixelsBlanked();
  TqvBarSubMenuControl* again = OpenByClick(0);
  ASSERT_NE(again, nullptr);
  // Every pixel of the taken surface is blanked, so the count grows by width times height; a 100
  // by 80 window adds 8000. The cast makes the product a size_t.
  EXPECT_EQ(TopLevelSurfacePixelsBlanked(), blanked + std::size_t(again->Width()) * again->Height());
  MenuWindow()->HideAll();
}

}  // namespace
