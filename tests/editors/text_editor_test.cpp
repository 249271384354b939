// The text editor in a container on the headless system: typing and char
// case, Modified across a new window, the limit, the selection, the context
// menu, the windowless path and the cells painted without a window.

#include <gtest/gtest.h>

#include "container_fixture.h"
#include "editors/text/text_editor.h"
#include "editors/framework/drawing.h"
#include "paint_fixture.h"
#include "platform/controls/menus/menu_item.h"
#include "platform/controls/menus/popup_menu.h"
#include "platform/controls/text_edit/edit_messages.h"
#include "platform/core/properties.h"
#include "platform/gfx/font.h"
#include "platform/gfx/text.h"
#include "platform/win/caret.h"
#include "platform/win/clipboard.h"
#include "platform/win/message_send.h"
#include "platform/win/styles.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_class.h"

// A text editor class without a text window, as the image editor is.
class TWindowlessTextEdit : public TqvInplaceTextEdit {
  // Makes the editor run without a rich-text window by overriding HasTextWindow to false. The
  // constructor hands the base its own class descriptor, so the container can look the editor up
  // by this class rather than by the base text editor's class.
  DECLARE_CLASS(TWindowlessTextEdit, TqvInplaceTextEdit)
public:
  explicit TWindowlessTextEdit(TComponent* AOwner) : TqvInplaceTextEdit(AOwner, StaticEditorClass()) {}
  // The descriptor is a function-local static, built once on first call and chained to the base
  // text editor's descriptor. Every call returns the same object, so the address can serve as the
  // key passed to Container->GetEditor.
  static const TqvInplaceEditClass& StaticEditorClass() {
    static const TqvInplaceTextEditClass descriptor(StaticClass(), &TqvInplaceTextEdit::StaticEditorClass());
    return descriptor;
  }
  bool HasTextWindow() override { return false; }
};

IMPLEMENT_COMPONENT(TWindowlessTextEdit, TqvInplaceTextEdit, nullptr);

namespace {

// Counts OnChange and OnSelectionChange events from one editor. Tests set a count to zero just
// before the step they measure, so the events fired while loading and showing the editor are not
// counted.
struct TChangeCounter : TObject {
  int Changes = 0;
  int SelectionChanges = 0;
  void Changed(TObject*) { ++Changes; }
  void SelectionChanged(TObject*) { ++SelectionChanges; }
  // Replaces any handlers already assigned to the editor. A later Attach to another editor moves
  // both events to that editor.
  void Attach(TqvInplaceTextEdit* Editor) {
    Editor->OnChange = {this, &TChangeCounter::Changed};
    Editor->OnSelectionChange = {this, &TChangeCounter::SelectionChanged};
  }
};

// Opening with no owner window and emptying leaves the clipboard with no text, which is what the
// "caret only" menu case needs to find Paste disabled.
void ClearClipboard() {
  OpenClipboard(nullptr);
  EmptyClipboard();
  CloseClipboard();
}

// The stock GUI font is used both for painting cells and for measuring, so widths measured here
// match the painted text.
HFONT CellFont() { return HFONT(GetStockObject(DEFAULT_GUI_FONT)); }

// Measures on a screen DC with the cell font selected. The previous object is selected back before
// the DC is deleted, so the stock font is never left selected in a DC that is being destroyed.
TSize TextSizeOf(const std::string& Text) {
  HDC dc = CreateScreenDC();
  HGDIOBJ former = SelectObject(dc, CellFont());
  TSize size;
  GetTextExtentPoint32(dc, Text, size);
  SelectObject(dc, former);
  DeleteDC(dc);
  return size;
}

int TextWidthOf(const std::string& Text) { return TextSizeOf(Text).cx; }
// "Mg" has a tall capital and a descender, so its extent height serves as the height of one line
// in the cell font.
int FontLineHeightOf() { return TextSizeOf("Mg").cy; }

class TextEditTest : public ContainerTest {
protected:
  // Asks the container for the editor registered under the text editor's class descriptor.
  TqvInplaceTextEdit* TextEditor() {
    return static_cast<TqvInplaceTextEdit*>(Container->GetEditor(TqvInplaceTextEdit::StaticEditorClass()));
  }
  TqvInplaceTextEdit* ActivateText(const std::string& Text) {
    TqvInplaceTextEdit* editor = TextEditor();
    Container->LoadEditor(editor, TVariant(Text));
    editor->ShowEditorAt(Rect(20, 20, 160, 40));
    Process();
    Counter.Attach(editor);
    return editor;
  }
  // Process() drains the queued input, so the editor's text is up to date when the call returns.
  void Type(std::string_view Text) {
    Headless->TypeText(Text);
    Process();
  }
  // Looks up a menu item by its command tag, not by its position. A missing tag records a test
  // failure and reports the item as disabled.
  static bool ItemEnabled(TqvInplaceTextEdit* Editor, TqvTextEditCommand Command) {
    TMenuItem* items = Editor->ContextMenu()->Items();
    for (int i = 0; i < items->Count(); ++i)
      if (items->Items(i)->Tag() == Command) return items->Items(i)->Enabled();
    ADD_FAILURE() << "no item " << Command;
    return false;
  }

