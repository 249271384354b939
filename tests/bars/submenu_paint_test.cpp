// A golden picture of a flat submenu, one character a pixel: a checked
// line, a disabled line, a separator and the expand button of a
// personalized menu.
#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "bars/menus/menu_line_pictures.h"
#include "platform/gfx/brush_fill_count.h"
#include "platform/gfx/color.h"
#include "platform/gfx/surface.h"
#include "platform/win/window_pos.h"
#include "tests/bars/submenu_fixture.h"
#include "tests/support/screen_shot.h"

namespace {

class SubMenuPaintTest : public SubMenuTest {
protected:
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
      GetObject(Manager->FlatBrush(kind), log);
      legend.emplace(log.lbColor, letter);
    }
    std::vector<std::string> rows;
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

TEST_F(SubMenuPaintTest, AFlatSubmenuWithACheckedAndADisabledLineASeparatorAndTheExpandButton) {
  Manager->SetStyle(bmsFlat);
  Manager->SetMenusShowRecentItemsFirst(true);
  TqvBarSubItem* view = SubItem("View");
  TqvBarButton* checked = Button("Ruler", "A");
  checked->SetButtonStyle(bsChecked);
  checked->SetDown(true);
  TqvBarButton* disabled = Button("Grid", "B");
  disabled->SetEnabled(false);
  Link(view->ItemLinks(), checked);
  Link(view->ItemLinks(), disabled);
  Link(view->ItemLinks(), Button("Zoom", "C"), true);
  Link(view->ItemLinks(), Button("Rare", "D"));
  const int uses[] = {40, 40, 40, 0};
  for (int i = 0; i < 4; ++i) {
    view->ItemLinks()->Items(i)->SetRecentIndex(i);
    view->ItemLinks()->Items(i)->SetUseCount(uses[i]);
  }
  TqvBarSubMenuControl* subMenu = view->ItemLinks()->CreateBarControl();
  subMenu->SetBounds(100, 100, 0, 0);
  subMenu->ShowSubMenu();
  Settle();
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
  EXPECT_EQ(Pictured(Headless->Snapshot(subMenu->Handle())), expected);
  SaveScreenOver(*Headless, subMenu->Handle(), "submenu.png");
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
    std::size_t Fills;
    const char *Top, *Middle, *TopEnd, *MiddleEnd;
  };
  const TCase cases[] = {
      {bmsEnhanced, false, 1, "........................", "........................", "...", "..."},
      {bmsEnhanced, true, 1, "HHHHHHHHHHHHHHHHHHHHHHHH", "HHHHHHHHHHHHHHHHHHHHHHHH", "HHH", "HHH"},
      {bmsFlat, false, 3, "bbbbbbbbbbbbbbbbbbbbbbbb   ", "bbbbbbbbbbbbbbbbbbbbbbbbb  ", "   ", "   "},
      {bmsFlat, true, 5, "HHHHHHHHHHHHHHHHHHHHHHHHHHH", "HSSSSSSSSSSSSSSSSSSSSSSSSSS", "HHH", "SSH"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Style == bmsFlat ? "flat" : "enhanced") + (c.Selected ? ", selected" : ""));
    Manager->SetStyle(c.Style);
    TqvBarSubMenuControl* file = File->ItemLinks()->CreateBarControl();
    file->SetBounds(100, 100, 0, 0);
    file->ShowSubMenu();
    Settle();
    TqvBarItemControl* open = File->ItemLinks()->Items(0)->Control();
    if (c.Selected) file->SelectItem(open);
    Settle();
    // Drawn, not copied from the picture the first paint kept.
    Manager->MenuLinePictures().Forget();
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
    auto head = [&](int Y) { return rows[size_t(Y)].substr(size_t(line.Left), size_t(line.Height() + 4)); };
    auto tail = [&](int Y) { return rows[size_t(Y)].substr(size_t(line.Right - 3), 3); };
    int middle = (line.Top + line.Bottom) / 2;
    EXPECT_EQ(head(line.Top), c.Top);
    EXPECT_EQ(head(middle), c.Middle);
    EXPECT_EQ(tail(line.Top), c.TopEnd);
    EXPECT_EQ(tail(middle), c.MiddleEnd);
    file->FreeSubMenu();
  }
}

}  // namespace
