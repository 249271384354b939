// The customizing popup on real bar windows: a right press on a link while
// customizing opens it with the link's settings, each command changes the
// link, a confirmed name becomes its caption, a blank one closes the popup
// with a message, and the popup's state goes with its window and its link.
#include "tests/bars/customizing_fixture.h"

#include <functional>
#include <string>
#include <vector>

#include "bars/customization/customizing_popup.h"
#include "bars/items/edit_control.h"
#include "bars/items/edit_item.h"
#include "bars/customization/temporary_items.h"
#include "platform/win/focus.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"

namespace {

using C = TqvBarCustomizingPopup;

// Sets up the bar Standard with the links Open, Recent and Save, docked at the top and shown while
// customizing.
class CustomizingPopupTest : public CustomizingTest {
protected:
  void SetUp() override {
    CustomizingTest::SetUp();
    Standard = Bar("Standard");
    Link(Standard->ItemLinks(), Button("Open"));
    // The true argument makes Recent begin a group, which the right-press cases expect to see as a
    // down Begin a Group command.
    Link(Standard->ItemLinks(), SubItem("Recent"), true);
    Link(Standard->ItemLinks(), Button("Save"));
    ShowAndCustomize({Standard});
  }

  void TearDown() override {
    // Any popup still open is closed before the messages settle and customizing ends; unused
    // temporary items are freed last.
    if (C* popup = CurrentCustomizingPopup()) popup->FreeSubMenu();
    Headless->RunUntilIdle();
    CustomizingTest::TearDown();
    FreeUnusedTemporaryItems();
  }

  // A linear search by item name; it answers nullptr when no link holds that item, which the
  // delete test relies on.
  TqvBarItemLink* LinkOf(const std::string& Name) const {
    TqvBarItemLinks* links = Standard->ItemLinks();
    for (int i = 0; i < links->Count(); ++i)
      if (links->Items(i)->Item()->Name() == Name) return links->Items(i);
    return nullptr;
  }
  static TCustomqvBarControl* WindowOf(TqvBar* Bar) { return dynamic_cast<TCustomqvBarControl*>(Bar->Control()); }
  static TPoint Centre(TCustomqvBarControl* Window, const TRect& R) {
    return Window->ClientToScreen(TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
  }

  // Right-presses the link of the bar's item Name; answers the popup.
  C* RightPress(const std::string& Name) {
    // The clock moves on a full second so that this press is not paired with an earlier one as a
    // double click.
    Headless->AdvanceClock(1000);
    Headless->Click(Centre(WindowOf(Standard), LinkOf(Name)->ItemRect()), TInputEvent::TButton::Right);
    Headless->RunUntilIdle();
    return CurrentCustomizingPopup();
  }

  // Finds the popup link that holds the command's item; it answers nullptr when the popup does not
  // offer that command.
  static TqvBarItemLink* CommandLink(C* Popup, C::TCommand Command) {
    TqvBarItemLinks* links = Popup->ItemLinks();
    for (int i = 0; i < links->Count(); ++i)
      if (links->Items(i)->Item() == Popup->CommandItem(Command)) return links->Items(i);
    return nullptr;
  }

  void ClickCommand(C* Popup, C::TCommand Command) {
    Headless->AdvanceClock(1000);
    Headless->Click(Centre(Popup, CommandLink(Popup, Command)->ItemRect()));
    Headless->RunUntilIdle();
  }

  // Any item that is not a button, such as the name edit, counts as not down.
  static bool Down(C* Popup, C::TCommand Command) {
    auto* button = dynamic_cast<TqvBarButton*>(Popup->CommandItem(Command));
    return button && button->Down();
  }
  static bool Enabled(C* Popup, C::TCommand Command) { return Popup->CommandItem(Command)->Enabled(); }

  // Clicks into the name edit, replaces its text and presses Key.
  void ConfirmName(C* Popup, const std::string& Text, UINT Key = VK_RETURN) {
    ClickCommand(Popup, C::cmName);
    auto* control = dynamic_cast<TqvBarEditControl*>(CommandLink(Popup, C::cmName)->Control());
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->Focused());
    ASSERT_EQ(GetFocus(), control->EditWindow());
    Headless->PressKey(VK_BACK);
    Headless->TypeText(Text);
    Headless->PressKey(Key);
    Headless->RunUntilIdle();
  }

