/*
 * Tests a combo box's drop-down list through keys and clicks: how it opens, where it shows, how
 * choosing from it sets the index, text and change count, and how an editable combo finds typed
 * text in the list. A fixture helper builds a focused combo of numbered choices whose OnChange
 * feeds one counter shared by each test's checks.
 */
#include "platform/controls/edit.h"
#include "platform/controls/stdctrls/combo_box.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"
#include "std_fixture.h"

namespace {
class ComboCounter : public TObject {
public:
  void Changed(TObject*) { ++Changes; }
  int Changes = 0;
};

class ComboBoxTest : public StdControlsTest {
protected:
  // Adds Count items named Choice 0 upward and runs the loop so the combo is shown and focused
  // before any key reaches it.
  TComboBox* MakeCombo(TComboBoxStyle Style, int Count = 12) {
    auto* combo = Make<TComboBox>(Form, {10, 10, 160, 31});
    combo->SetStyle(Style);
    for (int i = 0; i < Count; ++i) combo->Items()->Add("Choice " + std::to_string(i));
    combo->OnChange = TNotifyEvent(&Counter, &ComboCounter::Changed);
    combo->SetFocus();
    Run();
    return combo;
  }
  ComboCounter Counter;
};

TEST_F(ComboBoxTest, AltDownAndF4OpenTheTopmostListWithoutTakingFocus) {
  for (bool useF4 : {false, true}) {
    TComboBox* combo = MakeCombo(csDropDownList);
    if (useF4) Press(VK_F4);
    else PressWith(VK_MENU, VK_DOWN);
    ASSERT_TRUE(combo->DroppedDown());
    HWND list = combo->ListBox()->Handle();
    EXPECT_TRUE(IsWindowVisible(list));
    // The list is a topmost top-level window with no parent, yet the combo keeps the focus while
    // it is open.
    EXPECT_TRUE(GetWindowLongPtr(list, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(GetParent(list), nullptr);
    EXPECT_TRUE(combo->Focused());
    // DropDownCount rows (plus the border) from the bottom of the combo box.
    EXPECT_EQ(combo->ListBox()->Height(), 8 * combo->ItemHeight() + 2);
    Press(VK_ESCAPE);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_FALSE(IsWindowVisible(list));
    combo->Free();
  }
}

TEST_F(ComboBoxTest, ArrowsInOpenListThenEnterChooses) {
  TComboBox* combo = MakeCombo(csDropDownList);
  PressWith(VK_MENU, VK_DOWN);
  Press(VK_DOWN);
  Press(VK_DOWN);
  // Arrows in the open list move only its highlight; the combo's index stays -1 until Enter
  // chooses row 1, which raises OnChange once.
  EXPECT_EQ(combo->ItemIndex(), -1);
  Press(VK_RETURN);
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(combo->Text(), "Choice 1");
  EXPECT_EQ(Counter.Changes, 1);
}

TEST_F(ComboBoxTest, ClosedArrowsAndLettersChoose) {
  TComboBox* combo = MakeCombo(csDropDownList, 3);
  combo->Items()->Add("Other");
  Press(VK_DOWN);
  EXPECT_EQ(combo->ItemIndex(), 0);
  Press(VK_END);
  EXPECT_EQ(combo->ItemIndex(), 3);
  Type("c");
  // Typing c jumps to the first item starting with that letter, Choice 0; the up arrow at index 0
  // stays there without a change, so Down, End and c make the count 3.
  EXPECT_EQ(combo->ItemIndex(), 0);
  Press(VK_UP);
  EXPECT_EQ(combo->ItemIndex(), 0);
  EXPECT_EQ(Counter.Changes, 3);
}

TEST_F(ComboBoxTest, ClickOnListItemChoosesAndClickElsewhereCloses) {
  TComboBox* combo = MakeCombo(csDropDownList);
  // A click near the right end of the closed combo opens the list.
  Click(combo, {combo->ClientWidth() - 5, 8});
  ASSERT_TRUE(combo->DroppedDown());
  TComboListBox* list = combo->ListBox();
  TRect row = list->ItemRect(3);
  Click(list, {row.Left + 10, row.Top + 2});
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->ItemIndex(), 3);
  Click(combo, {combo->ClientWidth() - 5, 8});
  ASSERT_TRUE(combo->DroppedDown());
  auto* other = Make<TEdit>(Form, {10, 200, 100, 220});
  // Clicking another control closes the list and keeps the choice made before.
  Click(other, {5, 5});
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->ItemIndex(), 3);
}

TEST_F(ComboBoxTest, EditableComboTypesTextAndOpensOnMatchingItem) {
  TComboBox* combo = MakeCombo(csDropDown);
  Type("Choice 4");
  EXPECT_EQ(combo->Text(), "Choice 4");
  EXPECT_GT(Counter.Changes, 0);
  // Typed text equal to an item does not set the combo's index, but opening the list highlights
  // the matching row 4.
  EXPECT_EQ(combo->ItemIndex(), -1);
  PressWith(VK_MENU, VK_DOWN);
  ASSERT_TRUE(combo->DroppedDown());
  EXPECT_EQ(combo->ListBox()->ItemIndex(), 4);
  Press(VK_DOWN);
  Press(VK_RETURN);
  EXPECT_EQ(combo->Text(), "Choice 5");
  EXPECT_EQ(combo->ItemIndex(), 5);
}
}  // namespace
