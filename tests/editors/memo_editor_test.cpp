// The memo editor in a container on the headless system: its window, the
// keys it keeps and the keys it hands on, and its line list.

#include <gtest/gtest.h>

#include "container_fixture.h"
#include "editors/text/memo_editor.h"
#include "platform/controls/text_edit/edit_messages.h"
#include "platform/core/exceptions.h"
#include "platform/win/message_send.h"
#include "platform/win/styles.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"

namespace {

// Fixture helpers that fetch the container's memo, load and show it, press keys with modifiers
// held, and read back its lines and window style.
class MemoEditTest : public ContainerTest {
protected:
  // The static_cast depends on GetEditor returning the editor registered under the memo's own
  // editor class.
  TqvInplaceMemoEdit* Memo() {
    return static_cast<TqvInplaceMemoEdit*>(Container->GetEditor(TqvInplaceMemoEdit::StaticEditorClass()));
  }
  // Process lets the shown window handle its pending messages before tests poke it. Clearing
  // Container->Calls afterwards means later Saw checks see only what the test's own keys caused,
  // not the loading and showing.
  TqvInplaceMemoEdit* ActivateMemo(const std::string& Text) {
    TqvInplaceMemoEdit* memo = Memo();
    Container->LoadEditor(memo, TVariant(Text));
    memo->ShowEditorAt(Rect(20, 20, 220, 120));
    Process();
    Container->Calls.clear();
    return memo;
  }
  // Modifiers go down before the key and come up in reverse order, so the key is handled while
  // Ctrl and Shift read as held; Process runs the queued key messages before the caller asserts.
  void Press(WORD Key, TShiftState Shift = {}) {
    if (Shift.Contains(ssCtrl)) Headless->KeyDown(VK_CONTROL);
    if (Shift.Contains(ssShift)) Headless->KeyDown(VK_SHIFT);
    Headless->PressKey(Key);
    if (Shift.Contains(ssShift)) Headless->KeyUp(VK_SHIFT);
    if (Shift.Contains(ssCtrl)) Headless->KeyUp(VK_CONTROL);
    Process();
  }
  std::vector<std::string> LinesOf(TqvInplaceMemoEdit* Memo) {
    std::vector<std::string> lines;
    for (int i = 0; i < Memo->Lines()->Count(); ++i) lines.push_back(Memo->Lines()->Strings(i));
    return lines;
  }
  // Reads the live window's style, so the memo must already have a handle.
  static DWORD StyleOf(TqvInplaceMemoEdit* Memo) { return DWORD(GetWindowLongPtr(Memo->Handle(), GWL_STYLE)); }
};

TEST_F(MemoEditTest, AMemoIsAMultiLineWindowWithASelectionBarWhoseBarsAndWrapFollowItsSettings) {
  TqvInplaceMemoEdit* memo = Memo();
  // Size before any activation: 185 by 89.
  EXPECT_EQ(memo->Width(), 185);
  EXPECT_EQ(memo->Height(), 89);
  EXPECT_TRUE(memo->SelectionBar());
  memo = ActivateMemo("Ann");
  DWORD style = StyleOf(memo);
  EXPECT_TRUE(style & ES_MULTILINE);
  EXPECT_TRUE(style & ES_SELECTIONBAR);
  EXPECT_FALSE(style & ES_AUTOHSCROLL) << "word wrap";
  EXPECT_FALSE(style & ES_DISABLENOSCROLL);
  TRect bounds = memo->BoundsRect();
  // These settings flip the window's style bits. HandleNeeded makes sure a window exists before
  // the style is read, and the bounds must come through unchanged.
  memo->SetWordWrap(false);
  memo->SetScrollBars(ssVertical);
  memo->SetHideScrollBars(false);
  memo->HandleNeeded();
  style = StyleOf(memo);
  EXPECT_TRUE(style & ES_AUTOHSCROLL);
  EXPECT_TRUE(style & WS_VSCROLL);
  EXPECT_TRUE(style & ES_DISABLENOSCROLL);
  EXPECT_EQ(memo->BoundsRect(), bounds);
  // Even with word wrap off, the view data still reports lmWordBreak as its line mode.
  std::unique_ptr<TqvEditViewData> data = memo->BuildViewData();
  EXPECT_EQ(data->LineMode, lmWordBreak);
}

TEST_F(MemoEditTest, LineKeysMoveInsideTheTextUnlessTheWholeTextIsSelected) {
  struct Case {
    const char* Name;
    bool SelectAll;
    WORD Key;
    TShiftState Shift;
    bool ToContainer;
  };
  for (const Case& c : {Case{"Down in the text", false, VK_DOWN, {}, false},
                        Case{"Up in the text", false, VK_UP, {}, false},
                        Case{"PageDown in the text", false, VK_NEXT, {}, false},
                        Case{"Down after Select All", true, VK_DOWN, {}, true},
                        Case{"PageUp after Select All", true, VK_PRIOR, {}, true},
                        Case{"Shift+Down after Select All", true, VK_DOWN, {ssShift}, false},
                        Case{"Ctrl+Down after Select All", true, VK_DOWN, {ssCtrl}, false}}) {
    TqvInplaceMemoEdit* memo = ActivateMemo("one\rtwo\rthree");
    // Caret at 5 sits inside "two", so line keys have somewhere to move. Otherwise the selection
    // is whatever loading left, which these cases treat as the whole text.
    if (!c.SelectAll) {
      memo->SetSelStart(5);
      memo->SetSelLength(0);
    }
    Press(c.Key, c.Shift);
    std::string key = std::to_string(c.Key);
    // Exactly one of these holds. The key reaches the container's KeyDown, or it is only offered
    // through EditorKeyDown and stays with the memo. Shift+Down and Ctrl+Down stay even over a
    // full selection.
    EXPECT_EQ(Container->Saw("KeyDown(" + key + ")"), c.ToContainer) << c.Name;
    EXPECT_NE(Container->Saw("EditorKeyDown(" + key + ")"), c.ToContainer) << c.Name << ": only offered";
  }
  TqvInplaceMemoEdit* memo = ActivateMemo("one\rtwo\rthree");
  memo->SetSelStart(5);
  Press(VK_DOWN);
  EXPECT_EQ(memo->GetSelStart(), 9) << "the caret went one line down";
}

TEST_F(MemoEditTest, EnterBreaksTheLineWhileCtrlEnterGoesToTheContainer) {
  TqvInplaceMemoEdit* memo = ActivateMemo("onetwo");
  // Enter at offset 3 inserts a carriage return there, giving "one\rtwo". Ctrl+Enter instead
  // passes to the container and inserts nothing.
  memo->SetSelStart(3);
  Press(VK_RETURN);
  EXPECT_EQ(memo->Text(), "one\rtwo");
  EXPECT_FALSE(Container->Saw("KeyDown(13)"));
  Press(VK_RETURN, {ssCtrl});
  EXPECT_EQ(memo->Text(), "one\rtwo");
  EXPECT_TRUE(Container->Saw("KeyDown(13)"));

  Container->Calls.clear();
  // With Modify false, Enter neither breaks the line nor reaches the container.
  Container->Modify = false;
  Press(VK_RETURN);
  EXPECT_EQ(memo->Text(), "one\rtwo") << "a container that refuses changes gets no break either";
  EXPECT_FALSE(Container->Saw("KeyDown(13)"));
}

TEST_F(MemoEditTest, WithoutWantReturnsEnterGoesToTheParentWindow) {
  TqvInplaceMemoEdit* memo = ActivateMemo("one");
  memo->SetWantReturns(false);
  // Without WantReturns the dialog code drops DLGC_WANTALLKEYS, so Enter leaves the memo and the
  // container sees KeyDown(13).
  EXPECT_FALSE(memo->Perform(WM_GETDLGCODE) & DLGC_WANTALLKEYS);
  Press(VK_RETURN);
  EXPECT_EQ(memo->Text(), "one");
  EXPECT_TRUE(Container->Saw("KeyDown(13)"));
}

TEST_F(MemoEditTest, WithWantTabsTabIsOfferedToTheContainerAndTyped) {
  TqvInplaceMemoEdit* memo = ActivateMemo("ab");
  memo->SetWantTabs(true);
  EXPECT_TRUE(memo->Perform(WM_GETDLGCODE) & DLGC_WANTTAB);
  // Tab is offered through EditorKeyDown only, then typed at offset 1, giving "a\tb".
  memo->SetSelStart(1);
  Press(VK_TAB);
  EXPECT_TRUE(Container->Saw("EditorKeyDown(9)"));
  EXPECT_FALSE(Container->Saw("KeyDown(9)"));
  EXPECT_EQ(memo->Text(), "a\tb");
}

TEST_F(MemoEditTest, SelectAllShowsTheFirstLine) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "line " + std::to_string(i) + "\r";
  TqvInplaceMemoEdit* memo = ActivateMemo(text);
  memo->CaretToEnd();
  SendMessage(memo->Handle(), EM_SCROLLCARET, 0, 0);
  // This guard proves the view really scrolled, so the check after SelectAllText means something.
  ASSERT_GT(SendMessage(memo->Handle(), EM_GETFIRSTVISIBLELINE, 0, 0), 0);
  memo->SelectAllText();
  EXPECT_EQ(SendMessage(memo->Handle(), EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

// --- the line list ---------------------------------------------------------------------------

TEST_F(MemoEditTest, TheLineListWorksOnTheWindowsCarriageReturnLines) {
  struct Case {
    const char* Name;
    const char* Text;
    std::function<void(TStrings*)> Change;
    const char* Expected;
  };
  // An empty last line is not counted, so "a\rb\r" has two lines. Insert at Count appends. Indexes
  // past Count or below zero, and SetStrings on a missing line, leave the text as it was. Add and
  // deleting the last line leave a trailing carriage return.
  const Case cases[] = {
      {"count leaves out an empty last line", "a\rb\r", nullptr, "a\rb\r"},
      {"put", "a\rb", [](TStrings* L) { L->SetStrings(1, "B"); }, "a\rB"},
      {"put a missing line", "a", [](TStrings* L) { L->SetStrings(3, "x"); }, "a"},
      {"insert at the start", "a\rb", [](TStrings* L) { L->Insert(0, "s"); }, "s\ra\rb"},
      {"insert in the middle", "a\rb", [](TStrings* L) { L->Insert(1, "m"); }, "a\rm\rb"},
      {"insert at the end", "a\rb", [](TStrings* L) { L->Insert(2, "e"); }, "a\rb\re"},
      {"insert after an empty last line", "a\r", [](TStrings* L) { L->Insert(2, "e"); }, "a\r"},
      {"insert at a negative index", "a", [](TStrings* L) { L->Insert(-1, "e"); }, "a"},
      {"add", "", [](TStrings* L) { L->Add("x"); L->Add("y"); }, "x\ry\r"},
      {"delete the last line", "a\rb", [](TStrings* L) { L->Delete(1); }, "a\r"},
      {"delete the first line", "a\rb", [](TStrings* L) { L->Delete(0); }, "b"},
      {"clear", "a\rb", [](TStrings* L) { L->Clear(); }, ""},
  };
  for (const Case& c : cases) {
    TqvInplaceMemoEdit* memo = ActivateMemo(c.Text);
    // A null Change checks the loaded text alone.
    if (c.Change) c.Change(memo->Lines());
    EXPECT_EQ(memo->Text(), c.Expected) << c.Name;
  }
  TqvInplaceMemoEdit* memo = ActivateMemo("a\rb\r");
  EXPECT_EQ(LinesOf(memo), (std::vector<std::string>{"a", "b"}));
  memo = ActivateMemo("");
  EXPECT_EQ(memo->Lines()->Count(), 0);
}

TEST_F(MemoEditTest, ALongLineIsReadWhole) {
  TqvInplaceMemoEdit* memo = ActivateMemo("");
  memo->SetWordWrap(false);
  // 5000 characters plus non-ASCII bytes make sure a line is read whole, not cut at some buffer
  // size.
  std::string longLine(5000, 'x');
  longLine += "\xc3\xa9nd";
  // SetText splits on "\r\n", giving exactly two lines.
  memo->Lines()->SetText("short\r\n" + longLine);
  ASSERT_EQ(memo->Lines()->Count(), 2);
  EXPECT_EQ(memo->Lines()->Strings(1), longLine);
  auto* copy = new TStringList;
  // Round trip through a TStringList, copying line by line out and back in.
  copy->Assign(memo->Lines());
  memo->Lines()->Assign(copy);
  EXPECT_EQ(memo->Lines()->Strings(1), longLine) << "copied line by line and back";
  copy->Free();
}

TEST_F(MemoEditTest, SettingTheTextIsNoChangeAndATooLongTextRaisesWithNotificationsBackOn) {
  TqvInplaceMemoEdit* memo = ActivateMemo("");
  int changes = 0;
  memo->OnChange = [&](TObject*) { ++changes; };
  // Both "\n" and "\r\n" become "\r". OnChange stays silent, yet ENM_CHANGE is back in the event
  // mask afterwards.
  memo->Lines()->SetText("a\nb\r\nc");
  EXPECT_EQ(memo->Text(), "a\rb\rc");
  EXPECT_EQ(changes, 0);
  LRESULT mask = SendMessage(memo->Handle(), EM_GETEVENTMASK, 0, 0);
  EXPECT_TRUE(mask & ENM_CHANGE);

  // With a limit of 4, the 12-character text raises. The old text stays, and the event mask
  // returns to the value read before.
  memo->SetMaxLength(4);
  try {
    memo->Lines()->SetText("far too long");
    FAIL() << "no error";
  } catch (const EInvalidOperation& e) {
    EXPECT_STREQ(e.what(), "Text exceeds memo capacity");
  }
  EXPECT_EQ(memo->Text(), "a\rb\rc");
  EXPECT_EQ(SendMessage(memo->Handle(), EM_GETEVENTMASK, 0, 0), mask);
}

TEST_F(MemoEditTest, WithoutAWindowTheListIsEmpty) {
  // Constructed with an owner but no window; the assert confirms no handle was made, and the line
  // list then counts 0.
  auto* memo = new TqvInplaceMemoEdit(Form);
  ASSERT_FALSE(memo->HandleAllocated());
  EXPECT_EQ(memo->Lines()->Count(), 0);
}

}  // namespace
