// The owner form's messages as its manager sees them through the
// call-window hook: floating bars hiding and showing with the form's
// activity and window state, coming back on screen after a desktop change,
// help over a bar item, and the layout saved when the form's window goes
// with the form.
#include "tests/bars/docks_fixture.h"

#include <optional>
#include <utility>
#include <vector>

#include "bars/windows/bar_window.h"
#include "bars/customization/open_dialog.h"
#include "bars/items/item_control.h"
#include "platform/controls/utility_window.h"
#include "platform/os/registry.h"
#include "platform/services/scoped_services.h"
#include "platform/win/focus.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_send.h"
#include "platform/win/window.h"

namespace {

using K = TNativeWindowEvent::TKind;
using THelpAsked = std::vector<std::pair<UINT, intptr_t>>;

// Fixture with program windows and one floating bar at a known place, with the form active at the
// start.
class FormMessagesTest : public DocksTest {
protected:
  void SetUp() override {
    DocksTest::SetUp();
    UseProgramWindows();
    // dsNone leaves the bar floating.
    Floating = ToolBar("Floating", 2, dsNone);
    Floating->Control()->Window()->SetBounds(100, 100, 80, 40);
    SetActiveWindow(Form->Handle());
    Headless->RunUntilIdle();
  }

  void TearDown() override {
    // The customizing form is cleared first, then the extra forms are freed, both before the base
    // fixture goes.
    SetCustomizingForm(nullptr);
    Others.clear();
    DocksTest::TearDown();
  }

  bool FloatingShown() const {
    // A missing control or an unallocated handle counts as not shown.
    TWinControl* window = Floating->Control() ? Floating->Control()->Window() : nullptr;
    return window && window->HandleAllocated() && IsWindowVisible(window->Handle());
  }

  HWND FloatingWindow() const { return Floating->Control()->Window()->Handle(); }

  void Report(K Kind, HWND Window, TNativeWindowState State = TNativeWindowState::Normal) {
    TNativeWindowEvent event;
    event.Kind = Kind;
    event.Window = Window;
    event.State = State;
    // Simulates one window-manager event, then drains the queue so the manager's hook has handled
    // it before any check.
    Headless->SimulateWindowManager(event);
    Headless->RunUntilIdle();
  }

  TForm* ShownForm() {
    // The form is owned by Others, so it lives until TearDown.
    TForm* form = TForm::CreateNew(nullptr);
    Others.emplace_back(form);
    form->SetBounds(650, 0, 200, 150);
    form->Show();
    return form;
  }

