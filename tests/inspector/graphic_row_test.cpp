// The picture row: its settings in its own editor, a picture held as text
// through the editor and back (a damaged one leaving the value), the idle
// cell's picture decoded once per value, its look, the row's events,
// Assign and RestoreDefaults.

#include "inspector/rows/graphic_row.h"
#include "platform/gfx/png_image.h"
#include "platform/win/picture_clipboard.h"
#include "tests/inspector/picture_texts.h"
#include "tests/inspector/typed_row_fixture.h"

namespace {

struct TPictureLog : TObject {
  int Changes = 0;
  std::vector<TObject*> Senders;
  TPicture* Replacement = nullptr;
  void Changed(TObject*) { ++Changes; }
  void Assigning(TObject* Sender, TPicture*& Picture) {
    Senders.push_back(Sender);
    if (Replacement) Picture = Replacement;
  }
  void Clicked(TObject* Sender) { Senders.push_back(Sender); }
  void Bitmaps(TObject* Sender, TGraphicClass& GraphicClass) { GraphicClass = TBitmap::StaticClass(); }
};

class GraphicRowTest : public TypedRowFixture {
public:
  TqvInspectorTextGraphicRow* AddGraphic(const std::string& Text) {
    auto* row = Add<TqvInspectorTextGraphicRow>("Picture" + std::to_string(Insp->RowCount()));
    row->SetText(Text);
    return row;
  }
  TqvGraphicEditViewData& Idle(TqvInspectorRow* Row) {
    FData = TqvInspectorGraphicEdit::StaticEditorClass().CreateViewData();
    Row->PrepareViewData(*FData, TqvInspectorCellViewData{});
    return dynamic_cast<TqvGraphicEditViewData&>(*FData);
  }

private:
  std::unique_ptr<TqvEditViewData> FData;
};

// Each setter below is changed away from its default, so every matching check on the editor proves
// the row handed that setting over rather than the editor keeping its own.
TEST_F(GraphicRowTest, TheSettingsReachTheRowsOwnEditor) {
  TqvInspectorTextGraphicRow* row = AddGraphic("");
  row->SetCenter(false);
  row->SetCustomFilter("Bitmaps|*.bmp");
  row->SetDblClickActivate(false);
  row->SetGraphicTransparency(gtTransparent);
  row->PopupToolBar()->SetAlignment(ptaLeft);
  row->PopupToolBar()->SetIsPopupMenu(false);
  row->SetPopupToolbarPosStored(false);
  row->SetQuickDraw(true);
  row->SetStretch(false);
  TqvInplaceGraphicEdit* editor = Edit<TqvInplaceGraphicEdit>(row);
  ASSERT_NE(editor, nullptr);
  // The row's editor is the inspector's graphic edit class itself, not just some in-place graphic
  // editor.
  EXPECT_EQ(editor->ClassType(), TqvInspectorGraphicEdit::StaticClass());
  EXPECT_FALSE(editor->Center());
  EXPECT_EQ(editor->CustomFilter(), "Bitmaps|*.bmp");
  EXPECT_FALSE(editor->DblClickActivate());
  EXPECT_EQ(editor->GraphicTransparency(), gtTransparent);
  EXPECT_EQ(editor->PopupToolBar()->Alignment(), ptaLeft);
  EXPECT_FALSE(editor->PopupToolBar()->IsPopupMenu());
  EXPECT_FALSE(editor->PopupToolbarPosStored());
  EXPECT_TRUE(editor->QuickDraw());
  EXPECT_FALSE(editor->Stretch());
  // The row sets no clipboard format; the editor carries the one from PictureClipboardFormat.
  EXPECT_EQ(editor->ClipboardFormat(), PictureClipboardFormat());
}

TEST_F(GraphicRowTest, APictureHeldAsTextGoesThroughTheEditorAndBack) {
  // The value is the text form of a 5 by 4 PNG.
  TqvInspectorTextGraphicRow* row = AddGraphic(PngText(5, 4));
  TqvInplaceGraphicEdit* editor = Edit<TqvInplaceGraphicEdit>(row);
  ASSERT_NE(editor, nullptr);
  // The editor picks the graphic type from the decoded bytes, so a PNG text gives a TPngImage.
  ASSERT_NE(dynamic_cast<TPngImage*>(editor->Picture()->Graphic()), nullptr) << "read as what its bytes are";
  EXPECT_EQ(editor->Picture()->Width(), 5);
  // Loading the row's value into the editor does not count as a change.
  EXPECT_FALSE(editor->Modified());

  TPicture other;
  other.Bitmap()->SetSize(3, 2);
  // Swapping in a 3 by 2 bitmap and posting makes the row's text exactly that bitmap's saved text.
  editor->SetPicture(&other);
  Insp->PostEditor();
  EXPECT_EQ(row->Text(), SavePictureToText(&other));
}

// One editor serves every picture row: a value it cannot read must not
// leave the former row's picture there to be written into this one.
TEST_F(GraphicRowTest, ADamagedPictureTextLeavesTheValue) {
  // The good row is edited first so that the shared editor holds its 6 by 6 bitmap before the
  // damaged row is loaded.
  TqvInspectorTextGraphicRow* good = AddGraphic(BitmapText(6, 6));
  TqvInspectorTextGraphicRow* damaged = AddGraphic(DamagedPictureText());
  ASSERT_NE(Edit<TqvInplaceGraphicEdit>(good), nullptr);
  TqvInplaceGraphicEdit* editor = Edit<TqvInplaceGraphicEdit>(damaged);
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(IsPictureEmpty(editor->Picture()));
  // Posting an editor whose picture could not be read writes nothing back, so the damaged text
  // survives.
  Insp->PostEditor();
  Insp->HideEditor();
  EXPECT_EQ(damaged->Text(), DamagedPictureText());
  EXPECT_TRUE(IsPictureEmpty(Idle(damaged).Picture)) << "painting shows nothing and does not raise";
}

// Hooking OnChange on the cell's picture counts how often the row decodes a new picture into it.
TEST_F(GraphicRowTest, TheIdleCellDecodesTheValueOnlyWhenItChanges) {
  TqvInspectorTextGraphicRow* row = AddGraphic(BitmapText(4, 4));
  TPictureLog log;
  // Only the Picture pointer is kept; the test relies on it still being the cell's picture after
  // later Idle calls.
  TPicture* cell = Idle(row).Picture;
  cell->OnChange = {&log, &TPictureLog::Changed};
  // Three paints with the same text cause no decode, so Changes stays 0.
  for (int paint = 0; paint < 3; ++paint) Idle(row);
  EXPECT_EQ(log.Changes, 0);
  // A new 2 by 2 value is decoded on the first paint only: two paints give one change and width 2.
  row->SetText(BitmapText(2, 2));
  Idle(row);
  Idle(row);
  EXPECT_EQ(log.Changes, 1);
  EXPECT_EQ(cell->Width(), 2);
}

TEST_F(GraphicRowTest, TheIdleCellsLook) {
  TqvInspectorTextGraphicRow* row = AddGraphic(BitmapText(4, 4));
  TqvGraphicEditViewData& data = Idle(row);
  ASSERT_FALSE(IsPictureEmpty(data.Picture));
  EXPECT_TRUE(data.Center);
  EXPECT_TRUE(data.Stretch);
  EXPECT_FALSE(data.QuickDraw);
  EXPECT_EQ(data.Value.AsString(), "");
  EXPECT_EQ(data.TextOffsets, TRect());

  // The row's transparency setting overrides the graphic's own flag on each paint: set true here,
  // then gtOpaque turns it off.
  data.Picture->Graphic()->SetTransparent(true);
  row->SetGraphicTransparency(gtOpaque);
  EXPECT_FALSE(Idle(row).Picture->Graphic()->Transparent());
  row->SetGraphicTransparency(gtTransparent);
  EXPECT_TRUE(Idle(row).Picture->Graphic()->Transparent());

  // Outside design time a custom graphic still shows the picture; only the csDesigning flag
  // empties it.
  row->SetCustomGraphic(true);
  EXPECT_FALSE(IsPictureEmpty(Idle(row).Picture)) << "a custom graphic hides the picture at design time only";
  row->SetComponentStateFlag(csDesigning, true);
  EXPECT_TRUE(IsPictureEmpty(Idle(row).Picture));
}

// The log answers all three events: Assigning substitutes the 9 by 1 replacement picture, and
// Bitmaps names TBitmap.
TEST_F(GraphicRowTest, TheEditorsEventsReachTheRowsWithTheRowAsSender) {
  TqvInspectorTextGraphicRow* row = AddGraphic(BitmapText(4, 4));
  TPictureLog log;
  TPicture replacement;
  replacement.Bitmap()->SetSize(9, 1);
  log.Replacement = &replacement;
  row->OnAssignPicture = {&log, &TPictureLog::Assigning};
  row->OnCustomClick = {&log, &TPictureLog::Clicked};
  row->OnGetGraphicClass = {&log, &TPictureLog::Bitmaps};
  TqvInplaceGraphicEdit* editor = Edit<TqvInplaceGraphicEdit>(row);
  ASSERT_NE(editor, nullptr);
  // CustomClick logs the first sender, and PostEditor on a modified editor logs the second through
  // OnAssignPicture, giving {row, row} in that order.
  editor->CustomClick();
  editor->SetModified(true);
  Insp->PostEditor();
  EXPECT_EQ(log.Senders, (std::vector<TObject*>{row, row}));
  EXPECT_EQ(row->Text(), SavePictureToText(&replacement)) << "the handler's picture is the one written";
  // GetGraphicClass comes from the row's OnGetGraphicClass handler, here TBitmap.
  EXPECT_EQ(row->GetGraphicClass(), TBitmap::StaticClass());
}

TEST_F(GraphicRowTest, AssignCopiesTheSettingsAndRestoreDefaultsForgetsThem) {
  TqvInspectorTextGraphicRow* source = AddGraphic("");
  source->SetCenter(false);
  source->SetCustomFilter("*.png");
  source->SetCustomGraphic(true);
  source->SetDblClickActivate(false);
  source->SetGraphicTransparency(gtOpaque);
  source->PopupToolBar()->SetButtons({ptbCopy});
  source->SetPopupToolbarPosStored(false);
  source->SetQuickDraw(true);
  source->SetStretch(false);
  // The target starts with text "b" so the check at 178 shows Assign copies settings but not the
  // value.
  TqvInspectorTextGraphicRow* row = AddGraphic("b");
  row->Assign(source);
  EXPECT_FALSE(row->Center());
  EXPECT_EQ(row->CustomFilter(), "*.png");
  EXPECT_TRUE(row->CustomGraphic());
  EXPECT_FALSE(row->DblClickActivate());
  EXPECT_EQ(row->GraphicTransparency(), gtOpaque);
  EXPECT_EQ(row->PopupToolBar()->Buttons(), TqvPopupToolBarButtons{ptbCopy});
  EXPECT_FALSE(row->PopupToolbarPosStored());
  EXPECT_TRUE(row->QuickDraw());
  EXPECT_FALSE(row->Stretch());
  EXPECT_EQ(row->Text(), "b");
  row->RestoreDefaults();
  EXPECT_TRUE(row->Center());
  EXPECT_FALSE(row->CustomGraphic());
  EXPECT_TRUE(row->DblClickActivate());
  EXPECT_EQ(row->GraphicTransparency(), gtDefault);
  EXPECT_TRUE(row->PopupToolbarPosStored());
  EXPECT_FALSE(row->QuickDraw());
  EXPECT_TRUE(row->Stretch());
  EXPECT_EQ(row->CustomFilter(), "*.png") << "the filter is no default";
}

}  // namespace
