/*
 * Drives the dialog that adds a bar item, both directly through Prepare and through
 * ShowItemAddDialog. For the modal path, steps are queued on the headless wait hook before the
 * call. Each step receives whatever form is active when it runs, so a step that runs after the
 * dialog has closed gets null. SetUp adds a "File" category, so the manager holds two categories,
 * and the tests rely on that count. A recording designer counts Modified calls, so a test can
 * check that creating an item reports a change to the form's designer.
 */
#include "bars/customization/item_add_dialog.h"

#include "bars/manager/categories.h"
#include "bars/items/item_classes.h"
#include "platform/controls/edit.h"
#include "platform/controls/form_designer.h"
#include "platform/controls/screen.h"
#include "platform/controls/stdctrls/combo_box.h"
#include "platform/core/units.h"
#include "platform/win/virtual_keys.h"
#include "tests/bars/bars_fixture.h"

namespace {

// Counts the changes the form's designer is told of.
class TRecordingDesigner : public IDesigner {
public:
  // Everything but Modified is passed to a null designer over the same root, so Root and
  // UniqueName answer as it does and selection or deletion requests do nothing.
  explicit TRecordingDesigner(TComponent* Root) : FNull(Root) {}
  TComponent* Root() const override { return FNull.Root(); }
  void Modified() override { ++Modifications; }
  void SelectComponent(TPersistent*) override {}
  std::vector<TPersistent*> Selections() const override { return {}; }
  void SetSelections(const std::vector<TPersistent*>&) override {}
  bool DeleteComponent(TComponent*) override { return false; }
  std::string UniqueName(const std::string& BaseName) const override { return FNull.UniqueName(BaseName); }
  void Edit(TComponent*) override {}
  // Raised by each Modified call; the OK test only needs it above zero, not an exact count.
  int Modifications = 0;

private:
  TNullDesigner FNull;
};

class ItemAddDialogTest : public BarsTest {
protected:
  void SetUp() override {
    BarsTest::SetUp();
    // The units start after the base set-up and are finalised before the base tear-down, so the
    // two nest.
    InitializeUnits();
    // A second category makes the dialog's category list two long, so index 1 is valid and 7 is
    // out of range.
    Manager->Categories()->Add("File");
  }
  void TearDown() override {
    FinalizeUnits();
    BarsTest::TearDown();
  }

  // The dynamic_cast yields null when the active form is not the add dialog, for instance once it
  // has closed.
  static TqvBarItemAddEditor* OpenDialog() { return dynamic_cast<TqvBarItemAddEditor*>(Screen->ActiveForm()); }

  // Runs ShowItemAddDialog, doing Steps on the open dialog in turn.
  TqvBarItem* RunDialog(int Category, std::vector<std::function<void(TqvBarItemAddEditor*)>> Steps) {
    // Each step is captured by value because the queued lambda outlives this loop iteration.
    for (auto& step : Steps) Headless->OnWait([step] { step(OpenDialog()); });
    // Returns the created item, or null when the dialog was cancelled or closed without creating
    // one.
    return ShowItemAddDialog(Manager, Category);
  }

