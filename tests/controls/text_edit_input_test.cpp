// The text-edit window driven by injected keyboard and mouse input.

#include "platform/services/scoped_services.h"
#include "platform/win/clipboard.h"
#include "platform/win/coordinates.h"
#include "platform/win/focus.h"
#include "platform/win/window_system.h"
#include "text_edit_fixture.h"

using TextEditInputTest = TextEditTest;

namespace {
// Puts a procedure in place of the menus' for the context menu while the
// answer lives.
TScopedServices MenuProcScope(TTextEditMenuProc Proc) {
  return TScopedServices([&](TServices& Record) { Record.TextEditMenu = std::move(Proc); });
}

// Opens the clipboard with no owner and empties it; this is used where a case's clipboard is null.
void EmptyTheClipboard() {
  OpenClipboard(nullptr);
  EmptyClipboard();
  CloseClipboard();
}

// Reads the caret width straight from the window system's caret state.
int CaretWidth() { return WindowSystem().Caret.Size.cx; }
}  // namespace

TEST_F(TextEditInputTest, TypingSelectingAndDeletingWithKeys) {
  HWND edit = MakeEdit(EditClassName);
  SetFocus(edit);
  Type("Hello world");
  EXPECT_EQ(Text(edit), "Hello world");
  // One EN_CHANGE is sent per typed character: 11 for "Hello world".
  EXPECT_EQ(CountOf(EN_CHANGE), 11);
  EXPECT_TRUE(Send(edit, EM_GETMODIFY));
  Press(VK_LEFT, {VK_CONTROL, VK_SHIFT});  // selects "world"
  EXPECT_EQ(Selection(edit), std::make_pair(DWORD(6), DWORD(11)));
  // "there" replaces the selected word, giving "Hello there". Home+Delete then removes "H" and
  // End+Backspace removes the last "e".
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
  // Each Return inserts "\r\n", so the end of the text is 6+2+2+2+6 = 18.
  EXPECT_EQ(Text(memo), "abcdef\r\nab\r\nabcdef");
  Press(VK_UP);
  Press(VK_UP);
  EXPECT_EQ(Selection(memo).first, 6u);  // column 6 kept across the short line
  Press(VK_DOWN);
  EXPECT_EQ(Selection(memo).first, 10u);
  Press(VK_END, {VK_CONTROL});
  EXPECT_EQ(Selection(memo).first, 18u);
  Press(VK_HOME, {VK_CONTROL, VK_SHIFT});
  // The caret moves to 0 while the anchor stays at 18; EM_GETSEL reports the pair in order.
  EXPECT_EQ(Selection(memo), std::make_pair(DWORD(0), DWORD(18)));
}

TEST_F(TextEditInputTest, PageKeysMoveAndScrollByAPageInMultilineOnly) {
  HWND memo = MakeLongMemo();
  SetFocus(memo);
  int lineHeight = GET_Y_LPARAM(Send(memo, EM_POSFROMCHAR, WPARAM(Send(memo, EM_LINEINDEX, 1))));
  int page = 60 / lineHeight;
  auto caretLine = [&] { return int(Send(memo, EM_LINEFROMCHAR, WPARAM(Selection(memo).second))); };
  Press(VK_NEXT);
  EXPECT_EQ(caretLine(), page);
  EXPECT_EQ(Send(memo, EM_GETFIRSTVISIBLELINE), page);
  Press(VK_NEXT);
  Press(VK_PRIOR, {VK_SHIFT});
  EXPECT_EQ(Selection(memo), std::make_pair(DWORD(Send(memo, EM_LINEINDEX, WPARAM(page))),
                                            DWORD(Send(memo, EM_LINEINDEX, WPARAM(2 * page)))));
  EXPECT_EQ(Send(memo, EM_GETFIRSTVISIBLELINE), page);

  HWND edit = CreateWindowEx(0, EditClassName, "", WS_CHILD | WS_VISIBLE, 10, 150, 100, 20, Parent, 8);
  SetText(edit, "abc");
  SetFocus(edit);
  Press(VK_NEXT);
  // The page keys do nothing in a single-line edit, so the selection is still at the start.
  EXPECT_EQ(Selection(edit), std::make_pair(DWORD(0), DWORD(0)));
}

