// The text-edit window driven by injected keyboard and mouse input.

#include "platform/win/clipboard.h"
#include "platform/win/focus.h"
#include "text_edit_fixture.h"

using TextEditInputTest = TextEditTest;

TEST_F(TextEditInputTest, TypingSelectingAndDeletingWithKeys) {
  HWND edit = MakeEdit(EditClassName);
  SetFocus(edit);
  Type("Hello world");
  EXPECT_EQ(Text(edit), "Hello world");
  EXPECT_EQ(CountOf(EN_CHANGE), 11);
  EXPECT_TRUE(Send(edit, EM_GETMODIFY));
  Press(VK_LEFT, {VK_CONTROL, VK_SHIFT});  // selects "world"
  EXPECT_EQ(Selection(edit), std::make_pair(DWORD(6), DWORD(11)));
  Type("there");
  Press(VK_HOME);
  Press(VK_DELETE);
  Press(VK_END);
  Press(VK_BACK);
  EXPECT_EQ(Text(edit), "ello ther");
  Press(VK_HOME, {VK_SHIFT});
  Press(VK_RIGHT);  // collapses the selection to its end
  EXPECT_EQ(Selection(edit), std::make_pair(DWORD(9), DWORD(9)));
}

TEST_F(TextEditInputTest, MultilineKeysMoveByLineAndKeepTheColumn) {
  HWND memo = MakeEdit(EditClassName, ES_MULTILINE | ES_AUTOHSCROLL);
  SetFocus(memo);
  Type("abcdef");
  Press(VK_RETURN);
  Type("ab");
  Press(VK_RETURN);
  Type("abcdef");
  EXPECT_EQ(Text(memo), "abcdef\r\nab\r\nabcdef");
  Press(VK_UP);
  Press(VK_UP);
  EXPECT_EQ(Selection(memo).first, 6u);  // column 6 kept across the short line
  Press(VK_DOWN);
  EXPECT_EQ(Selection(memo).first, 10u);
  Press(VK_END, {VK_CONTROL});
  EXPECT_EQ(Selection(memo).first, 18u);
  Press(VK_HOME, {VK_CONTROL, VK_SHIFT});
  EXPECT_EQ(Selection(memo), std::make_pair(DWORD(0), DWORD(18)));
}

TEST_F(TextEditInputTest, ControlCharactersAndBreaksInASingleLineAreIgnored) {
  HWND edit = MakeEdit(EditClassName);
  SetFocus(edit);
  Type("a\tb");
  Press(VK_RETURN);
  Send(edit, WM_CHAR, 0x01);
  EXPECT_EQ(Text(edit), "ab");
}

TEST_F(TextEditInputTest, UndoAndRedoKeys) {
  HWND edit = MakeEdit(RichEditClassName);
  SetFocus(edit);
  Type("one");
  Press(VK_LEFT);
  Type("X");
  Press('Z', {VK_CONTROL});
  EXPECT_EQ(Text(edit), "one");
  Press('Z', {VK_CONTROL});
  EXPECT_EQ(Text(edit), "");
  Press('Y', {VK_CONTROL});
  Press('Y', {VK_CONTROL});
  EXPECT_EQ(Text(edit), "onXe");
  EXPECT_FALSE(Send(edit, EM_CANREDO));
}

TEST_F(TextEditInputTest, MaxLengthCountsCharactersAndRefusesWithABell) {
  HWND edit = MakeEdit(EditClassName);
  Send(edit, EM_LIMITTEXT, 3);
  SetFocus(edit);
  for (char32_t c : std::u32string(U"äöüß")) Send(edit, WM_CHAR, WPARAM(c));
  EXPECT_EQ(Text(edit), "äöü");
  EXPECT_EQ(Headless->BeepCount(), 1);
  EXPECT_EQ(CountOf(EN_MAXTEXT), 1);
}

TEST_F(TextEditInputTest, ClipboardRoundTripThroughTheKeys) {
  HWND edit = MakeEdit(EditClassName);
  SetFocus(edit);
  Type("copy me");
  Press('A', {VK_CONTROL});
  Press('C', {VK_CONTROL});
  EXPECT_EQ(GetClipboardText(), "copy me");
  Press(VK_END);
  Press(VK_INSERT, {VK_SHIFT});
  EXPECT_EQ(Text(edit), "copy mecopy me");
  Press(VK_HOME, {VK_SHIFT});
  Press('X', {VK_CONTROL});
  EXPECT_EQ(Text(edit), "");
  EXPECT_EQ(GetClipboardText(), "copy mecopy me");
  EXPECT_TRUE(Send(edit, EM_CANPASTE));
}

TEST_F(TextEditInputTest, PasswordTextCannotBeCopiedOrCut) {
  HWND edit = MakeEdit(EditClassName, ES_PASSWORD);
  SetClipboardText("before");
  SetFocus(edit);
  Type("secret");
  EXPECT_EQ(Send(edit, EM_GETPASSWORDCHAR), LRESULT('*'));
  Press('A', {VK_CONTROL});
  Press('C', {VK_CONTROL});
  Press(VK_DELETE, {VK_SHIFT});
  Send(edit, WM_COPY);
  Send(edit, WM_CUT);
  EXPECT_EQ(GetClipboardText(), "before");
  EXPECT_EQ(Text(edit), "secret");
  Send(edit, EM_SETPASSWORDCHAR, 0);
  Send(edit, WM_COPY);
  EXPECT_EQ(GetClipboardText(), "secret");
}

