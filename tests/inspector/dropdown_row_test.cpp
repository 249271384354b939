// The drop-down row: its settings reach its own editor class, the editor's
// events reach the row (a subclass's override included), idle cells show
// no buttons, and Assign copies all but the glyph.

#include "inspector/rows/dropdown_row.h"
#include "inspector/rows/text_twin.h"
#include "platform/gfx/bitmap.h"
#include "tests/inspector/typed_row_fixture.h"

namespace {

// A drop-down row with a value, whose close-up changes what the editor gets.
class TTestDropDownRow : public TqvInspectorTextValue<TqvInspectorDropDownRow> {
  DECLARE_CLASS(TTestDropDownRow, TqvInspectorDropDownRow)
public:
  using TqvInspectorTextValue::TqvInspectorTextValue;
  // Prefixes the value and refuses the close-up. If the editor's close-up event yields "closed:x",
  // this override is the one installed, not the base row's.
  void DoCloseUp(TObject* Sender, std::string& Value, bool& Accept) override {
    Value = "closed:" + Value;
    Accept = false;
  }
};

}  // namespace

IMPLEMENT_INSPECTOR_TEXT_TWIN(TTestDropDownRow, TqvInspectorDropDownRow);

namespace {

// A square bitmap of Size pixels. Size 0 gives an empty bitmap, which the row treats as having no
// glyph.
TOwned<TBitmap> Glyph(int Size) {
  TOwned<TBitmap> bitmap(new TBitmap);
  bitmap->SetSize(Size, Size);
  return bitmap;
}

// Records the sender of the last button click, to show that the row, not the editor, is reported.
struct TClickLog : TObject {
  TObject* Sender = nullptr;
  void Click(TObject* S) { Sender = S; }
};

// Every drop-down setting of the row must appear on its editor. The editor's class record must be
// the inspector's own drop-down editor class, which inherits from the inplace drop-down editor
// class.
TEST_F(TypedRowTest, DropDownSettingsReachTheRowsOwnEditorClass) {
  auto* row = Add<TTestDropDownRow>("Pop");
  row->SetButtonGlyph(Glyph(8).get());
  row->SetDropDownRows(12);
  row->SetDropDownWidth(90);
  row->SetImmediateDropDown(true);
  row->SetImmediatePopup(true);
  row->SetPopupAlignment(taRightJustify);
  row->SetPopupBorder(pbFlat);
  auto* editor = Edit<TqvInplaceDropDownEdit>(row);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(&editor->EditorClass(), &TqvInspectorDropDownEdit::StaticEditorClass());
  EXPECT_EQ(editor->ClassName(), "TqvInspectorDropDownEdit");
  EXPECT_TRUE(editor->EditorClass().InheritsFrom(TqvInplaceDropDownEdit::StaticEditorClass()));
  // The editor's glyph is 8 pixels wide, the size set on the row, so the row's glyph reached the
  // editor.
  EXPECT_EQ(editor->ButtonGlyph()->Width(), 8);
  EXPECT_EQ(editor->DropDownRows(), 12);
  EXPECT_EQ(editor->DropDownWidth(), 90);
  EXPECT_TRUE(editor->ImmediateDropDown());
  EXPECT_TRUE(editor->ImmediatePopup());
  EXPECT_EQ(editor->PopupAlignment(), taRightJustify);
  EXPECT_EQ(editor->PopupBorder(), pbFlat);

  // An empty glyph takes the editor's away at the next preparation.
  row->SetButtonGlyph(Glyph(0).get());
  EXPECT_FALSE(row->HasButtonGlyph());
  // The editor keeps its old glyph until it is hidden and prepared again.
  Insp->HideEditor();
  editor = Edit<TqvInplaceDropDownEdit>(row);
  EXPECT_EQ(editor->ButtonGlyph(), nullptr);
}

// The editor's button click reaches the row's OnEditButtonClick with the row as sender.
TEST_F(TypedRowTest, EditorEventsReachTheRowWithTheRowAsSender) {
  auto* row = Add<TTestDropDownRow>("Pop");
  TClickLog log;
  row->OnEditButtonClick = {&log, &TClickLog::Click};
  auto* editor = Edit<TqvInplaceDropDownEdit>(row);
  ASSERT_NE(editor, nullptr);
  editor->OnEditButtonClick(editor);
  EXPECT_EQ(log.Sender, row);

  // The close-up runs through the subclass's DoCloseUp, which changes the value and refuses it.
  std::string value = "x";
  bool accept = true;
  editor->OnCloseUp(editor, value, accept);
  EXPECT_EQ(value, "closed:x") << "the subclass's close-up is the one installed";
  EXPECT_FALSE(accept);
}

// Preparing view data for a cell that is not being edited hides the buttons. Hot and pressed are
// reset from 0 to -1, meaning no button, while the row's glyph is still passed on.
TEST_F(TypedRowTest, IdleDropDownCellsShowNoButtons) {
  auto* row = Add<TTestDropDownRow>("Pop");
  row->SetButtonGlyph(Glyph(8).get());
  TqvDropDownEditViewData data;
  data.HotButton = 0;
  data.PressedButton = 0;
  row->PrepareViewData(data, {});
  EXPECT_TRUE(data.ButtonsHidden);
  EXPECT_EQ(data.HotButton, -1);
  EXPECT_EQ(data.PressedButton, -1);
  EXPECT_EQ(data.Glyph, row->ButtonGlyph());
}

// Assign copies every drop-down setting except the glyph, so the copy has no glyph after it.
TEST_F(TypedRowTest, DropDownAssignCopiesTheSettingsButNotTheGlyph) {
  auto* source = Add<TTestDropDownRow>("Source");
  source->SetButtonGlyph(Glyph(8).get());
  source->SetDropDownRows(3);
  source->SetDropDownWidth(40);
  source->SetImmediateDropDown(true);
  source->SetImmediatePopup(true);
  source->SetPopupAlignment(taCenter);
  source->SetPopupBorder(pbSingle);
  auto* copy = Add<TTestDropDownRow>("Copy");
  copy->Assign(source);
  EXPECT_EQ(copy->DropDownRows(), 3);
  EXPECT_EQ(copy->DropDownWidth(), 40);
  EXPECT_TRUE(copy->ImmediateDropDown());
  EXPECT_TRUE(copy->ImmediatePopup());
  EXPECT_EQ(copy->PopupAlignment(), taCenter);
  EXPECT_EQ(copy->PopupBorder(), pbSingle);
  EXPECT_FALSE(copy->HasButtonGlyph());

  // RestoreDefaults gives back 7 rows, width 0, both immediate flags off, left alignment and the
  // default border.
  copy->RestoreDefaults();
  EXPECT_EQ(copy->DropDownRows(), 7);
  EXPECT_EQ(copy->DropDownWidth(), 0);
  EXPECT_FALSE(copy->ImmediateDropDown());
  EXPECT_FALSE(copy->ImmediatePopup());
  EXPECT_EQ(copy->PopupAlignment(), taLeftJustify);
  EXPECT_EQ(copy->PopupBorder(), pbDefault);
}

}  // namespace
