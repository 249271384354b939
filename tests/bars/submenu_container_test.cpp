// A container item inside a submenu gives way to its generated links while
// the submenu shows; on a bar it opens a submenu of its own kind.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bars/items/container_item.h"
#include "platform/core/strings.h"
#include "tests/bars/submenu_fixture.h"

namespace {

class SubMenuContainerTest : public SubMenuTest {
protected:
  TqvBarListItem* List(const std::string& Name, std::initializer_list<const char*> Strings) {
    auto* list = new TqvBarListItem(Form.get());
    list->SetName(Name);
    list->SetCaption(Name);
    list->SetCategory(0);
    for (const char* s : Strings) list->Items()->Add(s);
    return list;
  }

  // A list of two strings as the main menu's third link.
  TqvBarListItem* HistoryOnTheMenuBar() {
    TqvBarListItem* history = List("History", {"a", "b"});
    Link(Menu->ItemLinks(), history);
    Menu->SetVisible(false);
    Menu->SetVisible(true);
    Settle();
    return history;
  }

  TPoint MenuLinkCentre(int Index) const {
    TRect r = Menu->ItemLinks()->Items(Index)->ItemRect();
    return MenuWindow()->ClientToScreen(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  }

  static std::string Captions(TqvBarItemLinks* Links) {
    std::string captions;
    for (int i = 0; i < Links->Count(); ++i) captions += (i ? "," : "") + Links->Items(i)->Item()->Caption();
    return captions;
  }
};

TEST_F(SubMenuContainerTest, AListsLinkGivesWayToItsEntriesWhileTheSubmenuShows) {
  TqvBarListItem* history = List("History", {"a", "b"});
  int asked = 0;
  history->OnGetData = [&](TObject*) { ++asked; };
  TqvBarItemLink* own = Link(File->ItemLinks(), history);
  own->SetRecentIndex(1);
  const std::string before = Captions(File->ItemLinks());
  TqvBarSubMenuControl* subMenu = OpenByClick(0);
  ASSERT_NE(subMenu, nullptr);
  EXPECT_EQ(Captions(File->ItemLinks()), "Open,Recent,Exit,&1 a,&2 b");
  EXPECT_EQ(asked, 1);
  for (int i = 0; i < File->ItemLinks()->ShownItemCount(); ++i)
    EXPECT_NE(File->ItemLinks()->ShownItems(i)->Control(), nullptr) << i;
  Key(subMenu, VK_ESCAPE);
  Settle();
  EXPECT_EQ(Captions(File->ItemLinks()), before);
  EXPECT_EQ(File->ItemLinks()->Items(3), own) << "the link itself is back";
  EXPECT_EQ(own->RecentIndex(), 1) << "at its former place in the recent order";
  EXPECT_TRUE(history->DataChanged());
}

// In a personalized menu an accelerator that two hidden entries of a list
// share expands the menu, which makes the entries' links anew: the first
// entry is selected all the same.
TEST_F(SubMenuContainerTest, AnAcceleratorOfHiddenListEntriesExpandsTheMenuAndSelectsTheFirst) {
  Manager->SetStyle(bmsFlat);
  Manager->SetMenusShowRecentItemsFirst(true);
  Manager->SetMostRecentItemsPercents(50);
  Link(Edit->ItemLinks(), Button("Paste"));
  TqvBarListItem* fruit = List("Fruit", {"&apple", "&avocado"});
  fruit->SetShowNumbers(false);
  Link(Edit->ItemLinks(), fruit);
  for (int i = 0; i < Edit->ItemLinks()->Count(); ++i) Edit->ItemLinks()->Items(i)->SetUseCount(0);
  for (int use = 0; use < 2; ++use) Edit->ItemLinks()->Items(0)->RegisterUse(true);
  TqvBarSubMenuControl* menu = OpenByClick(1);
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->MarkExists());
  ASSERT_EQ(Captions(Edit->ItemLinks()), "Copy,Paste,&apple,&avocado");
  ASSERT_LT(Edit->ItemLinks()->Items(2)->ShownIndex(), 0) << "the entries are hidden";
  Key(menu, 'A');
  Settle();
  EXPECT_TRUE(MenusExpanded());
  TqvBarItemControl* selected = menu->SelectedControl();
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(selected->ItemLink()->Item()->Caption(), "&apple");
  MenuWindow()->HideAll();
  Settle();
}

// The list's own link, set aside while the entries show, goes with the
// form; the open submenu's windows go after it and must not read it.
TEST_F(SubMenuContainerTest, FreeingTheFormWhileAPersonalizedSubmenuListsTheEntriesReadsNothingFreed) {
  Manager->SetStyle(bmsFlat);
  Manager->SetMenusShowRecentItemsFirst(true);
  Link(File->ItemLinks(), List("History", {"a", "b"}));
  ASSERT_NE(OpenByClick(0), nullptr);
  Form.reset();
  Settle();
}

TEST_F(SubMenuContainerTest, WhileCustomizingTheContainersOwnLinkShows) {
  Link(File->ItemLinks(), List("History", {"a"}));
  Manager->SetCustomizing(true);
  TqvBarSubMenuControl* subMenu = File->ItemLinks()->CreateBarControl();
  subMenu->ShowSubMenu();
  EXPECT_EQ(Captions(File->ItemLinks()), "Open,Recent,Exit,History");
  subMenu->FreeSubMenu();
  Manager->SetCustomizing(false);
}

TEST_F(SubMenuContainerTest, AListOnABarOpensAContainersSubmenuThatTakesTheEntriesAway) {
  TqvBarListItem* history = HistoryOnTheMenuBar();
  Headless->Click(MenuLinkCentre(2));
  Settle();
  auto* subMenu = dynamic_cast<TContainerItemSubMenuControl*>(history->ItemLinks()->BarControl());
  ASSERT_NE(subMenu, nullptr);
  EXPECT_FALSE(subMenu->IsCustomizing());
  EXPECT_EQ(history->ItemLinks()->Count(), 2);
  Key(subMenu, VK_ESCAPE);
  Settle();
  EXPECT_EQ(history->ItemLinks()->Count(), 0);
  EXPECT_TRUE(history->DataChanged());
}

// The list's control and its submenu both take the entries away; whichever
// way the submenu closes, none stays behind and the next opening lists
// them again.
TEST_F(SubMenuContainerTest, AListOnABarListsItsEntriesAgainAfterEveryWayOfClosing) {
  TqvBarListItem* history = HistoryOnTheMenuBar();
  auto click = [&](TPoint Point) {
    Headless->AdvanceClock(1000);
    Headless->Click(Point);
    Settle();
  };
  const TPoint outside = Form->ClientToScreen(TPoint{300, 300});
  const std::vector<std::pair<std::string, std::function<void(TqvBarSubMenuControl*)>>> closers = {
      {"Esc twice",
       [&](TqvBarSubMenuControl* SubMenu) {
         Key(SubMenu, VK_ESCAPE);
         Settle();
         Key(MenuWindow(), VK_ESCAPE);
       }},
      {"a click outside", [&](TqvBarSubMenuControl*) { click(outside); }},
      {"a second click on the link", [&](TqvBarSubMenuControl*) { click(MenuLinkCentre(2)); }},
      {"the pointer moving on to File",
       [&](TqvBarSubMenuControl*) {
         Headless->MoveMouse(MenuLinkCentre(0));
         Settle();
         click(outside);
       }},
  };
  for (const auto& [name, close] : closers) {
    click(MenuLinkCentre(2));
    auto* subMenu = dynamic_cast<TContainerItemSubMenuControl*>(history->ItemLinks()->BarControl());
    ASSERT_NE(subMenu, nullptr) << name;
    EXPECT_EQ(history->ItemLinks()->Count(), 2) << name;
    close(subMenu);
    Settle();
    EXPECT_EQ(history->ItemLinks()->BarControl(), nullptr) << name;
    EXPECT_EQ(history->ItemLinks()->Count(), 0) << name;
  }
}

}  // namespace
