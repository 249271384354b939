// Item links and personalized menus: which links show after which uses,
// the recent order, separators over hidden links and the loaded state.
#include <gtest/gtest.h>

#include "bars/manager/categories.h"
#include "platform/core/exceptions.h"
#include "platform/win/message_queue.h"
#include "platform/win/virtual_keys.h"
#include "tests/bars/bars_fixture.h"

namespace {

class ItemLinkTest : public BarsTest {
protected:
  void SetUp() override {
    BarsTest::SetUp();
    Menu = SubItem("Menu");
    Links = Menu->ItemLinks();
    for (const char* name : {"A", "B", "C", "D"}) Items.push_back(Button(name));
    for (TqvBarButton* item : Items) Link(Links, item);
  }

  // Use counts and recent positions, given in collection order.
  void SetUsage(std::vector<int> UseCounts, std::vector<int> RecentPositions) {
    for (size_t i = 0; i < UseCounts.size(); ++i) Links->Items(int(i))->SetUseCount(UseCounts[i]);
    // Links are placed in ascending order of position, so each SetRecentIndex finds the earlier
    // positions already filled.
    for (int position = 0; position < int(RecentPositions.size()); ++position)
      for (size_t i = 0; i < RecentPositions.size(); ++i)
        if (RecentPositions[i] == position) Links->Items(int(i))->SetRecentIndex(position);
  }

  std::string Shown() const {
    std::string names;
    // Names of the shown links, in shown order.
    for (int i = 0; i < Links->ShownItemCount(); ++i) names += Links->ShownItems(i)->Item()->Name();
    return names;
  }

