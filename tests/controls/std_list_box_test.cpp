/*
 * Tests list boxes and check list boxes through keys, clicks and list messages. A fixture helper
 * builds a focused list of numbered items and finds a point in the middle of a row, and a recorder
 * object serves as the owner-draw handlers, keeping each drawn row's brush colour, state and index
 * and giving rows heights that grow with the index. The tests cover moving and scrolling the
 * selection, hit tests below the last row, multi-select with Shift and Ctrl, prefix search, owner
 * draw, integral height, sideways scrolling, and check states that move with their items.
 */
#include "platform/controls/stdctrls/check_list_box.h"
#include "platform/controls/stdctrls/list_box.h"
#include "platform/gfx/canvas.h"
#include "platform/win/message_codes.h"
#include "std_fixture.h"

namespace {
class ListBoxTest : public StdControlsTest {
protected:
  // T defaults to the plain list box; the check list box tests pass their own type.
  template <class T = TListBox>
  T* MakeList(int Count, TRect Bounds = {10, 10, 160, 110}) {
    auto* list = Make<T>(Form, Bounds);
    for (int i = 0; i < Count; ++i) list->Items()->Add("Item " + std::to_string(i));
    list->SetFocus();
    Run();
    return list;
  }
  TPoint RowPoint(TCustomListBox* List, int Index) {
    TRect r = List->ItemRect(Index);
    // 20 pixels in from the left keeps the point on the row's text, clear of the check box area
    // the check list test clicks at x 6.
    return {r.Left + 20, (r.Top + r.Bottom) / 2};
  }
};

class DrawRecorder : public TObject {
public:
  void Draw(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State) {
    auto* list = static_cast<TCustomListBox*>(Control);
    // The brush is read before filling, so it records the colour the list chose for the row's
    // state.
    Brushes.push_back(list->Canvas()->Brush()->Color());
    States.push_back(State);
    Indexes.push_back(Index);
    list->Canvas()->FillRect(Rect);
  }
  // Row i is 10 + 5i high, so the first rows are 10, 15, 20 and 25 and row 2 spans 25 to 45.
  void Measure(TWinControl*, int Index, int& Height) { Height = 10 + Index * 5; }
  std::vector<TColor> Brushes;
  std::vector<TOwnerDrawState> States;
  std::vector<int> Indexes;
};

TEST_F(ListBoxTest, ArrowsHomeEndAndPagesMoveSelectionAndScroll) {
  auto* list = MakeList(40);
  Press(VK_DOWN);
  // With nothing selected, the first down arrow selects row 0 rather than row 1.
  EXPECT_EQ(list->ItemIndex(), 0);
  Press(VK_DOWN);
  EXPECT_EQ(list->ItemIndex(), 1);
  Press(VK_END);
  EXPECT_EQ(list->ItemIndex(), 39);
  EXPECT_GT(list->TopIndex(), 0);
  EXPECT_LT(list->ItemRect(39).Bottom, list->ClientHeight() + 1);
  Press(VK_HOME);
  EXPECT_EQ(list->ItemIndex(), 0);
  EXPECT_EQ(list->TopIndex(), 0);
  Press(VK_NEXT);
  // Page down from row 0 moves by one less than the rows that fit, landing on the last row that
  // fits.
  EXPECT_EQ(list->ItemIndex(), list->ClientHeight() / list->ItemHeight() - 1);
  Press(VK_UP);
  Press(VK_UP);
  EXPECT_EQ(list->ItemIndex(), list->ClientHeight() / list->ItemHeight() - 3);
}

TEST_F(ListBoxTest, ClickSelectsRowAndItemAtPosAnswersBelowLast) {
  auto* list = MakeList(3);
  Click(list, RowPoint(list, 2));
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_TRUE(list->Selected(2));
  TPoint below{5, list->ItemRect(2).Bottom + 5};
  // Below the last row the exact test gives -1 and the loose one gives 3, the index one past the
  // end.
  EXPECT_EQ(list->ItemAtPos(below, true), -1);
  EXPECT_EQ(list->ItemAtPos(below, false), 3);
  Click(list, below);
  // A click below the rows leaves the selection where it was.
  EXPECT_EQ(list->ItemIndex(), 2);
}

TEST_F(ListBoxTest, MultiSelectWithShiftAndCtrl) {
  auto* list = MakeList(6);
  list->SetMultiSelect(true);
  Click(list, RowPoint(list, 1));
  Headless->KeyDown(VK_SHIFT);
  Click(list, RowPoint(list, 3));
  Headless->KeyUp(VK_SHIFT);
  Headless->KeyDown(VK_CONTROL);
  Click(list, RowPoint(list, 5));
  // Shift-click selected rows 1 to 3 and Ctrl-click added 5, so this Ctrl-click takes 2 off again,
  // leaving 1, 3 and 5.
  Click(list, RowPoint(list, 2));
  Headless->KeyUp(VK_CONTROL);
  Run();
  std::vector<bool> selected;
  for (int i = 0; i < 6; ++i) selected.push_back(list->Selected(i));
  EXPECT_EQ(selected, (std::vector<bool>{false, true, false, true, false, true}));
  EXPECT_EQ(list->SelCount(), 3);
  Press(VK_SPACE);  // the focused item, 2, toggles back on
  EXPECT_TRUE(list->Selected(2));
}

TEST_F(ListBoxTest, TypingSearchesByPrefixAndSelectStringFromStart) {
  auto* list = Make<TListBox>(Form, {10, 10, 160, 110});
  for (const char* name : {"Apple", "Banana", "Blueberry", "Cherry"}) list->Items()->Add(name);
  list->SetFocus();
  Type("b");
  EXPECT_EQ(list->ItemIndex(), 1);
  Type("l");
  // Typed letters build up a prefix, so b then l finds Blueberry instead of moving on to the next
  // b.
  EXPECT_EQ(list->ItemIndex(), 2);
  std::string prefix = "ch";
  // Start index -1 searches from the top; ch matches Cherry at 3 although its first letter is
  // upper case.
  EXPECT_EQ(list->Perform(LB_SELECTSTRING, WPARAM(-1), PackRecord<LB_SELECTSTRING>(&prefix)), 3);
  EXPECT_EQ(list->ItemIndex(), 3);
  prefix = "zz";
  // A failed search returns LB_ERR and keeps the selection at 3.
  EXPECT_EQ(list->Perform(LB_SELECTSTRING, WPARAM(-1), PackRecord<LB_SELECTSTRING>(&prefix)), LB_ERR);
  EXPECT_EQ(list->ItemIndex(), 3);
  // Refilled at once (a drop-down list reused for another row), the list
  // searches its new rows for what is typed now, not for "bl" and more.
  list->Items()->Clear();
  for (const char* name : {"Cedar", "Elm", "Oak"}) list->Items()->Add(name);
  Type("e");
  EXPECT_EQ(list->ItemIndex(), 1);
}

TEST_F(ListBoxTest, OwnerDrawGetsSelectionColoursAndVariableHeights) {
  DrawRecorder recorder;
  auto* list = MakeList(4);
  list->OnDrawItem = TDrawItemEvent(&recorder, &DrawRecorder::Draw);
  list->OnMeasureItem = TMeasureItemEvent(&recorder, &DrawRecorder::Measure);
  list->SetStyle(lbOwnerDrawVariable);
  // Row 1 is selected and focused, so it alone should draw with the highlight brush and both state
  // flags.
  list->SetItemIndex(1);
  recorder.Brushes.clear();
  list->Repaint();
  // Row 2 spans 25 to 45 by the measured heights, so point y 26 falls in it.
  EXPECT_EQ(list->ItemRect(2), (TRect{0, 25, list->ClientWidth(), 45}));
  EXPECT_EQ(list->ItemAtPos({5, 26}, true), 2);
  ASSERT_GE(recorder.Indexes.size(), 4u);
  for (size_t i = 0; i < recorder.Indexes.size(); ++i) {
    bool selected = recorder.Indexes[i] == 1;
    EXPECT_EQ(recorder.Brushes[i], selected ? clHighlight : clWindow);
    EXPECT_EQ(recorder.States[i].Contains(odSelected), selected);
    EXPECT_EQ(recorder.States[i].Contains(odFocused), selected);
  }
}

TEST_F(ListBoxTest, IntegralHeightKeepsWholeRows) {
  auto* list = MakeList(10);
  list->SetItemHeight(16);
  list->SetIntegralHeight(true);
  // 107 is not a multiple of 16, so integral height has to trim the client area to whole rows.
  list->SetHeight(107);
  EXPECT_EQ(list->ClientHeight() % 16, 0);
}

TEST_F(ListBoxTest, HorizontalExtentScrollsRowsSideways) {
  auto* list = MakeList(3);
  int fullHeight = list->ClientHeight();
  list->SetHorizontalExtent(400);
  EXPECT_LT(list->ClientHeight(), fullHeight);  // the bar shows
  list->Perform(WM_HSCROLL, SB_LINERIGHT);
  // One line to the right moves the rows 8 pixels; the right end puts the 400-wide extent's right
  // edge at the client's right.
  EXPECT_EQ(list->ItemRect(0).Left, -8);
  list->Perform(WM_HSCROLL, SB_RIGHT);
  EXPECT_EQ(list->ItemRect(0).Left, list->ClientWidth() - 400);
  // An extent of 0 removes the bar, giving back the height and the left offset.
  list->SetHorizontalExtent(0);
  EXPECT_EQ(list->ClientHeight(), fullHeight);
  EXPECT_EQ(list->ItemRect(0).Left, 0);
}

TEST_F(ListBoxTest, DrawFocusedShowsFocusWithoutTheFocus) {
  DrawRecorder recorder;
  auto* list = MakeList(3);
  list->SetStyle(lbOwnerDrawFixed);
  list->OnDrawItem = TDrawItemEvent(&recorder, &DrawRecorder::Draw);
  list->SetItemIndex(0);
  auto* other = MakeList(1, {200, 10, 300, 60});
  other->SetFocus();
  Run();
  // Focus is on the other list, so the focused state on row 0 can come only from DrawFocused.
  list->SetDrawFocused(true);
  recorder.States.clear();
  list->Repaint();
  ASSERT_FALSE(recorder.States.empty());
  EXPECT_TRUE(recorder.States[0].Contains(odFocused));
}

using CheckListBoxTest = ListBoxTest;

class CheckCounter : public TObject {
public:
  void Clicked(TObject*) { ++Checks; }
  int Checks = 0;
};

TEST_F(CheckListBoxTest, BoxClickAndSpaceToggleAndFireOnClickCheck) {
  CheckCounter counter;
  auto* list = MakeList<TCheckListBox>(3);
  list->OnClickCheck = TNotifyEvent(&counter, &CheckCounter::Clicked);
  // x 6 is on the row's check box, which toggles the check; a click on the text only selects.
  Click(list, {6, RowPoint(list, 1).Y});
  EXPECT_TRUE(list->Checked(1));
  Click(list, RowPoint(list, 2));  // the text selects without checking
  EXPECT_FALSE(list->Checked(2));
  Press(VK_SPACE);
  EXPECT_TRUE(list->Checked(2));
  list->SetAllowGrayed(true);
  // With grays allowed, space takes checked row 2 to grayed; with the two earlier toggles
  // OnClickCheck has now fired three times.
  Press(VK_SPACE);
  EXPECT_EQ(list->State(2), cbGrayed);
  EXPECT_EQ(counter.Checks, 3);
  // Inserting at 0 moves every row down one, and the check states move with them.
  list->Items()->Insert(0, "First");
  EXPECT_TRUE(list->Checked(2));  // the state moved with its item
  EXPECT_EQ(list->State(3), cbGrayed);
}
}  // namespace