  TqvBar* Floating = nullptr;
  std::vector<TOwned<TForm>> Others;
};

TEST_F(FormMessagesTest, FloatingBarsHideWhileAnotherWindowIsActiveAndComeBackWithTheForm) {
  ASSERT_TRUE(FloatingShown());
  TForm* other = ShownForm();
  TForm* dialog = ShownForm();
  HWND outsideForms = AllocateHWnd([](TMessage&) {});
  struct Case {
    const char* Name;
    HWND Activated;
    bool HideWhenInactive;
    bool Customizing;
    bool Shown;
  };
  const Case cases[] = {
      {"another form of the program hides them", other->Handle(), true, false, false},
      {"unless the manager keeps them", other->Handle(), false, false, true},
      {"another program hides them", nullptr, true, false, false},
      {"the customization dialog while customizing keeps them", dialog->Handle(), true, true, true},
      {"the dialog's form when not customizing hides them", dialog->Handle(), true, false, false},
      {"a window of the program outside its forms keeps them", outsideForms, true, false, true},
  };
  // The dialog form is registered as the customization dialog for every case.
  SetCustomizingForm(dialog);
  for (const Case& c : cases) {
    Manager->SetHideFloatingBarsWhenInactive(c.HideWhenInactive);
    // Customizing begins only while no dialog is open.
    SetCustomizingForm(nullptr);
    Manager->SetCustomizing(c.Customizing);
    // The real dialog disabled the form; only the activation matters here.
    if (c.Customizing) EnableWindow(Form->Handle(), true);
    SetCustomizingForm(dialog);
    // Each case starts with the form active and the bar shown, so only the second activation
    // decides the outcome.
    Report(K::Activate, Form->Handle());
    ASSERT_TRUE(FloatingShown()) << c.Name;
    Report(K::Activate, c.Activated);
    EXPECT_EQ(FloatingShown(), c.Shown) << c.Name;
    // Whether or not the bars stay shown, the manager counts the form as inactive.
    EXPECT_FALSE(Manager->FormActive()) << c.Name;
    Report(K::Activate, Form->Handle());
    EXPECT_TRUE(FloatingShown()) << c.Name << ": back with the form";
    EXPECT_TRUE(Manager->FormActive()) << c.Name;
  }
  Manager->SetCustomizing(false);
  // The window made outside any form is freed here.
  DeallocateHWnd(outsideForms);
}

TEST_F(FormMessagesTest, TheSettingHidesOrShowsTheBarsAtOnceForTheFormsActivity) {
  Manager->SetHideFloatingBarsWhenInactive(false);
  Report(K::Activate, ShownForm()->Handle());
  ASSERT_TRUE(FloatingShown());
  Manager->SetHideFloatingBarsWhenInactive(true);
  // The setting acts at once: the form is already inactive, so the bar hides without waiting for
  // another activation.
  EXPECT_FALSE(FloatingShown()) << "the form is inactive";
  Manager->SetHideFloatingBarsWhenInactive(false);
  EXPECT_TRUE(FloatingShown());
}

TEST_F(FormMessagesTest, MinimizingHidesTheBarsAndRestoringShowsThemWithoutActivatingThem) {
  // The minimized state goes through the same hook as activation.
  Report(K::State, Form->Handle(), TNativeWindowState::Minimized);
  EXPECT_TRUE(IsIconic(Form->Handle()));
  EXPECT_FALSE(FloatingShown());
  Report(K::State, Form->Handle(), TNativeWindowState::Normal);
  EXPECT_FALSE(IsIconic(Form->Handle()));
  EXPECT_TRUE(FloatingShown());
  EXPECT_EQ(GetActiveWindow(), Form->Handle()) << "the bar never takes the activation";

  Form->Hide();
  EXPECT_FALSE(FloatingShown()) << "a hidden form takes its bars along";
}

TEST_F(FormMessagesTest, AFloatingBarLeftOffScreenComesBackIntoTheWorkAreaOfTheFormsMonitor) {
  Headless->SetScreenSize({2048, 768});
  const TRect second{1024, 0, 2048, 768};
  // The first monitor is primary, with a work area cut to 740 high. The second spans 1024 to 2048
  // and is at first all work area.
  Headless->SetMonitors({{Rect(0, 0, 1024, 768), Rect(0, 0, 1024, 740), true}, {second, second, false}});
  Form->SetBounds(1100, 100, 600, 400);
  Headless->MoveMouse({1500, 300});
  Headless->RunUntilIdle();
  // Right 2070 and bottom 760 both lie outside the second monitor's coming work area.
  Floating->Control()->Window()->SetBounds(1990, 720, 80, 40);
  Headless->SetMonitors({{Rect(0, 0, 1024, 768), Rect(0, 0, 1024, 740), true},
                         {second, Rect(1024, 0, 2000, 700), false}});
  Report(K::WorkAreaChange, nullptr);
  // The form's centre (1400, 300) is on the second monitor. The 80 x 40 bar keeps its size and is
  // pushed in to end at 2000, 700, so it lands at 1920, 660.
  EXPECT_EQ(Floating->Control()->Window()->BoundsRect(), Rect(1920, 660, 2000, 700))
      << "the work area of the monitor holding the form's centre";

  Form->SetBounds(0, 0, 600, 400);
  Headless->SetMonitors({});
  Headless->ChangeScreenSize({800, 600});
  Headless->RunUntilIdle();
  // After the display change, the bar ends flush with the right edge at 800 and its bottom rests
  // at 570.
  EXPECT_EQ(Floating->Control()->Window()->BoundsRect(), Rect(720, 530, 800, 570))
      << "after a display change, above the task bar";
}

TEST_F(FormMessagesTest, TheLayoutIsSavedWhenTheFormsWindowGoesWithTheFormOnly) {
  // Stored layouts go under this registry path once storing is on.
  Manager->SetRegistryPath("\\Software\\Charts");
  Manager->SetStoreInRegistry(true);
  // RecreateWnd destroys the form's window and makes a new one while the form lives on.
  Form->RecreateWnd();
  EXPECT_FALSE(TRegistry().KeyExists("\\Software\\Charts")) << "a window made again saves nothing";
  Form.reset();
  EXPECT_TRUE(TRegistry().KeyExists("\\Software\\Charts\\Bar0"));
}

// Fixture adding a docked Tools bar whose second button carries help context 42, with the help
// service replaced by a recorder that answers true.
class FormHelpTest : public FormMessagesTest {
protected:
  void SetUp() override {
    FormMessagesTest::SetUp();
    Tools = ToolBar("Tools", 2, dsTop);
    // The last item made is Tools' second button, because ToolBar creates its buttons in order.
    Manager->Items(Manager->ItemCount() - 1)->SetHelpContext(42);
    Headless->RunUntilIdle();
    Services.emplace([this](TServices& Record) {
      Record.Help = [this](UINT Command, intptr_t Data) {
        Asked.emplace_back(Command, Data);
        return true;
      };
    });
  }

