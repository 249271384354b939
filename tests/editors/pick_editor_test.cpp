// The pick and MRU editors: completion while typing, list style, stepping,
// the list's own type-ahead, the order of the most recently used texts and
// the MRU editor's second button.

#include <gtest/gtest.h>

#include "container_fixture.h"
#include "editors/lists/mru_editor.h"
#include "platform/gfx/bitmap.h"
#include "platform/win/focus.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_send.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"

namespace {

// Drives the pick and MRU in-place editors through the container fixture. PickEditTest::Activate
// fetches the editor of the requested class from the container, gives it an item list, loads the
// starting value, shows it and pumps messages; Type and Press then feed input through the headless
// system and pump again, so each check sees the editor's full reaction. Two parameterised suites
// hold the completion cases and the MRU ordering cases; the other tests cover deleting in list
// style, stepping, the drop-down list and its own type-ahead, and the MRU editor's second button.
// Lines builds an owned string list from literals.
TOwned<TStringList> Lines(std::initializer_list<const char*> Texts) {
  TOwned<TStringList> list(new TStringList());
  for (const char* text : Texts) list->Add(text);
  return list;
}

// Puts a comma before every string but the first, so an empty list gives "" and a, b gives "a,b";
// the MRU expectations are written in this form.
std::string Joined(TStrings* Strings) {
  std::string text;
  for (int i = 0; i < Strings->Count(); ++i) text += (i ? "," : "") + Strings->Strings(i);
  return text;
}

}  // namespace

class PickEditTest : public ContainerTest {
protected:
  // The default items are chosen so that "Apple" and "apricot" share the prefix "ap" in different
  // case, with "Banana" after them; the completion and stepping traces below depend on this order.
  template <class E = TqvInplacePickEdit>
  E* Activate(const char* Value, std::initializer_list<const char*> Items = {"Apple", "apricot", "Banana"}) {
    auto* editor = static_cast<E*>(Container->GetEditor(E::StaticEditorClass()));
    editor->SetItems(Lines(Items).get());
    Container->LoadEditor(editor, TVariant(std::string(Value)));
    editor->ShowEditorAt(Rect(20, 20, 160, 40));
    Process();
    return editor;
  }
  // Each input is followed by Process so that posted messages, such as the list opening, have run
  // before the caller checks anything.
  void Type(const char* Text) {
    Headless->TypeText(Text);
    Process();
  }
  void Press(UINT Key) {
    Headless->PressKey(Key);
    Process();
  }
};

// Typed is keyed into an empty editor. Text is the whole value afterwards and Selected is the
// highlighted tail that completion added.
struct CompletionCase {
  const char* Name;
  bool ListStyle;
  const char* Typed;
  const char* Text;
  const char* Selected;
};

class PickCompletionTest : public PickEditTest, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(PickCompletionTest, TypingCompletesWithTheFirstItemAndSelectsTheCompletedPart) {
  const CompletionCase& c = GetParam();
  TqvInplacePickEdit* editor = Activate("");
  editor->SetDropDownListStyle(c.ListStyle);
  Type(c.Typed);
  EXPECT_EQ(editor->GetValueText(), c.Text) << c.Name;
  EXPECT_EQ(editor->GetSelText(), c.Selected) << c.Name;
}

// Traced on Apple, apricot, Banana: "a" matches Apple regardless of case, so the item's own
// spelling is shown and "pple" stays selected. "apr" no longer matches Apple, so the next item,
// apricot, is taken. Free style keeps an unmatched "x" as typed, and "applex" keeps the item's
// spelling for the matched part. List style refuses such characters: "bx" leaves Banana, and "x"
// typed into an empty editor leaves the value empty.
INSTANTIATE_TEST_SUITE_P(
    Sequences, PickCompletionTest,
    ::testing::Values(CompletionCase{"first letter, without case", false, "a", "Apple", "pple"},
                      CompletionCase{"a second letter keeps the item", false, "ap", "Apple", "ple"},
                      CompletionCase{"a third moves to the next item", false, "apr", "apricot", "icot"},
                      CompletionCase{"no item starts so: typed as it stands", false, "x", "x", ""},
                      CompletionCase{"past the items the typing goes on", false, "applex", "Applex", ""},
                      CompletionCase{"list style picks", true, "b", "Banana", "anana"},
                      CompletionCase{"list style refuses what no item starts with", true, "bx", "Banana", "anana"},
                      CompletionCase{"list style with nothing found", true, "x", "", ""}));