TEST_F(TextEditInputTest, ControlCharactersAndBreaksInASingleLineAreIgnored) {
  HWND edit = MakeEdit(EditClassName);
  SetFocus(edit);
  Type("a\tb");
  Press(VK_RETURN);
  Send(edit, WM_CHAR, 0x01);
  // Tab, Return and control code 0x01 are all dropped, leaving only "a" and "b".
  EXPECT_EQ(Text(edit), "ab");
}

TEST_F(TextEditInputTest, UndoAndRedoKeys) {
  HWND edit = MakeEdit(RichEditClassName);
  SetFocus(edit);
  Type("one");
  Press(VK_LEFT);
  Type("X");
  Press('Z', {VK_CONTROL});
  // The first undo removes only "X", because moving the caret closed the typed run "one"; the
  // second undo removes that run.
  EXPECT_EQ(Text(edit), "one");
  Press('Z', {VK_CONTROL});
  EXPECT_EQ(Text(edit), "");
  Press('Y', {VK_CONTROL});
  Press('Y', {VK_CONTROL});
  EXPECT_EQ(Text(edit), "onXe");
  // The two redos bring back both steps, and nothing is left to redo.
  EXPECT_FALSE(Send(edit, EM_CANREDO));
}

TEST_F(TextEditInputTest, InsertKeyTogglesOverwriteAndTheCaretShowsTheMode) {
  HWND edit = MakeEdit(EditClassName);
  SetFocus(edit);
  Type("aiWd");
  Press(VK_HOME);
  Press(VK_RIGHT);
  EXPECT_EQ(CaretWidth(), 1);
  auto widthOf = [&](int Pos) {
    // The width of the character at Pos is the x gap between its position and the next one.
    return GET_X_LPARAM(Send(edit, EM_POSFROMCHAR, WPARAM(Pos + 1))) - GET_X_LPARAM(Send(edit, EM_POSFROMCHAR, WPARAM(Pos)));
  };
  Press(VK_INSERT);
  // In overwrite mode the caret is as wide as the character under it.
  EXPECT_EQ(CaretWidth(), widthOf(1));  // a block over the "i"
  Press(VK_RIGHT);
  EXPECT_EQ(CaretWidth(), widthOf(2));  // over the "W"
  Press(VK_LEFT);
  int changes = CountOf(EN_CHANGE);
  Type("XY");
  // "X" and "Y" overwrite "i" and "W", and each sends its own EN_CHANGE.
  EXPECT_EQ(Text(edit), "aXYd");
  EXPECT_EQ(CountOf(EN_CHANGE), changes + 2);
  Press('Z', {VK_CONTROL});  // one step undoes the run
  EXPECT_EQ(Text(edit), "aiWd");
  Press(VK_INSERT);
  EXPECT_EQ(CaretWidth(), 1);
  Press(VK_HOME);
  Type("n");
  // Back in insert mode the caret is 1 pixel wide again, and typing inserts "n" in front of the
  // text.
  EXPECT_EQ(Text(edit), "naiWd");
}

TEST_F(TextEditInputTest, MaxLengthCountsCharactersAndRefusesWithABell) {
  HWND edit = MakeEdit(EditClassName);
  // The limit counts characters, so the three two-byte letters "äöü" fit, and only the fourth is
  // refused.
  Send(edit, EM_LIMITTEXT, 3);
  SetFocus(edit);
  for (char32_t c : std::u32string(U"äöüß")) Send(edit, WM_CHAR, WPARAM(c));
  EXPECT_EQ(Text(edit), "äöü");
  EXPECT_EQ(Headless->BeepCount(), 1);
  // The refused character gives exactly one beep and one EN_MAXTEXT.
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
  // Shift+Insert pastes at the end; the following Shift+Home and Ctrl+X cut the whole doubled text
  // to the clipboard.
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
  // Shift+Delete (cut), Ctrl+C and the direct WM_COPY and WM_CUT messages are all refused while a
  // password character is set.
  Press(VK_DELETE, {VK_SHIFT});
  Send(edit, WM_COPY);
  Send(edit, WM_CUT);
  EXPECT_EQ(GetClipboardText(), "before");
  EXPECT_EQ(Text(edit), "secret");
  Send(edit, EM_SETPASSWORDCHAR, 0);
  // With the password character cleared, the select-all from Ctrl+A still holds, so the whole text
  // is copied.
  Send(edit, WM_COPY);
  EXPECT_EQ(GetClipboardText(), "secret");
}