  TChangeCounter Counter;
};

TEST_F(TextEditTest, TheWindowIsARichTextWindowNamedAfterTheEditorsClass) {
  TqvInplaceTextEdit* editor = ActivateText("Ann");
  EXPECT_EQ(GetClassName(editor->Handle()), "TqvInplaceTextEdit");
  DWORD style = DWORD(GetWindowLongPtr(editor->Handle(), GWL_STYLE));
  EXPECT_TRUE(style & ES_AUTOHSCROLL);
  EXPECT_TRUE(style & ES_AUTOVSCROLL);
  EXPECT_EQ(editor->Text(), "Ann");
  // The mask has to include change and selection-change notifications, or OnChange and
  // OnSelectionChange would never fire from the window.
  EXPECT_EQ(SendMessage(editor->Handle(), EM_GETEVENTMASK, 0, 0), LRESULT(ENM_CHANGE | ENM_DRAGDROPDONE | ENM_SELCHANGE));
  EXPECT_FALSE(editor->Modified()) << "the text the window is made with is no change";
  EXPECT_EQ(editor->GetSelLength(), 3) << "showing selects the text";
}

TEST_F(TextEditTest, TypedTextFollowsCharCaseAndFiresOnChange) {
  struct Case {
    TEditCharCase CharCase;
    char32_t Typed;
    const char* Expected;
  };
  // The typed character is sent as one code point through WM_CHAR. Upper case must turn é into É,
  // and lower case must turn É into é. Because the text is selected on show, "aB" replaces "old"
  // rather than adding to it.
  for (const Case& c : {Case{ecNormal, U'\u00e9', "aB\xc3\xa9"}, Case{ecUpperCase, U'\u00e9', "AB\xc3\x89"},
                        Case{ecLowerCase, U'\u00c9', "ab\xc3\xa9"}}) {
    TqvInplaceTextEdit* editor = ActivateText("old");
    editor->SetCharCase(c.CharCase);
    Counter.Changes = 0;
    Type("aB");
    SendMessage(editor->Handle(), WM_CHAR, WPARAM(c.Typed), 0);
    EXPECT_EQ(editor->Text(), c.Expected) << c.CharCase;
    EXPECT_TRUE(editor->Modified());
    // Three changes: one for each of the two typed letters and one for the WM_CHAR message.
    EXPECT_EQ(Counter.Changes, 3);
    // Sets the case back to normal, so the next case's typing is converted only by that case's own
    // setting.
    editor->SetCharCase(ecNormal);
  }
}

TEST_F(TextEditTest, ChangingCharCaseConvertsTheTextKeepingSelectionAndModifiedQuietly) {
  TqvInplaceTextEdit* editor = ActivateText("Ann Lee");
  editor->SetSelStart(1);
  editor->SetSelLength(4);
  // The conversion runs with Modified off and then on. Either way, Modified has to come back as it
  // was and no OnChange may fire.
  for (bool modified : {false, true}) {
    editor->SetModified(modified);
    Counter.Changes = 0;
    editor->SetCharCase(modified ? ecLowerCase : ecUpperCase);
    EXPECT_EQ(editor->Text(), modified ? "ann lee" : "ANN LEE");
    EXPECT_EQ(editor->GetSelStart(), 1);
    EXPECT_EQ(editor->GetSelLength(), 4);
    EXPECT_EQ(editor->Modified(), modified);
    EXPECT_EQ(Counter.Changes, 0);
  }
}

// The five lower-case letters must come out upper case, and the whole paste must fire OnChange
// once, not once per character.
TEST_F(TextEditTest, PastedTextIsConvertedAndCountsAsOneChange) {
  TqvInplaceTextEdit* editor = ActivateText("");
  editor->SetCharCase(ecUpperCase);
  SetClipboardText("mixed Case");
  Counter.Changes = 0;
  editor->PasteFromClipboard();
  EXPECT_EQ(editor->Text(), "MIXED CASE");
  EXPECT_EQ(Counter.Changes, 1);
}

// Typing "x" first leaves something to undo. Assigning a value has to clear that undo state
// without firing OnChange.
TEST_F(TextEditTest, AnAssignedValueIsNoChangeAndLeavesNothingToUndo) {
  TqvInplaceTextEdit* editor = ActivateText("Ann");
  Type("x");
  ASSERT_TRUE(SendMessage(editor->Handle(), EM_CANUNDO, 0, 0));
  Counter.Changes = 0;
  editor->AssignEditValue(TVariant(std::string("Bob")));
  EXPECT_EQ(editor->Text(), "Bob");
  EXPECT_EQ(Counter.Changes, 0);
  EXPECT_FALSE(SendMessage(editor->Handle(), EM_CANUNDO, 0, 0));
}

TEST_F(TextEditTest, ModifiedOutlivesANewWindow) {
  TqvInplaceTextEdit* editor = ActivateText("Ann");
  for (bool modified : {true, false}) {
    editor->SetModified(modified);
    // Flipping the selection bar is the step used to get a new window. Modified and the text must
    // carry over into it.
    editor->SetSelectionBar(!editor->SelectionBar());
    // The comma expression creates a handle if there is none and then yields true, so this
    // assertion can only pass. Its job is to make sure a window exists before Modified is read.
    ASSERT_TRUE(editor->HandleAllocated() || (editor->HandleNeeded(), true));
    EXPECT_EQ(editor->Modified(), modified);
    EXPECT_EQ(editor->Text(), "Ann");
  }
  Type("x");
  editor->SetAlignment(taRightJustify);
  editor->HandleNeeded();
  EXPECT_TRUE(editor->Modified()) << "a typed change survives as well";
}

TEST_F(TextEditTest, MaxLengthIsNeverNegativeAndHoldsAfterTheTextIsSet) {
  TqvInplaceTextEdit* editor = ActivateText("Ann");
  // A negative limit is clamped to 0. It still counts as a stored value, and 0 leaves the window
  // at the rich-edit default limit.
  editor->SetMaxLength(-5);
  EXPECT_EQ(editor->MaxLength(), 0);
  EXPECT_TRUE(editor->StoredValues() & StoredBit(svMaxLength));
  EXPECT_EQ(SendMessage(editor->Handle(), EM_GETLIMITTEXT, 0, 0), LRESULT(RichEditDefaultLimit));
  editor->SetMaxLength(5);
  // Resets the window's limit directly, without going through the editor, so the next line can
  // show that SetText puts the editor's limit of 5 back.
  SendMessage(editor->Handle(), EM_EXLIMITTEXT, 0, 0);
  editor->SetText("Anna");
  EXPECT_EQ(SendMessage(editor->Handle(), EM_GETLIMITTEXT, 0, 0), 5) << "setting the text applies the limit again";
  editor->SelectAllText();
  // Select-all and then seven keystrokes. Under the limit of 5, only "abcde" remains.
  Type("abcdefg");
  EXPECT_EQ(editor->Text(), "abcde");
  editor->RestoreDefaultValues();
  EXPECT_EQ(editor->MaxLength(), 0);
  EXPECT_FALSE(editor->StoredValues() & StoredBit(svMaxLength));
}

TEST_F(TextEditTest, SelectionRequestsCountCharactersAndHandTheSelectedTextOverWhole) {
  // Eight characters in ten bytes (each é takes two). Selection positions and lengths count
  // characters: start 1 with length 3 covers "té ", which is four bytes.
  TqvInplaceTextEdit* editor = ActivateText("\xc3\xa9t\xc3\xa9 long");
  Counter.SelectionChanges = 0;
  editor->SetSelStart(1);
  editor->SetSelLength(3);
  EXPECT_EQ(editor->GetSelText(), "t\xc3\xa9 ");
  EXPECT_EQ(editor->GetTextLength(), 8);
  std::string buffer;
  // The count of 2 is in characters, and the return value is the number of characters copied: "té"
  // is two characters in three bytes.
  EXPECT_EQ(editor->GetSelTextBuf(buffer, 2), 2);
  EXPECT_EQ(buffer, "t\xc3\xa9");
  EXPECT_GE(Counter.SelectionChanges, 2);
  editor->CaretToEnd();
  EXPECT_EQ(editor->GetSelStart(), 8);
  EXPECT_EQ(editor->GetSelLength(), 0);
  // A 5000-character text must come back from GetSelText complete, with nothing cut off.
  std::string whole(5000, 'w');
  editor->SetText(whole);
  editor->SelectAllText();
  EXPECT_EQ(editor->GetSelText(), whole);
}

TEST_F(TextEditTest, EnteringSelectsAllUnlessAutoSelectIsOff) {
  TqvInplaceTextEdit* editor = ActivateText("Ann");
  for (bool autoSelect : {true, false}) {
    editor->SetAutoSelect(autoSelect);
    editor->SetSelStart(1);
    // With AutoSelect on, CM_ENTER selects all three characters. With it off, the collapsed caret
    // from SetSelStart(1) stays as it is.
    editor->Perform(CM_ENTER);
    EXPECT_EQ(editor->GetSelLength(), autoSelect ? 3 : 0);
  }
}

TEST_F(TextEditTest, TheWindowTakesPasswordReadOnlyAlignmentAndColours) {
  TqvInplaceTextEdit* editor = ActivateText("secret");
  // Typing "s" first means there is a change in progress. Setting a password character must not
  // drop Modified or the undo state.
  Type("s");
  editor->SetPasswordChar(U'*');
  EXPECT_EQ(SendMessage(editor->Handle(), EM_GETPASSWORDCHAR, 0, 0), '*');
  EXPECT_TRUE(editor->Modified()) << "a password character keeps the change being made";
  EXPECT_TRUE(SendMessage(editor->Handle(), EM_CANUNDO, 0, 0));
  editor->SetText("secret");
  editor->SetReadOnly(true);
  Type("x");
  EXPECT_EQ(editor->Text(), "secret");
  editor->SetReadOnly(false);
  // Changing the alignment, followed by HandleNeeded, produces a new window. The style and
  // password checks below are therefore made on that new window.
  editor->SetAlignment(taCenter);
  editor->HandleNeeded();
  DWORD style = DWORD(GetWindowLongPtr(editor->Handle(), GWL_STYLE));
  EXPECT_TRUE(style & ES_CENTER);
  EXPECT_TRUE(style & ES_PASSWORD);
  EXPECT_EQ(SendMessage(editor->Handle(), EM_GETPASSWORDCHAR, 0, 0), '*') << "a new window takes the character too";
}

TEST_F(TextEditTest, TheFormattingRectangleLeavesRoomForBarOffsetsAndRightAlignment) {
  TqvInplaceTextEdit* editor = ActivateText("Ann");
  TRect client = editor->ClientRect();
  auto formatRect = [&] {
    TRect r;
    SendMessage(editor->Handle(), EM_GETRECT, 0, PackRecord<EM_GETRECT>(&r));
    return r;
  };
  // By default the formatting rectangle is the client area inset by one pixel on each side.
  EXPECT_EQ(formatRect(), Rect(1, 1, client.Right - 1, client.Bottom - 1));
  editor->SetSelectionBar(true);
  editor->SetTextOffsets(Rect(2, 3, 4, 0));
  editor->SetAlignment(taRightJustify);
  editor->HandleNeeded();
  client = editor->ClientRect();
  // The expected left edge is 1 + 8 + 2, where the 8 appears only with the selection bar on and 2
  // is the left offset. The top is 1 + the top offset of 3. The right edge subtracts one more
  // pixel for right alignment plus the right offset of 4. The bottom offset is 0.
  EXPECT_EQ(formatRect(), Rect(1 + 8 + 2, 1 + 3, client.Right - 1 - 1 - 4, client.Bottom - 1));
}

// --- the context menu -----------------------------------------------------------------

TEST_F(TextEditTest, TheContextMenuHoldsItsCommandsInOrderWithTags) {
  // Undo to Select All carry the tags -1 to -7 in menu order. Both separators carry the same large
  // positive tag, which no command uses.
  TqvInplaceTextEdit* editor = ActivateText("Ann");
  TMenuItem* items = editor->ContextMenu()->Items();
  std::vector<std::pair<std::string, intptr_t>> seen;
  for (int i = 0; i < items->Count(); ++i) seen.emplace_back(items->Items(i)->Caption(), items->Items(i)->Tag());
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, intptr_t>>{{"&Undo", -1},
                                                                  {"&Redo", -2},
                                                                  {"-", 2147483647},
                                                                  {"Cu&t", -3},
                                                                  {"&Copy", -4},
                                                                  {"&Paste", -5},
                                                                  {"&Delete", -6},
                                                                  {"-", 2147483647},
                                                                  {"Select &All", -7}}));
}

