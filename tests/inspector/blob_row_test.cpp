// The blob row: its settings in its own editor, the idle cell as text or
// icon, the popup size the user left, the value through the editor and
// back, the picture class the row hands on, the row's events, Assign and
// RestoreDefaults.

#include "inspector/rows/blob_row.h"
#include "editors/framework/value_editor_resources.h"
#include "platform/gfx/graphic_reference.h"
#include "platform/gfx/icon.h"
#include "platform/gfx/png_image.h"
#include "platform/win/picture_clipboard.h"
#include "tests/inspector/picture_texts.h"
#include "tests/inspector/typed_row_fixture.h"

namespace {

// Test double for the row's picture events: each handler records the Sender it was given, and
// Bitmaps also answers TBitmap as the graphic class so the editor's GetGraphicClass can be
// compared with it.
struct TBlobLog : TObject {
  std::vector<TObject*> Senders;
  void Assigning(TObject* Sender, TPicture*&) { Senders.push_back(Sender); }
  void Bitmaps(TObject* Sender, TGraphicClass& GraphicClass) {
    Senders.push_back(Sender);
    GraphicClass = TBitmap::StaticClass();
  }
};

class BlobRowTest : public TypedRowFixture {
public:
  // The name uses the row count at the moment of the call, so each added row gets its own name:
  // with two rows already present the new one is Blob2.
  TqvInspectorTextBlobRow* AddBlob(const std::string& Text, TqvBlobEditKind Kind = bekMemo) {
    auto* row = Add<TqvInspectorTextBlobRow>("Blob" + std::to_string(Insp->RowCount()));
    row->SetText(Text);
    row->SetBlobEditKind(Kind);
    return row;
  }
  // Creates view data through the blob editor class and lets the row fill it as an idle cell from
  // an empty cell. The result lives in FData, so a reference from an earlier call no longer refers
  // to live data once the next call replaces it.
  TqvBlobEditViewData& Idle(TqvInspectorRow* Row) {
    FData = TqvInspectorBlobEdit::StaticEditorClass().CreateViewData();
    Row->PrepareViewData(*FData, TqvInspectorCellViewData{});
    return dynamic_cast<TqvBlobEditViewData&>(*FData);
  }

private:
  // Owns the view data of the latest Idle call only.
  std::unique_ptr<TqvEditViewData> FData;
};

TEST_F(BlobRowTest, TheSettingsReachTheRowsOwnEditor) {
  TqvInspectorTextBlobRow* row = AddBlob("note", bekPict);
  row->SetAlwaysSaveText(true);
  row->SetBlobPaintStyle(bpsText);
  row->SetMemoCharCase(ecUpperCase);
  row->SetMemoHideScrollBars(false);
  row->SetMemoMaxLength(40);
  row->SetMemoScrollBars(ssVertical);
  row->SetMemoSelectionBar(true);
  row->SetMemoWantReturns(false);
  row->SetMemoWantTabs(false);
  row->SetMemoWordWrap(false);
  row->SetPictureAutoSize(false);
  row->SetPictureFilter("Icons|*.ico");
  row->SetPictureTransparency(gtOpaque);
  row->SetPopupHeight(90);
  row->SetPopupWidth(310);
  row->SetSizeablePopup(false);
  row->SetImmediatePopup(true);
  // Every setting above is made before the editor opens, so each must arrive when the row loads
  // the editor.
  TqvInplaceBlobEdit* editor = Edit<TqvInplaceBlobEdit>(row);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->ClassType(), TqvInspectorBlobEdit::StaticClass());
  EXPECT_TRUE(editor->AlwaysSaveText());
  EXPECT_EQ(editor->BlobEditKind(), bekPict);
  EXPECT_EQ(editor->BlobPaintStyle(), bpsText);
  EXPECT_EQ(editor->GetValueText(), "note") << "the text style shows the value";
  const TqvBlobMemoOptions& memo = editor->Memo();
  EXPECT_EQ(memo.CharCase, ecUpperCase);
  EXPECT_FALSE(memo.HideScrollBars);
  EXPECT_EQ(memo.MaxLength, 40);
  EXPECT_EQ(memo.ScrollBars, ssVertical);
  EXPECT_TRUE(memo.SelectionBar);
  EXPECT_FALSE(memo.WantReturns);
  EXPECT_FALSE(memo.WantTabs);
  EXPECT_FALSE(memo.WordWrap);
  EXPECT_FALSE(editor->PictureAutoSize());
  EXPECT_EQ(editor->PictureFilter(), "Icons|*.ico");
  EXPECT_EQ(editor->PictureTransparency(), gtOpaque);
  // The row never set this flag, so the editor shows the row's default of false.
  EXPECT_FALSE(editor->ShowExPopupItems()) << "the row's default, not the editor's";
  EXPECT_FALSE(editor->ShowPicturePopup());
  EXPECT_EQ(editor->ClipboardFormat(), PictureClipboardFormat());
  EXPECT_EQ(editor->PopupHeight(), 90);
  EXPECT_EQ(editor->PopupWidth(), 310);
  EXPECT_FALSE(editor->SizeablePopup());
  EXPECT_TRUE(editor->ImmediatePopup());
  EXPECT_EQ(editor->BlobText(), "note");
}

