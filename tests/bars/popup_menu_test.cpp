// The popup menu component: its manager, published values, the form round
// trip with popup-menu links, shortcuts through the links and drop-down
// buttons, and showing it in its own loop.
#include <gtest/gtest.h>

#include <functional>

#include "bars/items/button_control.h"
#include "bars/menus/popup_menu.h"
#include "bars/menus/popup_menu_links.h"
#include "bars/menus/submenu_window.h"
#include "platform/controls/edit.h"
#include "platform/controls/shortcuts.h"
#include "platform/controls/stdctrls/panel.h"
#include "platform/core/exceptions.h"
#include "platform/core/filer.h"
#include "platform/controls/utility_window.h"
#include "platform/gfx/font.h"
#include "platform/win/coordinates.h"
#include "platform/win/focus.h"
#include "platform/win/message_queue.h"
#include "platform/win/message_send.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "tests/bars/docks_fixture.h"

namespace {

// Fixture for the popup menu tests; its PopupMenu helper names each menu so it can be told apart,
// and the Module field gives an owner that is a plain component rather than a form.
class PopupMenuTest : public BarsTest {
protected:
  // Builds a named menu owned by Owner, or by the fixture's Form when Owner is null. The owner
  // component keeps the menu, so no test deletes what this returns.
  TqvBarPopupMenu* PopupMenu(const std::string& Name, TComponent* Owner = nullptr) {
    auto* menu = new TqvBarPopupMenu(Owner ? Owner : Form.get());
    menu->SetName(Name);
    return menu;
  }

  // A plain component stands for a data module: an owner that is no form.
  TOwned<TComponent> Module{new TComponent(nullptr)};
};

// A menu takes the manager of its owner form. An owner without one, whether Module or a bare form,
// falls back to Manager. Once no manager is left, the constructor throws and leaves no component
// behind in the owner.
TEST_F(PopupMenuTest, TakesTheOwnerFormsManagerElseTheFirstAndNeedsOne) {
  TOwned<TForm> other(TForm::CreateNew(nullptr));
  auto* otherManager = new TqvBarManager(other.get());
  EXPECT_EQ(PopupMenu("Own", other.get())->BarManager(), otherManager);
  TqvBarPopupMenu* moduleMenu = PopupMenu("ModuleMenu", Module.get());
  EXPECT_EQ(moduleMenu->BarManager(), Manager);
  TOwned<TForm> bare(TForm::CreateNew(nullptr));
  EXPECT_EQ(PopupMenu("Bare", bare.get())->BarManager(), Manager) << "a form without a manager";
  // Only ModuleMenu and Bare count here; the menu named Own is listed by otherManager.
  EXPECT_EQ(Manager->PopupMenuCount(), 2);

  // Resetting both forms takes both managers with them, so the next menu has none to find.
  other.reset();
  Form.reset();
  int components = Module->ComponentCount();
  // The constructor itself throws, so the call sits in a try and reaching FAIL means nothing was
  // thrown.
  try {
    PopupMenu("Refused", Module.get());
    FAIL() << "no manager is left";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "There are no TqvBarManagers available");
  }
  // The count taken before the refused call would grow by one if a half-built menu had stayed in
  // Module.
  EXPECT_EQ(Module->ComponentCount(), components) << "the refused menu left its owner";
}

