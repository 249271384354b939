#include "controls_fixture.h"

#include "platform/controls/menus/main_menu.h"
#include "platform/controls/menus/menu_item.h"
#include "platform/controls/screen.h"
#include "platform/controls/shortcuts.h"
#include "platform/controls/utility_window.h"
#include "platform/core/format_settings.h"
#include "platform/core/units.h"
#include "platform/win/focus.h"
#include "platform/win/hooks.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_queue.h"
#include "platform/win/settings_change.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"

TEST_F(ControlsTest, ExceptionInAClickHandlerIsShownAndTheLoopGoesOn) {
  TForm* form = ShownForm();
  auto* button = Add<TTestButton>(form, 10, 10, 80, 25);
  int clicks = 0;
  button->OnClick = [&](TObject*) {
    if (++clicks == 1) throw EConvertError("'x' is not a valid integer value");
  };
  Headless->Click(At(button, 5, 5));
  Process();
  EXPECT_EQ(Boxes, std::vector<std::string>{"'x' is not a valid integer value."});
  Headless->AdvanceClock(1000);  // not a double click
  Headless->Click(At(button, 5, 5));
  Process();
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(Boxes.size(), 1u);
}

TEST_F(ControlsTest, AbortIsSilentAndOnExceptionReplacesTheBox) {
  TForm* form = ShownForm();
  auto* button = Add<TTestButton>(form, 10, 10, 80, 25);
  button->OnClick = [](TObject*) { Abort(); };
  Headless->Click(At(button, 5, 5));
  Process();
  EXPECT_TRUE(Boxes.empty());
  std::string seen;
  Application->OnException = [&](TObject* Sender, const Exception& E) { seen = E.Message(); };
  button->OnClick = [](TObject*) { throw Exception("handled elsewhere"); };
  Headless->AdvanceClock(1000);
  Headless->Click(At(button, 5, 5));
  Process();
  EXPECT_EQ(seen, "handled elsewhere");
  EXPECT_TRUE(Boxes.empty());
}

TEST_F(ControlsTest, FirstFormCreatedIsTheMainFormAndClosingItEndsRun) {
  auto* main = Application->CreateForm<TForm>();
  auto* second = Application->CreateForm<TForm>();
  EXPECT_EQ(Application->MainForm(), main);
  EXPECT_NE(second, main);
  Headless->OnWait([&] { second->Close(); });
  Headless->OnWait([&] { main->Close(); });
  Application->Run();
  EXPECT_TRUE(Application->Terminated());
  EXPECT_FALSE(second->Visible());
}

// Bad input: the handler of a form closes and frees the form it belongs to.
TEST_F(ControlsTest, FormClosedAndFreedFromItsOwnHandlerLeavesTheProgramRunning) {
  TForm* main = ShownForm();
  TForm* other = TForm::CreateNew(Application);
  other->SetBounds(0, 0, 200, 100);
  other->Show();
  auto* button = Add<TTestButton>(other, 0, 0, 50, 20);
  bool destroyed = false;
  other->OnClose = [](TObject*, TCloseAction& Action) { Action = caFree; };
  other->OnDestroy = [&](TObject*) { destroyed = true; };
  button->OnClick = [other](TObject*) { other->Close(); };
  Headless->Click(At(button, 5, 5));
  Process();
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(Screen->CustomFormCount(), 1);
  EXPECT_EQ(Screen->CustomForms(0), main);
}

// Bad input: a click handler frees the very control that was clicked.
TEST_F(ControlsTest, ControlFreedInsideItsOwnEventLeavesTheProgramRunning) {
  TForm* form = ShownForm();
  auto* doomed = Add<TTestButton>(form, 10, 10, 50, 20);
  auto* graphic = Add<TTestGraphic>(form, 100, 10, 50, 20);
  int mouseUps = 0;
  doomed->OnClick = [](TObject* Sender) { static_cast<TControl*>(Sender)->Free(); };
  doomed->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { ++mouseUps; };
  graphic->OnMouseDown = [](TObject* Sender, TMouseButton, TShiftState, int, int) {
    static_cast<TControl*>(Sender)->Free();
  };
  Headless->Click(At(doomed, 5, 5));
  Process();
  Headless->Click(At(graphic, 5, 5));
  Process();
  EXPECT_EQ(form->ControlCount(), 0);
  EXPECT_EQ(mouseUps, 0);
}

// The units start in Initialize and finalise after the forms are gone; a
// finalisation that raises is shown and the others still run.
TEST_F(ControlsTest, FormsAreFreedInReverseCreationOrderThenTheUnitsFinalise) {
  std::vector<std::string> order;
  RegisterUnit({"TestBrushes", {}, [&] { order.push_back("start brushes"); },
                [&] { order.push_back("finish brushes"); }});
  RegisterUnit({"TestCursors", {"TestBrushes"}, [&] { order.push_back("start cursors"); },
                [] { throw EOutOfResources("Cursor still in use"); }});
  Application->Initialize();
  for (const char* name : {"first", "second", "third"}) {
    TForm* form = TForm::CreateNew(Application);
    form->OnDestroy = [&order, name](TObject*) { order.push_back(name); };
  }
  DoneApplication();
  UnregisterUnit("TestCursors");
  UnregisterUnit("TestBrushes");
  EXPECT_EQ(order, (std::vector<std::string>{"start brushes", "start cursors", "third", "second", "first",
                                             "finish brushes"}));
  EXPECT_EQ(Boxes, std::vector<std::string>{"Cursor still in use."});
}