  TqvBar* Standard = nullptr;
};

TEST_F(CustomizingPopupTest, ARightPressOpensThePopupWithTheLinksSettings) {
  // Giving Save a paint style of its own makes Image and Text the down style for Save, as its case
  // below expects.
  LinkOf("Save")->SetUserPaintStyle(psCaptionGlyph);
  struct Case {
    const char* Link;
    bool StylesEnabled;
    C::TCommand DownStyle;
    bool BeginGroupEnabled, BeginGroupDown;
  };
  // Each case gives whether the style commands are enabled, which one is down, and the state of
  // Begin a Group.
  const Case cases[] = {
      {"Open", true, C::cmDefaultStyle, false, false},   // the first link, a button
      {"Recent", false, C::cmDefaultStyle, true, true},  // a sub item beginning a group
      {"Save", true, C::cmImageAndText, true, false},    // a button with a style of its own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Link);
    C* popup = RightPress(c.Link);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(IsWindowVisible(popup->Handle()));
    EXPECT_EQ(CustomizingPopupItemLink(), LinkOf(c.Link));
    // Run time offers the commands 0 through cmBeginGroup, eight links, matching the eight
    // captions checked in the next test.
    EXPECT_EQ(popup->ItemLinks()->Count(), C::cmBeginGroup + 1) << "run time offers 0 to 7";
    EXPECT_EQ(popup->NameEdit()->Text(), c.Link);
    // The style commands run from cmDefaultStyle to cmImageAndText; exactly one of them is down,
    // and all of them are enabled or all disabled.
    for (int command = C::cmDefaultStyle; command <= C::cmImageAndText; ++command) {
      EXPECT_EQ(Enabled(popup, C::TCommand(command)), c.StylesEnabled) << command;
      EXPECT_EQ(Down(popup, C::TCommand(command)), command == c.DownStyle) << command;
    }
    EXPECT_EQ(Enabled(popup, C::cmBeginGroup), c.BeginGroupEnabled);
    EXPECT_EQ(Down(popup, C::cmBeginGroup), c.BeginGroupDown);
    // The right press also selects the pressed link's control in the bar's window.
    EXPECT_EQ(WindowOf(Standard)->SelectedControl(), LinkOf(c.Link)->Control());
    // Freeing the submenu closes the popup, and the manager stops answering it, so the next case
    // opens a fresh popup.
    popup->FreeSubMenu();
    EXPECT_EQ(CurrentCustomizingPopup(), nullptr);
  }
}

TEST_F(CustomizingPopupTest, ItemsCarryTheirCaptionsTagsGroupsAndStyles) {
  C* popup = RightPress("Open");
  ASSERT_NE(popup, nullptr);
  // The captions are indexed by command, and each item's tag equals its index.
  const char* captions[] = {"&Reset", "&Delete", "&Name:", "Defa&ult style", "&Text Only (Always)",
                            "Text &Only (in Menus)", "Image &and Text", "Begin a &Group"};
  TqvBarItemLinks* links = popup->ItemLinks();
  for (int i = 0; i < links->Count(); ++i) {
    SCOPED_TRACE(i);
    TqvBarItem* item = links->Items(i)->Item();
    EXPECT_EQ(item->Caption(), captions[i]);
    EXPECT_EQ(item->Tag(), i);
    EXPECT_TRUE(IsTemporaryItem(item));
    // Groups begin at Name, Default style and Begin a Group, which splits the popup into four
    // blocks.
    EXPECT_EQ(links->Items(i)->OwnBeginGroup(), i == C::cmName || i == C::cmDefaultStyle || i == C::cmBeginGroup);
    if (auto* button = dynamic_cast<TqvBarButton*>(item)) {
      EXPECT_EQ(button->ButtonStyle(), i >= C::cmDefaultStyle ? bsChecked : bsDefault);
      // Only the checked style buttons share group index -1000; Reset and Delete keep index 0.
      EXPECT_EQ(button->GroupIndex(), i >= C::cmDefaultStyle && i <= C::cmImageAndText ? -1000 : 0);
    } else {
      EXPECT_EQ(i, C::cmName);
      EXPECT_NE(dynamic_cast<TqvBarEdit*>(item), nullptr);
    }
  }
  EXPECT_FALSE(popup->IsCustomizing()) << "its own links are never customized";
}

TEST_F(CustomizingPopupTest, TheManagerSeesThePopupsLinksBeforeItShows) {
  int seen = -1;
  // seen stays at -1 unless the handler runs, so the check below also proves that it ran.
  Manager->OnShowCustomizingPopup = [&](TObject*, TqvBarItemLinks* Links) { seen = Links->Count(); };
  RightPress("Open");
  EXPECT_EQ(seen, C::cmBeginGroup + 1);
}

TEST_F(CustomizingPopupTest, EachCommandChangesTheLinkAndClosesThePopup) {
  struct Case {
    C::TCommand Command;
    const char* Link;
    std::function<bool(TqvBarItemLink*)> Done;
  };
  // The cases run in order on the same links: Begin a Group is toggled on Save and then toggled
  // back, and Reset clears the user caption set below.
  const Case cases[] = {
      {C::cmTextOnlyAlways, "Open", [](TqvBarItemLink* L) { return L->UserPaintStyle() == psCaption; }},
      {C::cmTextOnlyInMenus, "Open", [](TqvBarItemLink* L) { return L->UserPaintStyle() == psCaptionInMenu; }},
      {C::cmImageAndText, "Open", [](TqvBarItemLink* L) { return L->UserPaintStyle() == psCaptionGlyph; }},
      {C::cmDefaultStyle, "Open", [](TqvBarItemLink* L) { return L->UserPaintStyle() == psStandard; }},
      {C::cmBeginGroup, "Save", [](TqvBarItemLink* L) { return L->OwnBeginGroup(); }},
      {C::cmBeginGroup, "Save", [](TqvBarItemLink* L) { return !L->OwnBeginGroup(); }},
      {C::cmReset, "Open", [](TqvBarItemLink* L) { return L->UserDefine().Empty() && L->Caption() == "Open"; }},
  };
  // The user caption is set once before the loop, so the Reset case has a user setting to undo.
  LinkOf("Open")->SetUserCaption("Mine");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Command) + " on " + c.Link);
    C* popup = RightPress(c.Link);
    ASSERT_NE(popup, nullptr);
    ClickCommand(popup, c.Command);
    EXPECT_EQ(CurrentCustomizingPopup(), nullptr);
    EXPECT_TRUE(c.Done(LinkOf(c.Link)));
  }
}