TEST_F(TextEditInputTest, PasteIsCutToTheLimitConvertedAndSanitized) {
  HWND edit = MakeEdit(EditClassName, ES_UPPERCASE);
  Send(edit, EM_LIMITTEXT, 5);
  // The stray 0xff byte is replaced, ES_UPPERCASE raises the letters, and the 5-character limit
  // drops the rest, sending EN_MAXTEXT once.
  SetClipboardText("ab\xff" "cdefgh");
  Send(edit, WM_PASTE);
  EXPECT_EQ(Text(edit), "AB\xEF\xBF\xBD" "CD");
  EXPECT_EQ(CountOf(EN_MAXTEXT), 1);
}

TEST_F(TextEditInputTest, ReadOnlyRefusesChangesButCopies) {
  HWND edit = MakeEdit(EditClassName);
  SetText(edit, "fixed");
  Send(edit, EM_SETREADONLY, 1);
  // EM_SETREADONLY shows up as the ES_READONLY style bit.
  EXPECT_TRUE(GetWindowLongPtr(edit, GWL_STYLE) & ES_READONLY);
  SetFocus(edit);
  Type("x");
  Press('A', {VK_CONTROL});
  Press(VK_BACK);
  Press('V', {VK_CONTROL});
  Press('X', {VK_CONTROL});
  EXPECT_EQ(Text(edit), "fixed");
  // Ctrl+X and Ctrl+V were refused, and the clipboard is still empty.
  EXPECT_EQ(GetClipboardText(), "");
  Press('C', {VK_CONTROL});
  EXPECT_EQ(GetClipboardText(), "fixed");
  // No refused edit marked the text as modified.
  EXPECT_FALSE(Send(edit, EM_GETMODIFY));
}

TEST_F(TextEditInputTest, ClipboardKeysGoThroughMessagesASubclassMayDrop) {
  HWND edit = MakeEdit(EditClassName);
  std::vector<UINT> seen;
  WNDPROC former = GetWindowProc(edit);
  // Ctrl+V, Ctrl+C and Ctrl+Z reach the window as WM_PASTE, WM_COPY and EM_UNDO. The subclass
  // records them and swallows only the paste.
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
  // The dropped paste never inserted "dropped", and the undo removed the typed "a".
  EXPECT_EQ(Text(edit), "");
  DestroyWindow(edit);  // before the subclass's captures go
}

TEST_F(TextEditInputTest, MousePlacesSelectsAndExtends) {
  HWND edit = MakeEdit(EditClassName);
  SetText(edit, "one two three");
  // DX = 1 puts the click just right of the character's left edge, so it lands on position 4; the
  // click also gives focus.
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
  // While the button is held during the drag, the edit holds mouse capture; the release gives
  // capture up.
  EXPECT_EQ(GetCapture(), edit);
  Headless->ButtonUp();
  Headless->RunUntilIdle();
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(Selection(edit), std::make_pair(DWORD(1), DWORD(6)));
}

// Held below the text, the pointer scrolls a line at each tick and the
// selection follows; the release stops it.
TEST_F(TextEditInputTest, DraggingPastTheEdgeScrollsAndExtends) {
  HWND memo = MakeLongMemo();
  Headless->MoveMouse(PointOf(memo, 0));
  Headless->ButtonDown();
  // Screen y 75 is 5 pixels below the memo, which spans y 10 to 70.
  Headless->MoveMouse({30, 10 + 60 + 5});
  Headless->RunUntilIdle();
  auto tick = [&](int Times) {
    for (int i = 0; i < Times; ++i) {
      Headless->AdvanceClock(100);
      Headless->RunUntilIdle();
    }
  };
  LRESULT before = Send(memo, EM_GETFIRSTVISIBLELINE);
  tick(5);
  LRESULT first = Send(memo, EM_GETFIRSTVISIBLELINE);
  // Five ticks of 100 ms scroll at least one line each.
  EXPECT_GE(first, before + 5);
  EXPECT_EQ(Selection(memo).first, 0u);
  // The anchor stays at 0 while the selection's end follows into the visible lines.
  EXPECT_GE(Send(memo, EM_LINEFROMCHAR, Selection(memo).second), first);
  Headless->ButtonUp();
  Headless->RunUntilIdle();
  tick(3);
  // After the release, further ticks no longer scroll.
  EXPECT_EQ(Send(memo, EM_GETFIRSTVISIBLELINE), first);
}