// Each row gives the state to set up and the expected enabled flag for each command. Redo is
// expected off in every case, because none of the cases undoes anything.
TEST_F(TextEditTest, ContextMenuItemsFollowSelectionReadOnlyPasswordUndoAndClipboard) {
  struct Case {
    const char* Name;
    bool ReadOnly, Password, Select, Typed, ClipboardText;
    bool Undo, Cut, Copy, Paste, Delete, SelectAll;
  };
  // "selection" selects all, so Select All is off. "read-only" leaves only Copy. "password" turns
  // Cut and Copy off but keeps Paste and Delete. "typed" leaves Undo on, with only a caret at the
  // end.
  const Case cases[] = {
      {"caret only", false, false, false, false, false, false, false, false, false, false, true},
      {"selection", false, false, true, false, true, false, true, true, true, true, false},
      {"typed", false, false, false, true, true, true, false, false, true, false, true},
      {"read-only", true, false, true, false, true, false, false, true, false, false, false},
      {"password", false, true, true, false, true, false, false, false, true, true, false},
  };
  for (const Case& c : cases) {
    TqvInplaceTextEdit* editor = ActivateText("Ann");
    // Read-only and the password are cleared first, so the clipboard, caret and typing steps below
    // run on a writable, plain editor.
    editor->SetReadOnly(false);
    editor->SetPasswordChar(0);
    if (c.ClipboardText)
      SetClipboardText("clip");
    else
      ClearClipboard();
    editor->SetPasswordChar(c.Password ? U'*' : 0);
    editor->CaretToEnd();
    if (c.Typed) Type("x");
    if (c.Select) editor->SelectAllText();
    editor->SetReadOnly(c.ReadOnly);
    // Brings each item's Enabled flag up to date with the state set above. The checks that follow
    // read the flags set here.
    editor->EnableContextMenuItems();
    EXPECT_EQ(ItemEnabled(editor, tecUndo), c.Undo) << c.Name;
    EXPECT_FALSE(ItemEnabled(editor, tecRedo)) << c.Name;
    EXPECT_EQ(ItemEnabled(editor, tecCut), c.Cut) << c.Name;
    EXPECT_EQ(ItemEnabled(editor, tecCopy), c.Copy) << c.Name;
    EXPECT_EQ(ItemEnabled(editor, tecPaste), c.Paste) << c.Name;
    EXPECT_EQ(ItemEnabled(editor, tecDelete), c.Delete) << c.Name;
    EXPECT_EQ(ItemEnabled(editor, tecSelectAll), c.SelectAll) << c.Name;
  }
}

