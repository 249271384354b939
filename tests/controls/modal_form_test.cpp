/*
 * Tests modal forms on the controls fixture. MakeDialog builds a dialog, and each test queues
 * OnWait steps that run while ShowModal's loop is idle: pressing keys, clicking, moving focus or
 * simulating the window manager. ShowModal returns the result that a button or SetModalResult
 * sets. The tests then check that result, the keys each edit took, the owner link and the
 * activation log.
 */
#include "controls_fixture.h"

#include "platform/win/focus.h"
#include "platform/win/message_codes.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"

// Keeps the last dialog's controls in fields so steps and checks can reach them after MakeDialog
// returns.
class ModalTest : public ControlsTest {
protected:
  // A dialog with an edit, an OK button (default) and a Cancel button.
  TForm* MakeDialog() {
    TForm* dialog = TForm::CreateNew(Application);
    dialog->SetBorderStyle(bsDialog);
    dialog->SetBounds(200, 200, 300, 200);
    Edit = Add<TTestEdit>(dialog, 10, 10, 100, 20);
    Ok = Add<TTestButton>(dialog, 10, 100, 60, 25);
    // Default lets Enter press OK and Cancel lets Esc press Cancel, and each button's ModalResult
    // becomes ShowModal's return value.
    Ok->Default = true;
    Ok->ModalResult = mrOk;
    Cancel = Add<TTestButton>(dialog, 80, 100, 60, 25);
    Cancel->Cancel = true;
    Cancel->ModalResult = mrCancel;
    // The edit holds the focus when the loop starts, so keys reach it first.
    dialog->SetActiveControl(Edit);
    return dialog;
  }

  TTestEdit* Edit = nullptr;
  TTestButton* Ok = nullptr;
  TTestButton* Cancel = nullptr;
};

TEST_F(ModalTest, EnterAndEscapePressTheDefaultAndCancelButtons) {
  struct Case {
    UINT Key;
    TModalResult Expected;
  } cases[] = {{VK_RETURN, mrOk}, {VK_ESCAPE, mrCancel}};
  // Each case makes and frees its own dialog. Only the button the key should press counts clicks,
  // so a count of 1 shows the key pressed that button once.
  for (const Case& c : cases) {
    TForm* dialog = MakeDialog();
    int clicks = 0;
    (c.Key == VK_RETURN ? Ok : Cancel)->OnClick = [&](TObject*) { ++clicks; };
    Headless->OnWait([&, key = c.Key] { Headless->PressKey(key); });
    EXPECT_EQ(dialog->ShowModal(), c.Expected);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(dialog->Visible());
    dialog->Free();
  }
}

TEST_F(ModalTest, FocusedButtonTakesEnterAndAControlWantingEnterKeepsIt) {
  TForm* dialog = MakeDialog();
  // DLGC_WANTALLKEYS makes the edit keep the first Return, so the dialog stays open. After focus
  // moves to Cancel, the second Return presses that focused button rather than the default OK,
  // which gives mrCancel.
  Edit->DlgCode = DLGC_WANTALLKEYS;
  Headless->OnWait([&] { Headless->PressKey(VK_RETURN); });
  Headless->OnWait([&] { Cancel->SetFocus(); });
  Headless->OnWait([&] { Headless->PressKey(VK_RETURN); });
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  EXPECT_EQ(Edit->KeysDown, std::vector<WORD>{VK_RETURN});
}

TEST_F(ModalTest, CloseQueryCanKeepTheModalFormOpen) {
  TForm* dialog = MakeDialog();
  int queries = 0;
  // The first query sets queries to 1 and answers false, so the first Esc leaves the dialog open.
  // The second query answers true.
  dialog->OnCloseQuery = [&](TObject*, bool& CanClose) { CanClose = ++queries > 1; };
  Headless->OnWait([&] { Headless->PressKey(VK_ESCAPE); });
  Headless->OnWait([&] { Headless->PressKey(VK_ESCAPE); });
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  EXPECT_EQ(queries, 2);
}

