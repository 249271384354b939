// The text-edit window's messages and notifications.

#include "platform/core/text.h"
#include "platform/gfx/drawing_object_count.h"
#include "platform/gfx/glyph_lookup_count.h"
#include "platform/win/caret.h"
#include "platform/win/focus.h"
#include "platform/win/paint.h"
#include "platform/win/window_pos.h"
#include "platform/win/window_system.h"
#include "text_edit_fixture.h"

using TextEditWindowTest = TextEditTest;

TEST_F(TextEditWindowTest, FlavoursHandOutTheirOwnBreaksAndCountCharacters) {
  HWND edit = MakeEdit(EditClassName, ES_MULTILINE);
  HWND rich = MakeEdit(RichEditClassName, ES_MULTILINE);
  for (HWND w : {edit, rich}) SetText(w, "ä\nb\r\nc");
  EXPECT_EQ(Text(edit), "ä\r\nb\r\nc");
  EXPECT_EQ(Text(rich), "ä\rb\rc");
  EXPECT_EQ(GetWindowTextLength(edit), 7);
  EXPECT_EQ(GetWindowTextLength(rich), 5);
  GETTEXTLENGTHEX crlf{GTL_USECRLF, 0};
  EXPECT_EQ(Send(rich, EM_GETTEXTLENGTHEX, WPARAM(LPARAM(PackRecord<EM_GETTEXTLENGTHEX>(&crlf)))), 7);
  std::string part;
  EXPECT_EQ(Send(rich, WM_GETTEXT, 2, PackRecord<WM_GETTEXT>(&part)), 2);
  EXPECT_EQ(part, "ä\r");
}

TEST_F(TextEditWindowTest, SetSelectionMessagesClampAndPutTheCaretAtTheEnd) {
  HWND edit = MakeEdit(RichEditClassName);
  SetText(edit, "hello");
  struct {
    int Start, End;
    DWORD SelStart, SelEnd;
  } cases[] = {{0, -1, 0, 5}, {0x7FFFFFFF, -1, 5, 5}, {1, 3, 1, 3}, {3, 1, 1, 3}, {2, 99, 2, 5}, {-3, 2, 0, 2}};
  for (const auto& c : cases) {
    Send(edit, EM_SETSEL, WPARAM(intptr_t(c.Start)), LPARAM(c.End));
    EXPECT_EQ(Selection(edit), std::make_pair(c.SelStart, c.SelEnd)) << c.Start << "," << c.End;
  }
  CHARRANGE range{4, 1};
  Send(edit, EM_EXSETSEL, 0, PackRecord<EM_EXSETSEL>(&range));
  SetFocus(edit);
  Press(VK_RIGHT, {VK_SHIFT});  // the caret is at 1, the end argument
  CHARRANGE now;
  Send(edit, EM_EXGETSEL, 0, PackRecord<EM_EXGETSEL>(&now));
  EXPECT_EQ(now.cpMin, 2);
  EXPECT_EQ(now.cpMax, 4);
  std::string selected;
  EXPECT_EQ(Send(edit, EM_GETSELTEXT, 0, PackRecord<EM_GETSELTEXT>(&selected)), 2);
  EXPECT_EQ(selected, "ll");
}

// The model read directly holds what the text and selection messages answer.
TEST_F(TextEditWindowTest, TheModelOfAWindowHoldsItsTextAndSelection) {
  HWND rich = MakeEdit(RichEditClassName, ES_MULTILINE);
  SetText(rich, "ä\nbc");
  Send(rich, EM_SETSEL, 3, 1);
  const TTextEditModel* model = TextEditModelOf(rich);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(Utf8Encode(model->Buffer().Chars()), Text(rich));
  EXPECT_EQ(std::make_pair(DWORD(model->SelStart()), DWORD(model->SelEnd())), Selection(rich));
  EXPECT_EQ(TextEditModelOf(Parent), nullptr);
  DestroyWindow(rich);
  EXPECT_EQ(TextEditModelOf(rich), nullptr);
}