TEST_F(TextEditTest, ContextMenuCommandsActOnTheWindow) {
  TqvInplaceTextEdit* editor = ActivateText("Ann Lee");
  // Selects "Ann " (four characters) so that Cut leaves "Lee" and puts "Ann " on the clipboard.
  // The final Paste relies on that clipboard text to put "Ann " back after Delete has emptied the
  // text.
  editor->SetSelStart(0);
  editor->SetSelLength(4);
  editor->ExecuteCommand(tecCut);
  EXPECT_EQ(editor->Text(), "Lee");
  EXPECT_EQ(GetClipboardText(), "Ann ");
  editor->ExecuteCommand(tecUndo);
  EXPECT_EQ(editor->Text(), "Ann Lee");
  editor->ExecuteCommand(tecRedo);
  EXPECT_EQ(editor->Text(), "Lee");
  editor->ExecuteCommand(tecSelectAll);
  editor->ExecuteCommand(tecDelete);
  EXPECT_EQ(editor->Text(), "");
  editor->ExecuteCommand(tecPaste);
  EXPECT_EQ(editor->Text(), "Ann ");
}

TEST_F(TextEditTest, ARightClickOpensTheEditorsMenuUnlessTheContainerHasOne) {
  TqvInplaceTextEdit* editor = ActivateText("Ann");
  std::vector<bool> editorMenuOpen;
  // OnWait runs while the popup's modal loop waits. It records whether the editor's own menu is
  // the one being shown and then closes it with Escape, so Process() can return.
  auto rightClick = [&] {
    Headless->OnWait([&] {
      editorMenuOpen.push_back(editor->ContextMenu()->PopupComponent() == editor);
      Headless->PressKey(VK_ESCAPE);
    });
    TPoint p = editor->ClientToScreen(TPoint{5, 5});
    Headless->Click(p, TInputEvent::TButton::Right);
    Process();
  };
  rightClick();
  ASSERT_EQ(editorMenuOpen, std::vector<bool>{true});
  // Clears the popup component left by the first click. The nullptr check at the end can then only
  // pass if the second click really did not open the editor's menu.
  editor->ContextMenu()->SetPopupComponent(nullptr);

  auto* containerMenu = new TPopupMenu(Form);
  auto* item = new TMenuItem(containerMenu);
  item->SetCaption("Container");
  containerMenu->Items()->Add(item);
  // Once the container has a popup menu, a right click over the editor shows that menu with the
  // container as its popup component, and the editor's menu stays unused.
  Container->SetPopupMenu(containerMenu);
  rightClick();
  EXPECT_EQ(containerMenu->PopupComponent(), Container) << "the container's menu is shown";
  EXPECT_EQ(editor->ContextMenu()->PopupComponent(), nullptr);
}

