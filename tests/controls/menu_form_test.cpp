/*
 * Drives a form's main menu bar and its popup menus through the headless backend. The fixture
 * builds a form with a focused child and a two-item bar. Each test queues steps that run once the
 * menu loop goes idle, then starts that loop with a click, a key or a message. Results are read
 * from the shared Clicked record, from the menu windows still shown, and from the bar's selection
 * and the focus afterwards.
 */
#include "menu_fixture.h"

#include "platform/controls/form.h"
#include "platform/controls/menus/main_menu.h"
#include "platform/controls/menus/menu_bar.h"
#include "platform/controls/win_control.h"
#include "platform/win/focus.h"
#include "platform/win/message_send.h"

namespace {
// A form with a focusable child and a main menu: "&File" > ("&Open" Ctrl+O,
// "E&xit"), "&Edit" > ("&Copy").
class MenuFormTest : public MenuTest {
protected:
  void SetUp() override {
    MenuTest::SetUp();
    Form = TForm::CreateNew(nullptr);
    Form->SetBounds(50, 50, 400, 300);
    Child = new TWinControl(Form);
    Child->SetParent(Form);
    Child->SetBounds(10, 10, 100, 50);
    Menu = new TMainMenu(Form);
    TMenuItem* file = Add(Menu->Items(), "&File");
    // Add returns the new item, so the shortcut lands on "&Open" while the fixture's click
    // recorder stays attached.
    Add(file, "&Open")->SetShortCut(ShortCut('O', {ssCtrl}));
    Add(file, "E&xit");
    Add(Add(Menu->Items(), "&Edit"), "&Copy");
    SetFormMenu(Form, Menu);
    Form->Show();
    Child->SetFocus();
    Settle();
  }
  void TearDown() override {
    // The form is freed before MenuTest::TearDown shuts the window system down.
    Form->Free();
    MenuTest::TearDown();
  }

  TForm* Form = nullptr;
  TWinControl* Child = nullptr;
  TMainMenu* Menu = nullptr;
};
}  // namespace

// The first bar item must lie between the window's top and the client origin, and a point 2 pixels
// inside it must hit index 0.
TEST_F(MenuFormTest, BarSitsBetweenCaptionAndClientArea) {
  TRect window;
  GetWindowRect(Form->Handle(), &window);
  TPoint origin = Form->ClientOrigin();
  TRect bar = Menu->Bar()->ItemScreenRect(0);
  EXPECT_GE(bar.Top, window.Top);
  EXPECT_LE(bar.Bottom, origin.Y);
  EXPECT_EQ(Menu->Bar()->ItemAt({bar.Left + 2, bar.Top + 2}), 0);
}

// Control is held only around the 'O' press, so the form sees Ctrl+O and runs "&Open" with no menu
// window opened.
TEST_F(MenuFormTest, ShortCutRunsTheItemThroughTheForm) {
  Headless->KeyDown(VK_CONTROL);
  Headless->PressKey('O');
  Headless->KeyUp(VK_CONTROL);
  Settle();
  EXPECT_EQ(Clicked, std::vector<std::string>{"Open"});
}

// After each case, no menu window may remain, the bar has no selection and focus is back on Child,
// so the next case starts from the same state.
TEST_F(MenuFormTest, KeyboardEntersTheBar) {
  struct {
    const char* Name;
    std::function<void(THeadlessBackend&)> Enter;
    std::vector<UINT> Keys;
    std::vector<std::string> Clicked;
  } cases[] = {
      {"Alt with an accelerator opens that item",
       [](THeadlessBackend& H) {
         // Alt held over 'E' opens "&Edit", and the queued 'C' then picks "&Copy" by its
         // accelerator.
         H.KeyDown(VK_MENU);
         H.PressKey('E');
         H.KeyUp(VK_MENU);
       },
       {'C'},
       {"Copy"}},
      {"Alt alone selects the first item; Down opens it",
       [](THeadlessBackend& H) { H.PressKey(VK_MENU); },
       {VK_DOWN, VK_DOWN, VK_RETURN},
       {"Exit"}},
      {"F10, then Right moves to the next item",
       [](THeadlessBackend& H) { H.PressKey(VK_F10); },
       {VK_RIGHT, VK_RETURN, VK_RETURN},
       {"Copy"}},
      {"Left from a submenu moves across the bar",
       [](THeadlessBackend& H) { H.PressKey(VK_F10); },
       {VK_RETURN, VK_LEFT, VK_RETURN},
       {"Copy"}},
      {"Esc closes the submenu, then menu mode",
       [](THeadlessBackend& H) { H.PressKey(VK_F10); },
       {VK_RETURN, VK_ESCAPE, VK_ESCAPE},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Clicked.clear();
    // Keys are queued before Enter starts the loop, and queuing them one at a time makes each key
    // its own idle step.
    for (UINT key : c.Keys) ThenKeys({key});
    c.Enter(*Headless);
    Settle();
    EXPECT_EQ(Clicked, c.Clicked);
    EXPECT_TRUE(MenuWindows().empty());
    EXPECT_EQ(Menu->Bar()->Selected(), -1);
    EXPECT_EQ(GetFocus(), Child->Handle());
  }
}

// Clicking "&File" opens its menu. The first step hovers "&Edit" so the bar moves across, and the
// second clicks item 0 of the only menu window, which is then Edit's "&Copy".
TEST_F(MenuFormTest, PressOnTheBarOpensAndHoveringMovesAcross) {
  TRect file = Menu->Bar()->ItemScreenRect(0), edit = Menu->Bar()->ItemScreenRect(1);
  HWND opened = nullptr;
  Then([&] { Headless->MoveMouse({edit.Left + 3, edit.Top + 3}); });
  Then([&] {
    opened = MenuWindows().at(0);
    Headless->Click(ItemCentre(opened, 0));
  });
  Headless->Click({file.Left + 3, file.Top + 3});
  Settle();
  EXPECT_EQ(Clicked, std::vector<std::string>{"Copy"});
}

// WM_CONTEXTMENU from the keyboard shows the control's or its parent's menu
// at the control, and says it was handled.
TEST_F(MenuFormTest, ContextMenuShowsTheNearestPopupMenu) {
  TPopupMenu* formMenu = MakePopup();
  Form->SetPopupMenu(formMenu);
  TRect shown;
  Then([&] {
    GetWindowRect(MenuWindows().at(0), &shown);
    Headless->PressKey(VK_ESCAPE);
  });
  // With an lParam of (-1,-1), the menu is placed at the control rather than at a mouse point.
  // Child has no menu of its own, so the form's menu opens at the form's client origin.
  LRESULT handled = SendMessage(Child->Handle(), WM_CONTEXTMENU, HandleToWParam(Child->Handle()), MAKELPARAM(-1, -1));
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(shown.TopLeft(), Form->ClientToScreen({0, 0}));
  EXPECT_EQ(formMenu->PopupComponent(), Form);

  // With AutoPopup off, the message comes back unhandled as 0.
  formMenu->SetAutoPopup(false);
  EXPECT_EQ(SendMessage(Child->Handle(), WM_CONTEXTMENU, 0, MAKELPARAM(-1, -1)), 0);
}