TEST_F(BlobRowTest, TheIdleCellShowsTheTextOrTheKindsIcon) {
  TqvInspectorTextBlobRow* row = AddBlob("first line");
  row->SetBlobPaintStyle(bpsText);
  TqvBlobEditViewData& text = Idle(row);
  EXPECT_EQ(text.BlobPaintStyle, bpsText);
  EXPECT_EQ(text.Value.AsString(), "first line");
  EXPECT_FALSE(text.IsNull);

  // Switching to the icon style with a picture kind makes the cell carry the shared blob images
  // and hide its buttons instead of showing text.
  row->SetBlobPaintStyle(bpsIcon);
  row->SetBlobEditKind(bekPict);
  TqvBlobEditViewData& icon = Idle(row);
  EXPECT_EQ(icon.BlobPaintStyle, bpsIcon);
  EXPECT_EQ(icon.BlobEditKind, bekPict);
  EXPECT_EQ(icon.Images, BlobImages());
  EXPECT_TRUE(icon.ButtonsHidden);
  // Idle is called again here because the empty text is only seen when the view data is rebuilt.
  row->SetText("");
  EXPECT_TRUE(Idle(row).IsNull) << "an empty text counts as null";
}

TEST_F(BlobRowTest, TheNextPopupOpensAtTheSizeTheUserLeft) {
  TqvInspectorTextBlobRow* row = AddBlob("text");
  TqvInspectorTextBlobRow* other = AddBlob("other");
  TqvInplaceBlobEdit* editor = Edit<TqvInplaceBlobEdit>(row);
  ASSERT_NE(editor, nullptr);
  // The editor reports a user resize to 300 by 200, and the row keeps both numbers.
  editor->PopupResized(editor, 300, 200);
  EXPECT_EQ(row->PopupWidth(), 300);
  EXPECT_EQ(row->PopupHeight(), 200);
  // Opening the other row reloads the same editor with that row's untouched width of 200, the
  // default that RestoreDefaults also gives.
  Edit<TqvInplaceBlobEdit>(other);
  EXPECT_EQ(editor->PopupWidth(), 200) << "the other row keeps its own size";
  // Reopening the first row brings back the 300 by 200 it stored.
  Edit<TqvInplaceBlobEdit>(row);
  EXPECT_EQ(editor->PopupWidth(), 300);
  EXPECT_EQ(editor->PopupHeight(), 200);
}

TEST_F(BlobRowTest, AnAcceptedValueIsWrittenToTheRow) {
  TqvInspectorTextBlobRow* row = AddBlob("before");
  TqvInplaceBlobEdit* editor = Edit<TqvInplaceBlobEdit>(row);
  ASSERT_NE(editor, nullptr);
  // A freshly opened editor starts unmodified.
  EXPECT_FALSE(editor->Modified());
  editor->SetBlobText("after\rmore");
  // The new text is marked as a change before PostEditor writes it to the row; the carriage return
  // must survive the round trip.
  editor->SetModified(true);
  Insp->PostEditor();
  EXPECT_EQ(row->Text(), "after\rmore");
}

// One editor serves every blob row: the class it kept from another row's
// accepted picture must not decide how this row's bytes are read.
TEST_F(BlobRowTest, APictureReadsBackAsWhatItsBytesAre) {
  // The row's text holds the bytes of a 3 by 2 PNG.
  TqvInspectorTextBlobRow* row = AddBlob(PngText(3, 2), bekPict);
  // The inspector's shared blob editor is fetched without opening it, so an icon class can be
  // planted as if another row had left it there.
  auto* editor = static_cast<TqvInplaceBlobEdit*>(Insp->GetEditor(TqvInspectorBlobEdit::StaticEditorClass()));
  editor->SetGraphicClass(TIcon::StaticClass());
  ASSERT_EQ(Edit<TqvInplaceBlobEdit>(row), editor);
  // Opening this row clears the planted class, so nothing forces the bytes to be read as an icon.
  EXPECT_EQ(editor->GraphicClass(), nullptr);
  TVariant fetched;
  editor->FetchTextValue(fetched);
  // The fetched value must decode as the PNG its bytes describe.
  EXPECT_NE(dynamic_cast<TPngImage*>(VarToGraphic(fetched)), nullptr);
}

TEST_F(BlobRowTest, TheEditorsEventsReachTheRowsWithTheRowAsSender) {
  TqvInspectorTextBlobRow* row = AddBlob(BitmapText(2, 2), bekPict);
  TBlobLog log;
  row->OnAssignPicture = {&log, &TBlobLog::Assigning};
  row->OnGetGraphicClass = {&log, &TBlobLog::Bitmaps};
  TqvInplaceBlobEdit* editor = Edit<TqvInplaceBlobEdit>(row);
  ASSERT_NE(editor, nullptr);
  // The editor asks the row's OnGetGraphicClass, which answers TBitmap through the log.
  EXPECT_EQ(editor->GetGraphicClass(), TBitmap::StaticClass());
  TVariant fetched;
  // Fetching the value fires at least one of the row's events.
  editor->FetchTextValue(fetched);
  ASSERT_FALSE(log.Senders.empty());
  // Each event must name the row, not the editor, as its Sender.
  for (TObject* sender : log.Senders) EXPECT_EQ(sender, row);
}