  void TearDown() override {
    // The services are restored before the forms go.
    Services.reset();
    FormMessagesTest::TearDown();
  }

  // F1 with the pointer over the bar's Index-th link: what the help
  // service was asked.
  THelpAsked HelpOverLink(int Index) {
    // The list is cleared first, so each call returns only what that one help request asked.
    Asked.clear();
    auto* window = dynamic_cast<TqvBarControl*>(Tools->Control());
    const TRect& link = Tools->ItemLinks()->Items(Index)->ItemRect();
    HELPINFO info;
    info.hItemHandle = window->Handle();
    info.MousePos = window->ClientToScreen({link.Left + 2, link.Top + 2});
    // The WM_HELP names the bar window and a point 2 pixels inside the link, and is sent to the
    // form.
    SendMessage(Form->Handle(), WM_HELP, 0, PackRecord<WM_HELP>(&info));
    return Asked;
  }

  // Where a help popup for the Index-th link stands: under its middle.
  LPARAM PopupPoint(int Index) {
    const TRect& link = Tools->ItemLinks()->Items(Index)->ItemRect();
    // The point is the link's horizontal middle at its bottom edge, in screen coordinates.
    TPoint p = Tools->Control()->Window()->ClientToScreen({(link.Left + link.Right) / 2, link.Bottom});
    return MAKELPARAM(p.X, p.Y);
  }

  TqvBar* Tools = nullptr;
  THelpAsked Asked;
  std::optional<TScopedServices> Services;
};

TEST_F(FormHelpTest, HelpOverABarItemAsksTheHelpServiceForItsContext) {
  EXPECT_EQ(HelpOverLink(1), (THelpAsked{{HELP_CONTEXT, 42}}));
  EXPECT_EQ(HelpOverLink(0), THelpAsked{}) << "an item without help";
  // With the help border icon, the form asks for popup help instead of the plain context.
  Form->SetBorderIcons(TBorderIcons{biSystemMenu, biHelp});
  EXPECT_EQ(HelpOverLink(1), (THelpAsked{{HELP_SETPOPUP_POS, PopupPoint(1)}, {HELP_CONTEXTPOPUP, 42}}))
      << "the help border icon asks for a popup under the item";
}

TEST_F(FormHelpTest, HelpWhileAMenuIsOpenIsForTheSelectedItemAndClosesTheMenu) {
  HWND elsewhere = ShownForm()->Handle();
  Report(K::Activate, Form->Handle());
  auto* window = dynamic_cast<TqvBarControl*>(Tools->Control());
  // Menu mode is entered with the link that has help context 42 selected.
  ASSERT_TRUE(window->EnterMenuMode(Tools->ItemLinks()->Items(1)->Control()));
  ASSERT_EQ(ActiveBarControl(), window);
  HELPINFO info;
  info.hItemHandle = elsewhere;
  // The help request is sent to the other form, with that form as the item.
  SendMessage(elsewhere, WM_HELP, 0, PackRecord<WM_HELP>(&info));
  EXPECT_EQ(Asked, (THelpAsked{{HELP_CONTEXT, 42}}))
      << "asked in another form, it is the menu's form's help";
  // The help request also closed the menu, so no bar control is active any more.
  EXPECT_EQ(ActiveBarControl(), nullptr);
}

}  // namespace