  TqvBarSubItem* Menu = nullptr;
  TqvBarItemLinks* Links = nullptr;
  std::vector<TqvBarButton*> Items;
};

TEST_F(ItemLinkTest, RecentItemCountFollowsTheUseThreshold) {
  struct Case {
    int Percent;
    std::vector<int> UseCounts;
    std::vector<int> RecentPositions;
    int Expected;
    const char* Shown;
  };
  const Case cases[] = {
      // t = 0 + MulDiv(40, 5, 100) = 2: the link with no use is left out.
      {95, {0, 20, 20, 40}, {3, 0, 1, 2}, 3, "BCD"},
      // The shown links stand in collection order, whatever their recent order.
      {95, {40, 20, 0, 20}, {0, 2, 3, 1}, 3, "ABD"},
      // Equal counts: every link qualifies, all are shown.
      {95, {5, 5, 5, 5}, {0, 1, 2, 3}, -1, "ABCD"},
      // The walk starts at the end of the recent order: a qualifying last link shows all.
      {50, {10, 0, 10, 10}, {0, 1, 2, 3}, -1, "ABCD"},
      // MulDiv rounds: 3 * 50 / 100 = 1.5 gives 2, so one use is not enough.
      {50, {3, 1, 0, 0}, {0, 1, 2, 3}, 1, "A"},
  };
  for (const Case& c : cases) {
    Manager->SetMostRecentItemsPercents(c.Percent);
    SetUsage(c.UseCounts, c.RecentPositions);
    // A result of -1 means no limit: every link shows.
    int count = Links->CalcRecentItemCount();
    EXPECT_EQ(count, c.Expected) << c.Shown;
    // The computed count is fed back so the shown list can be checked against it.
    Links->SetRecentItemCount(count);
    EXPECT_EQ(Shown(), c.Shown);
  }
}

TEST_F(ItemLinkTest, RecentItemsAreOffForTheStandardStyleAndZeroShowsNothing) {
  // A recent count of zero shows no link at all.
  Links->SetRecentItemCount(0);
  EXPECT_EQ(Shown(), "");
  Manager->SetStyle(bmsStandard);
  SetUsage({0, 20, 20, 40}, {3, 0, 1, 2});
  // The standard style turns the feature off: the count is -1, and a count set later is ignored.
  EXPECT_EQ(Links->CalcRecentItemCount(), -1);
  Links->SetRecentItemCount(2);
  EXPECT_EQ(Links->RecentItemCount(), -1);
  EXPECT_EQ(Shown(), "ABCD");
}

TEST_F(ItemLinkTest, ListsFilterByItemVisibilityAndLinkVisibility) {
  // B is never visible, C's link is hidden and D is visible only while customizing, so A and D are
  // available and only A is visible.
  Items[1]->SetVisible(ivNever);
  Links->Items(2)->SetVisible(false);
  Items[3]->SetVisible(ivInCustomizing);
  EXPECT_EQ(Links->AvailableItemCount(), 2);
  EXPECT_EQ(Links->VisibleItemCount(), 1);
  // Customizing brings D back, but only once RebuildLists refreshes the shown list.
  Manager->SetCustomizing(true);
  Links->RebuildLists();
  EXPECT_EQ(Shown(), "AD");
}

TEST_F(ItemLinkTest, AtDesignTimeEveryLinkWithAnItemIsInAllLists) {
  Items[1]->SetVisible(ivNever);
  Links->Items(2)->SetVisible(false);
  Links->SetRecentItemCount(1);
  // Design time overrides item visibility, link visibility and the recent count.
  Manager->SetComponentStateFlag(csDesigning, true);
  Links->RebuildLists();
  EXPECT_EQ(Links->AvailableItemCount(), 4);
  EXPECT_EQ(Links->VisibleItemCount(), 4);
  EXPECT_EQ(Shown(), "ABCD");
}

TEST_F(ItemLinkTest, SeparatorsPassAcrossHiddenLinksButNeverStartTheMenu) {
  Link(Links, Button("E"));
  // A (group) B C (group, hidden) D E.
  Links->Items(0)->SetBeginGroup(true);
  Links->Items(2)->SetBeginGroup(true);
  Links->Items(2)->SetVisible(false);
  // A's flag is dropped because A is first. C is hidden, so its flag passes to D; E has none.
  EXPECT_FALSE(Links->Items(0)->BeginGroup());
  EXPECT_FALSE(Links->Items(1)->BeginGroup());
  EXPECT_TRUE(Links->Items(2)->BeginGroup()) << "a link that is not shown reports its own flag";
  EXPECT_TRUE(Links->Items(3)->BeginGroup());
  EXPECT_FALSE(Links->Items(4)->BeginGroup());
  // Hidden by the recent filter instead: the flag still passes on.
  Links->Items(2)->SetVisible(true);
  // C has no use and stands last in the recent order, so the filter hides it, and D still begins
  // the group.
  SetUsage({10, 10, 0, 10, 10}, {0, 1, 4, 2, 3});
  Links->SetRecentItemCount(Links->CalcRecentItemCount());
  EXPECT_EQ(Shown(), "ABDE");
  EXPECT_TRUE(Links->Items(3)->BeginGroup());
}

TEST_F(ItemLinkTest, AskingEveryLinkWhetherItStartsAGroupSearchesNoListAgain) {
  // Sixty extra links, with every tenth (i = 9, 19, ...) starting a group, give six groups among
  // 64 links.
  for (int i = 0; i < 60; ++i) Link(Links, Button("Extra" + std::to_string(i)))->SetBeginGroup(i % 10 == 9);
  auto askAll = [&] {
    int groups = 0;
    for (int i = 0; i < Links->ShownItemCount(); ++i) groups += Links->ShownItems(i)->BeginGroup();
    return groups;
  };
  EXPECT_EQ(askAll(), 6);
  // IndexSearchSteps counts searches for a link's shown place; the second pass must add none.
  std::size_t steps = TqvBarItemLink::IndexSearchSteps();
  EXPECT_EQ(askAll(), 6);
  EXPECT_EQ(TqvBarItemLink::IndexSearchSteps(), steps) << "places found before are not searched for again";
  // A link moved to the front is found at its new place.
  Links->Items(63)->SetIndex(0);
  EXPECT_EQ(Links->Items(0)->ShownIndex(), 0);
  EXPECT_EQ(Links->Items(1)->ShownIndex(), 1);
  EXPECT_EQ(askAll(), 5) << "the group's first link now starts the menu";
}

TEST_F(ItemLinkTest, DeletingTheDraggedLinkHandsItsSeparatorOn) {
  // The first visible link goes and the next starts a group: the next loses its flag.
  Links->Items(1)->SetBeginGroup(true);
  TqvBarItemLink* first = Links->Items(0);
  // Only the manager's drag link passes its flag on when freed, and freeing it also clears the
  // drag link.
  Manager->SetDragLink(first);
  first->Free();
  EXPECT_FALSE(Links->Items(0)->OwnBeginGroup());
  EXPECT_EQ(Manager->DragLink(), nullptr);
  // A group-starting link goes before one without: that one gains the flag.
  Links->Items(1)->SetBeginGroup(true);
  TqvBarItemLink* grouped = Links->Items(1);
  Manager->SetDragLink(grouped);
  grouped->Free();
  EXPECT_TRUE(Links->Items(1)->OwnBeginGroup());
  // A link deleted without a drag leaves the others' flags alone.
  Links->Items(0)->Free();
  EXPECT_TRUE(Links->Items(0)->OwnBeginGroup());
}

TEST_F(ItemLinkTest, LoadedStateAppliesInThreePasses) {
  Links->Items(0)->SetMostRecentlyUsed(false);
  for (int i = 0; i < Links->Count(); ++i) Links->Items(i)->SetLoadedVisible(i != 1);
  Links->Items(3)->SetLoadedUsage(0, 7);
  Links->Items(2)->SetLoadedUsage(1, 5);
  Links->Items(1)->SetLoadedUsage(9, 3);  // out of range: stays unapplied
  // Visibility, loaded recent positions and loaded uses are applied. Index 9 is out of range for
  // four links, so it is not applied.
  Links->ApplyLoadedState(true);
  EXPECT_FALSE(Links->Items(1)->Visible());
  const auto& order = Links->RecentOrder();
  ASSERT_EQ(order.size(), 4u);
  // D, loaded at recent index 0, and C, at index 1, lead the order.
  EXPECT_EQ(order[0], Links->Items(3));
  EXPECT_EQ(order[1], Links->Items(2));
  EXPECT_EQ(Links->Items(3)->UseCount(), 7);
  EXPECT_EQ(Links->Items(2)->UseCount(), 5);
  // The unapplied index is kept as it was loaded.
  EXPECT_EQ(Links->Items(1)->LoadedRecentIndex(), 9);
  // A link that is not most recently used starts with no use, at the end,
  // behind only the link hidden in the second pass.
  EXPECT_EQ(Links->Items(0)->UseCount(), 0);
  EXPECT_EQ(order[2], Links->Items(0));
  EXPECT_EQ(order[3], Links->Items(1));
}

TEST_F(ItemLinkTest, CompactingPutsVisibleLinksFirstInTheirOrder) {
  SetUsage({1, 1, 1, 1}, {1, 0, 3, 2});
  Links->Items(1)->SetVisible(false);  // sent to the recent end: D C A B
  SetUsage({1, 1, 1, 1}, {2, 0, 3, 1});
  // Before compacting, the order is B D A C. Hidden B moves behind the visible links, which keep
  // their order, giving DACB.
  Links->CompactRecentOrder();
  const auto& order = Links->RecentOrder();
  std::string names;
  for (TqvBarItemLink* link : order) names += link->Item()->Name();
  EXPECT_EQ(names, "DACB");
}

TEST_F(ItemLinkTest, AUseIsPassedUpToTheLinkThatOpenedTheSubmenu) {
  TqvBar* bar = Bar("Menu bar");
  TqvBarItemLink* other = Link(bar->ItemLinks(), Button("Other"));
  TqvBarItemLink* opener = Link(bar->ItemLinks(), Menu);
  // An active fake control on the opener makes the submenu count as opened from that link.
  auto* control = new TFakeItemControl(opener);
  control->Active = true;
  opener->SetControl(control);
  int before = opener->UseCount();
  // Other was linked first, so it leads the bar's recent order before any use.
  EXPECT_EQ(bar->ItemLinks()->RecentOrder().front(), other);
  // A use inside the submenu moves C to its front and also counts a use on the opener, which moves
  // to the front of the bar.
  Links->Items(2)->RegisterUse(true);
  EXPECT_EQ(Links->RecentOrder().front(), Links->Items(2));
  EXPECT_EQ(opener->UseCount(), before + 1);
  EXPECT_EQ(bar->ItemLinks()->RecentOrder().front(), opener);
}

TEST_F(ItemLinkTest, ALinkThatComesIntoViewOnADockedBarRebuildsItLater) {
  TqvBar* bar = Bar("Toolbar");
  TqvBarItemLinks* links = bar->ItemLinks();
  for (TqvBarButton* item : Items) Link(links, item);
  HWND window = Form->Handle();
  for (bool docked : {false, true}) {
    TFakeBarControl control(window, links, docked);
    links->SetBarControl(&control);
    // Only two recent links show, so D, which has no use, is hidden.
    links->SetRecentItemCount(2);
    ASSERT_LT(links->Items(3)->ShownIndex(), 0);
    links->Items(3)->RegisterUse(true);
    MSG msg;
    // Only the docked control gets a rebuild queued when a hidden link comes into view.
    EXPECT_EQ(PeekMessage(&msg, window, WM_QVBAR_REBUILD, WM_QVBAR_REBUILD, PM_REMOVE), docked);
    EXPECT_LT(links->Items(3)->ShownIndex(), 0) << "the lists wait for the rebuild";
    // The control is detached and D sent back to the end, so the second round starts with D hidden
    // again.
    links->SetBarControl(nullptr);
    links->Items(3)->SendToRecentEnd();
  }
}

TEST_F(ItemLinkTest, UserSettingsFollowTheirBits) {
  TqvBarItemLink* link = Links->Items(0);
  link->SetUserWidth(5);
  // The width set as 5 reads back as 20.
  EXPECT_EQ(link->UserWidth(), 20);
  link->SetUserCaption("&Mine");
  link->SetUserPaintStyle(psCaption);
  EXPECT_EQ(link->Caption(), "&Mine");
  // Each user setter sets its own bit in UserDefine.
  EXPECT_EQ(link->UserDefine(), (TqvBarUserDefine{udCaption, udPaintStyle, udWidth}));
  // Clearing the bits resets the values they guarded, and the caption falls back to the item's.
  link->SetUserDefine({});
  EXPECT_EQ(link->UserCaption(), "");
  EXPECT_EQ(link->UserWidth(), 0);
  EXPECT_EQ(link->PaintStyle(), psStandard);
  EXPECT_EQ(link->Caption(), "A");
}

TEST_F(ItemLinkTest, AcceleratorsMatchKeysAsTheCaptionWritesThem) {
  struct Case {
    const char* Caption;
    WORD Key;
    TShiftState Shift;
    bool Matches;
  };
  // The key is the letter after a single &, and && is a literal ampersand. A capital letter
  // matches with or without Shift or Alt, while a lower-case letter or a digit refuses Shift.
  const Case cases[] = {
      {"&File", 'F', {}, true},
      {"&File", 'F', {ssShift}, true},
      {"&File", 'F', {ssAlt}, true},
      {"&file", 'F', {ssShift}, false},
      {"&file", 'F', {}, true},
      {"&1 Recent", '1', {}, true},
      {"&1 Recent", '1', {ssShift}, false},
      {"Save && &Quit", 'Q', {}, true},
      {"Save && Quit", 'Q', {}, false},
      {"Tom && Jerry", 'J', {}, false},
      {"&File", 'G', {}, false},
  };
  TqvBarItemLink* link = Links->Items(0);
  for (const Case& c : cases) {
    Items[0]->SetCaption(c.Caption);
    EXPECT_EQ(link->MatchesAccelerator(c.Key, c.Shift), c.Matches) << c.Caption;
  }
}

TEST_F(ItemLinkTest, ASubmenuTriesItsFirstLinkLastForAnAccelerator) {
  Items[0]->SetCaption("&Alpha");
  Items[2]->SetCaption("&Also");
  // With no current link, C is found before A because the first link is tried last. From C, the
  // search wraps to A; once A is disabled it is skipped, which leaves C itself.
  EXPECT_EQ(Links->FindAccelLink('A', {}, nullptr), Links->Items(2));
  EXPECT_EQ(Links->FindAccelLink('A', {}, Links->Items(2)), Links->Items(0));
  Items[0]->SetEnabled(false);
  EXPECT_EQ(Links->FindAccelLink('A', {}, Links->Items(2)), Links->Items(2));
}

TEST_F(ItemLinkTest, SelectableNeighboursWrapAround) {
  for (int i = 0; i < Links->Count(); ++i) Links->Items(i)->SetControl(new TFakeItemControl(Links->Items(i)));
  // Every link has a fake control and A's cannot be selected, so the walk skips A and wraps
  // between D and B.
  static_cast<TFakeItemControl*>(Links->Items(0)->Control())->Selectable = false;
  EXPECT_EQ(Links->FirstSelectableLink(), Links->Items(1));
  EXPECT_EQ(Links->LastSelectableLink(), Links->Items(3));
  EXPECT_EQ(Links->NextSelectableLink(Links->Items(3)), Links->Items(1));
  EXPECT_EQ(Links->PrevSelectableLink(Links->Items(1)), Links->Items(3));
}

TEST_F(ItemLinkTest, ShortCutsReachItemsInNestedSubmenus) {
  auto* inner = SubItem("Inner");
  TqvBarButton* deep = Button("Deep");
  deep->SetShortCut(0x4000 | 'D');
  Link(inner->ItemLinks(), deep);
  Link(Links, inner);
  int clicks = 0;
  deep->OnClick = [&clicks](TObject*) { ++clicks; };
  // The shortcut is found through the Inner sub item's links and clicks Deep exactly once.
  EXPECT_TRUE(Links->HandleShortCut(0x4000 | 'D'));
  EXPECT_EQ(clicks, 1);
  // A zero shortcut matches nothing.
  EXPECT_FALSE(Links->HandleShortCut(0));
  deep->SetEnabled(false);
  // A disabled item does not take its shortcut.
  EXPECT_FALSE(Links->HandleShortCut(0x4000 | 'D'));
}

TEST_F(ItemLinkTest, ARecursiveSubItemIsRefusedAndTheLinkStays) {
  auto* outer = SubItem("Outer");
  // Menu sits inside Outer, so giving one of Menu's links the item Outer would nest Menu within
  // itself.
  Link(outer->ItemLinks(), Menu);
  TqvBarItemLink* link = Links->Add();
  try {
    link->SetItem(outer);
    FAIL() << "no error";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "You cannot create recursive subitems");
  }
  // The refused link holds no item but stays in the collection.
  EXPECT_EQ(link->Item(), nullptr);
  EXPECT_EQ(link->Collection(), Links);
  TqvBarItemLink* self = Links->Add();
  EXPECT_THROW(self->SetItem(Menu), Exception);
  // The four buttons plus the two refused links.
  EXPECT_EQ(Links->Count(), 6);
  // Clearing the item frees the link.
  Links->Items(0)->SetItem(nullptr);
  EXPECT_EQ(Links->Count(), 5);
  // Item A is left with no link.
  EXPECT_EQ(Items[0]->LinkCount(), 0);
}

}  // namespace