// SetBarManager(nullptr) keeps the menu's current manager. Moving the menu to another manager
// moves it between the two managers' lists and updates its item links. Freeing that manager's form
// then frees the menu, even though Module owns it.
TEST_F(PopupMenuTest, TheManagerListsItsMenusAndFreesThoseStillAlive) {
  TqvBarPopupMenu* menu = PopupMenu("Menu", Module.get());
  TOwned<TForm> other(TForm::CreateNew(nullptr));
  auto* otherManager = new TqvBarManager(other.get());
  menu->SetBarManager(nullptr);
  // Null is not a way to detach: the menu still reports Manager afterwards.
  EXPECT_EQ(menu->BarManager(), Manager) << "none is ignored";
  menu->SetBarManager(otherManager);
  EXPECT_EQ(Manager->PopupMenuCount(), 0);
  EXPECT_EQ(otherManager->PopupMenuCount(), 1);
  EXPECT_EQ(menu->ItemLinks()->BarManager(), otherManager);
  // Counted just before the reset, so a drop of exactly one shows the menu left Module when
  // otherManager went.
  int components = Module->ComponentCount();
  other.reset();
  EXPECT_EQ(Module->ComponentCount(), components - 1) << "its manager freed the menu";
}

// BarSize clamps negative values to 0. UseRecentItems is forwarded to the item links. The font
// follows the manager until the menu's own font is changed.
TEST_F(PopupMenuTest, PublishedValues) {
  TqvBarPopupMenu* menu = PopupMenu("Menu");
  // -5 is clamped, so BarSize reads back 0.
  menu->SetBarSize(-5);
  EXPECT_EQ(menu->BarSize(), 0);
  EXPECT_FALSE(menu->ItemLinks()->UseRecentItems());
  menu->SetUseRecentItems(true);
  EXPECT_TRUE(menu->ItemLinks()->UseRecentItems());

  EXPECT_EQ(menu->Font()->Name(), Manager->Font()->Name());
  EXPECT_FALSE(menu->UseOwnFont());
  EXPECT_EQ(menu->FontHandle(), Manager->MenuFontHandle());
  // Changing the menu's font directly is enough to switch UseOwnFont on and give the menu a handle
  // of its own.
  menu->Font()->SetSize(20);
  EXPECT_TRUE(menu->UseOwnFont()) << "a font given makes it the menu's own";
  EXPECT_NE(menu->FontHandle(), Manager->MenuFontHandle());
  // Switching UseOwnFont off copies the manager's font back. The size 20 returns to the manager's
  // size, and the handle is the manager's menu font handle again.
  menu->SetUseOwnFont(false);
  EXPECT_EQ(menu->Font()->Size(), Manager->Font()->Size());
  EXPECT_FALSE(menu->UseOwnFont());
  EXPECT_EQ(menu->FontHandle(), Manager->MenuFontHandle());
}

// The manager, the two buttons, the edit and the menu are written as text inside one form object
// and read into a fresh form. The read menu must find the read manager, its own values, its links,
// and the manager's popup-menu link to the edit.
TEST_F(PopupMenuTest, AFormRoundTripKeepsTheMenuAndTheManagersLinks) {
  // Names are set so the written text refers to each part by name, and FindComponent can find them
  // again in the read form.
  Form->SetName("Stored");
  Manager->SetName("BarManager1");
  auto* edit = new TEdit(Form.get());
  edit->SetName("Edit1");
  edit->SetParent(Form.get());
  TqvBarPopupMenu* menu = PopupMenu("Menu");
  menu->SetBarSize(12);
  menu->SetUseRecentItems(true);
  TqvBarButton* cut = Button("Cut");
  TqvBarButton* paste = Button("Paste");
  Link(menu->ItemLinks(), cut);
  // The extra true is read back at the end as BeginGroup on the second link.
  Link(menu->ItemLinks(), paste, true);
  TqvBarPopupMenuLink* link = Manager->PopupMenuLinks()->Add();
  link->SetControl(edit);
  link->SetPopupMenu(menu);

  // The form's parts, each written as the form writes it.
  std::string text = "object Stored: TForm\n";
  // Each part's text is appended in turn between the form's header line and its closing end.
  for (TComponent* part : std::initializer_list<TComponent*>{Manager, cut, paste, edit, menu}) text += WriteComponentText(part);
  text += "end\n";
  TOwned<TForm> read(TForm::CreateNew(nullptr));
  ReadComponentText(read.get(), text, "test");
  auto* readMenu = dynamic_cast<TqvBarPopupMenu*>(read->FindComponent("Menu"));
  auto* readManager = dynamic_cast<TqvBarManager*>(read->FindComponent("BarManager1"));
  // The written text is the failure message, so a failed lookup shows what was actually read.
  ASSERT_NE(readMenu, nullptr) << text;
  ASSERT_NE(readManager, nullptr) << text;
  EXPECT_EQ(readMenu->BarManager(), readManager);
  EXPECT_EQ(readMenu->BarSize(), 12);
  EXPECT_TRUE(readMenu->UseRecentItems());
  EXPECT_FALSE(readMenu->UseOwnFont());
  ASSERT_EQ(readMenu->ItemLinks()->Count(), 2);
  EXPECT_EQ(readMenu->ItemLinks()->Items(1)->Item(), read->FindComponent("Paste"));
  EXPECT_TRUE(readMenu->ItemLinks()->Items(1)->BeginGroup());
  EXPECT_EQ(readMenu->ItemLinks()->ShownItemCount(), 2) << "the loaded state is applied";
  ASSERT_EQ(readManager->PopupMenuLinks()->Count(), 1);
  EXPECT_EQ(readManager->PopupMenuLinks()->Items(0)->Control(), read->FindComponent("Edit1"));
  EXPECT_EQ(readManager->PopupMenuLinks()->Items(0)->PopupMenu(), readMenu);
}

