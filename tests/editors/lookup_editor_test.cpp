// The lookup editor over two in-memory data sets, the edited items and the
// colours they look up: the search by typed prefix, clearing, the wheel and
// the list; the colours' cursor moves, the edited item stays.

#include <gtest/gtest.h>

#include <functional>

#include "container_fixture.h"
#include "editors/framework/popup_control.h"
#include "editors/lists/lookup_editor.h"
#include "platform/data/fields/integer_fields.h"
#include "platform/data/fields/string_field.h"
#include "platform/data/memory_dataset.h"
#include "tests/support/colors_dataset.h"
#include "platform/win/focus.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_send.h"
#include "platform/win/metrics.h"
#include "platform/win/scroll_bar.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"

namespace {

// Creates a field of type F owned by Data, names it, sets its kind and attaches it to Data.
template <class F>
F* AddField(TDataSet& Data, const std::string& Name, TFieldKind Kind = fkData) {
  auto* field = new F(&Data);
  field->SetFieldName(Name);
  field->SetFieldKind(Kind);
  field->SetDataSet(&Data);
  return field;
}

// Refuses or changes the chosen key, as the lookup row's handler may.
struct TCloseUpAnswer : TObject {
  // When Accept is false the handler sets the caller's flag to refuse; it never forces acceptance,
  // and Calls counts every close-up.
  bool Accept = true;
  int Calls = 0;
  void CloseUp(TObject*, TVariant&, bool& AAccept) {
    ++Calls;
    if (!Accept) AAccept = false;
  }
};

}  // namespace

class LookupEditTest : public ContainerTest {
protected:
  void SetUp() override {
    ContainerTest::SetUp();
    // Items holds ID and COLOR plus the lookup field COLORNAME, which finds COLOR among the Colors
    // CODE values and shows NAME; three items (1,2), (2,6) and (3,5) follow.
    FillColors(Colors);
    Items.FieldDefs().Add("ID", ftInteger);
    Items.FieldDefs().Add("COLOR", ftInteger);
    AddField<TIntegerField>(Items, "ID");
    AddField<TIntegerField>(Items, "COLOR");
    ColorName = AddField<TStringField>(Items, "COLORNAME", fkLookup);
    ColorName->SetLookupDataSet(&Colors);
    ColorName->SetKeyFields("COLOR");
    ColorName->SetLookupKeyFields("CODE");
    ColorName->SetLookupResultField("NAME");
    Items.Open();
    for (auto [id, color] : {std::pair{1, 2}, std::pair{2, 6}, std::pair{3, 5}}) {
      Items.Append();
      Items.FieldByName("ID")->SetAsInteger(id);
      Items.FieldByName("COLOR")->SetAsInteger(color);
      Items.Post();
    }
    Items.First();
    Items.Next();  // the edited item: 2, White
  }
  void TearDown() override {
    // The editor is detached from the field before the fixture's data sets are destroyed.
    if (FEditor) FEditor->SetField(nullptr);
    ContainerTest::TearDown();
  }

  // The container puts the item into edit mode when the editor asks, as
  // the data-bound inspector does.
  TqvInplaceLookupEdit* Load(TVariant Key) {
    // Edit puts the current item into edit mode before the key is written; the editor loads the
    // looked-up name rather than the key and takes the focus so typed keys reach it.
    Items.Edit();
    Items.FieldByName("COLOR")->SetValue(Key);
    FEditor = static_cast<TqvInplaceLookupEdit*>(Container->GetEditor(TqvInplaceLookupEdit::StaticEditorClass()));
    FEditor->SetField(ColorName);
    Container->LoadEditor(FEditor, ColorName->Value());
    FEditor->ShowEditorAt(Rect(20, 20, 140, 40));
    FEditor->SetFocus();
    Process();
    return FEditor;
  }
  // Key reads the stored colour code; ListCursor reads NAME at the Colors cursor, showing where
  // the lookup moved it.
  TVariant Key() { return Items.FieldByName("COLOR")->Value(); }
  std::string ListCursor() { return Colors.FieldByName("NAME")->AsString(); }
  void ExpectItemStays() {
    EXPECT_EQ(Items.FieldByName("ID")->AsInteger(), 2) << "the edited record does not move";
    EXPECT_EQ(Items.State(), dsEdit);
  }

