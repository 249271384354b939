// List and container items: the links they generate in a submenu, the
// numbered captions and separators, DataIndex, the regeneration after the
// submenu went, and clicks on generated buttons.
#include <gtest/gtest.h>

#include "bars/items/container_item.h"
#include "platform/core/strings.h"
#include "tests/bars/bars_fixture.h"

namespace {

// The menu holds First, the list's owner link Recent, then Last. The tests insert generated links
// at index 2, right after the owner link.
class ContainerItemTest : public BarsTest {
protected:
  void SetUp() override {
    BarsTest::SetUp();
    Menu = Bar("Menu");
    Link(Menu->ItemLinks(), Button("First"));
    List = new TqvBarListItem(Form.get());
    List->SetName("Recent");
    List->SetCaption("Recent");
    List->SetCategory(0);
    OwnerLink = Link(Menu->ItemLinks(), List);
    Link(Menu->ItemLinks(), Button("Last"));
  }

  // Clears first, so each call replaces the list's strings. In these tests a "-" string stands for
  // a separator.
  void SetStrings(std::initializer_list<const char*> Strings) {
    List->Items()->Clear();
    for (const char* s : Strings) List->Items()->Add(s);
  }

  // The links of the menu as "caption" or "|caption" for a separator.
  std::vector<std::string> Shown() const {
    std::vector<std::string> shown;
    for (int i = 0; i < Menu->ItemLinks()->Count(); ++i) {
      TqvBarItemLink* link = Menu->ItemLinks()->Items(i);
      // A separator gets no link of its own. It shows only as the begin-group flag of the next
      // link, which this marks with "|".
      shown.push_back((link->OwnBeginGroup() ? "|" : "") + link->Item()->Caption());
    }
    return shown;
  }

  TqvBar* Menu = nullptr;
  TqvBarListItem* List = nullptr;
  TqvBarItemLink* OwnerLink = nullptr;
};

TEST_F(ContainerItemTest, AListShowsNumberedButtonsWithSeparatorsAfterItsLink) {
  SetStrings({"-", "a.chart", "b.chart", "-", "c.chart"});
  // The two "-" strings make no buttons, so five strings give three. The first generated link, and
  // the one after each separator, starts a group.
  List->AddListedItemLinks(Menu->ItemLinks(), 2, OwnerLink, true);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"First", "Recent", "|&1 a.chart", "&2 b.chart", "|&3 c.chart", "Last"}));
  TqvBarItemLink* third = Menu->ItemLinks()->Items(4);
  EXPECT_EQ(third->ContainerLink(), OwnerLink);
  // Tag is c.chart's index 4 among the strings, separators counted, not its place among the
  // generated buttons.
  EXPECT_EQ(third->Item()->Tag(), 4) << "the string's index, separators counted";
  // Only the generated links go; the owner link and the fixture's buttons stay.
  List->DeleteListedItemLinks(Menu->ItemLinks(), 2);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"First", "Recent", "Last"}));
}

TEST_F(ContainerItemTest, NumbersRunFromOneToNineThenThroughTheAlphabet) {
  List->Items()->Clear();
  for (int i = 0; i < 36; ++i) List->Items()->Add("f" + std::to_string(i));
  List->AddListedItemLinks(Menu->ItemLinks(), 2, OwnerLink, true);
  auto caption = [&](int n) { return Menu->ItemLinks()->Items(2 + n)->Item()->Caption(); };
  EXPECT_EQ(caption(0), "&1 f0");
  EXPECT_EQ(caption(8), "&9 f8");
  // Access keys run 1 to 9 for strings 0 to 8, then A to Z for strings 9 to 34. That makes 35 keys
  // in all, so string 35 gets a bare caption.
  EXPECT_EQ(caption(9), "&A f9");
  EXPECT_EQ(caption(11), "&C f11");
  EXPECT_EQ(caption(34), "&Z f34");
  EXPECT_EQ(caption(35), "f35") << "no key beyond Z";
  List->SetShowNumbers(false);
  List->DeleteListedItemLinks(Menu->ItemLinks(), 2);
  // Buttons are made again only after MarkDataChanged, so without it the next add would not build
  // the unnumbered captions.
  List->MarkDataChanged();
  List->AddListedItemLinks(Menu->ItemLinks(), 2, OwnerLink, true);
  EXPECT_EQ(caption(0), "f0");
}

TEST_F(ContainerItemTest, AGeneratedButtonPicksItsStringAndClicksTheList) {
  SetStrings({"one", "-", "two"});
  List->SetShowCheck(true);
  List->SetItemIndex(2);
  std::vector<int> clicked;
  List->OnClick = [&](TObject*) { clicked.push_back(List->ItemIndex()); };
  List->AddListedItemLinks(Menu->ItemLinks(), 2, OwnerLink, true);
  // Index 3 is "two" because the separator between the two strings makes no link.
  auto* two = static_cast<TqvBarButton*>(Menu->ItemLinks()->Items(3)->Item());
  EXPECT_TRUE(two->Down()) << "the current string is checked";
  auto* one = static_cast<TqvBarButton*>(Menu->ItemLinks()->Items(2)->Item());
  // The click sets the list's ItemIndex to the clicked string before OnClick runs, so the handler
  // records 0.
  one->DirectClick();
  EXPECT_EQ(clicked, (std::vector<int>{0}));
  EXPECT_EQ(List->DataIndex(), 0);
  // A fake control marked Active stands for the list's open submenu. While it is active, a click
  // on a generated button neither changes the index nor fires OnClick.
  OwnerLink->SetControl(new TFakeItemControl(OwnerLink));
  static_cast<TFakeItemControl*>(OwnerLink->Control())->Active = true;
  one->DirectClick();
  EXPECT_EQ(clicked.size(), 1u) << "nothing while the list's submenu is open";
}

