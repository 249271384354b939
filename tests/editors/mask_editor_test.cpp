// The mask editor in a container on the headless system: keys, typing,
// deleting, pasting, values, the check and a window text re-padded.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "container_fixture.h"
#include "editors/text/mask_editor.h"
#include "platform/controls/text_edit/edit_messages.h"
#include "platform/core/exceptions.h"
#include "platform/core/weak_ref.h"
#include "platform/win/clipboard.h"
#include "platform/win/message_send.h"
#include "platform/win/paint.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"

namespace {

class MaskEditTest : public ContainerTest {
protected:
  TqvInplaceMaskEdit* MaskEditor() {
    return static_cast<TqvInplaceMaskEdit*>(Container->GetEditor(TqvInplaceMaskEdit::StaticEditorClass()));
  }
  TqvInplaceMaskEdit* ActivateMask(const std::string& Mask, const std::string& Value) {
    TqvInplaceMaskEdit* editor = MaskEditor();
    editor->SetEditMask(Mask);
    Container->LoadEditor(editor, TVariant(Value));
    editor->ShowEditorAt(Rect(20, 20, 160, 40));
    Process();
    editor->SetSel(0, 0);
    SendMessage(editor->Handle(), WM_KEYDOWN, VK_HOME, 0);
    return editor;
  }
  void Type(std::string_view Text) {
    Headless->TypeText(Text);
    Process();
  }
  void Press(UINT Key) {
    Headless->PressKey(Key);
    Process();
  }
  std::pair<int, int> Sel(TqvInplaceMaskEdit* Editor) {
    int start = 0, stop = 0;
    Editor->GetSel(start, stop);
    return {start, stop};
  }
};

}  // namespace

TEST_F(MaskEditTest, ShowsTheValueInTheMaskWithTheCaretOnAnInput) {
  TqvInplaceMaskEdit* editor = ActivateMask("(999) 000;0;_", "12");
  EXPECT_EQ(editor->GetEditText(), "(12_) ___");
  EXPECT_EQ(SendMessage(editor->Handle(), EM_GETLIMITTEXT, 0, 0), 9) << "the limit is the mask length";
  EXPECT_EQ(Sel(editor), std::make_pair(0, 0)) << "Home puts the caret at the start, before the literal";
  EXPECT_EQ(editor->GetMaskValue(), "12    ");
  EXPECT_FALSE(editor->Modified());
}

TEST_F(MaskEditTest, TypingFollowsTheMask) {
  struct Case {
    const char* Mask;
    const char* Typed;
    const char* Text;
    int Beeps;
  } cases[] = {
      {"99-99;0", "12", "12-__", 0},
      {"99-99;0", "1234", "12-34", 0},
      {"99-99;0", "1a2", "12-__", 1},   // a letter at a digit position beeps
      {"99-99;0", "1-3", "1_-3_", 0},   // the separator jumps to the next field
      {">LL<ll;0", "abCD", "ABcd", 0},
      {"99-99;0", "123456", "12-34", 2},
  };
  for (const Case& c : cases) {
    TqvInplaceMaskEdit* editor = ActivateMask(c.Mask, "");
    int beeps = Headless->BeepCount();
    Type(c.Typed);
    EXPECT_EQ(editor->GetEditText(), c.Text) << c.Mask << " " << c.Typed;
    EXPECT_EQ(Headless->BeepCount() - beeps, c.Beeps) << c.Mask << " " << c.Typed;
    EXPECT_TRUE(editor->Modified()) << c.Mask;
  }
}

