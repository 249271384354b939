// The button row: its buttons and view style reach its own editor, a click
// reaches the row with the button's index, the button style makes and
// takes away buttons, and idle cells show no buttons.

#include "inspector/rows/button_row.h"
#include "platform/gfx/bitmap.h"
#include "tests/inspector/typed_row_fixture.h"

namespace {

// Records the Sender and the index of each click, in order.
struct TButtonLog : TObject {
  std::vector<std::pair<TObject*, int>> Clicks;
  void Click(TObject* Sender, int AbsoluteIndex) { Clicks.emplace_back(Sender, AbsoluteIndex); }
};

TEST_F(TypedRowTest, ButtonsReachTheRowsOwnEditorAndAClickReachesTheRow) {
  auto* row = Add<TqvInspectorTextButtonRow>("Tools");
  row->SetText("x");
  // The new row already has one ellipsis button, so adding a glyph button gives two, with the
  // glyph at index 1.
  row->Buttons()->Add()->SetKind(bkGlyph);
  row->SetClickKey(0);
  TButtonLog log;
  row->OnButtonClick = {&log, &TButtonLog::Click};
  auto* editor = Edit<TqvInplaceButtonEdit>(row);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(&editor->EditorClass(), &TqvInspectorButtonEdit::StaticEditorClass());
  ASSERT_EQ(editor->Buttons()->Count(), 2);
  EXPECT_EQ(editor->Buttons()->Items(1)->Kind(), bkGlyph);
  EXPECT_EQ(editor->ClickKey(), 0);
  EXPECT_EQ(editor->ViewStyle(), bvsNormal);
  // The editor fires its own event with itself as Sender; the row must pass it on with the row as
  // Sender and the same index.
  editor->OnButtonClick(editor, 1);
  EXPECT_EQ(log.Clicks, (std::vector<std::pair<TObject*, int>>{{row, 1}}));
}

// One case for each combination of the two row flags, with the view style the editor should end up
// with.
struct ViewStyleCase {
  bool ButtonOnly, HideEditCursor;
  TqvButtonViewStyle Expected;
};

class ButtonViewStyleTest : public TypedRowFixture, public ::testing::WithParamInterface<ViewStyleCase> {};

TEST_P(ButtonViewStyleTest, TheRowsFlagsChooseTheEditorsViewStyle) {
  auto* row = Add<TqvInspectorTextButtonRow>("Tools");
  row->SetButtonOnly(GetParam().ButtonOnly);
  row->SetHideEditCursor(GetParam().HideEditCursor);
  auto* editor = Edit<TqvInplaceButtonEdit>(row);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->ViewStyle(), GetParam().Expected);
}

// When both flags are set, ButtonOnly wins over HideEditCursor.
INSTANTIATE_TEST_SUITE_P(Flags, ButtonViewStyleTest,
                         ::testing::Values(ViewStyleCase{false, false, bvsNormal},
                                           ViewStyleCase{false, true, bvsHideEditCursor},
                                           ViewStyleCase{true, false, bvsButtonsOnly},
                                           ViewStyleCase{true, true, bvsButtonsOnly}));

TEST_F(TypedRowTest, TheButtonStyleMakesAndTakesAwayButtons) {
  auto* row = Add<TqvInspectorTextButtonRow>("Tools");
  ASSERT_EQ(row->Buttons()->Count(), 1);
  EXPECT_EQ(row->Buttons()->Items(0)->Kind(), bkEllipsis);
  // The extra button shows that the style change below removes every button, not just the default
  // one.
  row->Buttons()->Add();
  row->SetEditButtonStyle(ebsSimple);
  EXPECT_EQ(row->Buttons()->Count(), 0);
  // A style with a button rebuilds the list from nothing, with exactly one button of the matching
  // kind.
  row->SetEditButtonStyle(ebsDown);
  ASSERT_EQ(row->Buttons()->Count(), 1);
  EXPECT_EQ(row->Buttons()->Items(0)->Kind(), bkDown);
  row->SetEditButtonStyle(ebsGlyph);
  EXPECT_EQ(row->Buttons()->Items(0)->Kind(), bkGlyph);
}

TEST_F(TypedRowTest, TheGlyphGoesToTheFirstButtonAndRestoreDefaultsLeavesOnePlainButton) {
  auto* row = Add<TqvInspectorTextButtonRow>("Tools");
  TOwned<TBitmap> glyph(new TBitmap);
  glyph->SetSize(9, 9);
  // The glyph is placed on the first button, which is why that button's glyph reports the width of
  // 9.
  row->SetGlyph(glyph.get());
  EXPECT_TRUE(row->HasGlyph());
  EXPECT_EQ(row->Buttons()->Items(0)->Glyph()->Width(), 9);
  row->Buttons()->Add();
  row->SetEditButtonStyle(ebsDown);
  row->SetHideEditCursor(true);
  // RestoreDefaults drops the extra button, the down style, the glyph and the hidden cursor
  // together.
  row->RestoreDefaults();
  ASSERT_EQ(row->Buttons()->Count(), 1);
  EXPECT_EQ(row->Buttons()->Items(0)->Kind(), bkEllipsis);
  EXPECT_FALSE(row->Buttons()->Items(0)->HasGlyph());
  EXPECT_FALSE(row->HasGlyph());
  EXPECT_EQ(row->EditButtonStyle(), ebsEllipsis);
  EXPECT_FALSE(row->HideEditCursor());
}

TEST_F(TypedRowTest, IdleButtonCellsShowNoButtons) {
  auto* row = Add<TqvInspectorTextButtonRow>("Tools");
  row->SetButtonOnly(true);
  row->SetHideEditCursor(true);
  // The data starts with buttons and the buttons-only flag set, so the test can show that the row
  // clears both for an idle cell even though the row itself is buttons-only.
  TqvButtonEditViewData data;
  data.ButtonsOnly = true;
  data.EditButtons = row->Buttons();
  row->PrepareViewData(data, {});
  EXPECT_FALSE(data.ButtonsOnly);
  EXPECT_EQ(data.EditButtons, nullptr);
  EXPECT_TRUE(data.NoTextWindow);
  EXPECT_TRUE(data.ButtonsHidden);
}

}  // namespace
