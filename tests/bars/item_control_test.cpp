// Item controls driven as their windows drive them: the click path, the
// drop-down button's arrow part, the hover timers of sub items on the
// virtual clock, container submenus and the sizes by paint style and place.
#include <gtest/gtest.h>

#include <stdexcept>

#include "bars/items/button_control.h"
#include "bars/items/container_item.h"
#include "bars/items/container_item_control.h"
#include "bars/items/caption_text.h"
#include "bars/items/sub_item_control.h"
#include "platform/core/strings.h"
#include "platform/core/units.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/win/coordinates.h"
#include "platform/win/cursor.h"
#include "platform/win/keyboard_state.h"
#include "platform/win/message_queue.h"
#include "platform/win/virtual_keys.h"
#include "tests/bars/item_window_fixture.h"

namespace {

// A drop-down button whose menu records where it was asked to open.
class TMenuButton : public TqvBarButton {
public:
  using TqvBarButton::TqvBarButton;
  bool HasDropDownMenu() const override { return true; }
  // Only records the screen point; nothing opens, so the test can compare the point.
  void PopupDropDownMenu(TqvBarItemControl*, int X, int Y, bool) override { MenuAt = {X, Y}; }
  // The value -1, -1 means no menu was asked for; the arrow test resets it between clicks.
  TPoint MenuAt{-1, -1};
};

// The bars' unit runs, so windows make the controls their item classes registered.
class ItemControlTest : public BarsTest {
protected:
  void SetUp() override {
    BarsTest::SetUp();
    InitializeUnits();
  }

  void TearDown() override {
    // The pending sub item timer is cancelled and the mouse button released before the windows go.
    // This stops a timer from firing on a freed control and stops the held-button state from
    // reaching the next test. Windows are freed before the units are finalised.
    CancelPendingSubItemTimer();
    SetMouseButtonHeld(false);
    Windows.clear();
    FinalizeUnits();
    BarsTest::TearDown();
  }

  TLoggingBarWindow* Window(TqvBarItemLinks* Links, bool SubMenu) {
    // The fixture owns each window, which logs to Log until Windows is cleared.
    Windows.emplace_back(new TLoggingBarWindow(Form->Handle(), Links, &Log, SubMenu));
    return Windows.back().get();
  }

  // A window over Links, each link with its registered control.
  TLoggingBarWindow* Shown(TqvBarItemLinks* Links, bool SubMenu) {
    TLoggingBarWindow* window = Window(Links, SubMenu);
    // Window alone leaves MakeControls to the caller, because the size test must set Vertical
    // before the controls exist.
    window->MakeControls();
    return window;
  }

  void Wait(DWORD Milliseconds) {
    // The headless clock moves on and pending messages are processed, so any timer due by then
    // fires inside Wait.
    Headless->AdvanceClock(Milliseconds);
    Application->ProcessMessages();
  }

  static void SetMouseButtonHeld(bool Held) {
    BYTE state[256] = {};
    // Only the left button's high bit is set, which reads as pressed; every other key reads as up.
    state[VK_LBUTTON] = Held ? 0x80 : 0;
    SetKeyboardState(state);
  }

  void LogClicks(TqvBarItem* Item) {
    Item->OnClick = [this, Item](TObject*) {
      // The suffix shows whether ClickedLink was set while the handler ran.
      Log.push_back("click " + Item->Name() + (Item->ClickedLink() ? " through a link" : ""));
    };
  }

  TqvBarSubItem* SubItemWith(const std::string& Name, std::initializer_list<TqvBarItem*> Items) {
    TqvBarSubItem* item = SubItem(Name);
    for (TqvBarItem* child : Items) Link(item->ItemLinks(), child);
    return item;
  }

