// Items bound to actions: what they take from the action, what they keep
// of their own, what is stored, and what a click runs.
#include <gtest/gtest.h>

#include "bars/items/action_link.h"
#include "platform/core/actions.h"
#include "platform/core/properties.h"
#include "tests/bars/bars_fixture.h"

namespace {

// An action carrying a caption, hint, image, shortcut and help context; each run of OnExecute
// increments Executed, so the tests can count runs.
class ItemActionTest : public BarsTest {
protected:
  void SetUp() override {
    BarsTest::SetUp();
    Action = new TAction(Form.get());
    Action->SetCaption("&Print");
    Action->SetHint("Print");
    Action->SetImageIndex(3);
    Action->SetShortCut(0x4050);
    Action->SetHelpContext(7);
    Action->SetOnExecute([this](TObject*) { ++Executed; });
  }

  static bool Stored(TqvBarItem* Item, const char* Name) {
    // Reads the property's stored flag, which says whether the item would write that property
    // itself or leave it to the action.
    return Item->ClassType()->FindProperty(Name)->IsStored(Item);
  }

  TAction* Action = nullptr;
  int Executed = 0;
};

TEST_F(ItemActionTest, AButtonTakesTheActionsValuesAndRunsIt) {
  TqvBarButton* button = Button("Print", "");
  // The checked style comes before the action so that the action's Checked can show as Down.
  button->SetButtonStyle(bsChecked);
  Action->SetChecked(true);
  button->SetAction(Action);
  EXPECT_EQ(button->Caption(), "&Print");
  EXPECT_EQ(button->Hint(), "Print");
  EXPECT_EQ(button->ImageIndex(), 3);
  EXPECT_EQ(button->ShortCut(), 0x4050);
  EXPECT_EQ(button->HelpContext(), 7);
  EXPECT_TRUE(button->Down());
  button->SetButtonStyle(bsDefault);
  button->DirectClick();
  EXPECT_EQ(Executed, 1) << "OnClick is the action's OnExecute, so the action runs";
  Action->SetVisible(false);
  // An invisible action maps to ivNever rather than to a plain false.
  EXPECT_EQ(button->Visible(), ivNever);
  Action->SetEnabled(false);
  EXPECT_FALSE(button->Enabled());
  button->DirectClick();
  // Executed stays at 1 because DirectClick on a disabled item does not run the action.
  EXPECT_EQ(Executed, 1) << "a disabled item runs nothing";
}

TEST_F(ItemActionTest, AValueTheProgramChangedIsStoredAndAnOwnOnClickReplacesTheAction) {
  TqvBarButton* button = Button("Print", "");
  button->SetAction(Action);
  EXPECT_FALSE(Stored(button, "Caption")) << "the action supplies it";
  EXPECT_FALSE(Stored(button, "ImageIndex"));
  EXPECT_FALSE(Stored(button, "OnClick"));
  button->SetCaption("&Print now");
  button->SetImageIndex(4);
  EXPECT_TRUE(Stored(button, "Caption"));
  EXPECT_TRUE(Stored(button, "ImageIndex"));
  // Changing the caption also changed the hint, so the hint now differs from the action's and is
  // stored.
  EXPECT_TRUE(Stored(button, "Hint")) << "the hint followed the new caption";
  bool own = false;
  button->OnClick = [&](TObject*) { own = true; };
  EXPECT_TRUE(Stored(button, "OnClick"));
  button->DirectClick();
  EXPECT_TRUE(own);
  // An OnClick of the item's own takes the place of the action's OnExecute, so the action does not
  // run.
  EXPECT_EQ(Executed, 0);
}

TEST_F(ItemActionTest, AnItemLetGoOfItsActionWhenTheActionIsFreed) {
  TqvBarSubItem* menu = SubItem("Menu");
  menu->SetAction(Action);
  // Freeing the action clears the item's reference, and the caption can then be set without the
  // action.
  Action->Free();
  EXPECT_EQ(menu->Action(), nullptr);
  menu->SetCaption("&Other");
  EXPECT_EQ(menu->Caption(), "&Other");
}

TEST_F(ItemActionTest, AnItemCopiesItselfIntoAnAction) {
  TqvBarButton* button = Button("Save", "&Save");
  button->SetButtonStyle(bsChecked);
  button->SetDown(true);
  button->SetVisible(ivInCustomizing);
  button->OnClick = [&](TObject*) { ++Executed; };
  TOwned<TAction> copy(new TAction(nullptr));
  // The action starts invisible; ivInCustomizing does not map to visible, so Assign leaves it
  // false.
  copy->SetVisible(false);
  copy->Assign(button);
  EXPECT_EQ(copy->Caption(), "&Save");
  EXPECT_TRUE(copy->Checked());
  EXPECT_FALSE(copy->Visible()) << "shown only while customizing leaves the action's visibility";
  copy->Execute();
  EXPECT_EQ(Executed, 1);
}

TEST_F(ItemActionTest, ShortcutsAndOpenedMenusUpdateTheItemsFromTheirActions) {
  TqvBar* bar = Bar("Menu");
  TqvBarButton* button = Button("Print", "");
  button->SetAction(Action);
  Link(bar->ItemLinks(), button);
  // The lists are rebuilt so that the shortcut search finds the new link.
  bar->ItemLinks()->RebuildLists();
  Action->OnUpdate = [this](TObject*) { Action->SetEnabled(false); };
  // OnUpdate runs before the search and disables the item, so the shortcut is not handled and
  // nothing runs.
  EXPECT_FALSE(bar->ItemLinks()->HandleShortCut(0x4050)) << "the update disabled it before the search";
  EXPECT_FALSE(button->Enabled());
  EXPECT_EQ(Executed, 0);
  Action->OnUpdate = [this](TObject*) { Action->SetEnabled(true); };
  // UpdateItemActions runs the new OnUpdate, which enables the item again before the second
  // search.
  bar->ItemLinks()->UpdateItemActions();
  EXPECT_TRUE(bar->ItemLinks()->HandleShortCut(0x4050));
  EXPECT_EQ(Executed, 1);
}

}  // namespace