// After "apr" one backspace shortens the prefix to "ap", which finds Apple first again with "ple"
// selected. Two more backspaces still leave Apple. Only once CanDeleteText is set does Delete over
// the whole selection empty the value and mark the editor modified.
TEST_F(PickEditTest, BackspaceInListStyleShortensThePrefixAndClearsOnlyWithCanDeleteText) {
  TqvInplacePickEdit* editor = Activate("");
  editor->SetDropDownListStyle(true);
  Type("apr");
  ASSERT_EQ(editor->GetValueText(), "apricot");
  Press(VK_BACK);
  EXPECT_EQ(editor->GetValueText(), "Apple") << "the prefix \"ap\" finds the first item again";
  EXPECT_EQ(editor->GetSelText(), "ple");
  Press(VK_BACK);
  Press(VK_BACK);
  EXPECT_EQ(editor->GetValueText(), "Apple") << "without CanDeleteText the value stays";
  editor->SetCanDeleteText(true);
  editor->SelectAllText();
  Press(VK_DELETE);
  EXPECT_EQ(editor->GetValueText(), "");
  EXPECT_TRUE(editor->Modified());
}

// SelectNext(1, ...) starts from the index of the current value, so from apricot one step gives
// Banana. With wrap false it stops at the last item; with wrap true it goes round to Apple and
// selects the whole text. The test keeps using the first pointer after the second Activate, whose
// value Cherry is not an item, so the next step lands on the first item. Read-only then blocks
// stepping.
TEST_F(PickEditTest, SteppingStartsAtTheValueAndWrapsOnlyWhenAskedTo) {
  TqvInplacePickEdit* editor = Activate("apricot");
  editor->SelectNext(1, false);
  EXPECT_EQ(editor->GetValueText(), "Banana");
  editor->SelectNext(1, false);
  EXPECT_EQ(editor->GetValueText(), "Banana") << "stops at the last";
  editor->SelectNext(1, true);
  EXPECT_EQ(editor->GetValueText(), "Apple") << "wraps";
  EXPECT_EQ(editor->GetSelText(), "Apple");
  Activate("Cherry");
  editor->SelectNext(1, false);
  EXPECT_EQ(editor->GetValueText(), "Apple") << "an unknown value starts at the first";
  editor->SetReadOnly(true);
  editor->SelectNext(1, false);
  EXPECT_EQ(editor->GetValueText(), "Apple");
}

TEST_F(PickEditTest, ARevertableDoubleClickOnTheLastItemWrapsToTheFirst) {
  TqvInplacePickEdit* editor = Activate("Banana");
  editor->SetRevertable(true);
  // Two clicks at the same point form a double-click. With Revertable set, the test expects it to
  // step on from the last item, Banana, round to Apple.
  TPoint middle = editor->ClientToScreen({10, editor->ClientHeight() / 2});
  Headless->Click(middle);
  Headless->Click(middle);
  Process();
  EXPECT_EQ(editor->GetValueText(), "Apple");
}