  std::vector<std::string> Log;
  std::vector<TOwned<TLoggingBarWindow>> Windows;
};

TEST_F(ItemControlTest, TheClickPathCountsTheUseClosesTheMenusAndThenRunsTheItem) {
  struct Case {
    const char* Place;
    bool InSubMenu, CloseSubMenuOnClick;
    std::vector<std::string> Expected;
    bool PressedDuringClick;
  };
  // On a bar, and in a submenu that closes, the menus are hidden before the handler runs. A
  // submenu that stays open hides nothing. The control reads as pressed inside the handler on a
  // bar and in a submenu that stays open, but not in a submenu that closes.
  const Case cases[] = {
      {"on a bar", false, true, {"hide all", "click Open through a link"}, true},
      {"in a submenu", true, true, {"hide all", "click Open through a link"}, false},
      {"in a submenu that stays open", true, false, {"click Open through a link"}, true},
  };
  TqvBarButton* open = Button("Open");
  TqvBarButton* other = Button("Other");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Place);
    TqvBar* bar = Bar(c.Place);
    open->SetCloseSubMenuOnClick(c.CloseSubMenuOnClick);
    // Other is linked ahead of Open, so Open comes first in the recent order only after a counted
    // use.
    Link(bar->ItemLinks(), other);
    TqvBarItemLink* link = Link(bar->ItemLinks(), open);
    Shown(bar->ItemLinks(), c.InSubMenu);
    TqvBarItemControl* control = link->Control();
    bool pressed = false;
    open->OnClick = [&](TObject*) {
      pressed = control->Pressed();
      Log.push_back("click Open" + std::string(open->ClickedLink() == link ? " through a link" : ""));
    };
    Log.clear();
    int uses = link->UseCount();
    control->Execute(true);
    EXPECT_EQ(Log, c.Expected);
    EXPECT_EQ(pressed, c.PressedDuringClick);
    EXPECT_FALSE(control->Pressed()) << "released after the click";
    EXPECT_EQ(open->ClickedLink(), nullptr);
    EXPECT_EQ(bar->ItemLinks()->RecentOrder().front() == link, c.CloseSubMenuOnClick) << "a use moves it first";
    // A click in a submenu that stays open neither counts a use nor reorders the links.
    EXPECT_EQ(link->UseCount() - uses, c.CloseSubMenuOnClick ? 1 : 0);
    // Cleared for each case so the next bar gets fresh controls.
    Windows.clear();
  }
}

TEST_F(ItemControlTest, AHandlerThatFreesTheWindowOrHidesTheItemLeavesTheControlUntouched) {
  TqvBar* bar = Bar("Toolbar");
  TqvBarButton* button = Button("Close");
  TqvBarItemLink* link = Link(bar->ItemLinks(), button);
  Shown(bar->ItemLinks(), false);
  // The handler frees the window, and the control with it, while Execute is still on the stack.
  button->OnClick = [this](TObject*) { Windows.clear(); };
  link->Control()->Execute(true);
  EXPECT_TRUE(Windows.empty());
  // Once its window is gone, the link no longer refers to a control.
  EXPECT_EQ(link->Control(), nullptr);

  TLoggingBarWindow* window = Shown(bar->ItemLinks(), false);
  // Second path: hiding the item inside the click frees the control during Execute.
  button->OnClick = [button](TObject*) { button->SetVisible(ivNever); };
  window->Control(0)->Execute(true);
  EXPECT_EQ(link->Control(), nullptr) << "hiding the item freed the control during its click";
}

TEST_F(ItemControlTest, ADisabledControlNeitherRunsNorShowsSelectedWhenTheMouseChoseIt) {
  TqvBar* bar = Bar("Toolbar");
  TqvBarButton* button = Button("Open");
  Link(bar->ItemLinks(), button);
  TLoggingBarWindow* window = Shown(bar->ItemLinks(), false);
  LogClicks(button);
  button->SetEnabled(false);
  TqvBarItemControl* control = window->Control(0);
  // While the item is disabled, Execute calls no handler.
  control->Execute(true);
  EXPECT_TRUE(Log.empty());
  window->SetSelectedItem(control);
  // Hot tracking marks a mouse choice. A disabled control so chosen is not shown as selected,
  // while the same selection made by keyboard is.
  control->SetHotTracked(true);
  EXPECT_FALSE(control->IsSelected());
  control->SetHotTracked(false);
  EXPECT_TRUE(control->IsSelected()) << "chosen by the keyboard";
  // Enabling first makes the next call a real change to disabled, and that change is what drops
  // the selection.
  button->SetEnabled(true);
  button->SetEnabled(false);
  EXPECT_EQ(window->SelectedControl(), nullptr) << "a control that turns disabled loses the selection";
}