TEST_F(BlobRowTest, AssignCopiesTheSettingsAndRestoreDefaultsForgetsThem) {
  TqvInspectorTextBlobRow* source = AddBlob("a", bekOle);
  source->SetAlwaysSaveText(true);
  source->SetBlobKind(bkPict);
  source->SetBlobPaintStyle(bpsDefault);
  source->SetMaxDisplayLength(12);
  source->SetMemoCharCase(ecLowerCase);
  source->SetMemoHideScrollBars(false);
  source->SetMemoMaxLength(5);
  source->SetMemoOEMConvert(true);
  source->SetMemoScrollBars(ssNone);
  source->SetMemoSelectionBar(true);
  source->SetMemoWantReturns(false);
  source->SetMemoWantTabs(false);
  source->SetMemoWordWrap(false);
  source->SetPictureAutoSize(false);
  source->SetPictureFilter("*.ico");
  source->SetPictureTransparency(gtOpaque);
  source->SetPopupHeight(77);
  source->SetPopupWidth(88);
  source->SetShowExPopupItems(true);
  source->SetShowPicturePopup(true);
  source->SetSizeablePopup(false);
  // The target has its own text so the check further down can show that Assign leaves the text
  // alone.
  TqvInspectorTextBlobRow* row = AddBlob("b");
  row->Assign(source);
  EXPECT_TRUE(row->AlwaysSaveText());
  EXPECT_EQ(row->BlobEditKind(), bekOle);
  EXPECT_EQ(row->BlobKind(), bkPict);
  EXPECT_EQ(row->BlobPaintStyle(), bpsDefault);
  EXPECT_EQ(row->MaxDisplayLength(), 12);
  EXPECT_EQ(row->MemoCharCase(), ecLowerCase);
  EXPECT_FALSE(row->MemoHideScrollBars());
  EXPECT_EQ(row->MemoMaxLength(), 5);
  EXPECT_TRUE(row->MemoOEMConvert());
  EXPECT_EQ(row->MemoScrollBars(), ssNone);
  EXPECT_TRUE(row->MemoSelectionBar());
  EXPECT_FALSE(row->MemoWantReturns());
  EXPECT_FALSE(row->MemoWantTabs());
  EXPECT_FALSE(row->MemoWordWrap());
  EXPECT_FALSE(row->PictureAutoSize());
  EXPECT_EQ(row->PictureFilter(), "*.ico");
  EXPECT_EQ(row->PictureTransparency(), gtOpaque);
  EXPECT_EQ(row->PopupHeight(), 77);
  EXPECT_EQ(row->PopupWidth(), 88);
  EXPECT_TRUE(row->ShowExPopupItems());
  EXPECT_TRUE(row->ShowPicturePopup());
  EXPECT_FALSE(row->SizeablePopup());
  EXPECT_EQ(row->Text(), "b");
  // RestoreDefaults resets every setting checked below; the values include a display length of 255
  // and a popup of 200 by 140.
  row->RestoreDefaults();
  EXPECT_FALSE(row->AlwaysSaveText());
  EXPECT_EQ(row->BlobEditKind(), bekMemo);
  EXPECT_EQ(row->BlobKind(), bkAuto);
  EXPECT_EQ(row->BlobPaintStyle(), bpsIcon);
  EXPECT_EQ(row->MaxDisplayLength(), 255);
  EXPECT_EQ(row->MemoCharCase(), ecNormal);
  EXPECT_TRUE(row->MemoHideScrollBars());
  EXPECT_EQ(row->MemoMaxLength(), 0);
  EXPECT_FALSE(row->MemoOEMConvert());
  EXPECT_EQ(row->MemoScrollBars(), ssBoth);
  EXPECT_FALSE(row->MemoSelectionBar());
  EXPECT_TRUE(row->MemoWantReturns());
  EXPECT_TRUE(row->MemoWantTabs());
  EXPECT_TRUE(row->MemoWordWrap());
  EXPECT_TRUE(row->PictureAutoSize());
  EXPECT_EQ(row->PictureTransparency(), gtDefault);
  EXPECT_EQ(row->PopupHeight(), 140);
  EXPECT_EQ(row->PopupWidth(), 200);
  EXPECT_FALSE(row->ShowExPopupItems());
  EXPECT_FALSE(row->ShowPicturePopup());
  EXPECT_TRUE(row->SizeablePopup());
  // The picture filter is not among the defaults, so it keeps the copied value.
  EXPECT_EQ(row->PictureFilter(), "*.ico") << "the filter is no default";
}

}  // namespace