TEST_F(TextEditInputTest, DoubleClickSelectsAWord) {
  HWND edit = MakeEdit(EditClassName);
  SetText(edit, "one two three");
  Headless->Click(PointOf(edit, 9, 1));
  // Two clicks at the same point make a double click; position 9 lies inside "three", which starts
  // at 8.
  Headless->Click(PointOf(edit, 9, 1));
  Headless->RunUntilIdle();
  std::string word;
  Send(edit, EM_GETSELTEXT, 0, PackRecord<EM_GETSELTEXT>(&word));
  EXPECT_EQ(word, "three");
}

TEST_F(TextEditInputTest, ContextMenuOffersThePlatformCommands) {
  HWND edit = MakeEdit(EditClassName);
  SetText(edit, "abc");
  Send(edit, EM_SETSEL, 0, 1);
  std::vector<TTextEditMenuItem> offered;
  {
    auto scope = MenuProcScope([&](HWND, TPoint, const std::vector<TTextEditMenuItem>& Items) -> UINT {
      offered = Items;
      // Returning WM_CLEAR picks Delete, which removes the selected "a".
      return WM_CLEAR;
    });
    // The point (-1, -1) asks for a menu requested from the keyboard, not by a mouse click.
    Send(edit, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(edit), MAKELPARAM(-1, -1));
  }
  std::vector<std::string> captions;
  for (const auto& item : offered) captions.push_back(item.Caption);
  // Empty captions are separators between the command groups.
  EXPECT_EQ(captions, (std::vector<std::string>{"&Undo", "", "Cu&t", "&Copy", "&Paste", "&Delete", "", "Select &All"}));
  // Undo is off because nothing has been edited, while Delete is on because "a" is selected.
  EXPECT_FALSE(offered[0].Enabled);
  EXPECT_TRUE(offered[5].Enabled);
  EXPECT_EQ(Text(edit), "bc");
}

// Enabled commands, in menu order: Undo, Cut, Copy, Paste, Delete, Select All.
TEST_F(TextEditInputTest, ContextMenuEnablesCommandsBySelectionReadOnlyAndClipboard) {
  std::string enabled;
  auto scope = MenuProcScope([&](HWND, TPoint, const std::vector<TTextEditMenuItem>& Items) -> UINT {
    enabled.clear();
    for (const auto& item : Items)
      if (item.Command) enabled += item.Enabled ? '1' : '0';
    return 0;
  });
  struct {
    const char* Name;
    DWORD Style;
    const char* Text;
    int SelStart, SelEnd;
    bool Edited;
    const char* Clipboard;  // null: empty
    const char* Enabled;
  } cases[] = {
      {"empty", 0, "", 0, 0, false, nullptr, "000000"},
      {"part selected", 0, "abc", 0, 1, false, "x", "011111"},
      {"caret only, after an edit", 0, "abc", 1, 1, true, nullptr, "100001"},
      {"all selected", 0, "abc", 0, -1, false, nullptr, "011010"},
      {"read-only", ES_READONLY, "abc", 0, 1, true, "x", "001001"},
      {"password", ES_PASSWORD, "abc", 0, 1, false, "x", "000111"},
  };
  // For example, "all selected" (SelEnd -1) gives 011010: cut, copy and delete are on, paste is
  // off because the clipboard is empty, and Select All is off because everything is already
  // selected.
  for (const auto& c : cases) {
    HWND edit = MakeEdit(EditClassName, c.Style);
    SetText(edit, c.Text);
    if (c.Edited) {  // "a" replaced by itself: something to undo
      std::string same = "a";
      Send(edit, EM_SETSEL, 0, 1);
      Send(edit, EM_REPLACESEL, 1, PackRecord<EM_REPLACESEL>(&same));
    }
    if (c.Clipboard) SetClipboardText(c.Clipboard);
    else EmptyTheClipboard();
    Send(edit, EM_SETSEL, WPARAM(c.SelStart), c.SelEnd);
    Send(edit, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(edit), MAKELPARAM(-1, -1));
    EXPECT_EQ(enabled, c.Enabled) << c.Name;
    DestroyWindow(edit);
  }
}