  TMemoryDataSet Colors{nullptr};
  TMemoryDataSet Items{nullptr};
  TField* ColorName = nullptr;

private:
  TqvInplaceLookupEdit* FEditor = nullptr;
};

TEST_F(LookupEditTest, TypingSearchesTheResultsByPrefixAndStoresTheKeyAtOnce) {
  // Key 6 shows White; "b" finds Black, code 1, and stores it at once; "br" finds Brown, code 3,
  // with the two typed letters before the selection and the remaining three, "own", selected.
  TqvInplaceLookupEdit* editor = Load(6);
  editor->SetImmediateDropDown(false);
  EXPECT_EQ(editor->Text(), "White");
  TypeKeys("b");
  EXPECT_EQ(editor->Text(), "Black");
  EXPECT_EQ(Key(), TVariant(1));
  TypeKeys("r");
  EXPECT_EQ(editor->Text(), "Brown");
  EXPECT_EQ(editor->GetSelStart(), 2);
  EXPECT_EQ(editor->GetSelLength(), 3);
  EXPECT_EQ(Key(), TVariant(3));
  EXPECT_EQ(editor->KeyValue(), TVariant(3));
  EXPECT_TRUE(editor->Modified());
  EXPECT_EQ(ListCursor(), "Brown") << "the lookup data set's cursor moves";
  ExpectItemStays();

  // A letter no name matches is refused: the text, the search text "br" and the key stay.
  TypeKeys("x");
  EXPECT_EQ(editor->Text(), "Brown") << "a character that finds nothing is refused";
  EXPECT_EQ(editor->SearchText(), "br");
  EXPECT_EQ(Key(), TVariant(3));

  // Backspace shortens the search to "b", going back to Black; Escape ends the search.
  PressWith(VK_BACK);
  EXPECT_EQ(editor->SearchText(), "b");
  EXPECT_EQ(editor->Text(), "Black");
  PressWith(VK_ESCAPE);
  EXPECT_FALSE(editor->Searching());
}

TEST_F(LookupEditTest, TypingOpensTheListOnTheFoundRecordWithImmediateDropDown) {
  TqvInplaceLookupEdit* editor = Load(6);
  // Left as loaded, ImmediateDropDown lets typing "g" open the list on Green, code 4, while the
  // focus stays on the editor; Enter closes it and the key stays 4.
  TypeKeys("g");
  ASSERT_TRUE(editor->DroppedDown());
  EXPECT_TRUE(IsWindowVisible(editor->PopupList()->Handle()));
  EXPECT_EQ(editor->PopupList()->KeyValue(), TVariant(4));
  EXPECT_EQ(GetFocus(), editor->Handle()) << "the editor keeps the focus and the typing";
  TypeKeys("r");
  EXPECT_EQ(editor->Text(), "Green");
  PressWith(VK_RETURN);
  EXPECT_FALSE(editor->DroppedDown());
  EXPECT_EQ(Key(), TVariant(4));
}

TEST_F(LookupEditTest, APickInTheListWritesItsKeyAndTheListLetsGoOfTheLookupDataSet) {
  TqvInplaceLookupEdit* editor = Load(2);
  // The list opens on the current key 2 with six rows, one per Colors record.
  editor->DropDown();
  Process();
  TPopupDBLookupListBox* list = editor->PopupList();
  ASSERT_TRUE(IsWindowVisible(list->Handle()));
  EXPECT_EQ(list->KeyValue(), TVariant(2));
  EXPECT_EQ(list->RowCount(), 6) << "no more rows than records";
  // y = 3 × row height + 2 falls in row index 3, Green, code 4; the click writes that key, selects
  // all five letters and moves the Colors cursor, while the edited item stays.
  TPoint green = list->ClientToScreen({10, 3 * list->RowHeight() + 2});
  Headless->Click(green);
  Process();
  EXPECT_FALSE(editor->DroppedDown());
  EXPECT_EQ(Key(), TVariant(4));
  EXPECT_EQ(editor->Text(), "Green");
  EXPECT_EQ(editor->GetSelLength(), 5);
  EXPECT_EQ(ListCursor(), "Green");
  ExpectItemStays();
  EXPECT_EQ(list->ListSource(), nullptr) << "the list sees the lookup data set only while open";
}

