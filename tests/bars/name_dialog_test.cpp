// The name dialog: its texts per mode, OK only for a name, and a toolbar
// name another toolbar has refused.
#include <functional>
#include <string>
#include <vector>

#include "bars/customization/name_dialog.h"
#include "platform/controls/edit.h"
#include "platform/controls/screen.h"
#include "platform/controls/stdctrls/button.h"
#include "platform/controls/stdctrls/label.h"
#include "platform/win/virtual_keys.h"
#include "tests/bars/bars_fixture.h"

namespace {

// The name dialog runs modally and blocks, so each test queues steps on the headless loop's waits
// to inspect and close it.
class NameDialogTest : public BarsTest {
protected:
  // The name dialog while it is open.
  static TqvBarNameEd* OpenDialog() { return As<TqvBarNameEd>(Screen->ActiveForm()); }

  // Runs each step at a wait of the dialog's loop; the last one closes it.
  bool Show(std::string& Name, bool IsCategory, int Mode, TqvBar* Bar, std::vector<std::function<void()>> Steps) {
    // The steps are queued before the call because ShowNameDialog returns only once the dialog has
    // closed.
    for (auto& step : Steps) Headless->OnWait(std::move(step));
    return ShowNameDialog(Name, IsCategory, Mode, Bar, Manager);
  }

  // A step that presses one key, for steps that only need Enter or Escape.
  std::function<void()> Press(UINT Key) {
    return [this, Key] { Headless->PressKey(Key); };
  }
};

TEST_F(NameDialogTest, CaptionsAndLabelsFollowTheMode) {
  // The mode picks the caption. For categories, 0, 1 and 2 give Add, Insert and Rename; for
  // toolbars, 0 gives "Custom " with its trailing space and 1 gives Rename. The label depends only
  // on IsCategory.
  struct Case {
    bool IsCategory;
    int Mode;
    const char* Caption;
    const char* Label;
  } cases[] = {
      {true, 0, "Add Category", "&Category name:"},    {true, 1, "Insert Category", "&Category name:"},
      {true, 2, "Rename Category", "&Category name:"}, {false, 0, "Custom ", "&Toolbar name:"},
      {false, 1, "Rename Toolbar", "&Toolbar name:"},
  };
  for (const Case& c : cases) {
    std::string name = "Name";
    std::string caption, label;
    Show(name, c.IsCategory, c.Mode, nullptr,
         {[&] {
           // The texts are read inside the step because the form is gone once Escape closes it.
           caption = OpenDialog()->Caption();
           label = OpenDialog()->LName->Caption();
           Headless->PressKey(VK_ESCAPE);
         }});
    EXPECT_EQ(caption, c.Caption);
    EXPECT_EQ(label, c.Label);
  }
}

TEST_F(NameDialogTest, OkIsEnabledOnlyWhileTheNameIsNotEmpty) {
  std::string name = "Custom 1";
  bool enabledAtStart = false, enabledWhenEmpty = true, enabledAgain = false;
  // The first step empties the name and presses Enter. With OK disabled the dialog stays open, so
  // the second step runs in the same dialog and closes it with Escape.
  bool confirmed = Show(name, false, 0, nullptr,
                        {[&] {
                           TqvBarNameEd* dialog = OpenDialog();
                           enabledAtStart = dialog->BOK->Enabled();
                           dialog->EName->SetText("");
                           enabledWhenEmpty = dialog->BOK->Enabled();
                           Headless->PressKey(VK_RETURN);
                         },
                         [&] {
                           OpenDialog()->EName->SetText("Tools");
                           enabledAgain = OpenDialog()->BOK->Enabled();
                           Headless->PressKey(VK_ESCAPE);
                         }});
  EXPECT_TRUE(enabledAtStart);
  EXPECT_FALSE(enabledWhenEmpty);
  EXPECT_TRUE(enabledAgain);
  EXPECT_FALSE(confirmed) << "Enter with an empty name confirms nothing";
  // Cancelling leaves the caller's name as it was, though the edit held "Tools" at the end.
  EXPECT_EQ(name, "Custom 1");

  // A non-empty name confirmed with Enter is written back into the caller's string.
  confirmed = Show(name, false, 0, nullptr,
                   {[&] {
                     OpenDialog()->EName->SetText("Tools");
                     Headless->PressKey(VK_RETURN);
                   }});
  EXPECT_TRUE(confirmed);
  EXPECT_EQ(name, "Tools");
}

TEST_F(NameDialogTest, AnotherToolbarsNameIsRefusedButTheBarsOwnIsNot) {
  TqvBar* standard = Bar("Standard");
  TqvBar* format = Bar("Format");
  std::string name = "Format";
  bool stillOpen = false;
  // Mode 1 with a bar renames that toolbar; keeping its own caption is no clash and shows no box.
  bool confirmed = Show(name, false, 1, format, {Press(VK_RETURN)});
  EXPECT_TRUE(confirmed) << "renaming a toolbar to its own caption";
  EXPECT_TRUE(Boxes.empty());

  name = "Format";
  // Renaming Standard to Format clashes with the other bar. Enter shows one box and keeps the
  // dialog open, so the second step finds it and cancels.
  confirmed = Show(name, false, 1, standard,
                   {Press(VK_RETURN), [&] {
                      stillOpen = OpenDialog() != nullptr;
                      Headless->PressKey(VK_ESCAPE);
                    }});
  EXPECT_TRUE(stillOpen);
  EXPECT_FALSE(confirmed);
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0], "A toolbar named 'Format' already exists. Type another name.");

  // In category mode with no bar, the same name passes and no further box is added.
  confirmed = Show(name, true, 0, nullptr, {Press(VK_RETURN)});
  EXPECT_TRUE(confirmed) << "category names are not checked";
  EXPECT_EQ(Boxes.size(), 1u);
}

}  // namespace