// A completing prefix drops the list without taking the focus from the edit, and the list window
// is exactly DropDownWidth wide. The list's index tracks the match: 0 for "ap", then 1 once "apr"
// matches apricot. VK_DOWN moves it to Banana, and Enter closes the list and copies that item into
// the value.
TEST_F(PickEditTest, TheListOpensWhileTypingFollowsTheTextAndAcceptsWithEnter) {
  TqvInplacePickEdit* editor = Activate("");
  editor->SetDropDownWidth(200);
  Type("ap");
  ASSERT_TRUE(editor->DroppedDown());
  EXPECT_TRUE(IsWindowVisible(editor->PopupList()->Handle()));
  EXPECT_EQ(editor->PopupList()->Width(), 200) << "DropDownWidth is the list window's width";
  EXPECT_EQ(GetFocus(), editor->Handle());
  EXPECT_EQ(editor->PopupList()->ItemIndex(), 0);
  Type("r");
  EXPECT_EQ(editor->PopupList()->ItemIndex(), 1);
  Press(VK_DOWN);
  Press(VK_RETURN);
  EXPECT_FALSE(editor->DroppedDown());
  EXPECT_EQ(editor->GetValueText(), "Banana");
}

TEST_F(PickEditTest, TheListTypesAheadAndStartsAfreshAfterAPause) {
  TqvInplacePickEdit* editor = Activate("Apple", {"Apple", "Banana", "Bar", "Cherry"});
  editor->DropDown();
  TqvPopupPickListBox* list = editor->PopupList();
  // Characters are sent straight to the list window, bypassing the edit, so only the list's own
  // search is exercised.
  auto typeInList = [&](char Ch) { SendMessage(list->Handle(), WM_CHAR, WPARAM(Ch), 0); };
  typeInList('b');
  typeInList('a');
  typeInList('r');
  // "b", "ba" and "bar" narrow the search to index 2, Bar. Adding "x" would make "barx", which
  // matches nothing, so that character is discarded.
  EXPECT_EQ(list->ItemIndex(), 2);
  typeInList('x');
  EXPECT_EQ(list->SearchText(), "bar") << "a character that finds nothing is dropped";
  // Advancing the headless clock by 2001 lets the search lapse, so "c" starts a new search of its
  // own and finds Cherry at index 3.
  Headless->AdvanceClock(2001);
  typeInList('c');
  EXPECT_EQ(list->ItemIndex(), 3);
  EXPECT_EQ(list->SearchText(), "c");
}

// Items is the expected list, comma-joined, after each text in Accepted has been passed to AddItem
// in turn. The list starts as a, b, c, and MaxItemCount is applied before any text is added.
struct MRUCase {
  const char* Name;
  int MaxItemCount;
  const char* Accepted;  // texts accepted in turn, separated by ","
  const char* Items;
};

class MRUOrderTest : public PickEditTest, public ::testing::WithParamInterface<MRUCase> {};

TEST_P(MRUOrderTest, EveryAcceptedTextGoesToTheTopAndTheListIsTrimmed) {
  const MRUCase& c = GetParam();
  auto* editor = Activate<TqvInplaceMRUEdit>("", {"a", "b", "c"});
  editor->SetMaxItemCount(c.MaxItemCount);
  TOwned<TStringList> accepted(new TStringList());
  accepted->SetCommaText(c.Accepted);
  for (int i = 0; i < accepted->Count(); ++i) editor->AddItem(accepted->Strings(i));
  EXPECT_EQ(Joined(editor->Items()), c.Items) << c.Name;
}

// With a, b, c and a limit of 3: "d" goes on top and the list is trimmed to d,a,b; "b" then moves
// up, giving b,d,a. "B" finds the existing "b" and moves it up with its own spelling. A limit of 0
// or below keeps all eleven items. A limit of 2 trims the list at once even when nothing is added.
INSTANTIATE_TEST_SUITE_P(
    Uses, MRUOrderTest,
    ::testing::Values(MRUCase{"a new text, then a known one", 3, "d,b", "b,d,a"},
                      MRUCase{"the last one again", 3, "c", "c,a,b"},
                      MRUCase{"found without case, as the string list compares", 7, "B", "b,a,c"},
                      MRUCase{"an empty text is no use", 3, "\"\"", "a,b,c"},
                      MRUCase{"0 keeps every item", 0, "d,e,f,g,h,i,j,k", "k,j,i,h,g,f,e,d,a,b,c"},
                      MRUCase{"a negative count keeps every item", -2, "d", "d,a,b,c"},
                      MRUCase{"a smaller count trims at once", 2, "", "a,b"}));