TEST_F(TextEditTest, AKeyboardRequestOpensTheMenuAtTheCaret) {
  TqvInplaceTextEdit* editor = ActivateText("Ann");
  editor->CaretToEnd();
  Process();
  TPoint caret;
  ASSERT_TRUE(GetCaretPos(&caret));
  TPoint shownAt{-1, -1};
  Headless->OnWait([&] {
    shownAt = editor->ContextMenu()->PopupPoint();
    Headless->PressKey(VK_ESCAPE);
  });
  // Shift+F10 asks for the menu from the keyboard. The menu must open at the caret, not at the
  // mouse position.
  Headless->KeyDown(VK_SHIFT);
  Headless->PressKey(VK_F10);
  Headless->KeyUp(VK_SHIFT);
  Process();
  EXPECT_EQ(shownAt, editor->ClientToScreen(caret));
}

TEST_F(TextEditTest, TheWindowPaintsOnTheEditorsColour) {
  TqvInplaceTextEdit* editor = ActivateText("Ann");
  editor->SetColor(clYellow);
  // EM_SETBKGNDCOLOR returns the previous colour, so sending green returns the yellow the editor
  // set. The call also makes the current window green. After RecreateWnd, the new window must get
  // yellow again from the editor.
  EXPECT_EQ(COLORREF(SendMessage(editor->Handle(), EM_SETBKGNDCOLOR, 0, LPARAM(0x00FF00))), ColorToRGB(clYellow));
  editor->RecreateWnd();
  editor->HandleNeeded();
  EXPECT_EQ(COLORREF(SendMessage(editor->Handle(), EM_SETBKGNDCOLOR, 0, LPARAM(0x00FF00))), ColorToRGB(clYellow))
      << "a new window takes it too";
}

