// The data-bound blob, memo and picture rows over a Paradox table whose
// long values live in its blob file: what they write is there after the
// table is closed and opened again, and they edit blob fields that the
// plain data-bound row leaves alone.
#include <gtest/gtest.h>

#include "inspector/data_rows/blob_row.h"
#include "inspector/data_rows/graphic_row.h"
#include "inspector/data_rows/memo_row.h"
#include "inspector/data_rows/proposer.h"
#include "platform/data/paradox_file.h"
#include "platform/data/table.h"
#include "platform/win/picture_clipboard.h"
#include "tests/inspector/db_row_fixture.h"
#include "tests/inspector/picture_texts.h"
#include "tests/support/temp_folder.h"

namespace {

std::string LongMemo() {
  std::string text;
  while (text.size() < 700) text += "minutes of the board " + std::to_string(text.size()) + " ";
  return text;
}

// The data-bound rows' inspector, now over a Paradox table of one record:
// NOTE keeps 10 bytes and PIC 5 in the record; ID tells the record apart.
class DBBlobRowsTest : public DBRowFixture {
public:
  void SetUp() override {
    DBRowFixture::SetUp();
    TParadoxColumns columns = {{"ID", TParadoxType::Long, 4},
                               {"NOTE", TParadoxType::MemoBlob, 20},
                               {"PIC", TParadoxType::Graphic, 15}};
    LayOutColumns(columns);
    TParadoxFile::Create(Folder.File("B.DB"), columns, {}, 0);
    Table = new TTable(Form);
    Table->SetDatabaseName(Folder.Path() + "/");
    Table->SetTableName("B.DB");
    Table->Open();
    Table->Append();
    Table->FieldByName("ID")->SetAsInteger(1);
    Table->Post();
    Source->SetDataSet(Table);
    Process();
  }

  void Reopen() {
    Table->Close();
    Table->Open();
    Process();
  }