TEST_F(TextEditWindowTest, ChangeIsReportedSynchronouslyForProgramChanges) {
  HWND edit = MakeEdit(EditClassName);
  SetText(edit, "abc");
  EXPECT_EQ(CountOf(EN_CHANGE), 1);
  Send(edit, EM_SETSEL, 1, 2);
  std::string x = "X";
  Send(edit, EM_REPLACESEL, 1, PackRecord<EM_REPLACESEL>(&x));
  EXPECT_EQ(CountOf(EN_CHANGE), 2);
  EXPECT_EQ(Text(edit), "aXc");
  EXPECT_TRUE(Send(edit, EM_GETMODIFY));
  EXPECT_TRUE(Send(edit, EM_CANUNDO));
}

TEST_F(TextEditWindowTest, ChangeHandlersMaySetTheTextAgainOrDestroyTheWindow) {
  HWND edit = MakeEdit(EditClassName);
  OnCommand = [&](HWND From, WORD Code) {  // converts as the editors' char-case code does
    std::string text = Text(From);
    if (Code != EN_CHANGE || text == UpperCase(text)) return;
    auto [start, end] = Selection(From);
    SetText(From, UpperCase(text));
    Send(From, EM_SETSEL, start, end);
  };
  SetFocus(edit);
  Type("ab");
  EXPECT_EQ(Text(edit), "AB");
  OnCommand = [&](HWND From, WORD Code) {
    if (Code == EN_CHANGE) DestroyWindow(From);
  };
  Type("c");
  EXPECT_FALSE(IsWindow(edit));
}

TEST_F(TextEditWindowTest, RichFlavourReportsByItsEventMask) {
  HWND rich = MakeEdit(RichEditClassName);
  SetText(rich, "one");
  Send(rich, EM_SETSEL, 0, 2);
  EXPECT_TRUE(Commands.empty());
  EXPECT_TRUE(SelChanges.empty());
  Send(rich, EM_SETEVENTMASK, 0, ENM_CHANGE | ENM_SELCHANGE);
  EXPECT_EQ(Send(rich, EM_GETEVENTMASK), LRESULT(ENM_CHANGE | ENM_SELCHANGE));
  Send(rich, EM_SETSEL, 1, 3);
  ASSERT_EQ(SelChanges.size(), 1u);
  EXPECT_EQ(SelChanges[0].cpMin, 1);
  EXPECT_EQ(SelChanges[0].cpMax, 3);
  SetText(rich, "two");
  EXPECT_EQ(CountOf(EN_CHANGE), 1);
}

TEST_F(TextEditWindowTest, SetTextOverTheLimitIsRefused) {
  HWND rich = MakeEdit(RichEditClassName);
  SetText(rich, "keep");
  Send(rich, EM_EXLIMITTEXT, 0, 3);
  EXPECT_FALSE(SetText(rich, "four"));
  EXPECT_EQ(Text(rich), "keep");
  EXPECT_EQ(CountOf(EN_CHANGE), 0);
  Send(rich, EM_EXLIMITTEXT, 0, 0);
  EXPECT_EQ(Send(rich, EM_GETLIMITTEXT), LRESULT(RichEditDefaultLimit));
  EXPECT_TRUE(SetText(rich, "four"));
  EXPECT_FALSE(Send(rich, EM_CANUNDO));
  EXPECT_FALSE(Send(rich, EM_GETMODIFY));
}

TEST_F(TextEditWindowTest, LineMessages) {
  HWND memo = MakeEdit(RichEditClassName, ES_MULTILINE | ES_AUTOHSCROLL);
  EXPECT_EQ(Send(memo, EM_GETLINECOUNT), 1);
  SetText(memo, "abc\r");
  EXPECT_EQ(Send(memo, EM_GETLINECOUNT), 2);
  SetText(memo, "first\rsecond line\rthird");
  EXPECT_EQ(Send(memo, EM_LINEINDEX, 1), 6);
  EXPECT_EQ(Send(memo, EM_LINEINDEX, 3), -1);
  EXPECT_EQ(Send(memo, EM_LINELENGTH, 7), 11);
  EXPECT_EQ(Send(memo, EM_LINEFROMCHAR, 18), 2);
  std::string line;
  EXPECT_EQ(Send(memo, EM_GETLINE, 1, PackRecord<EM_GETLINE>(&line)), 11);
  EXPECT_EQ(line, "second line");
  LRESULT at = Send(memo, EM_POSFROMCHAR, 8);
  LRESULT back = Send(memo, EM_CHARFROMPOS, 0, MAKELPARAM(GET_X_LPARAM(at) + 1, GET_Y_LPARAM(at) + 1));
  EXPECT_EQ(LOWORD(uintptr_t(back)), 8);
  EXPECT_EQ(HIWORD(uintptr_t(back)), 1);
}

