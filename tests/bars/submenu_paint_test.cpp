// A golden picture of a flat submenu, one character a pixel: a checked
// line, a disabled line, a separator and the expand button of a
// personalized menu.
#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "platform/gfx/brush_fill_count.h"
#include "platform/gfx/color.h"
#include "platform/gfx/surface.h"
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

// A plain line is filled once where it shows: its glyph cell, the gap and
// the caption, and in the flat look its frame, the glyph column's part in
// the column's brush; the cell is not framed again in the brush it was just
// filled with, nor the column's side the gap fills.
TEST_F(SubMenuPaintTest, APlainLineFillsEachPartOnce) {
  const std::pair<TqvBarManagerStyle, std::size_t> cases[] = {{bmsEnhanced, 3}, {bmsFlat, 9}};
  for (auto [style, fills] : cases) {
    Manager->SetStyle(style);
    TqvBarSubMenuControl* file = File->ItemLinks()->CreateBarControl();
    file->SetBounds(100, 100, 0, 0);
    file->ShowSubMenu();
    Settle();
    std::size_t before = BrushFillCount();
    file->RepaintItem(File->ItemLinks()->Items(0)->Control());
    EXPECT_EQ(BrushFillCount() - before, fills) << style;
    file->FreeSubMenu();
  }
}

}  // namespace