// --- without a text window ----------------------------------------------------------------

class WindowlessTextEditTest : public TextEditTest {
protected:
  // The same as ActivateText, but it gets the editor through the windowless class's descriptor.
  TWindowlessTextEdit* Windowless(const std::string& Text) {
    auto* editor = static_cast<TWindowlessTextEdit*>(Container->GetEditor(TWindowlessTextEdit::StaticEditorClass()));
    Container->LoadEditor(editor, TVariant(Text));
    editor->ShowEditorAt(Rect(20, 20, 160, 40));
    Process();
    Counter.Attach(editor);
    return editor;
  }
};

TEST_F(WindowlessTextEditTest, TheEditorGetsAPlainNoEditWindow) {
  TWindowlessTextEdit* editor = Windowless("Red");
  // Without a text window, the editor's own window is registered under its class name followed by
  // "NoEdit".
  EXPECT_EQ(GetClassName(editor->Handle()), "TWindowlessTextEditNoEdit");
  EXPECT_EQ(editor->Text(), "Red");
  EXPECT_FALSE(editor->Modified());
}

TEST_F(WindowlessTextEditTest, AChangedValueIsSignalledAsModifiedWhileALoadedOneIsNot) {
  TWindowlessTextEdit* editor = Windowless("Red");
  // With no window to raise a change notification, SetText itself has to set Modified and fire
  // OnChange exactly once.
  editor->SetText("Green");
  EXPECT_TRUE(editor->Modified()) << "or the container would never post the value";
  EXPECT_EQ(Counter.Changes, 1);
  EXPECT_EQ(Container->PostEditor(editor), TVariant(std::string("Green")));

  // Loading a value resets Modified and fires no change. Modified set by hand afterwards has to
  // survive a recreated window as well.
  Container->LoadEditor(editor, TVariant(std::string("Blue")));
  EXPECT_FALSE(editor->Modified());
  EXPECT_EQ(Counter.Changes, 1);
  editor->SetModified(true);
  EXPECT_TRUE(editor->Modified());
  editor->RecreateWnd();
  editor->HandleNeeded();
  EXPECT_TRUE(editor->Modified());
}