// A rebuild frees the controls, so one that a control asks for waits for
// its window's message queue.
TEST_F(ItemControlTest, AControlAsksItsWindowForARebuildLaterNotInsideTheCall) {
  TqvBar* bar = Bar("Toolbar");
  TqvBarButton* button = Button("Open");
  TqvBarItemLink* link = Link(bar->ItemLinks(), button);
  Shown(bar->ItemLinks(), false);
  MSG msg;
  // Rebuild messages queued while the window was shown are drained first, so the later check sees
  // only what the caption change posts.
  while (PeekMessage(&msg, Form->Handle(), WM_QVBAR_REBUILD, WM_QVBAR_REBUILD, PM_REMOVE)) {}
  TqvBarItemControl* control = link->Control();
  button->SetCaption("Open again");
  // No window event is logged during SetCaption, and the same control survives it.
  EXPECT_TRUE(Log.empty()) << "no rebuild inside the caption change";
  EXPECT_EQ(link->Control(), control);
  // Instead, a rebuild request waits on the form's queue.
  EXPECT_TRUE(PeekMessage(&msg, Form->Handle(), WM_QVBAR_REBUILD, WM_QVBAR_REBUILD, PM_REMOVE));
}

TEST_F(ItemControlTest, TheArrowPartOfADropDownButtonOpensItsMenuAndTheRestRunsTheItem) {
  TqvBar* bar = Bar("Toolbar");
  auto* button = new TMenuButton(Form.get());
  button->SetName("Undo");
  button->SetCaption("Undo");
  button->SetButtonStyle(bsDropDown);
  Link(bar->ItemLinks(), button);
  TLoggingBarWindow* window = Shown(bar->ItemLinks(), false);
  LogClicks(button);
  auto* control = static_cast<TqvBarButtonControl*>(window->Control(0));
  TPoint origin{0, 0};
  ClientToScreen(Form->Handle(), &origin);

  // The left button is held down during activation, as in a real press.
  SetMouseButtonHeld(true);
  // With this button, x 29 falls in the arrow part and x 5 in the main part, as the two halves'
  // results show.
  SetCursorPos(origin.X + 29, origin.Y + 5);
  control->ControlActivate(true);
  control->ControlClick(true);
  EXPECT_TRUE(control->DropDownMenuOpen());
  // The menu point is the link's left edge, 22 pixels down, which is a standard button's bar
  // height in the size test.
  EXPECT_EQ(button->MenuAt, (TPoint{origin.X, origin.Y + 22})) << "below the link's left edge";
  EXPECT_TRUE(Log.empty()) << "the item did not run";

  // Drop-down mode is set first, so its reset by DropDownMenuClosed can be seen.
  window->DropDownMode = true;
  control->DropDownMenuClosed();
  EXPECT_FALSE(window->DropDownMode);
  button->MenuAt = {-1, -1};
  SetCursorPos(origin.X + 5, origin.Y + 5);
  control->ControlActivate(true);
  control->ControlClick(true);
  // A click on the main part opens no menu and takes the normal click path, which hides all menus
  // and then runs the item.
  EXPECT_EQ(button->MenuAt, (TPoint{-1, -1}));
  EXPECT_EQ(Log, (std::vector<std::string>{"hide all", "click Undo through a link"}));
}

// A submenu window with two sub items, File and Edit, each holding one button; Sub(i) is the
// control of link i.
class SubItemTimerTest : public ItemControlTest {
protected:
  void SetUp() override {
    ItemControlTest::SetUp();
    File = SubItemWith("File", {Button("New")});
    Edit = SubItemWith("Edit", {Button("Copy")});
    TqvBarSubItem* menu = SubItemWith("Menu", {File, Edit});
    // Shown as a submenu window, where hovering arms a timer, unlike a bar outside drop-down mode.
    Menu = Shown(menu->ItemLinks(), true);
  }

  TqvBarSubItemControl* Sub(int Index) const { return static_cast<TqvBarSubItemControl*>(Menu->Control(Index)); }

  TqvBarSubItem* File = nullptr;
  TqvBarSubItem* Edit = nullptr;
  TLoggingBarWindow* Menu = nullptr;
};

TEST_F(SubItemTimerTest, HoveringOpensAfter400MillisecondsAndOnlyTheLastHoveredOpens) {
  // DropDown(false) asks for a delayed open. The submenu shows after exactly 400 ms on the virtual
  // clock, and not after 399.
  Sub(0)->DropDown(false);
  Wait(399);
  EXPECT_TRUE(Log.empty());
  Wait(1);
  EXPECT_EQ(Log, (std::vector<std::string>{"show File"}));
  EXPECT_NE(Sub(0)->GetSubMenuControl(), nullptr);

  // Closed at once before the second round.
  Sub(0)->CloseUp(true);
  Log.clear();
  Sub(0)->DropDown(false);
  Wait(200);
  // Hovering Edit 200 ms later replaces File's pending wait. Edit then opens 400 ms after its own
  // hover, and File never opens.
  Sub(1)->DropDown(false);
  Wait(399);
  EXPECT_TRUE(Log.empty());
  // The process holds at most one pending control.
  EXPECT_EQ(PendingSubItemControl(), Sub(1)) << "one pending control in the process";
  Wait(1);
  EXPECT_EQ(Log, (std::vector<std::string>{"show Edit"}));
}