  void PressKey(WORD Key) { Headless->PressKey(Key); }
};

// Names are compared without case, so "QVBARBUTTON1" still blocks 1. Gaps are filled: with 1 and 3
// taken, 2 is proposed. A bare name with no number does not block 1. The proposal drops the class
// name's leading T.
TEST_F(ItemAddDialogTest, ProposesTheClassNameWithTheSmallestNumberNoItemHasInAnyCase) {
  struct Case {
    std::vector<std::string> Existing;
    std::string Expected;
  } cases[] = {
      {{}, "qvBarButton1"},
      {{"QVBARBUTTON1"}, "qvBarButton2"},
      {{"qvBarButton1", "qvbarbutton3"}, "qvBarButton2"},
      {{"qvBarButton"}, "qvBarButton1"},
  };
  for (const Case& c : cases) {
    std::vector<TqvBarButton*> made;
    for (const std::string& name : c.Existing) made.push_back(Button(name));
    EXPECT_EQ(ProposedItemName(Manager, "TqvBarButton"), c.Expected);
    // Freed after each case so the next case starts with no buttons.
    for (TqvBarButton* button : made) button->Free();
  }
}

TEST_F(ItemAddDialogTest, ListsTheOfferedClassesInOrderAndTheCategories) {
  // Prepare is called without showing the form, so the lists and edits can be read directly.
  TOwned<TqvBarItemAddEditor> dialog(TCustomForm::Create<TqvBarItemAddEditor>(nullptr));
  dialog->Prepare(Manager, 1);
  ASSERT_EQ(dialog->ComboBox1->Items()->Count(), RegisteredBarItemClassCount());
  for (int i = 0; i < RegisteredBarItemClassCount(); ++i)
    EXPECT_EQ(dialog->ComboBox1->Items()->Strings(i), RegisteredBarItemClass(i)->ClassName());
  // The first registered class is chosen, and its proposed name fills the name edit.
  EXPECT_EQ(dialog->ComboBox1->ItemIndex(), 0);
  EXPECT_EQ(dialog->Edit1->Text(), "qvBarButton1");
  EXPECT_EQ(dialog->Edit2->Text(), "New Item");
  // Two entries: the category the manager started with, plus "File".
  EXPECT_EQ(dialog->ComboBox2->Items()->Count(), 2);
  EXPECT_EQ(dialog->ComboBox2->ItemIndex(), 1);
  EXPECT_EQ(dialog->ActiveControl(), dialog->Edit1);

  TOwned<TqvBarItemAddEditor> outOfRange(TCustomForm::Create<TqvBarItemAddEditor>(nullptr));
  // A category index past the end falls back to the first entry rather than leaving nothing
  // selected.
  outOfRange->Prepare(Manager, 7);
  EXPECT_EQ(outOfRange->ComboBox2->ItemIndex(), 0);
}

TEST_F(ItemAddDialogTest, ChoosingAnotherTypeProposesItsName) {
  TOwned<TqvBarItemAddEditor> dialog(TCustomForm::Create<TqvBarItemAddEditor>(nullptr));
  dialog->Prepare(Manager, 0);
  dialog->Show();
  dialog->ComboBox1->SetFocus();
  // Arrow down in the focused type combo moves to the next class; RunUntilIdle lets the change
  // reach the name edit before the checks.
  PressKey(VK_DOWN);
  Headless->RunUntilIdle();
  EXPECT_EQ(dialog->ComboBox1->ItemIndex(), 1);
  // The proposal is the class name without its first letter, plus 1, because no item of that class
  // exists yet.
  EXPECT_EQ(dialog->Edit1->Text(), RegisteredBarItemClass(1)->ClassName().substr(1) + "1");
}

TEST_F(ItemAddDialogTest, OkCreatesTheItemOnTheManagersFormAndTellsTheDesigner) {
  // The designer and design state are set only around the dialog and undone before any ASSERT.
  // That way an early return cannot leave the form pointing at this stack-local designer.
  TRecordingDesigner designer(Form.get());
  Form->SetDesigner(&designer);
  Manager->SetComponentStateFlag(csDesigning, true);
  // The caption is typed first; Return then confirms the dialog, which creates a button in
  // category 1.
  TqvBarItem* item = RunDialog(1, {[](TqvBarItemAddEditor* Dialog) { Dialog->Edit2->SetText("&Print"); },
                                   [this](TqvBarItemAddEditor*) { PressKey(VK_RETURN); }});
  Manager->SetComponentStateFlag(csDesigning, false);
  Form->SetDesigner(nullptr);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->ClassName(), "TqvBarButton");
  // The owner is the manager's form, not the manager.
  EXPECT_EQ(item->Owner(), Form.get());
  EXPECT_EQ(item->Name(), "qvBarButton1");
  EXPECT_EQ(item->Category(), 1);
  EXPECT_EQ(item->Caption(), "&Print");
  EXPECT_EQ(item->BarManager(), Manager);
  EXPECT_GT(designer.Modifications, 0);
}

// A name the form refuses (not an identifier, or taken by another component
// of the form) leaves no item behind and the dialog open with a fresh name.
TEST_F(ItemAddDialogTest, ARefusedNameFreesTheItemAndProposesANewOneSilently) {
  // "Taken" makes the second refused name a duplicate on the form; "1st" is refused because it is
  // not an identifier.
  auto* other = new TComponent(Form.get());
  other->SetName("Taken");
  for (const std::string refused : {"1st", "Taken"}) {
    // Counts are taken before each run, to prove the refused item was freed from both the manager
    // and the form's components.
    int items = Manager->ItemCount();
    size_t components = size_t(Form->ComponentCount());
    std::string proposed;
    bool stillOpen = false;
    TqvBarItem* item = RunDialog(0, {[&](TqvBarItemAddEditor* Dialog) { Dialog->Edit1->SetText(refused); },
                                     [this](TqvBarItemAddEditor*) { PressKey(VK_RETURN); },
                                     [&](TqvBarItemAddEditor* Dialog) {
                                       stillOpen = Dialog != nullptr;
                                       if (Dialog) proposed = Dialog->Edit1->Text();
                                       PressKey(VK_ESCAPE);
                                     }});
    EXPECT_EQ(item, nullptr) << refused;
    EXPECT_TRUE(stillOpen) << refused;
    EXPECT_EQ(proposed, "qvBarButton1") << refused;
    EXPECT_EQ(Manager->ItemCount(), items) << refused;
    EXPECT_EQ(size_t(Form->ComponentCount()), components) << refused;
  }
  // Boxes stays empty, so neither refusal put up a message.
  EXPECT_TRUE(Boxes.empty());
}

TEST_F(ItemAddDialogTest, CancelCreatesNothing) {
  int items = Manager->ItemCount();
  // Escape runs at the first wait, so the call returns null and the item count stays the same.
  EXPECT_EQ(RunDialog(0, {[this](TqvBarItemAddEditor*) { PressKey(VK_ESCAPE); }}), nullptr);
  EXPECT_EQ(Manager->ItemCount(), items);
}

}  // namespace