TEST_F(TextEditWindowTest, LongLinesOfFourThousandCharactersAndMoreComeWhole) {
  HWND memo = MakeEdit(EditClassName, ES_MULTILINE | ES_AUTOHSCROLL);
  std::string longLine(5000, 'q');
  SetText(memo, "x\n" + longLine);
  std::string line;
  EXPECT_EQ(Send(memo, EM_GETLINE, 1, PackRecord<EM_GETLINE>(&line)), 5000);
  EXPECT_EQ(line, longLine);
}

TEST_F(TextEditWindowTest, WordWrapFollowsTheFormattingRectangle) {
  HWND memo = MakeEdit(RichEditClassName, ES_MULTILINE);
  SetText(memo, "alpha beta gamma");
  EXPECT_EQ(Send(memo, EM_GETLINECOUNT), 1);
  int gammaX = GET_X_LPARAM(Send(memo, EM_POSFROMCHAR, 11));
  TRect narrow{0, 0, gammaX + 1, 100};
  Send(memo, EM_SETRECT, 0, PackRecord<EM_SETRECT>(&narrow));
  EXPECT_EQ(Send(memo, EM_GETLINECOUNT), 2);
  EXPECT_EQ(Send(memo, EM_LINEINDEX, 1), 11);
  TRect rect;
  Send(memo, EM_GETRECT, 0, PackRecord<EM_GETRECT>(&rect));
  EXPECT_EQ(rect, narrow);
}

// Each line sits at the left, the centre or the right of the formatting
// rectangle, also with the caret after the last one; a right-aligned line
// ends a pixel short of the edge, where the caret goes.
TEST_F(TextEditWindowTest, AlignmentPlacesEachLineInTheFormattingRectangle) {
  struct {
    DWORD Style;
    const char* Name;
  } cases[] = {{ES_LEFT, "left"}, {ES_CENTER, "centre"}, {ES_RIGHT, "right"}};
  auto xOf = [&](HWND Edit, int Pos) { return GET_X_LPARAM(Send(Edit, EM_POSFROMCHAR, WPARAM(Pos))); };
  for (const auto& c : cases) {
    for (const char* text : {"abc", "abc\nabcdef"}) {
      DWORD lines = text[3] ? DWORD(ES_MULTILINE) : 0u;
      HWND edit = MakeEdit(EditClassName, c.Style | lines | ES_AUTOHSCROLL, 200, 60);
      SetText(edit, text);
      Send(edit, EM_SETSEL, 0x7FFFFFFF, -1);
      int space = 200 - (xOf(edit, 3) - xOf(edit, 0));
      int expected = c.Style == ES_CENTER ? space / 2 : c.Style == ES_RIGHT ? space - 1 : 0;
      EXPECT_EQ(xOf(edit, 0), expected) << c.Name << " " << text;
      DestroyWindow(edit);
    }
  }
}

TEST_F(TextEditWindowTest, ScrollingKeepsTheCaretInViewAndScrollsOnRequest) {
  HWND memo = MakeLongMemo();
  EXPECT_EQ(Send(memo, EM_GETFIRSTVISIBLELINE), 0);
  Send(memo, EM_SETSEL, 0x7FFFFFFF, -1);
  int first = int(Send(memo, EM_GETFIRSTVISIBLELINE));
  EXPECT_GT(first, 40);
  Send(memo, EM_LINESCROLL, 0, -0x7FFFFFFF);
  EXPECT_EQ(Send(memo, EM_GETFIRSTVISIBLELINE), 0);
  EXPECT_EQ(LOWORD(uintptr_t(Send(memo, EM_SCROLL, SB_LINEDOWN))), 1);
  Send(memo, EM_SCROLLCARET);
  EXPECT_EQ(Send(memo, EM_GETFIRSTVISIBLELINE), first);
}

// A window that grows shows a text that now fits from its start, though
// it was scrolled to the caret while narrow.
TEST_F(TextEditWindowTest, GrowingWindowScrollsBackToTheStart) {
  HWND edit = MakeEdit(RichEditClassName, ES_AUTOHSCROLL, 4, 20);
  SetText(edit, "15/03/2024");
  Send(edit, EM_SETSEL, 1, 2);
  EXPECT_LT(GET_X_LPARAM(Send(edit, EM_POSFROMCHAR, 0)), 0);
  MoveWindow(edit, 10, 10, 200, 20, true);
  EXPECT_EQ(GET_X_LPARAM(Send(edit, EM_POSFROMCHAR, 0)), 0);
}