TEST_F(TextEditInputTest, EachContextMenuCommandActs) {
  UINT chosen = 0;
  auto scope = MenuProcScope([&](HWND, TPoint, const std::vector<TTextEditMenuItem>&) { return chosen; });
  struct {
    UINT Command;
    const char* Text;
    const char* Clipboard;
    std::pair<DWORD, DWORD> Selection;
  } cases[] = {
      {EM_UNDO, "hello world", "paste", {11, 11}},
      {WM_CUT, " world!", "hello", {0, 0}},
      {WM_COPY, "hello world!", "hello", {0, 5}},
      {WM_PASTE, "paste world!", "paste", {5, 5}},
      {WM_CLEAR, " world!", "paste", {0, 0}},
      {EM_SETSEL, "hello world!", "paste", {0, 12}},
  };
  // Before the command runs, each edit holds "hello world!" with an undoable "!", "hello" is
  // selected, and the clipboard holds "paste". Undo therefore removes the "!", and EM_SETSEL
  // selects all 12 characters.
  for (const auto& c : cases) {
    HWND edit = MakeEdit(EditClassName);
    SetText(edit, "hello world");
    std::string typed = "!";
    Send(edit, EM_SETSEL, 11, 11);
    Send(edit, EM_REPLACESEL, 1, PackRecord<EM_REPLACESEL>(&typed));
    Send(edit, EM_SETSEL, 0, 5);
    SetClipboardText("paste");
    chosen = c.Command;
    Send(edit, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(edit), MAKELPARAM(-1, -1));
    EXPECT_EQ(Text(edit), c.Text) << c.Command;
    EXPECT_EQ(GetClipboardText(), c.Clipboard) << c.Command;
    EXPECT_EQ(Selection(edit), c.Selection) << c.Command;
    DestroyWindow(edit);
  }
}

// Shift+F10 and the menu key ask for the menu at the caret; a right click
// where it was pressed.
TEST_F(TextEditInputTest, ContextMenuComesFromTheKeyboardAndTheRightButton) {
  std::vector<TPoint> shownAt;
  auto scope = MenuProcScope([&](HWND, TPoint At, const std::vector<TTextEditMenuItem>&) -> UINT {
    shownAt.push_back(At);
    return 0;
  });
  HWND edit = MakeEdit(EditClassName);
  SetText(edit, "abc def");
  SetFocus(edit);
  Press(VK_END);
  Press(VK_F10, {VK_SHIFT});
  Press(VK_APPS);
  // The caret sits at position 7, the end of "abc def", and is converted to screen coordinates to
  // match the keyboard requests.
  TPoint caret = LParamToPoint(Send(edit, EM_POSFROMCHAR, 7));
  ClientToScreen(edit, &caret);
  TPoint click = PointOf(edit, 2);
  Headless->Click(click, TInputEvent::TButton::Right);
  Headless->RunUntilIdle();
  // Both keyboard requests give the caret point, and the right click gives the point where it was
  // pressed.
  EXPECT_EQ(shownAt, (std::vector<TPoint>{caret, caret, click}));
}

TEST_F(TextEditInputTest, AClickInTheSelectionBarSelectsTheLine) {
  HWND memo = MakeEdit(RichEditClassName, ES_MULTILINE | ES_SELECTIONBAR);
  SetText(memo, "first\rsecond\rthird");
  TRect rect;
  Send(memo, EM_GETRECT, 0, PackRecord<EM_GETRECT>(&rect));
  // The selection bar moves the text rectangle's left edge to 8.
  EXPECT_EQ(rect.Left, 8);
  TPoint second = PointOf(memo, 6);
  // Screen x 12 is client x 2, inside the bar, on the row of the second line.
  Headless->Click({10 + 2, second.Y});
  Headless->RunUntilIdle();
  // "first\r" takes positions 0..5, so the line "second" with its break spans 6 to 13.
  EXPECT_EQ(Selection(memo), std::make_pair(DWORD(6), DWORD(13)));
}