TEST_F(CustomizingPopupTest, DeleteFreesTheLinkAndForgetsIt) {
  C* popup = RightPress("Recent");
  ASSERT_NE(popup, nullptr);
  // Deleting Recent leaves two links, and the popup's remembered link is cleared as well.
  ClickCommand(popup, C::cmDelete);
  EXPECT_EQ(LinkOf("Recent"), nullptr);
  EXPECT_EQ(Standard->ItemLinks()->Count(), 2);
  EXPECT_EQ(CustomizingPopupItemLink(), nullptr);
  EXPECT_EQ(CurrentCustomizingPopup(), nullptr);
}

TEST_F(CustomizingPopupTest, AConfirmedNameBecomesTheLinksCaption) {
  C* popup = RightPress("Save");
  ASSERT_NE(popup, nullptr);
  ConfirmName(popup, "Keep");
  TqvBarItemLink* link = LinkOf("Save");
  // The user caption becomes the link's caption and is marked in UserDefine, while the item's own
  // caption stays Save.
  EXPECT_EQ(link->UserCaption(), "Keep");
  EXPECT_EQ(link->Caption(), "Keep");
  EXPECT_TRUE(link->UserDefine().Contains(udCaption));
  EXPECT_EQ(link->Item()->Caption(), "Save");
  EXPECT_EQ(CurrentCustomizingPopup(), nullptr) << "Enter closes the menus";
  // No message box is shown for a name that is not blank.
  EXPECT_TRUE(Boxes.empty());
}

TEST_F(CustomizingPopupTest, ABlankNameClosesThePopupWithAMessageAndKeepsTheCaption) {
  // Both Enter and Tab confirm the name; Boxes is cleared each round so each key's message is
  // checked on its own.
  for (UINT key : {VK_RETURN, VK_TAB}) {
    SCOPED_TRACE(key);
    Boxes.clear();
    C* popup = RightPress("Save");
    ASSERT_NE(popup, nullptr);
    ConfirmName(popup, "", key);
    EXPECT_EQ(CurrentCustomizingPopup(), nullptr);
    EXPECT_EQ(Boxes, std::vector<std::string>{"A command name cannot be blank. Please enter a name."});
    TqvBarItemLink* link = LinkOf("Save");
    EXPECT_EQ(link->Caption(), "Save");
    EXPECT_FALSE(link->UserDefine().Contains(udCaption));
  }
}