TEST_F(WindowlessTextEditTest, SelectionAndReadOnlyAreKeptByTheEditor) {
  TWindowlessTextEdit* editor = Windowless("\xc3\xa9t\xc3\xa9");
  EXPECT_EQ(editor->GetSelLength(), 3) << "showing selects all";
  editor->SetSelStart(1);
  // A length running past the end is clamped: from position 1 in a three-character text, only 2
  // characters remain.
  editor->SetSelLength(5);
  EXPECT_EQ(editor->GetSelStart(), 1);
  EXPECT_EQ(editor->GetSelLength(), 2);
  EXPECT_EQ(editor->GetSelText(), "t\xc3\xa9");
  editor->CaretToEnd();
  EXPECT_EQ(editor->GetSelStart(), 3);
  editor->SetReadOnly(true);
  EXPECT_TRUE(editor->ReadOnly());
  EXPECT_FALSE(editor->IsEditable());
  // Converting the case works even while read-only. É is the upper-case form of é, and the
  // conversion leaves Modified off.
  editor->SetCharCase(ecUpperCase);
  EXPECT_EQ(editor->Text(), "\xc3\x89T\xc3\x89");
  EXPECT_FALSE(editor->Modified()) << "converting is no change";
}

// --- cells painted without a window -------------------------------------------------------------

TqvTextEditViewData TextCell(const std::string& Text) {
  // White brush and background with black text in the cell font. RightmostInk can then treat any
  // pixel that is not white as painted text.
  TqvTextEditViewData v;
  v.Value = TVariant(Text);
  v.Font = CellFont();
  v.Brush = HBRUSH(GetStockObject(WHITE_BRUSH));
  v.BkColor = 0xFFFFFF;
  v.TextColor = 0;
  return v;
}

// The rightmost column holding a dark pixel, -1 when none.
int RightmostInk(const TPaintSurface& Surface, const TRect& R) {
  // Columns are scanned from right to left and the first column with a non-white pixel is
  // returned, so the value is the right edge of the painted text.
  for (int x = R.Right - 1; x >= R.Left; --x)
    for (int y = R.Top; y < R.Bottom; ++y)
      if (Surface.At(x, y) != 0xFFFFFF) return x;
  return -1;
}

TEST_F(TextEditTest, TheTextRectangleAndFlagsFollowTheViewData) {
  struct Case {
    TAlignment Alignment;
    bool SelectionBar;
    TRect Offsets;
    uint8_t LineMode;
    TRect Expected;
    unsigned Flags;
  };
  const TRect r = Rect(10, 10, 110, 30);
  // r is inset by 1 on each side. Right alignment takes one more pixel from the right (108). The
  // bar adds 8 on the left (19). In the last case, offsets 2, 3 and 4 give 21, 14 and 105, and the
  // bottom offset of 5 still leaves the bottom at 29.
  for (const Case& c : {Case{taLeftJustify, false, {}, lmTop, Rect(11, 11, 109, 29), ctLeft | ctTop},
                        Case{taRightJustify, false, {}, lmVCenter, Rect(11, 11, 108, 29), ctRight | ctVCenter},
                        Case{taCenter, true, {}, lmBottom, Rect(19, 11, 109, 29), ctCenter | ctBottom},
                        Case{taLeftJustify, true, Rect(2, 3, 4, 5), lmWordBreak, Rect(21, 14, 105, 29),
                             ctLeft | ctWordBreak}}) {
    TqvTextEditViewData v = TextCell("x");
    v.Alignment = c.Alignment;
    v.SelectionBar = c.SelectionBar;
    v.TextOffsets = c.Offsets;
    v.LineMode = c.LineMode;
    EXPECT_EQ(TqvInplaceTextEditClass::TextRect(r, v), c.Expected);
    EXPECT_EQ(TqvInplaceTextEditClass::TextFlags(v), c.Flags);
  }
  TqvTextEditViewData v = TextCell("x");
  // The transparent, keep-background-mode and end-ellipsis options each map to their own flag.
  // With the default left/top settings, no other flag appears.
  v.IsTransparent = v.KeepBkMode = v.EndEllipsis = true;
  EXPECT_EQ(TqvInplaceTextEditClass::TextFlags(v), ctTransparent | ctKeepBkMode | ctEndEllipsis);
}

TEST_F(TextEditTest, ARightAlignedCellEndsOnePixelFurtherLeft) {
  const TqvInplaceEditClass& cls = TqvInplaceTextEdit::StaticEditorClass();
  TPaintSurface surface(200, 40);
  const TRect r = Rect(0, 0, 100, 20);
  TqvTextEditViewData v = TextCell("MM");
  v.Alignment = taRightJustify;
  cls.PaintContent(surface.DC(), r, false, v);
  TqvTextEditViewData wide = TextCell("MM");
  // A left offset of 100 - 2 - width makes the left-aligned text span from 99 - width to 99.
  // Right-aligned text ends at 100 - 1 - 1 = 98, so its rightmost ink is one column further left.
  wide.TextOffsets = Rect(100 - 2 - TextWidthOf("MM"), 0, 0, 0);
  TPaintSurface other(200, 40);
  cls.PaintContent(other.DC(), r, false, wide);
  EXPECT_EQ(RightmostInk(surface, r), RightmostInk(other, r) - 1);
}

