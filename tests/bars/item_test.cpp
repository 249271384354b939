// Items: grouped check buttons, the hint that follows the caption, the
// click path, and handlers that free what the click came through.
#include <gtest/gtest.h>

#include "bars/manager/categories.h"
#include "bars/customization/temporary_items.h"
#include "platform/core/exceptions.h"
#include "platform/core/weak_ref.h"
#include "platform/gfx/bitmap.h"
#include "tests/bars/bars_fixture.h"

namespace {

using ItemTest = BarsTest;

// The checks run in sequence, each building on the state the one before left.
TEST_F(ItemTest, CheckButtonsInAGroupFollowTheirRules) {
  TqvBarButton* a = Button("A");
  TqvBarButton* b = Button("B");
  a->SetDown(true);
  EXPECT_FALSE(a->Down()) << "a default-style button is never down";
  for (TqvBarButton* button : {a, b}) {
    button->SetButtonStyle(bsChecked);
    button->SetGroupIndex(1);
  }
  a->SetDown(true);
  EXPECT_TRUE(a->Down());
  a->SetDown(false);
  EXPECT_TRUE(a->Down()) << "without AllowAllUp the group keeps one button down";
  b->SetDown(true);
  EXPECT_TRUE(b->Down());
  EXPECT_FALSE(a->Down()) << "pressing another releases the first";
  a->SetAllowAllUp(true);
  EXPECT_TRUE(b->AllowAllUp()) << "AllowAllUp is shared by the group";
  b->SetDown(false);
  EXPECT_FALSE(b->Down());
  b->SetDown(true);
  b->SetGroupIndex(2);
  EXPECT_FALSE(b->Down()) << "a new group index releases the button";
  b->SetDown(true);
  b->SetButtonStyle(bsDropDown);
  EXPECT_FALSE(b->Down()) << "a new style releases the button";
  EXPECT_EQ(b->GroupIndex(), 2);
  // The style change kept GroupIndex 2, but setting a new index on a drop-down button stores 0.
  b->SetGroupIndex(3);
  EXPECT_EQ(b->GroupIndex(), 0) << "only a checked button has a group";
}

// The short hint is the part before '|'. It follows only when it is empty or equals the old
// caption without its '&' and trailing "...", here "Open". The long part after '|' is kept as it
// was.
TEST_F(ItemTest, TheShortHintFollowsTheCaption) {
  struct Case {
    const char* Hint;
    const char* NewCaption;
    const char* Expected;
  };
  // The old caption is "&Open...".
  const Case cases[] = {
      {"", "&Close...", "Close"},
      {"Open", "&Close...", "Close"},
      {"Open|Opens a chart", "&Save", "Save|Opens a chart"},
      {"Load|Opens a chart", "&Save", "Load|Opens a chart"},
      {"Open...", "&Save", "Open..."},
  };
  for (const Case& c : cases) {
    // &c - cases is the case's index, giving each button a distinct name B0 to B4.
    TqvBarButton* button = Button("B" + std::to_string(&c - cases), "&Open...");
    button->SetHint(c.Hint);
    button->SetCaption(c.NewCaption);
    EXPECT_EQ(button->Hint(), c.Expected) << c.Hint;
  }
  TqvBarSubItem* menu = SubItem("Menu");
  menu->SetCaption("&File");
  EXPECT_EQ(menu->Hint(), "") << "a sub item's hint never follows";
}

// The manager's OnClickItem runs before the item's OnClick. The exception thrown by OnClick
// reaches Application->OnException instead of leaving DirectClick.
TEST_F(ItemTest, DirectClickRunsTheManagerFirstAndHandsErrorsToTheApplication) {
  TqvBarButton* button = Button("Run");
  std::string order;
  Manager->OnClickItem = [&](TqvBarManager*, TqvBarItem* item) { order += "manager:" + item->Name() + " "; };
  button->OnClick = [&](TObject* sender) {
    order += "item ";
    throw Exception("refused");
  };
  bool handled = false;
  Application->OnException = [&](TObject*, const Exception& e) { handled = e.Message() == "refused"; };
  button->DirectClick();
  EXPECT_EQ(order, "manager:Run item ");
  EXPECT_TRUE(handled);
  order.clear();
  // A disabled button's DirectClick runs neither handler.
  button->SetEnabled(false);
  button->DirectClick();
  EXPECT_EQ(order, "");
}

TEST_F(ItemTest, ADisabledCommandIsEnabledWhileCustomizingWhenItHasACategory) {
  TqvBarButton* command = Button("Command");
  TqvBarButton* internal = Button("Internal");
  // -1 names no existing category, so outside loading the set gives 0; RenumberCategory then
  // forces -1.
  internal->SetCategory(-1);
  EXPECT_EQ(internal->Category(), 0) << "outside loading only existing categories are taken";
  internal->RenumberCategory(-1);
  for (TqvBarButton* button : {command, internal}) button->SetEnabled(false);
  // Customizing reports the disabled command as enabled, but not the one left at category -1.
  Manager->SetCustomizing(true);
  EXPECT_TRUE(command->Enabled());
  EXPECT_FALSE(internal->Enabled());
}

TEST_F(ItemTest, AHandlerThatFreesTheBarOrHidesTheItemLeavesNothingDangling) {
  TqvBar* bar = Bar("Toolbar");
  TqvBarButton* button = Button("Close");
  TqvBarItemLink* link = Link(bar->ItemLinks(), button);
  link->SetControl(new TFakeItemControl(link));
  TqvBarItemLink* clicked = nullptr;
  // The first handler records the link the click came through, then hides the item and frees the
  // bar that owns that link.
  button->OnClick = [&](TObject*) {
    clicked = button->ClickedLink();
    button->SetVisible(ivNever);
    bar->Free();
  };
  TOwned<TFakeBarControl> window(new TFakeBarControl(Form->Handle(), bar->ItemLinks(), true));
  TWeakRef<TCustomqvBarControl> shown(window.get());
  // The init-capture copies the current handler before the assignment replaces OnClick. The new
  // handler therefore runs the old one and then destroys the window.
  button->OnClick = [&, handler = button->OnClick](TObject* Sender) {
    handler(Sender);
    window.reset();
  };
  // ClickThrough must return normally even though the link, its bar and the window are all gone by
  // the time the handler ends.
  button->ClickThrough(link);
  EXPECT_FALSE(shown) << "the caller can tell its window is gone";
  EXPECT_EQ(clicked, link);
  EXPECT_EQ(button->ClickedLink(), nullptr);
  EXPECT_EQ(button->LinkCount(), 0);
  EXPECT_EQ(Manager->Bars()->Count(), 0);
}

TEST_F(ItemTest, AHandlerMayFreeTheItemItWasClickedThrough) {
  TqvBar* bar = Bar("Toolbar");
  TqvBarButton* button = Button("Close");
  TqvBarItemLink* link = Link(bar->ItemLinks(), button);
  TWeakRef watch(button);
  // The lambda holds the pointer by value, and the item it points to is freed inside its own
  // handler.
  button->OnClick = [button](TObject*) { button->Free(); };
  button->ClickThrough(link);
  EXPECT_FALSE(watch.Alive()) << "and nothing was written to it afterwards";
  EXPECT_EQ(bar->ItemLinks()->Count(), 0);
}

TEST_F(ItemTest, HidingAnItemTakesItsControlsAndMovesItsLinksToTheRecentEnd) {
  TqvBar* bar = Bar("Toolbar");
  TqvBarButton* first = Button("First");
  TqvBarButton* second = Button("Second");
  TqvBarItemLink* link = Link(bar->ItemLinks(), first);
  Link(bar->ItemLinks(), second);
  link->SetControl(new TFakeItemControl(link));
  // ivNever removes the link's control and moves the link to the end of the recent order, leaving
  // only Second available. Showing the item again puts the link first.
  first->SetVisible(ivNever);
  EXPECT_EQ(link->Control(), nullptr);
  EXPECT_EQ(bar->ItemLinks()->RecentOrder().back(), link);
  EXPECT_EQ(bar->ItemLinks()->AvailableItemCount(), 1);
  first->SetVisible(ivAlways);
  EXPECT_EQ(bar->ItemLinks()->RecentOrder().front(), link);
}

TEST_F(ItemTest, FreedItemsLeaveTheirManagerAndTheirLinksGo) {
  TqvBar* bar = Bar("Toolbar");
  TqvBarButton* button = Button("Gone");
  Link(bar->ItemLinks(), button);
  std::vector<std::string> deleted;
  // The handler reads the link's item name, so the notice must come while the link still refers to
  // the item.
  Manager->OnItemLinkDelete = [&](TqvBarManager*, TqvBarItemLink* link) { deleted.push_back(link->Item()->Name()); };
  button->Free();
  EXPECT_EQ(bar->ItemLinks()->Count(), 0);
  EXPECT_EQ(Manager->ItemByName("Gone"), nullptr);
  EXPECT_EQ(deleted, std::vector<std::string>{"Gone"});
}

TEST_F(ItemTest, UnusedTemporaryItemsAreFreedTogether) {
  TqvBar* bar = Bar("Toolbar");
  TqvBarButton* used = Button("Used");
  TqvBarButton* unused = Button("Unused");
  Link(bar->ItemLinks(), used);
  // Both items are marked temporary, but only the one with no link is freed by
  // FreeUnusedTemporaryItems. Freeing the other later drops it from the temporary set.
  AddTemporaryItem(used);
  AddTemporaryItem(unused);
  FreeUnusedTemporaryItems();
  EXPECT_EQ(Manager->ItemByName("Unused"), nullptr);
  EXPECT_TRUE(IsTemporaryItem(used));
  used->Free();
  EXPECT_FALSE(IsTemporaryItem(used));
}

TEST_F(ItemTest, FocusFirstLinkEntersTheEditOfTheFirstWindowedLinkOnlyOnABar) {
  TqvBar* toolbar = Bar("Toolbar");
  TqvBarSubItem* menu = SubItem("Menu");
  TqvBarButton* find = Button("Find");
  TqvBarItemLink* inMenu = Link(menu->ItemLinks(), find);
  TqvBarItemLink* plain = Link(toolbar->ItemLinks(), find);
  TqvBarItemLink* onBar = Link(toolbar->ItemLinks(), find);
  // find has three links: one in Menu's submenu with an edit window, one on the toolbar without,
  // and one on the toolbar with. Setting Window makes a fake count as windowed.
  auto* menuControl = new TFakeItemControl(inMenu);
  auto* barControl = new TFakeItemControl(onBar);
  menuControl->Window = barControl->Window = true;
  inMenu->SetControl(menuControl);
  plain->SetControl(new TFakeItemControl(plain));
  onBar->SetControl(barControl);
  TOwned<TFakeBarControl> submenu(new TFakeBarControl(Form->Handle(), menu->ItemLinks(), false));
  TOwned<TFakeBarControl> window(new TFakeBarControl(Form->Handle(), toolbar->ItemLinks(), true));
  // IsSubmenu makes the fake report itself as a submenu, and the submenu link was made first.
  submenu->IsSubmenu = true;
  menu->ItemLinks()->SetBarControl(submenu.get());
  toolbar->ItemLinks()->SetBarControl(window.get());

  find->FocusFirstLink();
  EXPECT_EQ(menuControl->Executed, 0) << "the first windowed link is in a submenu: nothing, and no error";
  EXPECT_EQ(window->MenuModeControl, nullptr);
  inMenu->Free();
  find->FocusFirstLink();
  EXPECT_EQ(window->MenuModeControl, barControl) << "a link without an edit window is passed over";
  EXPECT_EQ(barControl->Executed, 1);
  // Both link lists are detached from the fake windows before those windows are freed at the end
  // of scope.
  toolbar->ItemLinks()->SetBarControl(nullptr);
  menu->ItemLinks()->SetBarControl(nullptr);
}

TEST_F(ItemTest, ASubItemsDetachingBarStaysInRangeAndFollowsTheBars) {
  TqvBarSubItem* menu = SubItem("Menu");
  // With no bars the index cannot hold 0.
  menu->SetDetachingBar(0);
  EXPECT_EQ(menu->DetachingBar(), -1) << "no bars yet";
  TqvBar* first = Bar("First");
  Bar("Second");
  TqvBar* third = Bar("Third");
  // Three bars give indexes 0 to 2, so 3 and -2 are out of range and give -1.
  const std::pair<int, int> cases[] = {{2, 2}, {3, -1}, {-2, -1}, {1, 1}};
  for (auto [value, expected] : cases) {
    menu->SetDetachingBar(value);
    EXPECT_EQ(menu->DetachingBar(), expected) << value;
  }
  // Index 2 is Third. Freeing First shifts it down to 1, and freeing Third itself gives -1.
  menu->SetDetachingBar(2);
  first->Free();
  EXPECT_EQ(menu->DetachingBar(), 1) << "it still names the third bar";
  third->Free();
  EXPECT_EQ(menu->DetachingBar(), -1);
}

TEST_F(ItemTest, ASubItemPassesItsSubmenusEventsOn) {
  TqvBarSubItem* menu = SubItem("Menu");
  std::string fired;
  menu->OnPopup = [&](TObject*) { fired += "popup "; };
  menu->OnCloseUp = [&](TObject*) { fired += "closeup "; };
  menu->OnDetaching = [&](TObject*) { fired += "detaching "; };
  menu->OnPaintBar = [&](TObject*, TCanvas*, const TRect& R) { fired += "paint:" + std::to_string(R.Height()); };
  // Each Do method fires its matching handler in call order. DoPaintBar passes the rect through,
  // so a 20-by-90 rect reports height 90.
  menu->DoPopup();
  menu->DoCloseUp();
  menu->DoDetaching();
  menu->DoPaintBar(nullptr, Rect(0, 0, 20, 90));
  EXPECT_EQ(fired, "popup closeup detaching paint:90");
}

TEST_F(ItemTest, ChangingTheGlyphsPictureTellsTheLinksThatShowIt) {
  TqvBar* bar = Bar("Toolbar");
  TqvBarButton* button = Button("Save");
  TqvBarItemLink* shown = Link(bar->ItemLinks(), button);
  TqvBarItemLink* own = Link(bar->ItemLinks(), button);
  auto* shownControl = new TFakeItemControl(shown);
  auto* ownControl = new TFakeItemControl(own);
  shown->SetControl(shownControl);
  own->SetControl(ownControl);
  // udGlyph gives the link its own glyph. Its counter is zeroed after that call, so only the
  // resize below is counted.
  own->SetUserDefine(TqvBarUserDefine{udGlyph});
  ownControl->GlyphChanges = 0;
  // GlyphStored is false while the glyph is empty and true once the picture has a size.
  EXPECT_FALSE(TqvBarItem::GlyphStored(button));
  button->Glyph()->SetSize(16, 16);
  EXPECT_EQ(shownControl->GlyphChanges, 1);
  EXPECT_EQ(ownControl->GlyphChanges, 0) << "a link with a glyph of its own keeps it";
  EXPECT_TRUE(TqvBarItem::GlyphStored(button));
}

}  // namespace