TEST_F(ContainerItemTest, DataIndexCountsOnlyTheStrings) {
  SetStrings({"a", "-", "b", "c"});
  // Reading gives ItemIndex minus the separators at or before it. Item 1, itself a separator,
  // reads 1-1=0, and item 3 reads 3-1=2. Both -1 and an index past the end read -1.
  const std::pair<int, int> reads[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {-1, -1}, {4, -1}};
  for (auto [itemIndex, dataIndex] : reads) {
    List->SetItemIndex(itemIndex);
    EXPECT_EQ(List->DataIndex(), dataIndex) << itemIndex;
  }
  // Writing skips separators: data 1 is "b" at item 2. Data 5 lies past the three strings, so it
  // leaves ItemIndex at 4, one past the last item.
  const std::pair<int, int> writes[] = {{0, 0}, {1, 2}, {2, 3}, {5, 4}};
  for (auto [dataIndex, itemIndex] : writes) {
    List->SetDataIndex(dataIndex);
    EXPECT_EQ(List->ItemIndex(), itemIndex) << dataIndex;
  }
  EXPECT_EQ(List->DataIndex(), -1) << "past the strings reads back as none";
  SetStrings({});
  List->SetDataIndex(0);
  // With no strings, even data index 0 gives -1.
  EXPECT_EQ(List->ItemIndex(), -1);
}

TEST_F(ContainerItemTest, TheButtonsAreMadeAgainOnlyAfterTheSubmenuWentAndAskedForData) {
  SetStrings({"old"});
  int asked = 0;
  List->OnGetData = [&](TObject*) {
    ++asked;
    SetStrings({"new", "newer"});
  };
  // With the last argument false, the add does not call OnGetData, so the buttons show "old".
  List->AddListedItemLinks(Menu->ItemLinks(), 2, OwnerLink, false);
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(Shown()[2], "|&1 old");
  List->MarkDataChanged();
  // After MarkDataChanged, an add with the flag set calls OnGetData once. Buttons still linked at
  // index 2 keep the old string, so the new links show it too.
  List->AddListedItemLinks(Menu->ItemLinks(), 3, OwnerLink, true);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Shown()[3], "|&1 old") << "buttons still shown elsewhere are kept";
  List->DeleteListedItemLinks(Menu->ItemLinks(), 3);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"First", "Recent", "|&1 old", "Last"}))
      << "only the links made for the list go, whatever its data is now";
  // Only once every generated link is gone and the data is marked changed again does an add build
  // buttons from the strings OnGetData set.
  List->DeleteListedItemLinks(Menu->ItemLinks(), 2);
  List->MarkDataChanged();
  List->AddListedItemLinks(Menu->ItemLinks(), 2, OwnerLink, true);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"First", "Recent", "|&1 new", "&2 newer", "Last"}));
}

TEST_F(ContainerItemTest, AListThatGoesTakesItsButtonsAndTheirLinks) {
  SetStrings({"a", "b"});
  List->AddListedItemLinks(Menu->ItemLinks(), 2, OwnerLink, true);
  TqvBarItem* a = Menu->ItemLinks()->Items(2)->Item();
  // Freeing one generated button and then the list removes all their links, the owner link Recent
  // included.
  a->Free();
  List->Free();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"First", "Last"}));
}

TEST_F(ContainerItemTest, AContainerShowsTheVisibleLinksOfItsOwnSubmenuInPlace) {
  auto* container = new TqvBarContainerItem(Form.get());
  container->SetCategory(0);
  Link(container->ItemLinks(), Button("Cut"));
  // A hidden link of the container is left out when its links are copied into the menu.
  Link(container->ItemLinks(), Button("Copy"))->SetVisible(false);
  Link(container->ItemLinks(), Button("Paste"), true);
  container->ItemLinks()->RebuildLists();
  TqvBarItemLink* owner = Link(Menu->ItemLinks(), container);
  owner->Item()->SetCaption("Edit");
  // The owner link was appended at 3, so index 4 is directly after it. Cut shows "|" as the first
  // generated link, and Paste keeps its own group start.
  container->AddListedItemLinks(Menu->ItemLinks(), 4, owner, true);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"First", "Recent", "Last", "Edit", "|Cut", "|Paste"}));
  EXPECT_EQ(Menu->ItemLinks()->Items(5)->ContainerLink(), owner);
  // Adding into the container's own submenu adds nothing: it keeps Cut, Copy and Paste.
  container->AddListedItemLinks(container->ItemLinks(), 0, owner, true);
  EXPECT_EQ(container->ItemLinks()->Count(), 3) << "never into its own submenu";
  container->DeleteListedItemLinks(Menu->ItemLinks(), 4);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"First", "Recent", "Last", "Edit"}));
}

}  // namespace