TEST_F(ControlsTest, HelpGoesToTheInstalledHelpSystemAndIsRefusedWithoutOne) {
  EXPECT_FALSE(Application->HelpContext(12));
  std::vector<std::pair<UINT, intptr_t>> asked;
  {
    TScopedServices help([&](TServices& Record) {
      Record.Help = [&](UINT Command, intptr_t Data) {
        asked.emplace_back(Command, Data);
        return true;
      };
    });
    EXPECT_TRUE(Application->HelpContext(12));
    EXPECT_TRUE(Application->HelpCommand(HELP_CONTEXTPOPUP, 7));
  }
  EXPECT_FALSE(Application->HelpCommand(HELP_CONTEXTPOPUP, 7));
  EXPECT_EQ(asked, (std::vector<std::pair<UINT, intptr_t>>{{HELP_CONTEXT, 12}, {HELP_CONTEXTPOPUP, 7}}));
}

// The program's start-up reads them too, through the services it installed.
TEST_F(ControlsTest, StartAndSettingsChangeReadTheFormatSettingsUnlessTheApplicationSaysNo) {
  TFormatSettingsGuard keep(TFormatSettings::Default());
  TScopedServices reader([](TServices& Record) {
    Record.FormatSettingsReader = [](TFormatSettings& Settings) { Settings.DecimalSeparator = ','; };
  });
  for (bool update : {false, true}) {
    FormatSettings().DecimalSeparator = '.';
    Application->SetUpdateFormatSettings(update);
    Application->Initialize();
    EXPECT_EQ(FormatSettings().DecimalSeparator, update ? ',' : '.') << "start " << update;
    FormatSettings().DecimalSeparator = '.';
    BroadcastSettingChange(0);
    EXPECT_EQ(FormatSettings().DecimalSeparator, update ? ',' : '.') << "change " << update;
  }
}

// Moving between the program's own forms is no change for the application.
TEST_F(ControlsTest, ApplicationHearsWhenTheProgramTurnsActiveAndInactive) {
  Application->OnActivate = [this](TObject*) { Log.push_back("activate"); };
  Application->OnDeactivate = [this](TObject*) { Log.push_back("deactivate"); };
  TForm* first = ShownForm();
  TForm* second = ShownForm();
  SetActiveWindow(first->Handle());
  Process();
  SetActiveWindow(nullptr);  // another program takes over
  Process();
  SetActiveWindow(second->Handle());
  Process();
  EXPECT_EQ(Log, (std::vector<std::string>{"activate", "deactivate", "activate"}));
}

namespace {
// A main form that records the system commands it receives.
class TCommandForm : public TForm {
  DECLARE_CLASS(TCommandForm, TForm)
public:
  explicit TCommandForm(TComponent* AOwner) : TForm(AOwner) {}
  void Dispatch(TMessage& Message) override {
    if (Message.Msg == WM_SYSCOMMAND) Commands.push_back(Message.WParam & 0xFFF0);
    TForm::Dispatch(Message);
  }
  std::vector<WPARAM> Commands;
};
IMPLEMENT_COMPONENT(TCommandForm, TForm, nullptr);
}  // namespace

// Keys pressed in a second form reach the main form while it is enabled:
// its menu's shortcuts, and Alt opening its menu.
TEST_F(ControlsTest, SecondFormReachesTheMainFormsShortcutsAndMenuWhileTheMainFormIsEnabled) {
  auto* main = Application->CreateForm<TCommandForm>();
  main->SetBounds(0, 0, 300, 200);
  main->Show();
  auto* menu = new TMainMenu(main);
  auto* item = new TMenuItem(menu);
  item->SetCaption("&Refresh");
  item->SetShortCut(ShortCut(VK_F5, {}));
  int clicks = 0;
  item->OnClick = [&clicks](TObject*) { ++clicks; };
  menu->Items()->Add(item);
  SetFormMenu(main, menu);
  TForm* second = ShownForm();
  Add<TTestEdit>(second, 10, 10, 50, 20)->SetFocus();
  Process();
  SetFormMenu(main, nullptr);  // Alt would open a real menu bar
  main->Commands.clear();
  Press(VK_MENU);
  EXPECT_EQ(main->Commands, std::vector<WPARAM>{SC_KEYMENU});
  SetFormMenu(main, menu);
  Press(VK_F5);
  EXPECT_EQ(clicks, 1);

  EnableWindow(main->Handle(), false);
  main->Commands.clear();
  Press(VK_F5);
  Press(VK_MENU);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(main->Commands.empty());
  EnableWindow(main->Handle(), true);
}

// A keyboard hook that swallows every key and posts a message for it: the
// posted messages are handled in the same run of the loop, the test
// backend's and the application's.
TEST_F(ControlsTest, MessagesPostedByAHookThatSwallowsTheLastKeyAreHandledAtOnce) {
  int handled = 0;
  HWND receiver = AllocateHWnd([&handled](TMessage& Message) {
    if (Message.Msg == WM_USER + 1) ++handled;
  });
  HHOOK hook = SetThreadHook(WH_KEYBOARD, [receiver](int, WPARAM, LPARAM) -> LRESULT {
    PostMessage(receiver, WM_USER + 1, 0, 0);
    return 1;
  });
  ShownForm();
  Headless->PressKey('A');
  EXPECT_EQ(Headless->RunUntilIdle(), 2);
  EXPECT_EQ(handled, 2);
  Press('B');
  EXPECT_EQ(handled, 4);
  RemoveThreadHook(hook);
  DeallocateHWnd(receiver);
}

// A form being freed hears no activation when its focused control's window
// goes and the focus falls back to the form.
TEST_F(ControlsTest, FormBeingFreedIsNotActivatedAgain) {
  TForm* form = ShownForm();
  auto* edit = Add<TTestEdit>(form, 10, 10, 50, 20);
  edit->SetFocus();
  Process();
  int activations = 0;
  form->OnActivate = [&](TObject*) { ++activations; };
  form->Free();
  Process();
  EXPECT_EQ(activations, 0);
}