TEST_F(SubItemTimerTest, HoveringAwayClosesAfter400MillisecondsUnlessTheMouseEntersTheSubmenu) {
  // DropDown(true) opens at once; CloseUp(false) then arms a close that happens 400 ms later.
  Sub(0)->DropDown(true);
  Log.clear();
  Sub(0)->CloseUp(false);
  Wait(399);
  EXPECT_NE(Sub(0)->GetSubMenuControl(), nullptr);
  Wait(1);
  EXPECT_EQ(Log, (std::vector<std::string>{"free File"}));
  EXPECT_FALSE(Sub(0)->IsActive());

  Sub(0)->DropDown(true);
  Log.clear();
  Sub(0)->CloseUp(false);
  // With the wait cancelled, the submenu stays open even after 1000 ms.
  CancelPendingSubItemTimer();
  Wait(1000);
  EXPECT_TRUE(Log.empty());
  EXPECT_NE(Sub(0)->GetSubMenuControl(), nullptr);
}

TEST_F(SubItemTimerTest, FreeingAControlCancelsItsWaitAndFreesItsOpenSubmenu) {
  // Edit opens at once while File is left pending.
  Sub(1)->DropDown(true);
  Sub(0)->DropDown(false);
  // Clearing File's control drops its pending wait, so File never shows, however long the wait.
  Menu->ItemLinks()->Items(0)->SetControl(nullptr);
  EXPECT_EQ(PendingSubItemControl(), nullptr);
  Wait(1000);
  // Clearing Edit's control frees the submenu it had open.
  Menu->ItemLinks()->Items(1)->SetControl(nullptr);
  EXPECT_EQ(Log, (std::vector<std::string>{"show Edit", "free Edit"}));
}

TEST_F(ItemControlTest, OnABarHoveringOpensNothingUntilDropDownModeAndThenOpensAtOnce) {
  TqvBar* bar = Bar("Menu bar");
  Link(bar->ItemLinks(), SubItemWith("File", {Button("New")}));
  Link(bar->ItemLinks(), SubItemWith("Edit", {Button("Copy")}));
  TLoggingBarWindow* window = Shown(bar->ItemLinks(), false);
  // On a bar outside drop-down mode, a hover arms nothing, however long the wait.
  window->Control(0)->DropDown(false);
  Wait(1000);
  EXPECT_TRUE(Log.empty());

  window->DropDownMode = true;
  window->Control(0)->CloseUp(true);
  // In drop-down mode, hovering opens at once, with no advance of the clock.
  window->Control(1)->DropDown(false);
  EXPECT_EQ(Log, (std::vector<std::string>{"show Edit"}));
  TPoint origin{0, 0};
  ClientToScreen(Form->Handle(), &origin);
  // The second link's left edge lies 30 pixels in, and the bar is 22 pixels tall.
  EXPECT_EQ(window->LastRequest.Position, (TPoint{origin.X + 30, origin.Y + 22})) << "below the link";
}

TEST_F(ItemControlTest, AKeyboardOpenedSubmenuSelectsItsFirstLinkAndPopupAndCloseUpPair) {
  TqvBarSubItem* file = SubItemWith("File", {Button("New"), Button("Open")});
  std::vector<std::string> events;
  file->OnPopup = [&](TObject*) { events.push_back("popup"); };
  file->OnCloseUp = [&](TObject*) { events.push_back("close up"); };
  TqvBarSubItem* menu = SubItemWith("Menu", {file});
  TLoggingBarWindow* window = Shown(menu->ItemLinks(), true);
  auto* control = static_cast<TqvBarSubItemControl*>(window->Control(0));
  // Closing first gives a known state. ControlActivate(false) then opens as from the keyboard,
  // which selects the child's first link.
  control->CloseUp(true);
  control->ControlActivate(false);
  auto* child = static_cast<TLoggingBarWindow*>(control->GetSubMenuControl());
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->SelectedControl(), child->Control(0));
  control->CloseUp(true);
  // The events come as one pair because the first CloseUp, with nothing open, fired no close-up.
  EXPECT_EQ(events, (std::vector<std::string>{"popup", "close up"}));
}