// ShortCutFromLinks finds the popup-menu link for the control and clicks the menu item with a
// matching shortcut. OnAction can refuse this. A bar's item links reach the menu's items only
// through a button that has the menu set and the bsDropDown style.
TEST_F(PopupMenuTest, ShortcutsReachTheMenusItemsThroughLinksAndDropDownButtons) {
  auto* edit = new TEdit(Form.get());
  edit->SetParent(Form.get());
  TqvBarPopupMenu* menu = PopupMenu("Menu");
  TqvBarButton* cut = Button("Cut");
  cut->SetShortCut(scCtrl | 'X');
  int cuts = 0;
  cut->OnClick = [&](TObject*) { ++cuts; };
  Link(menu->ItemLinks(), cut);
  TqvBarPopupMenuLink* link = Manager->PopupMenuLinks()->Add();
  link->SetControl(edit);
  link->SetPopupMenu(menu);

  // Ctrl+X matches Cut in the menu linked to the edit, so Cut is clicked once.
  EXPECT_TRUE(Manager->ShortCutFromLinks(edit, scCtrl | 'X'));
  EXPECT_EQ(cuts, 1);
  EXPECT_FALSE(Manager->ShortCutFromLinks(edit, scCtrl | 'Y'));
  EXPECT_FALSE(Manager->ShortCutFromLinks(Form.get(), scCtrl | 'X')) << "no link for the form";
  // For a shortcut, OnAction gets X and Y as -1 and ByMouse false. Setting Allow to false makes
  // the call return false and leaves cuts at 1.
  link->OnAction = [](TqvBarPopupMenuLink*, int& X, int& Y, bool ByMouse, bool& Allow) {
    EXPECT_EQ(X, -1);
    EXPECT_EQ(Y, -1);
    EXPECT_FALSE(ByMouse);
    Allow = false;
  };
  EXPECT_FALSE(Manager->ShortCutFromLinks(edit, scCtrl | 'X'));
  EXPECT_EQ(cuts, 1) << "OnAction refused";

  TqvBarButton* paste = Button("Paste");
  Link(Bar("Tools")->ItemLinks(), paste);
  EXPECT_FALSE(Manager->Bars()->Items(0)->ItemLinks()->HandleShortCut(scCtrl | 'X'));
  paste->SetDropDownMenu(menu);
  // Setting the drop-down menu alone is not enough while the button keeps its default style.
  EXPECT_FALSE(Manager->Bars()->Items(0)->ItemLinks()->HandleShortCut(scCtrl | 'X')) << "not a drop-down button";
  paste->SetButtonStyle(bsDropDown);
  // With bsDropDown set, Ctrl+X passes through Paste's menu to Cut, so cuts reaches 2.
  EXPECT_TRUE(Manager->Bars()->Items(0)->ItemLinks()->HandleShortCut(scCtrl | 'X'));
  EXPECT_EQ(cuts, 2);
}