// Each selection makes the window scroll to its caret, place the caret,
// invalidate its pixels and notify. A typed character reads the selection
// and the text from the window's model, with no message; it selects the
// run it changes only when that run is not selected already, then moves
// the selection onto the next input position, each through the window's
// own handling with no message sent round the editor.
TEST_F(MaskEditTest, ATypedCharacterReadsAndSelectsWithNoMessageAndSelectsOnlyWhatItMust) {
  struct Case {
    int SelStart, SelStop;
    const char* Text;
    int SelectionNotices;  // the replacement's, and one a selection
  } cases[] = {
      {2, 3, "(12_) ___", 2},  // the input under the selection is the run
      {2, 4, "(12_) ___", 3},  // the blank after it stays: the run is shorter
  };
  for (const Case& c : cases) {
    TqvInplaceMaskEdit* editor = ActivateMask("(999) 000;0;_", "");
    Type("1");
    editor->SetSel(c.SelStart, c.SelStop);
    Headless->ClearMessageLog();
    Headless->StartMessageLog();
    SendMessage(editor->Handle(), WM_CHAR, '2', 0);
    Headless->StopMessageLog();
    std::vector<UINT> messages = Headless->MessagesOf(editor->Handle());
    std::vector<UINT> notices = Headless->MessagesOf(GetParent(editor->Handle()));
    EXPECT_EQ(std::count(notices.begin(), notices.end(), UINT(WM_NOTIFY)), c.SelectionNotices) << c.SelStop;
    for (UINT read : {UINT(EM_SETSEL), UINT(EM_EXGETSEL), UINT(EM_GETSEL), UINT(WM_GETTEXT)})
      EXPECT_EQ(std::count(messages.begin(), messages.end(), read), 0) << std::hex << read;
    EXPECT_EQ(editor->GetEditText(), c.Text);
    EXPECT_EQ(Sel(editor), std::make_pair(3, 4));
    EXPECT_TRUE(editor->Modified());
  }
}

// A typed character repaints the line from the character before it, not
// the text before, and the editor shows what a repaint of the whole window
// shows.
TEST_F(MaskEditTest, ATypedCharacterRepaintsFromItsPosition) {
  TqvInplaceMaskEdit* editor = ActivateMask("(999) 000;0;_", "");
  HWND window = editor->Handle();
  editor->SetSel(5, 6);
  UpdateWindow(window);
  int before = GET_X_LPARAM(SendMessage(window, EM_POSFROMCHAR, 5, 0));
  SendMessage(window, WM_CHAR, '7', 0);
  TRect box;
  ASSERT_TRUE(GetUpdateRect(window, &box, false));
  EXPECT_EQ(box.Left, before);
  UpdateWindow(window);
  TSurface typed = Headless->Snapshot(window);
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_UPDATENOW);
  EXPECT_TRUE(Headless->Snapshot(window) == typed);
  EXPECT_EQ(editor->GetEditText(), "(___) 7__");
}

TEST_F(MaskEditTest, ArrowsSkipLiteralsAndDeletingKeepsThem) {
  TqvInplaceMaskEdit* editor = ActivateMask("99-99;1", "12-34");
  Press(VK_RIGHT);
  EXPECT_EQ(Sel(editor), std::make_pair(1, 2));
  Press(VK_RIGHT);
  EXPECT_EQ(Sel(editor), std::make_pair(3, 4)) << "the literal is passed over";
  Press(VK_LEFT);
  EXPECT_EQ(Sel(editor), std::make_pair(1, 2));
  Press(VK_DELETE);
  EXPECT_EQ(editor->GetEditText(), "1_-34");
  EXPECT_EQ(Sel(editor), std::make_pair(1, 2)) << "the caret stays";
  Press(VK_RIGHT);
  Press(VK_BACK);
  EXPECT_EQ(editor->GetEditText(), "1_-34") << "Backspace clears the input before the caret, the cleared one";
  EXPECT_EQ(Sel(editor), std::make_pair(1, 2));
  Press(VK_BACK);
  EXPECT_EQ(editor->GetEditText(), "__-34");
  Press(VK_END);
  EXPECT_EQ(Sel(editor), std::make_pair(5, 5));
  EXPECT_TRUE(editor->Modified());
  EXPECT_EQ(editor->GetMaskValue(), "  -34");
}

TEST_F(MaskEditTest, HomeAndEndGoToTheEdgesOfTheTextLiteralsIncluded) {
  TqvInplaceMaskEdit* editor = ActivateMask("(999) 000;0;_", "123456");
  Press(VK_RIGHT);
  Press(VK_RIGHT);
  ASSERT_EQ(Sel(editor), std::make_pair(2, 3));
  Press(VK_HOME);
  EXPECT_EQ(Sel(editor), std::make_pair(0, 0));
  Press(VK_END);
  EXPECT_EQ(Sel(editor), std::make_pair(9, 9));
  Type("7");
  EXPECT_EQ(editor->GetEditText(), "(123) 456") << "nothing to input after the end";
  Press(VK_HOME);
  Type("7");
  EXPECT_EQ(editor->GetEditText(), "(723) 456") << "typing at the start inputs at the first position";
}