TEST_F(ItemControlTest, AContainerListsItsLinksWhileItsSubmenuIsOpen) {
  auto* list = new TqvBarListItem(Form.get());
  list->SetName("Recent");
  list->SetCaption("Recent");
  list->Items()->Add("a.chart");
  list->Items()->Add("b.chart");
  TqvBar* bar = Bar("Toolbar");
  Link(bar->ItemLinks(), list);
  TLoggingBarWindow* window = Shown(bar->ItemLinks(), false);
  // In drop-down mode, activation opens the container's submenu at once.
  window->DropDownMode = true;
  auto* control = static_cast<TqvBarContainerItemControl*>(window->Control(0));
  control->ControlActivate(true);
  // The container has links for its two strings only while its submenu is open, and none after it
  // closes.
  EXPECT_EQ(list->ItemLinks()->Count(), 2);
  control->CloseUp(true);
  EXPECT_EQ(list->ItemLinks()->Count(), 0);

  TqvBarSubItem* menu = SubItemWith("Menu", {list});
  TLoggingBarWindow* submenu = Shown(menu->ItemLinks(), true);
  EXPECT_EQ(submenu->Control(0)->GetCaption(), "(Recent)") << "its own link is only seen while customizing";
}

TEST_F(ItemControlTest, SizesFollowThePaintStyleAndThePlace) {
  TqvBar* bar = Bar("Toolbar");
  TqvBarButton* button = Button("Print", "&Print");
  TqvBarItemLink* link = Link(bar->ItemLinks(), button);
  int text = 0, points = 0;
  enum TPlace { Bar, Rotated, SubMenu };
  struct Case {
    const char* Name;
    TPlace Place;
    TqvBarPaintStyle Style;
    bool Glyph, Lowered;
    TqvBarButtonStyle ButtonStyle;
    // Width is a function of the measured text width and font points, because both depend on the
    // window's font.
    int (*Width)(int Text, int Points);
    // A height of -1 means the text turns, so the height is text plus points.
    int Height;
  };
  // Examples: a 16 by 16 glyph gives a width of 23, lowering adds 2 each way, and the drop-down
  // arrow adds 11. A submenu line adds 2 * 19 + 6 to the text and is 19 tall.
  const Case cases[] = {
      {"glyph on a bar", Bar, psStandard, true, false, bsDefault, [](int, int) { return 23; }, 22},
      {"standard without glyph shows the caption", Bar, psStandard, false, false, bsDefault,
       [](int t, int p) { return t + p; }, 22},
      {"caption and glyph", Bar, psCaptionGlyph, true, false, bsDefault, [](int t, int) { return t + 23 + 4; }, 22},
      {"lowered", Bar, psStandard, true, true, bsDefault, [](int, int) { return 25; }, 24},
      {"drop-down adds the arrow", Bar, psStandard, true, false, bsDropDown, [](int, int) { return 23 + 11; }, 22},
      {"caption on a rotated bar turns", Rotated, psCaption, false, false, bsDefault, [](int, int) { return 23; },
       -1},
      {"submenu line", SubMenu, psStandard, false, false, bsDefault, [](int t, int) { return t + 2 * 19 + 6; }, 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Freed first, so the link's control is rebuilt with this case's settings.
    Windows.clear();
    button->SetPaintStyle(c.Style);
    button->SetLowered(c.Lowered);
    button->SetButtonStyle(c.ButtonStyle);
    TOwned<TBitmap> glyph(new TBitmap);
    // Without SetSize the bitmap stays empty, and the case counts as having no glyph.
    if (c.Glyph) glyph->SetSize(16, 16);
    button->SetGlyph(glyph.get());
    TLoggingBarWindow* window = Window(bar->ItemLinks(), c.Place == SubMenu);
    // Vertical must be set before MakeControls, which is why Window is used here instead of Shown.
    window->Vertical = c.Place == Rotated;
    window->MakeControls();
    text = BarTextWidth(window, "&Print");
    points = BarFontPoints(window);
    TqvBarItemControl* control = link->Control();
    EXPECT_EQ(control->BarWidth(), c.Width(text, points));
    EXPECT_EQ(control->BarHeight(), c.Height < 0 ? text + points : c.Height);
  }
}

}  // namespace