// Freeing a drop-down menu clears the button's reference to it. Linking the button anywhere inside
// its own drop-down menu throws.
TEST_F(PopupMenuTest, ADropDownMenuIsForgottenWhenItGoesAndRefusesItsOwnButton) {
  TqvBarPopupMenu* menu = PopupMenu("Menu");
  TqvBarButton* open = Button("Open");
  open->SetButtonStyle(bsDropDown);
  open->SetDropDownMenu(menu);
  EXPECT_TRUE(open->HasDropDownMenu());
  TqvBarSubItem* recent = SubItem("Recent");
  Link(menu->ItemLinks(), recent);
  // Recent sits in the menu, so putting Open into Recent would put Open inside its own drop-down
  // menu.
  EXPECT_THROW(Link(recent->ItemLinks(), open), Exception) << "the button's menu holds the sub item";
  EXPECT_THROW(Link(menu->ItemLinks(), open), Exception) << "its own menu";
  // After the menu is freed, the button reports no drop-down menu.
  menu->Free();
  EXPECT_EQ(open->DropDownMenu(), nullptr);
  EXPECT_FALSE(open->HasDropDownMenu());
}


// --- showing -------------------------------------------------------------------

class PopupShowTest : public DocksTest {
protected:
  // Each test gets a menu owned by Form with two buttons, Cut and Paste. Clicks on Cut are
  // counted, and OnPopup and OnCloseUp append to Log so tests can check they fire once each, in
  // order.
  void SetUp() override {
    DocksTest::SetUp();
    UseProgramWindows();
    Menu = new TqvBarPopupMenu(Form.get());
    Menu->SetName("Menu");
    Cut = Button("Cut");
    Cut->OnClick = [this](TObject*) { ++Cuts; };
    Link(Menu->ItemLinks(), Cut);
    Link(Menu->ItemLinks(), Button("Paste"));
    Menu->OnPopup = [this](TObject*) { Log.push_back("popup"); };
    Menu->OnCloseUp = [this](TObject*) { Log.push_back("close up"); };
  }