// A bar shows while there is something to scroll; ES_DISABLENOSCROLL keeps
// an idle one shown.
TEST_F(TextEditWindowTest, VerticalBarFollowsTheTextUnlessKept) {
  struct {
    DWORD Style;
    int Lines;
    bool Shown;
  } cases[] = {{0, 2, false}, {0, 40, true}, {ES_DISABLENOSCROLL, 2, true}};
  for (const auto& c : cases) {
    HWND memo = MakeEdit(EditClassName, DWORD(ES_MULTILINE) | WS_VSCROLL | c.Style, 200, 60);
    std::string text;
    for (int i = 0; i < c.Lines; ++i) text += "line\n";
    SetText(memo, text);
    bool shown = GetWindowLongPtr(memo, GWL_STYLE) & WS_VSCROLL;
    EXPECT_EQ(shown, c.Shown) << c.Style << " " << c.Lines;
    DestroyWindow(memo);
  }
}

TEST_F(TextEditWindowTest, DialogCodeWantsAllKeysOnlyWhenMultiline) {
  LRESULT common = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
  EXPECT_EQ(Send(MakeEdit(EditClassName), WM_GETDLGCODE), common);
  EXPECT_EQ(Send(MakeEdit(RichEditClassName, ES_MULTILINE), WM_GETDLGCODE), common | DLGC_WANTALLKEYS);
}

TEST_F(TextEditWindowTest, FocusNotificationsAndTheCaret) {
  HWND a = MakeEdit(EditClassName);
  HWND b = CreateWindowEx(0, EditClassName, "", WS_CHILD | WS_VISIBLE, 10, 150, 100, 20, Parent, 8);
  SetFocus(a);
  EXPECT_EQ(GetCaretOwner(), a);
  SetFocus(b);
  EXPECT_EQ(GetCaretOwner(), b);
  EXPECT_EQ(Commands, (std::vector<WORD>{EN_SETFOCUS, EN_KILLFOCUS, EN_SETFOCUS}));
}

namespace {
int HighlightPixels(const TSurface& Surface) {
  COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  int n = 0;
  for (int y = 0; y < Surface.Height(); ++y)
    for (int x = 0; x < Surface.Width(); ++x) {
      uint32_t p = Surface.Pixel(x, y);
      n += RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF) == highlight;
    }
  return n;
}
}  // namespace

TEST_F(TextEditWindowTest, SelectionShowsOnlyWithTheFocusUnlessNoHideSel) {
  HWND plain = MakeEdit(EditClassName, 0, 150, 20);
  HWND kept = CreateWindowEx(0, EditClassName, "", WS_CHILD | WS_VISIBLE | ES_NOHIDESEL, 10, 150, 150, 20, Parent, 8);
  for (HWND w : {plain, kept}) {
    SetText(w, "selected text");
    Send(w, EM_SETSEL, 0, -1);
  }
  SetFocus(plain);
  UpdateWindow(Parent);
  EXPECT_GT(HighlightPixels(Headless->Snapshot(plain)), 0);
  EXPECT_GT(HighlightPixels(Headless->Snapshot(kept)), 0);
  SetFocus(Parent);
  UpdateWindow(Parent);
  EXPECT_EQ(HighlightPixels(Headless->Snapshot(plain)), 0);
  EXPECT_GT(HighlightPixels(Headless->Snapshot(kept)), 0);
}

// A rich window's own background colour is painted with one brush kept
// for it, not one made and deleted every paint; a new colour gets its own.
TEST_F(TextEditWindowTest, ARichBackgroundColourPaintsWithoutMakingABrushEachTime) {
  HWND rich = MakeEdit(RichEditClassName, 0, 150, 20);
  const COLORREF colours[] = {RGB(200, 30, 40), RGB(20, 160, 90)};
  for (COLORREF colour : colours) {
    Send(rich, EM_SETBKGNDCOLOR, 0, LPARAM(colour));
    UpdateWindow(rich);
    std::size_t before = DrawingObjectCount();
    for (int i = 0; i < 3; ++i) {
      InvalidateRect(rich, nullptr, true);
      UpdateWindow(rich);
    }
    EXPECT_EQ(DrawingObjectCount() - before, 0u);
    uint32_t corner = Headless->Snapshot(rich).Pixel(1, 1);
    EXPECT_EQ(RGB((corner >> 16) & 0xFF, (corner >> 8) & 0xFF, corner & 0xFF), colour);
  }
}

