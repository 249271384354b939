/*
 * Tests the message dialogs that MessageDialogBox builds, driving them from the keyboard through
 * the headless host. The fixture sets the MessageBox service to MessageDialogBox for each test.
 * Script queues one wait callback that records the dialog's caption and message, followed by one
 * callback for each step, so that the steps run one at a time on the dialog's successive waits.
 * The tests cover button sets, default buttons, accelerators, Help, the application's exception
 * dialog and the drawn icon.
 */
#include "platform/controls/dialogs/message_dialog.h"
#include "platform/controls/message_box.h"
#include "platform/controls/screen.h"
#include "platform/controls/stdctrls/button.h"
#include "platform/controls/stdctrls/label.h"
#include "std_fixture.h"

namespace {
class MessageDialogTest : public StdControlsTest {
protected:
  void SetUp() override {
    StdControlsTest::SetUp();
    FDialogs.emplace([](TServices& Record) { Record.MessageBox = MessageDialogBox; });
  }
  void TearDown() override {
    // This restores the services before the base fixture tears down, so that the scoped override
    // does not outlive the fixture that set it.
    FDialogs.reset();
    StdControlsTest::TearDown();
  }
  // Runs Keys, one at a time, once the dialog waits for input; records
  // the dialog's caption and message.
  void Script(std::vector<std::function<void()>> Steps) {
    // This is queued before the steps, so the caption and message are read on the first wait,
    // before any key can close the dialog.
    Headless->OnWait([this] {
      TCustomForm* dialog = Screen->ActiveCustomForm();
      SeenCaption = dialog ? dialog->Caption() : "";
      if (dialog)
        if (auto* label = dynamic_cast<TLabel*>(dialog->FindComponent("Message"))) SeenMessage = label->Caption();
    });
    for (auto& step : Steps) Headless->OnWait(step);
  }
  std::function<void()> Key(UINT VirtualKey) {
    return [this, VirtualKey] { Headless->PressKey(VirtualKey); };
  }

  std::string SeenCaption, SeenMessage;

private:
  std::optional<TScopedServices> FDialogs;
};

TEST_F(MessageDialogTest, ButtonSetsAndDefaultButtonAnswerTheKeys) {
  struct Case {
    UINT Flags;
    std::vector<UINT> Keys;
    int Expected;
  };
  const Case cases[] = {
      {MB_OK, {VK_RETURN}, IDOK},
      {MB_OK, {VK_ESCAPE}, IDOK},
      {MB_OKCANCEL, {VK_ESCAPE}, IDCANCEL},
      {MB_OKCANCEL | MB_DEFBUTTON2, {VK_RETURN}, IDCANCEL},
      {MB_YESNO, {VK_RETURN}, IDYES},
      {MB_YESNO | MB_DEFBUTTON2, {VK_RETURN}, IDNO},
      {MB_YESNO, {VK_ESCAPE}, IDNO},
      {MB_YESNO, {VK_TAB, VK_RETURN}, IDNO},
      {MB_YESNO | MB_DEFBUTTON2, {VK_LEFT, VK_SPACE}, IDYES},
  };
  // Script is called once for each case, so every ShowMessageBox call consumes its own queued
  // steps. For example, MB_YESNO with Tab and then Return moves focus from Yes to No, and the call
  // returns IDNO.
  for (const Case& c : cases) {
    std::vector<std::function<void()>> steps;
    for (UINT k : c.Keys) steps.push_back(Key(k));
    Script(steps);
    EXPECT_EQ(ShowMessageBox("Save changes?", "Title", c.Flags | MB_ICONWARNING), c.Expected)
        << "flags " << c.Flags << " first key " << c.Keys.front();
  }
}

TEST_F(MessageDialogTest, AcceleratorPressesItsButton) {
  Script({[this] { PressWith(VK_MENU, 'N'); }});
  EXPECT_EQ(MessageDlg("Delete the bar?", mtConfirmation, {mbYes, mbNo}), mrNo);
  Script({Key('Y')});
  EXPECT_EQ(MessageDlg("Delete the bar?", mtConfirmation, {mbYes, mbNo}), mrYes);
}

TEST_F(MessageDialogTest, HelpButtonAsksForTheDialogsTopicAndLeavesItOpen) {
  std::vector<std::pair<UINT, intptr_t>> asked;
  TScopedServices help([&](TServices& Record) {
    Record.Help = [&](UINT Command, intptr_t Data) {
      asked.emplace_back(Command, Data);
      return true;
    };
  });
  // Pressing H asks for help with HELP_CONTEXT and the 42 passed to MessageDlg. The dialog stays
  // open, and the Escape that follows returns mrOk because the dialog has no Cancel button.
  Script({Key('H'), Key(VK_ESCAPE)});
  EXPECT_EQ(MessageDlg("Rows are grouped by band.", mtInformation, {mbOK, mbHelp}, 42), mrOk);
  EXPECT_EQ(asked, (std::vector<std::pair<UINT, intptr_t>>{{HELP_CONTEXT, 42}}));
}

TEST_F(MessageDialogTest, ApplicationExceptionShowsWithTitleAsCaption) {
  Application->SetTitle("Org Chart");
  Script({Key(VK_RETURN)});
  try {
    throw Exception("The table is read-only");
  } catch (...) {
    Application->HandleException(nullptr);
  }
  EXPECT_EQ(SeenCaption, "Org Chart");
  // The dialog adds a full stop to the exception's message.
  EXPECT_EQ(SeenMessage, "The table is read-only.");
}

TEST_F(MessageDialogTest, IconIsDrawnForItsType) {
  struct Case {
    TMsgDlgType Type;
    TColor Centre;
  };
  for (Case c : {Case{mtWarning, clYellow}, Case{mtError, clRed}}) {
    TForm* dialog = CreateMessageDialog("Text", c.Type, {mbOK});
    dialog->Show();
    Run();
    // The face shows below the top of the icon, above its mark.
    EXPECT_EQ(PixelAt(dialog, {12 + 16, 12 + 5}), PixelOf(c.Centre)) << c.Type;
    dialog->Free();
  }
}
}  // namespace