TEST_F(MaskEditTest, PasteInputsOnlyWhatTheMaskTakes) {
  TqvInplaceMaskEdit* editor = ActivateMask("0000;0", "");
  SetClipboardText("1a2b3");
  Headless->KeyDown(VK_CONTROL);
  Press('V');
  Headless->KeyUp(VK_CONTROL);
  Process();
  EXPECT_EQ(editor->GetEditText(), "123_");
  EXPECT_TRUE(editor->Modified());
  EXPECT_EQ(Sel(editor), std::make_pair(3, 4));
}

// OnChange may free the editor whose input changed its text: the edit ends
// there, before placing the caret or checking the value.
TEST_F(MaskEditTest, AnEditWhoseChangeFreesTheEditorEndsThere) {
  struct Case {
    const char* Way;
    std::function<void()> Edit;
  } cases[] = {
      {"typed key", [&] { Type("1"); }},
      {"paste",
       [&] {
         SetClipboardText("12");
         Headless->KeyDown(VK_CONTROL);
         Press('V');
         Headless->KeyUp(VK_CONTROL);
         Process();
       }},
  };
  for (const Case& c : cases) {
    TWeakRef watched(ActivateMask("99-99;0", ""));
    TFreeOnChange freeing;
    freeing.Attach(watched.Get());
    c.Edit();
    EXPECT_FALSE(watched) << c.Way;
    EXPECT_EQ(Container->FindEditor(TqvInplaceMaskEdit::StaticEditorClass()), nullptr) << c.Way;
  }
}

TEST_F(MaskEditTest, CutClearsTheSelectionButNotItsLiterals) {
  TqvInplaceMaskEdit* editor = ActivateMask("99-99;1", "12-34");
  editor->SetSel(1, 4);
  SendMessage(editor->Handle(), WM_CUT, 0, 0);
  EXPECT_EQ(GetClipboardText(), "2-3");
  EXPECT_EQ(editor->GetEditText(), "1_-_4");
}

TEST_F(MaskEditTest, BlanksGiveAnEmptyValueUnlessBlanksAreIgnored) {
  TqvInplaceMaskEdit* editor = ActivateMask("99-99;0", "");
  EXPECT_EQ(editor->GetValueText(), "");
  editor->SetIgnoreMaskBlank(true);
  EXPECT_EQ(editor->GetValueText(), "__-__");
  editor->SetIgnoreMaskBlank(false);
  editor->AssignEditValue(TVariant(std::string("1234")));
  EXPECT_EQ(editor->GetValueText(), "1234");
  editor->AssignEditValue(Null());
  EXPECT_EQ(editor->GetEditText(), "__-__");
}

// A window text that lost a character is put back into the mask as a text
// holding its literals: no literal lands in an input position.
TEST_F(MaskEditTest, AShortenedWindowTextIsRepaddedAroundItsLiterals) {
  for (const char* mask : {"99-99;0", "99-99;1"}) {
    TqvInplaceMaskEdit* editor = ActivateMask(mask, "1234");
    ASSERT_EQ(editor->GetEditText(), "12-34");
    SendMessage(editor->Handle(), EM_SETSEL, 1, 2);
    editor->SetEditText("1-34");
    EXPECT_EQ(editor->GetEditText(), "1_-34") << mask;
    EXPECT_TRUE(editor->Modified()) << mask;
  }
}

TEST_F(MaskEditTest, AReplacementMustHaveTheSelectionsLength) {
  TqvInplaceMaskEdit* editor = ActivateMask("99-99;1", "12-34");
  editor->SetSel(0, 2);
  std::string longer = "567";
  SendMessage(editor->Handle(), EM_REPLACESEL, 1, PackRecord<EM_REPLACESEL>(&longer));
  EXPECT_EQ(editor->GetEditText(), "12-34");
  editor->SetSel(0, 2);
  std::string same = "56";
  SendMessage(editor->Handle(), EM_REPLACESEL, 1, PackRecord<EM_REPLACESEL>(&same));
  EXPECT_EQ(editor->GetEditText(), "56-34");
}