// A typed character moves the caret after the window has asked for its
// paint: the paint covers the caret's old place and draws it in the new one
// on its own pixels, so the caret is neither taken away nor drawn in a pass
// or a present of its own.
TEST_F(TextEditWindowTest, ATypedCharacterDrawsTheCaretOnceWithItsPaint) {
  HWND edit = MakeEdit(EditClassName);
  SetText(edit, "ab");
  SetFocus(edit);
  Headless->RunUntilIdle();
  ASSERT_TRUE(CaretVisibleNow());
  const int presents = Headless->Native(Parent)->Presents;
  Send(edit, WM_CHAR, 'x');
  EXPECT_EQ(Headless->Native(Parent)->Presents, presents) << "the old place left to the paint";
  UpdateWindow(Parent);
  EXPECT_EQ(Headless->Native(Parent)->Presents, presents + 1) << "the paint with the caret on it";
  EXPECT_TRUE(CaretVisibleNow());
  EXPECT_EQ(Text(edit), "xab");
}

// A selection moved without scrolling repaints the old and the new
// selection's bands only, with the caret at their end, and shows what a
// repaint of the whole window shows; a selection kept hidden repaints
// nothing. The caret is drawn by the paint, not in a present of its own.
TEST_F(TextEditWindowTest, ASelectionChangeRepaintsOnlyTheBandsThatChanged) {
  HWND edit = MakeEdit(EditClassName, 0, 150, 20);
  SetText(edit, "abcdefghij");
  auto x = [&](int Pos) { return GET_X_LPARAM(Send(edit, EM_POSFROMCHAR, WPARAM(Pos))); };
  auto updated = [&] {
    TRect box;
    return GetUpdateRect(edit, &box, false) ? box : TRect{};
  };
  UpdateWindow(Parent);
  Send(edit, EM_SETSEL, 2, 4);
  EXPECT_EQ(updated(), TRect{}) << "hidden without the focus";
  SetFocus(edit);
  UpdateWindow(Parent);

  const int presents = Headless->Native(Parent)->Presents;
  Send(edit, EM_SETSEL, 6, 8);
  TRect box = updated();
  EXPECT_EQ(box.Left, x(2));
  EXPECT_EQ(box.Right, x(8) + 1) << "the caret's column";
  TRect client;
  GetClientRect(edit, &client);
  EXPECT_LT(box.Width(), client.Width());
  UpdateWindow(Parent);
  EXPECT_TRUE(CaretVisibleNow());
  EXPECT_EQ(Headless->Native(Parent)->Presents, presents + 2) << "the caret taken away, then the paint with it";
  TSurface moved = Headless->Snapshot(edit);
  RedrawWindow(edit, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  EXPECT_TRUE(Headless->Snapshot(edit) == moved);
}

// A change in a single line that scrolls nothing and keeps the line where
// it starts repaints from the character before the first changed one to
// the end of the longer of the old and the new line, short of the client's
// right; a right-aligned line that moves and a multi-line text
// repaint the whole client. Either way the window shows what a repaint of
// the whole window shows.
TEST_F(TextEditWindowTest, ATextChangeRepaintsFromItsFirstCharacter) {
  struct Case {
    const char* Name;
    DWORD Style;
    int SelStart, SelEnd;
    const char* Typed;
    int FromChar;  // -1: the whole client
    const char* SetTo = nullptr;  // the text set in place of typing
  } cases[] = {
      {"typed in the middle", 0, 4, 4, "x", 3},
      {"typed over a selection", 0, 2, 5, "y", 1},
      {"typed at the start", 0, 0, 0, "z", 0},
      {"backspace", 0, 6, 6, "\b", 4},
      {"right-aligned", ES_RIGHT, 4, 4, "x", -1},
      {"multi-line", ES_MULTILINE, 4, 4, "x", -1},
      {"set with a new end", 0, 0, 0, "", 7, "abcdefghXY"},
  };
  for (const Case& c : cases) {
    HWND edit = MakeEdit(EditClassName, c.Style, 150, 20);
    SetText(edit, "abcdefghij");
    SetFocus(edit);
    Send(edit, EM_SETSEL, c.SelStart, c.SelEnd);
    UpdateWindow(Parent);
    int fromX = c.FromChar >= 0 ? GET_X_LPARAM(Send(edit, EM_POSFROMCHAR, WPARAM(c.FromChar))) : 0;
    int textEnd = GET_X_LPARAM(Send(edit, EM_POSFROMCHAR, WPARAM(Text(edit).size())));
    for (const char* ch = c.Typed; *ch; ++ch) Send(edit, WM_CHAR, WPARAM(*ch));
    if (c.SetTo) SetText(edit, c.SetTo);
    TRect box, client;
    ASSERT_TRUE(GetUpdateRect(edit, &box, false)) << c.Name;
    GetClientRect(edit, &client);
    EXPECT_EQ(box.Left, fromX) << c.Name;
    if (c.FromChar < 0) {
      EXPECT_EQ(box.Right, client.Right) << c.Name;
    } else {
      EXPECT_LT(box.Height(), client.Height()) << c.Name;
      EXPECT_LT(box.Right, client.Right) << c.Name << ": the blank after the text stays";
      EXPECT_GE(box.Right, textEnd) << c.Name;
    }
    UpdateWindow(Parent);
    TSurface changed = Headless->Snapshot(edit);
    RedrawWindow(edit, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_TRUE(Headless->Snapshot(edit) == changed) << c.Name;
    DestroyWindow(edit);
  }
}

// A character typed over one as wide leaves the rest of the line in place:
// the repaint stops at the changed character, with room for its glyph,
// instead of going on to the end of the text.
TEST_F(TextEditWindowTest, ACharacterReplacedByOneAsWideRepaintsOnlyItsCell) {
  HWND edit = MakeEdit(EditClassName, 0, 390, 20);
  SetText(edit, "0123456789012345678901234567890123456789");
  SetFocus(edit);
  Send(edit, EM_SETSEL, 2, 3);
  UpdateWindow(Parent);
  int textEnd = GET_X_LPARAM(Send(edit, EM_POSFROMCHAR, 39));
  Send(edit, WM_CHAR, WPARAM('5'));
  ASSERT_EQ(GET_X_LPARAM(Send(edit, EM_POSFROMCHAR, 39)), textEnd) << "the digits are as wide";
  TRect box;
  ASSERT_TRUE(GetUpdateRect(edit, &box, false));
  EXPECT_EQ(box.Left, GET_X_LPARAM(Send(edit, EM_POSFROMCHAR, 1)));
  EXPECT_LT(box.Right, GET_X_LPARAM(Send(edit, EM_POSFROMCHAR, 8)));
  UpdateWindow(Parent);
  TSurface typed = Headless->Snapshot(edit);
  RedrawWindow(edit, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  EXPECT_TRUE(Headless->Snapshot(edit) == typed);
  EXPECT_EQ(Text(edit).substr(0, 4), "0153");
}

// A paint lays out and draws only the characters under its clip (and a
// neighbour whose glyph reaches into it): a selection moved by one character, or a character typed
// at the end, of a long line looks up a few glyphs, not the line's; the
// window still shows what a repaint of the whole window shows.
TEST_F(TextEditWindowTest, APaintDrawsOnlyTheCharactersUnderItsClip) {
  struct Case {
    const char* Name;
    int SelStart, SelEnd;  // before
    int NewStart, NewEnd;  // after, when no character is typed
    const char* Typed;
  } cases[] = {
      {"selection moved", 20, 21, 21, 22, ""},
      {"typed at the end", 40, 40, 0, 0, "x"},
  };
  for (const Case& c : cases) {
    HWND edit = MakeEdit(EditClassName, 0, 390, 20);
    SetText(edit, "abcdefghijabcdefghijabcdefghijabcdefghij");
    SetFocus(edit);
    Send(edit, EM_SETSEL, c.SelStart, c.SelEnd);
    UpdateWindow(Parent);
    if (*c.Typed)
      Send(edit, WM_CHAR, WPARAM(*c.Typed));
    else
      Send(edit, EM_SETSEL, c.NewStart, c.NewEnd);
    std::size_t lookups = GlyphLookupCount();
    UpdateWindow(Parent);
    EXPECT_LE(GlyphLookupCount() - lookups, 5u) << c.Name;
    TSurface changed = Headless->Snapshot(edit);
    RedrawWindow(edit, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_TRUE(Headless->Snapshot(edit) == changed) << c.Name;
    DestroyWindow(edit);
  }
}

// Of the characters beside a paint's clip only one whose glyph reaches into
// the clip is drawn: a selection moved back over letters that keep inside
// their cells draws the three characters the clip crosses, once the window
// knows how far its neighbours' glyphs reach.
TEST_F(TextEditWindowTest, ANeighbourOfTheClipIsDrawnOnlyWhenItsGlyphReachesIn) {
  HWND edit = MakeEdit(EditClassName, 0, 390, 20);
  SetText(edit, "abcdefghijabcdefghijabcdefghijabcdefghij");
  SetFocus(edit);
  for (int start : {20, 21}) {
    Send(edit, EM_SETSEL, start, start + 1);
    UpdateWindow(Parent);
  }
  Send(edit, EM_SETSEL, 20, 21);
  std::size_t lookups = GlyphLookupCount();
  UpdateWindow(Parent);
  EXPECT_EQ(GlyphLookupCount() - lookups, 3u);
  TSurface moved = Headless->Snapshot(edit);
  RedrawWindow(edit, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  EXPECT_TRUE(Headless->Snapshot(edit) == moved);
}

// A selection moved on by one takes in the caret's column after its band;
// the plain character there has no ink in that column, so it is not drawn,
// and the window shows what a repaint of the whole window shows. An
// underlined font draws its line through that column, so there it is
// drawn: one glyph more.
TEST_F(TextEditWindowTest, ACellTheClipCrossesOnlyWhereItHasNoInkIsNotDrawn) {
  std::size_t lookups[2] = {};
  for (bool underlined : {false, true}) {
    HWND edit = MakeEdit(RichEditClassName, 0, 390, 20);
    SetText(edit, "abcdefghijabcdefghijabcdefghijabcdefghij");
    if (underlined) {
      CHARFORMAT format;
      format.dwMask = CFM_UNDERLINE;
      format.dwEffects = CFE_UNDERLINE;
      Send(edit, EM_SETCHARFORMAT, SCF_ALL, PackRecord<EM_SETCHARFORMAT>(&format));
    }
    SetFocus(edit);
    Send(edit, EM_SETSEL, 20, 21);
    UpdateWindow(Parent);
    Send(edit, EM_SETSEL, 21, 22);
    std::size_t before = GlyphLookupCount();
    UpdateWindow(Parent);
    lookups[underlined] = GlyphLookupCount() - before;
    TSurface moved = Headless->Snapshot(edit);
    RedrawWindow(edit, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_TRUE(Headless->Snapshot(edit) == moved) << "underlined " << underlined;
    DestroyWindow(edit);
  }
  EXPECT_EQ(lookups[false] + 1, lookups[true]);
}

// Where a line starts is worked out once for its runs: a paint that draws
// the line in a plain and a selected run looks the window up no more than
// one that draws it in one run, and shows what a whole repaint shows.
TEST_F(TextEditWindowTest, ALinesRunsFindWhereItStartsOnce) {
  HWND edit = MakeEdit(EditClassName, ES_CENTER, 390, 20);
  SetText(edit, "abcdefghijabcdefghijabcdefghijabcdefghij");
  SetFocus(edit);
  auto lookupsToRepaintChars18To23 = [&](int SelStart, int SelEnd) {
    Send(edit, EM_SETSEL, SelStart, SelEnd);
    UpdateWindow(Parent);
    TRect band{GET_X_LPARAM(Send(edit, EM_POSFROMCHAR, 18)), 0, GET_X_LPARAM(Send(edit, EM_POSFROMCHAR, 23)), 20};
    InvalidateRect(edit, &band, true);
    uint64_t before = WindowRecordLookupCount();
    UpdateWindow(Parent);
    return WindowRecordLookupCount() - before;
  };
  uint64_t oneRun = lookupsToRepaintChars18To23(35, 35);
  uint64_t twoRuns = lookupsToRepaintChars18To23(20, 30);
  EXPECT_EQ(twoRuns, oneRun);
  TSurface painted = Headless->Snapshot(edit);
  RedrawWindow(edit, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  EXPECT_TRUE(Headless->Snapshot(edit) == painted);
}