  // The centre of the menu's first line on the screen.
  TPoint FirstLinePoint() const {
    // The item rect is taken as client coordinates of the submenu window and turned into screen
    // coordinates for Headless->Click.
    TqvBarSubMenuControl* window = Menu->SubMenuControl();
    const TRect& r = Menu->ItemLinks()->Items(0)->ItemRect();
    // Integer midpoint; for example, a line spanning 0 to 21 gives 10.
    TPoint point{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    ClientToScreen(window->Handle(), &point);
    return point;
  }

  TqvBarPopupMenu* Menu = nullptr;
  TqvBarButton* Cut = nullptr;
  int Cuts = 0;
  std::vector<std::string> Log;
};

// Popup runs its own loop and returns only once the menu has closed. The OnWait callback runs
// while Popup waits, so each case closes the menu from inside that loop and the test checks what
// is left after Popup returns.
TEST_F(PopupShowTest, PopupWaitsUntilTheMenuCloses) {
  struct Case {
    const char* Name;
    std::function<void()> Close;
    int Cuts;
  };
  // Only the case that clicks an item expects Cut to run. The quit case posts code 3, which is
  // checked after the loop.
  const Case cases[] = {
      {"Esc, as the keyboard hook passes it",
       [this] { SendMessage(Menu->SubMenuControl()->Handle(), WM_KEYDOWN, VK_ESCAPE, 0); }, 0},
      {"a click outside, as the mouse hook closes it", [this] { Menu->SubMenuControl()->HideAll(); }, 0},
      {"an item clicked", [this] { Headless->Click(FirstLinePoint()); }, 1},
      {"the program quitting", [] { PostQuitMessage(3); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Log and Cuts are shared fixture state, so they are cleared before every case.
    Log.clear();
    Cuts = 0;
    bool sawWindow = false;
    Headless->OnWait([&] {
      TqvBarSubMenuControl* window = Menu->SubMenuControl();
      sawWindow = window && IsWindowVisible(window->Handle()) && Menu->Showing();
      if (sawWindow) {
        // Popup's X and Y become the window's top-left corner on the screen.
        EXPECT_EQ(window->BoundsRect().TopLeft(), (TPoint{200, 150}));
      }
      c.Close();
    });
    Menu->Popup(200, 150);
    EXPECT_TRUE(sawWindow);
    EXPECT_FALSE(Menu->Showing());
    // By the time Popup returns, the window is gone, not just hidden.
    EXPECT_EQ(Menu->SubMenuControl(), nullptr);
    EXPECT_EQ(Log, (std::vector<std::string>{"popup", "close up"}));
    EXPECT_EQ(Cuts, c.Cuts);
  }
  // The menu's loop passes the quit on, so the program's loop sees code 3 only after this run.
  Headless->RunUntilIdle();
  EXPECT_EQ(Headless->QuitCode(), 3) << "the quit goes on to the program's loop";
}

// The two OnWait callbacks run in turn during the one Popup. The first posts command 1 and tries a
// nested popup at 10,10. The second checks the window still sits at 200, posts command 2 and
// closes the menu. Only command 2 arrives afterwards.
TEST_F(PopupShowTest, CommandsPostedWhileItShowsAreLostAndASecondPopupDoesNothing) {
  std::vector<WPARAM> commands;
  // A window whose messages go to the lambda, which records the wParam of each WM_COMMAND.
  HWND target = AllocateHWnd([&](TMessage& Message) {
    if (Message.Msg == WM_COMMAND) commands.push_back(Message.WParam);
  });
  Headless->OnWait([&] {
    PostMessage(target, WM_COMMAND, 1, 0);
    Menu->Popup(10, 10);
  });
  Headless->OnWait([&] {
    EXPECT_EQ(Menu->SubMenuControl()->Left(), 200) << "the second popup did nothing";
    PostMessage(target, WM_COMMAND, 2, 0);
    Menu->SubMenuControl()->HideAll();
  });
  Menu->Popup(200, 150);
  Headless->RunUntilIdle();
  EXPECT_EQ(commands, std::vector<WPARAM>{2}) << "the one taken after the close goes back to the queue";
  EXPECT_EQ(Log, (std::vector<std::string>{"popup", "close up"}));
  DeallocateHWnd(target);
}

// With AsDropDown set, PopupEx returns at once with the menu showing and its parent rect and owner
// height applied. A later plain Popup gets an empty parent rect and an owner height of 0, so those
// values held for one popup only.
TEST_F(PopupShowTest, AsDropDownReturnsAtOnceAndPopupExAppliesToOnePopup) {
  Menu->SetAsDropDown(true);
  Menu->PopupEx(200, 150, Rect(180, 120, 260, 150), false, 30, 0);
  TqvBarSubMenuControl* window = Menu->SubMenuControl();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(Menu->Showing());
  EXPECT_EQ(window->ParentRect(), Rect(180, 120, 260, 150));
  EXPECT_EQ(window->OwnerHeight(), 30);
  window->HideAll();
  // The window is checked gone only after the queued messages have run.
  Headless->RunUntilIdle();
  EXPECT_EQ(Menu->SubMenuControl(), nullptr);

  // AsDropDown is still set, so this Popup also returns with the window open.
  Menu->Popup(200, 150);
  window = Menu->SubMenuControl();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(IsRectEmpty(window->ParentRect()));
  EXPECT_EQ(window->OwnerHeight(), 0);
  window->HideAll();
  EXPECT_FALSE(Menu->Showing());
}

// PopupFromLinks shows the menu linked to the control at the screen point. OnAction sees ByMouse
// true and moves the point by 10 and 20. Focus stays on the control afterwards.
TEST_F(PopupShowTest, ARightClickOnALinkedControlPopsItsMenuWhereOnActionSays) {
  // A panel: an edit would blink its caret and the loop would never be idle.
  auto* edit = new TPanel(Form.get());
  edit->SetParent(Form.get());
  edit->SetBounds(20, 100, 150, 24);
  TqvBarPopupMenuLink* link = Manager->PopupMenuLinks()->Add();
  link->SetControl(edit);
  link->SetPopupMenu(Menu);
  link->OnAction = [](TqvBarPopupMenuLink*, int& X, int& Y, bool ByMouse, bool& Allow) {
    EXPECT_TRUE(ByMouse);
    X += 10;
    Y += 20;
  };
  // Client point (5,6) of the panel becomes a screen point; the menu should appear 10 right of and
  // 20 below it.
  TPoint click{5, 6};
  ClientToScreen(edit->Handle(), &click);
  TPoint seen{0, 0};
  // The menu's corner is recorded and then closed, so PopupFromLinks can return.
  Headless->OnWait([&] {
    seen = Menu->SubMenuControl()->BoundsRect().TopLeft();
    Menu->SubMenuControl()->HideAll();
  });
  EXPECT_TRUE(Manager->PopupFromLinks(edit, edit->Handle(), click));
  EXPECT_EQ(seen, (TPoint{click.X + 10, click.Y + 20}));
  EXPECT_EQ(GetFocus(), edit->Handle());
}

// ShowDropDownMenu returns with the menu open below the button's link, with the button as owner
// and the button's height as owner height. Pressing Esc closes it, and the button sees that.
TEST_F(PopupShowTest, ADropDownButtonOpensItsMenuBelowAndHearsItClose) {
  TqvBar* bar = ToolBar("Tools", 1, dsTop);
  TqvBarButton* open = Button("Open");
  open->SetButtonStyle(bsDropDown);
  open->SetDropDownMenu(Menu);
  TqvBarItemLink* link = Link(bar->ItemLinks(), open);
  // Running the queue lets the bar lay out and create the link's control.
  Headless->RunUntilIdle();
  auto* control = dynamic_cast<TqvBarButtonControl*>(link->Control());
  ASSERT_NE(control, nullptr);
  TRect below = link->ItemRect();
  // The item rect is in the bar window's client coordinates; mapping to a null window gives screen
  // coordinates.
  MapWindowPoints(bar->Control()->Window()->Handle(), nullptr, &below);

  control->ShowDropDownMenu(false);
  TqvBarSubMenuControl* window = Menu->SubMenuControl();
  ASSERT_NE(window, nullptr) << "returned at once with the menu open";
  // The menu's own AsDropDown flag stays off; the button gets the immediate return without it.
  EXPECT_FALSE(Menu->AsDropDown());
  EXPECT_TRUE(control->DropDownMenuOpen());
  EXPECT_EQ(window->OwnerControl(), control);
  EXPECT_EQ(window->OwnerHeight(), below.Height());
  EXPECT_EQ(window->OwnerWidth(), 0);
  EXPECT_EQ(window->Left(), below.Left);
  EXPECT_EQ(window->Top(), below.Bottom);
  EXPECT_EQ(window->SelectedControl(), Menu->ItemLinks()->Items(0)->Control()) << "opened by a key";

  // Esc sent straight to the window closes it before SendMessage returns, so both checks hold at
  // once.
  SendMessage(window->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(Menu->SubMenuControl(), nullptr);
  EXPECT_FALSE(control->DropDownMenuOpen());
}

}  // namespace