TEST_F(TextEditTest, APasswordCellShowsTheCharacterForEveryCharacterAndCase) {
  const TqvInplaceEditClass& cls = TqvInplaceTextEdit::StaticEditorClass();
  TPaintSurface surface(200, 40);
  TqvTextEditViewData v = TextCell("\xc3\xa9tude");
  v.PasswordChar = "*";
  cls.PaintContent(surface.DC(), Rect(0, 0, 100, 20), false, v);
  // PaintContent writes the masked text back into the view data: the five characters of "étude"
  // become five asterisks, and ValueLength counts characters. An empty value stays empty.
  EXPECT_EQ(v.Value, TVariant(std::string("*****")));
  EXPECT_EQ(v.ValueLength, 5);
  TqvTextEditViewData upper = TextCell("ann");
  upper.CharCase = ecUpperCase;
  cls.PaintContent(surface.DC(), Rect(0, 0, 100, 20), false, upper);
  EXPECT_EQ(upper.Value, TVariant(std::string("ANN")));
  TqvTextEditViewData empty = TextCell("");
  empty.PasswordChar = "*";
  cls.PaintContent(surface.DC(), Rect(0, 0, 100, 20), false, empty);
  EXPECT_EQ(empty.Value, TVariant(std::string()));
}

TEST_F(TextEditTest, MeasuringGivesLineHeightTextHeightAndLineCount) {
  const TqvInplaceEditClass& cls = TqvInplaceTextEdit::StaticEditorClass();
  TPaintSurface surface(10, 10);
  int lineHeight = FontLineHeightOf();
  TqvTextEditViewData one = TextCell("Ann");
  one.MeasureOnly = true;
  one.TextOffsets = Rect(0, 2, 0, 0);
  // With MeasureOnly set, PaintContent returns true and fills in the measurements. The top offset
  // of 2 does not change TextHeight, and nothing is drawn on the surface.
  EXPECT_TRUE(cls.PaintContent(surface.DC(), Rect(0, 0, 100, 40), false, one));
  EXPECT_EQ(one.LineHeight, lineHeight);
  EXPECT_EQ(one.TextHeight, lineHeight);
  EXPECT_EQ(one.LineCount, 1);
  EXPECT_EQ(surface.At(5, 5), 0xFFFFFFu) << "measuring paints nothing";

  TqvTextEditViewData three = TextCell("one two three");
  three.MeasureOnly = true;
  three.LineMode = lmWordBreak;
  // The width leaves room for "three" plus the inset, too narrow for two words side by side. Word
  // breaking therefore gives three lines, each one line height tall.
  cls.PaintContent(surface.DC(), Rect(0, 0, TextWidthOf("three") + 4, 40), false, three);
  EXPECT_EQ(three.LineCount, 3);
  EXPECT_EQ(three.TextHeight, 3 * lineHeight);
}

TEST_F(TextEditTest, ATextWindowClassLeavesItsOwnWindowToTheTextWindow) {
  const TqvInplaceEditClass& cls = TqvInplaceTextEdit::StaticEditorClass();
  TPaintSurface surface(100, 40);
  TqvTextEditViewData v = TextCell("Ann");
  v.HasTextWindow = true;
  // When the flag is passed as true and the view data says a text window exists, PaintContent
  // returns false and leaves the surface white. Without a text window, it paints the text itself.
  EXPECT_FALSE(cls.PaintContent(surface.DC(), Rect(0, 0, 100, 20), true, v));
  EXPECT_EQ(RightmostInk(surface, Rect(0, 0, 100, 20)), -1);
  v.HasTextWindow = false;
  EXPECT_TRUE(cls.PaintContent(surface.DC(), Rect(0, 0, 100, 20), true, v));
  EXPECT_GT(RightmostInk(surface, Rect(0, 0, 100, 20)), 0);
}

TEST_F(TextEditTest, TheEditorsViewDataCarriesCaseBarAndPassword) {
  TqvInplaceTextEdit* editor = ActivateText("Ann");
  editor->SetCharCase(ecLowerCase);
  editor->SetPasswordChar(U'\u2022');
  editor->SetSelectionBar(true);
  std::unique_ptr<TqvEditViewData> data = editor->BuildViewData();
  auto* v = dynamic_cast<TqvTextEditViewData*>(data.get());
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->CharCase, ecLowerCase);
  EXPECT_EQ(v->PasswordChar, "\xe2\x80\xa2");
  EXPECT_TRUE(v->SelectionBar);
}

}  // namespace