TEST_F(LookupEditTest, ClosingWithoutAcceptingLeavesTheKeyField) {
  struct {
    const char* Name;
    UINT CloseKey;
    bool HandlerAccepts;
  } cases[] = {{"Escape", VK_ESCAPE, true}, {"a handler that refuses", VK_RETURN, false}};
  // Down moves the list to code 3 but writes nothing while it is open; Escape, or Enter with a
  // refusing handler, closes it and leaves code 2 and the text Blue; the handler is removed at the
  // end of each pass.
  for (const auto& c : cases) {
    TqvInplaceLookupEdit* editor = Load(2);
    TCloseUpAnswer answer;
    answer.Accept = c.HandlerAccepts;
    editor->OnLookupCloseUp = {&answer, &TCloseUpAnswer::CloseUp};
    editor->DropDown();
    Process();
    ASSERT_TRUE(editor->DroppedDown()) << c.Name;
    PressWith(VK_DOWN);
    EXPECT_EQ(editor->PopupList()->KeyValue(), TVariant(3)) << c.Name;
    ASSERT_TRUE(editor->DroppedDown()) << c.Name;
    EXPECT_EQ(Key(), TVariant(2)) << c.Name;
    PressWith(c.CloseKey);
    EXPECT_FALSE(editor->DroppedDown()) << c.Name;
    EXPECT_EQ(Key(), TVariant(2)) << c.Name;
    EXPECT_EQ(editor->Text(), "Blue") << c.Name;
    editor->OnLookupCloseUp = {};
  }
}

TEST_F(LookupEditTest, ClearingSetsTheKeyFieldToNull) {
  struct {
    const char* Name;
    bool CanDeleteText;
    TShortCut ClearKey;
    UINT Key;
    UINT Modifier;
    bool Clears;
  } cases[] = {
      {"Backspace over the whole text", true, 0, VK_BACK, 0, true},
      {"Delete over the whole text", true, 0, VK_DELETE, 0, true},
      {"Delete without CanDeleteText", false, 0, VK_DELETE, 0, false},
      {"the clear key", false, TShortCut(TShortCut(scCtrl) | VK_DELETE), VK_DELETE, VK_CONTROL, true},
      {"no clear key", false, 0, VK_DELETE, VK_CONTROL, false},
  };
  // Each case selects all of Blue, then presses the key: Backspace or Delete clears only with
  // CanDeleteText; Ctrl+Delete clears when it is the clear key, even without CanDeleteText; a
  // clear writes null to the key field and empties the text.
  for (const auto& c : cases) {
    TqvInplaceLookupEdit* editor = Load(2);
    editor->SetCanDeleteText(c.CanDeleteText);
    editor->SetClearKey(c.ClearKey);
    editor->SelectAllText();
    PressWith(c.Key, c.Modifier);
    EXPECT_EQ(Key().IsNull(), c.Clears) << c.Name;
    EXPECT_EQ(editor->Text(), c.Clears ? "" : "Blue") << c.Name;
    if (c.Clears) {
      EXPECT_TRUE(editor->KeyValue().IsNull()) << c.Name;
    }
  }
}