TEST_F(CustomizingPopupTest, ThePopupIsForgottenWithItsWindowAndTheLinkWhenItGoes) {
  C* popup = RightPress("Open");
  ASSERT_NE(popup, nullptr);
  Headless->PressKey(VK_ESCAPE);
  Headless->RunUntilIdle();
  EXPECT_EQ(CurrentCustomizingPopup(), nullptr);
  // Escape closes the popup, but the link stays remembered until the link itself is freed.
  EXPECT_EQ(CustomizingPopupItemLink(), LinkOf("Open")) << "the link stays until it goes";
  LinkOf("Open")->Free();
  EXPECT_EQ(CustomizingPopupItemLink(), nullptr);
}

TEST_F(CustomizingPopupTest, ANewPopupFreesTheItemsOfTheLastOne) {
  C* popup = RightPress("Open");
  ASSERT_NE(popup, nullptr);
  TqvBarItem* reset = popup->CommandItem(C::cmReset);
  popup->FreeSubMenu();
  // The popup's items outlive FreeSubMenu as temporary items and are freed only when the next
  // popup is made.
  EXPECT_TRUE(IsTemporaryItem(reset)) << "kept until a later popup";
  RightPress("Save");
  EXPECT_FALSE(IsTemporaryItem(reset));
}

TEST_F(CustomizingPopupTest, APopupGoesWithTheManagerThatMadeIt) {
  TOwned<TForm> other(TForm::CreateNew(nullptr));
  // The form other owns the manager and the button, so resetting it frees both along with the
  // popup.
  auto* manager = new TqvBarManager(other.get());
  TqvBar* bar = manager->Bars()->Add();
  auto* button = new TqvBarButton(other.get());
  TqvBarItemLink* link = bar->ItemLinks()->Add();
  link->SetItem(button);
  // Opens the popup directly for the other manager's link at screen point 200,200.
  ShowCustomizingPopup(nullptr, link, {200, 200});
  C* popup = CurrentCustomizingPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->BarManager(), manager);
  other.reset();
  EXPECT_EQ(CurrentCustomizingPopup(), nullptr);
  EXPECT_EQ(CustomizingPopupItemLink(), nullptr);
}

// At design time the popup adds Visible, and most recently used unless the
// manager's style is standard; closing it drops the link's selection.
class DesignTimeCustomizingPopupTest : public CustomizingPopupTest {
protected:
  void SetUp() override {
    CustomizingPopupTest::SetUp();
    // csDesigning is turned on after the base SetUp, so the bar is built and shown first.
    Manager->SetComponentStateFlag(csDesigning, true);
  }
  void TearDown() override {
    // The popup is closed while the manager is still designing, and only then is the flag cleared.
    if (C* popup = CurrentCustomizingPopup()) popup->FreeSubMenu();
    Manager->SetComponentStateFlag(csDesigning, false);
    CustomizingPopupTest::TearDown();
  }
};

TEST_F(DesignTimeCustomizingPopupTest, OffersVisibleAndMostRecentlyUsedByStyle) {
  struct Case {
    TqvBarManagerStyle Style;
    int Count;
  };
  // With the standard style the popup ends at Visible; with the flat style it goes on to Most
  // Recently Used.
  for (Case c : {Case{bmsStandard, C::cmVisible + 1}, Case{bmsFlat, C::cmMostRecentlyUsed + 1}}) {
    SCOPED_TRACE(c.Style);
    Manager->SetStyle(c.Style);
    C* popup = RightPress("Open");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ItemLinks()->Count(), c.Count);
    // Visible is down because the link is visible.
    EXPECT_TRUE(Down(popup, C::cmVisible));
    popup->FreeSubMenu();
  }
}

TEST_F(DesignTimeCustomizingPopupTest, VisibleAndMostRecentlyUsedToggleAndClosingClearsTheSelection) {
  Manager->SetStyle(bmsFlat);
  TqvBarItemLink* open = LinkOf("Open");
  open->SetMostRecentlyUsed(false);
  C* popup = RightPress("Open");
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(Down(popup, C::cmMostRecentlyUsed));
  // The link was made not most recently used, so clicking the command turns it on, and closing the
  // popup drops the selection in both the bar's window and the manager.
  ClickCommand(popup, C::cmMostRecentlyUsed);
  EXPECT_TRUE(open->MostRecentlyUsed());
  EXPECT_EQ(WindowOf(Standard)->SelectedControl(), nullptr);
  EXPECT_EQ(Manager->SelectedItemControl(), nullptr);

  popup = RightPress("Open");
  ASSERT_NE(popup, nullptr);
  // A fresh popup is opened for the Visible command, which hides the link.
  ClickCommand(popup, C::cmVisible);
  EXPECT_FALSE(open->Visible());
}

}  // namespace