// The main form hears OnActivate again when a dialog it opened closes, and
// is disabled while the dialog runs.
TEST_F(ModalTest, OwnerIsDisabledDuringTheLoopAndActivatedAfterIt) {
  TForm* main = ShownForm();
  Add<TTestEdit>(main, 10, 10, 50, 20)->SetFocus();
  // main is made active with its edit focused before the log handlers are set, so the log starts
  // at the dialog's opening.
  Process();
  main->OnActivate = [this](TObject*) { Log.push_back("main activate"); };
  main->OnDeactivate = [this](TObject*) { Log.push_back("main deactivate"); };
  TForm* dialog = MakeDialog();
  dialog->OnActivate = [this](TObject*) { Log.push_back("dialog activate"); };
  bool mainEnabledMeanwhile = true;
  // Read inside the loop, because main is enabled again by the time ShowModal returns.
  Headless->OnWait([&] {
    mainEnabledMeanwhile = IsWindowEnabled(main->Handle());
    Headless->PressKey(VK_RETURN);
  });
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  EXPECT_FALSE(mainEnabledMeanwhile);
  EXPECT_TRUE(IsWindowEnabled(main->Handle()));
  EXPECT_EQ(GetActiveWindow(), main->Handle());
  EXPECT_EQ(Log, (std::vector<std::string>{"main deactivate", "dialog activate", "main activate"}));
}

// While the dialog runs it belongs to the window it was opened from. That
// window, disabled, takes no keys or clicks, even with the focus forced into
// it; an activation of it (the window manager's, or a click) goes to the
// dialog, which comes to the top.
TEST_F(ModalTest, TheDisabledOwnerTakesNoInputAndHandsActivationToTheDialog) {
  TForm* main = ShownForm();
  TTestEdit* mainEdit = Add<TTestEdit>(main, 10, 10, 50, 20);
  mainEdit->SetFocus();
  Process();
  TForm* dialog = MakeDialog();
  HWND owner = nullptr;
  auto dialogOnTop = [&] {
    EXPECT_EQ(GetActiveWindow(), dialog->Handle());
    EXPECT_EQ(Headless->Stacking().front(), dialog->Handle());
  };
  // Activating main directly must leave the dialog active and first in the stacking order.
  Headless->OnWait([&] {
    owner = GetWindow(dialog->Handle(), GW_OWNER);
    TNativeWindowEvent activate;
    activate.Kind = TNativeWindowEvent::TKind::Activate;
    activate.Window = main->Handle();
    Headless->SimulateWindowManager(activate);
  });
  Headless->OnWait([&] {
    dialogOnTop();
    // This Delete reaches the dialog's focused edit and is the only key that edit records.
    Headless->PressKey(VK_DELETE);
  });
  Headless->OnWait([&] { Headless->Click(At(mainEdit, 5, 5)); });
  Headless->OnWait([&] {
    dialogOnTop();
    EXPECT_NE(GetFocus(), mainEdit->Handle());
    ::SetFocus(mainEdit->Handle());
    Headless->PressKey(VK_DELETE);
  });
  Headless->OnWait([&] { dialog->SetModalResult(mrCancel); });
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  EXPECT_EQ(owner, main->Handle());
  // The owner link holds only while the loop runs.
  EXPECT_EQ(GetWindow(dialog->Handle(), GW_OWNER), nullptr);
  EXPECT_EQ(Edit->KeysDown, std::vector<WORD>{VK_DELETE});
  EXPECT_TRUE(mainEdit->KeysDown.empty());
  EXPECT_EQ(GetActiveWindow(), main->Handle());
}

// A form that is already visible cannot be shown modally.
TEST_F(ModalTest, ShowingAVisibleFormModallyIsRefused) {
  TForm* form = ShownForm();
  EXPECT_THROW(form->ShowModal(), EInvalidOperation);
}