// Down steps to the next record without cycling; a key the lookup data set
// does not hold moves to its first record.
// With more records than rows the list's scroll bar stands inside the
// popup frame; its arrow moves the colours' cursor and chooses nothing.
TEST_F(LookupEditTest, TheListsScrollBarStandsInsideItsFrameAndOnlyMovesTheLookupCursor) {
  TqvInplaceLookupEdit* editor = Load(2);
  // Three rows over six records force a scroll bar; its left edge is the client's right edge and
  // its right edge meets the window's right minus the 3D frame width, so the hit test answers
  // HTVSCROLL there and HTBORDER at the last window pixel.
  editor->SetPopupBorder(pbFrame3D);
  editor->SetDropDownRows(3);
  editor->DropDown();
  Process();
  TPopupDBLookupListBox* list = editor->PopupList();
  ASSERT_TRUE(IsWindowVisible(list->Handle()));
  TRect window;
  GetWindowRect(list->Handle(), &window);
  int barLeft = list->ClientToScreen({list->ClientWidth(), 0}).X;
  int frame = PopupBorderWidth(pbFrame3D);
  EXPECT_EQ(barLeft + GetSystemMetrics(SM_CXVSCROLL), window.Right - frame);
  int middle = (window.Top + window.Bottom) / 2;
  auto hit = [&](int X) { return int(SendMessage(list->Handle(), WM_NCHITTEST, 0, PointToLParam({X, middle}))); };
  EXPECT_EQ(hit(barLeft), HTVSCROLL);
  EXPECT_EQ(hit(window.Right - 1), HTBORDER);
  // Two clicks on the down arrow, just inside the frame at the bottom, move the Colors cursor two
  // records from Blue to Green and the scroll position to 1; the list's key, the item's key and
  // the open list stay.
  TPoint downArrow{barLeft + 4, window.Bottom - frame - 4};
  Headless->Click(downArrow);
  Headless->Click(downArrow);
  Process();
  EXPECT_EQ(ListCursor(), "Green");
  EXPECT_EQ(GetScrollPos(list->Handle(), SB_VERT), 1);
  EXPECT_TRUE(editor->DroppedDown());
  EXPECT_EQ(list->KeyValue(), TVariant(2));
  EXPECT_EQ(Key(), TVariant(2));
  ExpectItemStays();
}

TEST_F(LookupEditTest, TheWheelStepsThroughTheLookupRecords) {
  struct {
    int From;
    int Delta;
    TVariant Want;
  } cases[] = {{2, 1, 3}, {2, -1, 1}, {6, 1, 6}, {99, 1, 1}};
  for (const auto& c : cases) {
    TqvInplaceLookupEdit* editor = Load(c.From);
    TPoint over = editor->ClientToScreen({5, 5});
    Headless->MoveMouse(over);
    Headless->Wheel(-120 * c.Delta);
    Process();
    EXPECT_EQ(Key(), c.Want) << c.From << " " << c.Delta;
    ExpectItemStays();
  }
}

// Storing the chosen key's text is no typing: each choice reaches OnChange once.
TEST_F(LookupEditTest, EachChosenKeyFiresOnChangeOnce) {
  struct {
    const char* Name;
    std::function<void(TqvInplaceLookupEdit*)> Choose;
    TVariant Want;
  } cases[] = {
      {"a pick in the list",
       [&](TqvInplaceLookupEdit* editor) {
         editor->DropDown();
         Process();
         PressWith(VK_DOWN);
         PressWith(VK_RETURN);
       },
       3},
      {"a typed prefix",
       [&](TqvInplaceLookupEdit* editor) {
         editor->SetImmediateDropDown(false);
         TypeKeys("g");
       },
       4},
      {"a wheel step",
       [&](TqvInplaceLookupEdit* editor) {
         Headless->MoveMouse(editor->ClientToScreen({5, 5}));
         Headless->Wheel(-120);
         Process();
       },
       3},
  };
  // Each pass reloads at Blue and counts OnChange; a list pick, a typed prefix and a wheel step
  // must each reach it exactly once.
  for (const auto& c : cases) {
    TqvInplaceLookupEdit* editor = Load(2);
    int changes = 0;
    editor->OnChange = [&](TObject*) { ++changes; };
    c.Choose(editor);
    EXPECT_EQ(Key(), c.Want) << c.Name;
    EXPECT_EQ(changes, 1) << c.Name;
    editor->OnChange = {};
  }
}

TEST_F(LookupEditTest, WithoutALookupFieldOrOnAReadOnlyEditorNothingIsChosen) {
  TqvInplaceLookupEdit* editor = Load(2);
  // Bound to the plain COLOR field the editor does not drop down; after ColorName is set back and
  // the editor reloaded, read-only blocks the list, typing and the wheel, leaving key 2 and Blue.
  editor->SetField(Items.FieldByName("COLOR"));
  editor->DropDown();
  Process();
  EXPECT_FALSE(editor->DroppedDown()) << "not a lookup field";
  editor->SetField(ColorName);
  editor = Load(2);
  editor->SetReadOnly(true);
  editor->DropDown();
  TypeKeys("g");
  Headless->Wheel(-120);
  Process();
  EXPECT_FALSE(editor->DroppedDown());
  EXPECT_EQ(Key(), TVariant(2));
  EXPECT_EQ(editor->Text(), "Blue");
}