TEST_F(TextEditInputTest, PasteIsCutToTheLimitConvertedAndSanitized) {
  HWND edit = MakeEdit(EditClassName, ES_UPPERCASE);
  Send(edit, EM_LIMITTEXT, 5);
  SetClipboardText("ab\xff" "cdefgh");
  Send(edit, WM_PASTE);
  EXPECT_EQ(Text(edit), "AB\xEF\xBF\xBD" "CD");
  EXPECT_EQ(CountOf(EN_MAXTEXT), 1);
}

TEST_F(TextEditInputTest, ReadOnlyRefusesChangesButCopies) {
  HWND edit = MakeEdit(EditClassName);
  SetText(edit, "fixed");
  Send(edit, EM_SETREADONLY, 1);
  EXPECT_TRUE(GetWindowLongPtr(edit, GWL_STYLE) & ES_READONLY);
  SetFocus(edit);
  Type("x");
  Press('A', {VK_CONTROL});
  Press(VK_BACK);
  Press('V', {VK_CONTROL});
  Press('X', {VK_CONTROL});
  EXPECT_EQ(Text(edit), "fixed");
  EXPECT_EQ(GetClipboardText(), "");
  Press('C', {VK_CONTROL});
  EXPECT_EQ(GetClipboardText(), "fixed");
  EXPECT_FALSE(Send(edit, EM_GETMODIFY));
}

TEST_F(TextEditInputTest, ClipboardKeysGoThroughMessagesASubclassMayDrop) {
  HWND edit = MakeEdit(EditClassName);
  std::vector<UINT> seen;
  WNDPROC former = GetWindowProc(edit);
  SubclassWindow(edit, [&](HWND W, UINT M, WPARAM P, LPARAM L) -> LRESULT {
    if (M == WM_PASTE || M == WM_COPY || M == EM_UNDO) {
      seen.push_back(M);
      if (M == WM_PASTE) return 0;
    }
    return CallWindowProc(former, W, M, P, L);
  });
  SetClipboardText("dropped");
  SetFocus(edit);
  Type("a");
  Press('V', {VK_CONTROL});
  Press('C', {VK_CONTROL});
  Press('Z', {VK_CONTROL});
  EXPECT_EQ(seen, (std::vector<UINT>{WM_PASTE, WM_COPY, EM_UNDO}));
  EXPECT_EQ(Text(edit), "");
  DestroyWindow(edit);  // before the subclass's captures go
}

TEST_F(TextEditInputTest, MousePlacesSelectsAndExtends) {
  HWND edit = MakeEdit(EditClassName);
  SetText(edit, "one two three");
  Headless->Click(PointOf(edit, 4, 1));
  Headless->RunUntilIdle();
  EXPECT_EQ(GetFocus(), edit);
  EXPECT_EQ(Selection(edit), std::make_pair(DWORD(4), DWORD(4)));
  Headless->KeyDown(VK_SHIFT);
  Headless->Click(PointOf(edit, 7, 1));
  Headless->KeyUp(VK_SHIFT);
  Headless->RunUntilIdle();
  EXPECT_EQ(Selection(edit), std::make_pair(DWORD(4), DWORD(7)));

  Headless->MoveMouse(PointOf(edit, 1, 1));
  Headless->ButtonDown();
  Headless->MoveMouse(PointOf(edit, 6, 1));
  Headless->RunUntilIdle();
  EXPECT_EQ(GetCapture(), edit);
  Headless->ButtonUp();
  Headless->RunUntilIdle();
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(Selection(edit), std::make_pair(DWORD(1), DWORD(6)));
}

TEST_F(TextEditInputTest, DoubleClickSelectsAWord) {
  HWND edit = MakeEdit(EditClassName);
  SetText(edit, "one two three");
  Headless->Click(PointOf(edit, 9, 1));
  Headless->Click(PointOf(edit, 9, 1));
  Headless->RunUntilIdle();
  std::string word;
  Send(edit, EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(&word));
  EXPECT_EQ(word, "three");
}

TEST_F(TextEditInputTest, ContextMenuOffersThePlatformCommands) {
  HWND edit = MakeEdit(EditClassName);
  SetText(edit, "abc");
  Send(edit, EM_SETSEL, 0, 1);
  std::vector<TTextEditMenuItem> offered;
  TTextEditMenuProc former = SetTextEditMenuProc([&](HWND, TPoint, const std::vector<TTextEditMenuItem>& Items) -> UINT {
    offered = Items;
    return WM_CLEAR;
  });
  Send(edit, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(edit), MAKELPARAM(-1, -1));
  SetTextEditMenuProc(former);
  std::vector<std::string> captions;
  for (const auto& item : offered) captions.push_back(item.Caption);
  EXPECT_EQ(captions, (std::vector<std::string>{"&Undo", "", "Cu&t", "&Copy", "&Paste", "&Delete", "", "Select &All"}));
  EXPECT_FALSE(offered[0].Enabled);
  EXPECT_TRUE(offered[5].Enabled);
  EXPECT_EQ(Text(edit), "bc");
}

TEST_F(TextEditInputTest, AClickInTheSelectionBarSelectsTheLine) {
  HWND memo = MakeEdit(RichEditClassName, ES_MULTILINE | ES_SELECTIONBAR);
  SetText(memo, "first\rsecond\rthird");
  TRect rect;
  Send(memo, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rect));
  EXPECT_EQ(rect.Left, 8);
  TPoint second = PointOf(memo, 6);
  Headless->Click({10 + 2, second.Y});
  Headless->RunUntilIdle();
  EXPECT_EQ(Selection(memo), std::make_pair(DWORD(6), DWORD(13)));
}