TEST_F(MaskEditTest, AnIncompleteValueIsRefusedOrRestoredWhileApplying) {
  TqvInplaceMaskEdit* editor = ActivateMask("00-00;0", "1234");
  editor->SetSel(3, 4);
  Press(VK_DELETE);
  ASSERT_EQ(editor->GetEditText(), "12-_4");
  int beeps = Headless->BeepCount();
  try {
    editor->CheckValue();
    ADD_FAILURE() << "an empty required position passed";
  } catch (const EDBEditError& e) {
    EXPECT_STREQ(e.what(), "Invalid input value.  Use escape key to abandon changes");
  }
  EXPECT_EQ(Headless->BeepCount(), beeps + 1);
  EXPECT_EQ(Sel(editor), std::make_pair(3, 4)) << "the caret goes to the failing position";
  EXPECT_TRUE(editor->KeyRefused());

  editor->SetApplyingValue(true);
  EXPECT_NO_THROW(editor->CheckValue());
  editor->SetApplyingValue(false);
  EXPECT_EQ(editor->GetEditText(), "12-34") << "the saved text comes back silently";
  EXPECT_EQ(Headless->BeepCount(), beeps + 1);
}

TEST_F(MaskEditTest, TabWithAnIncompleteValueRaisesAndStays) {
  Container->WantsTab = true;
  TqvInplaceMaskEdit* editor = ActivateMask("00;0", "");
  Type("1");
  int beeps = Headless->BeepCount();
  Press(VK_TAB);
  EXPECT_EQ(Headless->BeepCount(), beeps + 1);
  ASSERT_EQ(Boxes.size(), 1u) << "the application reports the error";
  EXPECT_EQ(Boxes[0].rfind(MaskInvalidInputText, 0), 0u) << Boxes[0];
  EXPECT_EQ(Sel(editor), std::make_pair(1, 2));
  EXPECT_FALSE(Container->Saw("KeyDown(9)")) << "the key never reached the container";
}

// The value is read through the mask: under '!' the leading blanks (each
// field's where literals are saved) are no part of it, and the mask's
// literal stands for whatever the text holds at a literal position.
TEST_F(MaskEditTest, TheValueIsTheTextReadThroughTheMask) {
  struct Case {
    const char* Mask;
    const char* Text;
    const char* Value;
  } cases[] = {{"!9999;0", "__42", "42"},   {"!99-99", "_1-_4", "1-4"},  {"!99-99;0", "_1-_4", "1 4"},
               {"00-00", "1234x", "12-4x"}, {"00-00;0", "1234x", "124x"}, {"9999;0", "__42", "  42"}};
  for (const Case& c : cases) {
    TqvInplaceMaskEdit* editor = ActivateMask(c.Mask, "");
    editor->SetEditText(c.Text);
    EXPECT_EQ(editor->GetValueText(), c.Value) << c.Mask << " -> " << c.Text;
  }
}

// Another mask takes the value as it reads it: literals only when both
// masks save them, so none lands in an input position.
TEST_F(MaskEditTest, ANewMaskTakesTheValueOverWithoutALiteralInAnInput) {
  struct Case {
    const char* From;
    const char* Value;
    const char* To;
    const char* Text;
  } cases[] = {{"00-00", "12-34", "00-00;0", "12-34"}, {"00-00;0", "1234", "00-00", "12-34"}};
  for (const Case& c : cases) {
    TqvInplaceMaskEdit* editor = ActivateMask(c.From, c.Value);
    editor->SetEditMask(c.To);
    EXPECT_EQ(editor->GetEditText(), c.Text) << c.From << " to " << c.To;
  }
}

TEST_F(MaskEditTest, TheSameMaskAgainLeavesTheWindowAlone) {
  TqvInplaceMaskEdit* editor = ActivateMask("99-99;0", "1234");
  HWND window = editor->Handle();
  editor->SetEditMask("99-99;0");
  EXPECT_EQ(editor->Handle(), window);
  editor->SetEditMask("999-9;0");
  EXPECT_EQ(editor->GetEditText(), "123-4") << "the value goes over into the new mask";
  EXPECT_TRUE(editor->StoredValues() & StoredBit(svEditMask));
}

// A new mask makes the window again; an editor shown in its cell stays shown
// and keeps the focus.
TEST_F(MaskEditTest, ANewMaskKeepsAShownEditorShown) {
  TqvInplaceMaskEdit* editor = ActivateMask("000", "12");
  ASSERT_TRUE(IsWindowVisible(editor->Handle()));
  editor->SetEditMask("(999) 000;0;_");
  Process();
  EXPECT_TRUE(IsWindowVisible(editor->Handle())) << "the editor vanished from its cell";
  EXPECT_EQ(editor->GetEditText(), "(12_) ___");
}