// CheckValue accepts the typed "zed", which joins at the top. After Sorted is set, "a" goes to its
// sorted place, and adding the known "zed" again neither duplicates it nor moves it to the top.
TEST_F(PickEditTest, AnAcceptedTypedTextJoinsTheMRUListAndASortedListKeepsItsOrder) {
  auto* editor = Activate<TqvInplaceMRUEdit>("", {"b", "c"});
  Type("zed");
  editor->CheckValue();
  EXPECT_EQ(Joined(editor->Items()), "zed,b,c");
  editor->SetSorted(true);
  editor->AddItem("a");
  editor->AddItem("zed");
  EXPECT_EQ(Joined(editor->Items()), "a,b,c,zed");
}

TEST_F(PickEditTest, TheMRUEllipsisAndCtrlEnterReportAClickAndNeverOpenTheList) {
  auto* editor = Activate<TqvInplaceMRUEdit>("x", {"a", "b"});
  struct TCounter : TObject {
    int Clicks = 0;
    void Click(TObject*) { ++Clicks; }
  } counter;
  editor->OnButtonClick = {&counter, &TCounter::Click};
  // The view data is built and laid out by hand to find where the second button is drawn; it is
  // then cast to the drop-down view data to read its buttons.
  std::unique_ptr<TqvEditViewData> data = editor->BuildViewData();
  TqvEditViewInfo info;
  editor->EditorClass().CalculateViewInfo(*data, false, info);
  auto& view = static_cast<TqvDropDownEditViewData&>(*data);
  ASSERT_EQ(view.ButtonCount, 2);
  EXPECT_EQ(view.Buttons[1].Kind, bkEllipsis);
  TRect ellipsis = TqvDropDownEditClass::ButtonRects(info, view)[1];
  TRect window;
  GetWindowRect(editor->Handle(), &window);
  // The button rectangles are relative to the editor window, so adding the window's top-left gives
  // the screen point of the ellipsis button's centre.
  Headless->Click({window.Left + (ellipsis.Left + ellipsis.Right) / 2, window.Top + (ellipsis.Top + ellipsis.Bottom) / 2});
  Process();
  EXPECT_EQ(counter.Clicks, 1);
  EXPECT_FALSE(editor->DroppedDown());
  // Ctrl+Enter must reach the same click handler, and must not open the list or add a line break
  // to the value.
  Headless->KeyDown(VK_CONTROL);
  Headless->PressKey(VK_RETURN);
  Headless->KeyUp(VK_CONTROL);
  Process();
  EXPECT_EQ(counter.Clicks, 2);
  EXPECT_EQ(editor->GetValueText(), "x") << "no line break";
  TOwned<TBitmap> glyph(new TBitmap());
  glyph->SetSize(9, 9);
  // Setting a glyph turns the second button into a glyph button; the first stays the down arrow
  // with the same width as before. Hiding the ellipsis leaves only one button.
  editor->SetButtonGlyph(glyph.get());
  std::unique_ptr<TqvEditViewData> withGlyph = editor->BuildViewData();
  editor->EditorClass().CalcButtons(*withGlyph);
  auto& glyphView = static_cast<TqvDropDownEditViewData&>(*withGlyph);
  EXPECT_EQ(glyphView.Buttons[0].Kind, bkDown) << "the glyph moves to the second button";
  EXPECT_EQ(glyphView.Buttons[1].Kind, bkGlyph);
  EXPECT_EQ(glyphView.Buttons[0].Width, view.Buttons[0].Width);
  editor->SetShowEllipsis(false);
  std::unique_ptr<TqvEditViewData> plain = editor->BuildViewData();
  editor->EditorClass().CalcButtons(*plain);
  EXPECT_EQ(static_cast<TqvDropDownEditViewData&>(*plain).ButtonCount, 1);
}