  TTempFolder Folder;
  TTable* Table = nullptr;
};

TEST_F(DBBlobRowsTest, ALongMemoAndAPictureWrittenThroughTheRowsAreThereAfterReopening) {
  auto* memo = Bind<TqvInspectorDBMemoRow>("NOTE");
  auto* picture = Bind<TqvInspectorDBGraphicRow>("PIC");
  ASSERT_NE(dynamic_cast<TqvInplaceMemoEdit*>(Edit(memo)), nullptr);
  Type(LongMemo());
  Insp->PostEditor();
  auto* graphicEditor = dynamic_cast<TqvInplaceGraphicEdit*>(Edit(picture));
  ASSERT_NE(graphicEditor, nullptr);
  TPicture drawn;
  drawn.Bitmap()->SetSize(7, 3);
  ASSERT_TRUE(CopyPictureToClipboard(&drawn));
  graphicEditor->PasteFromClipboard();
  Insp->PostEditor();
  Insp->HideEditor();
  Table->Post();

  Reopen();
  EXPECT_EQ(Table->FieldByName("NOTE")->AsString(), LongMemo());
  std::string text;
  memo->GetMemoText(text);
  EXPECT_EQ(text, LongMemo());
  graphicEditor = dynamic_cast<TqvInplaceGraphicEdit*>(Edit(picture));
  ASSERT_NE(graphicEditor, nullptr);
  ASSERT_NE(dynamic_cast<TBitmap*>(graphicEditor->Picture()->Graphic()), nullptr);
  EXPECT_EQ(graphicEditor->Picture()->Width(), 7);
  EXPECT_EQ(graphicEditor->Picture()->Height(), 3);
}

// The memo window breaks its lines with a bare carriage return; the field
// gets carriage return and line feed, and a text read from the table keeps
// its breaks when another part of it is edited.
TEST_F(DBBlobRowsTest, AMemoWritesTheStoredTextsLineBreaks) {
  auto* memo = Bind<TqvInspectorDBMemoRow>("NOTE");
  ASSERT_NE(dynamic_cast<TqvInplaceMemoEdit*>(Edit(memo)), nullptr);
  Type("l1");
  Press(VK_RETURN);
  Type("l2");
  Insp->PostEditor();
  EXPECT_EQ(Table->FieldByName("NOTE")->AsString(), "l1\r\nl2");
  Table->FieldByName("NOTE")->SetAsString("a\r\nb\r\nc");
  Table->Post();
  Process();
  Edit(memo)->CaretToEnd();
  Type("d");
  Insp->PostEditor();
  EXPECT_EQ(Table->FieldByName("NOTE")->AsString(), "a\r\nb\r\ncd");
}

TEST_F(DBBlobRowsTest, APictureTheBlobRowTakesIsStoredAsAPicture) {
  auto* blob = Bind<TqvInspectorBlobRow>("PIC");
  EXPECT_EQ(blob->GetBlobEditKind(), bekPict) << "a graphic field shows a picture";
  auto* editor = dynamic_cast<TqvInplaceBlobEdit*>(Edit(blob));
  ASSERT_NE(editor, nullptr);
  Table->Edit();
  editor->SetBlobText(BitmapText(6, 5));
  TVariant value;
  blob->ReadEditorValue(editor, value);
  Insp->HideEditor();
  Table->Post();

  Reopen();
  auto* picture = Bind<TqvInspectorDBGraphicRow>("PIC");
  auto* graphicEditor = dynamic_cast<TqvInplaceGraphicEdit*>(Edit(picture));
  ASSERT_NE(graphicEditor, nullptr);
  EXPECT_EQ(graphicEditor->Picture()->Width(), 6);
  EXPECT_EQ(graphicEditor->Picture()->Height(), 5);
}

TEST_F(DBBlobRowsTest, TheBlobRowEditsAMemoAsTextOfTheKindItIsShownAs) {
  auto* blob = Bind<TqvInspectorBlobRow>("NOTE");
  EXPECT_EQ(blob->GetBlobEditKind(), bekMemo);
  blob->SetBlobKind(bkPict);
  EXPECT_EQ(blob->GetBlobEditKind(), bekPict) << "the row's kind wins over the field's type";
  blob->SetBlobKind(bkAuto);
  auto* unbound = Bind<TqvInspectorBlobRow>("");
  unbound->SetBlobEditKind(bekOle);
  EXPECT_EQ(unbound->GetBlobEditKind(), bekOle) << "without field, the row's own kind";

  auto* editor = dynamic_cast<TqvInplaceBlobEdit*>(Edit(blob));
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->BlobText(), "");
  Table->Edit();
  editor->SetBlobText(LongMemo());
  TVariant value;
  blob->ReadEditorValue(editor, value);
  EXPECT_EQ(value.AsString(), LongMemo());
  editor->SetBlobText("");
  blob->ReadEditorValue(editor, value);
  EXPECT_TRUE(Table->FieldByName("NOTE")->IsNull()) << "an emptied blob clears the field";
}

TEST_F(DBBlobRowsTest, BlobRowsEditBlobFieldsThePlainRowLeavesAlone) {
  EXPECT_FALSE(Bind<TqvInspectorDBRow>("NOTE")->CanModify());
  for (TClass rowClass : {TqvInspectorBlobRow::StaticClass(), TqvInspectorDBMemoRow::StaticClass(),
                          TqvInspectorDBGraphicRow::StaticClass()}) {
    SCOPED_TRACE(rowClass->ClassName());
    EXPECT_TRUE(Bind(rowClass, "NOTE")->CanModify());
    EXPECT_FALSE(Bind(rowClass, "")->CanModify());
  }
  EXPECT_EQ(GetFieldRowClass(Table->FieldByName("NOTE")), TqvInspectorDBMemoRow::StaticClass());
  EXPECT_EQ(GetFieldRowClass(Table->FieldByName("PIC")), TqvInspectorDBGraphicRow::StaticClass());
}

}  // namespace
