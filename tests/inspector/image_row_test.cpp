// The image row: its lists reach its image editor, the editor's close-up
// reaches the row's handler, the row is as tall as its images and lets go
// of an image list that goes, and the hint shows a description cut off.

#include "inspector/rows/image_row.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/image_list.h"
#include "tests/inspector/typed_row_fixture.h"

namespace {

class ImageRowTest : public TypedRowFixture {
public:
  // The 32 by 32 list is owned by the form; the row gets two values, a and b, and b has a long
  // description so the hint check has something to cut off.
  void SetUp() override {
    TypedRowFixture::SetUp();
    Images = new TImageList(Form);
    Images->SetWidth(32);
    Images->SetHeight(32);
    Row = Add<TqvInspectorTextImageRow>("Kind");
    Row->Values()->SetText("a\nb\n");
    Row->Descriptions()->SetText("Apple\nA rather long description of a banana\n");
  }
  TImageList* Images = nullptr;
  TqvInspectorTextImageRow* Row = nullptr;
};

// The handler records its sender, rewrites the value to "b" and refuses the close-up, so the test
// can see the row's answers come back.
struct TCloseUpLog : TObject {
  TObject* Sender = nullptr;
  void CloseUp(TObject* S, std::string& Value, bool& Accept) {
    Sender = S;
    Value = "b";
    Accept = false;
  }
};

TEST_F(ImageRowTest, ImageSettingsReachTheImageEditor) {
  Row->SetImages(Images);
  Row->SetLargeImages(Images);
  Row->SetDefaultImages(false);
  Row->ImageIndexes()->SetText("1\n0\n");
  Row->SetMultiLineText(true);
  Row->SetShowDescription(true);
  Row->SetText("b");
  auto* editor = Edit<TqvInplaceImageEdit>(Row);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->ClassName(), "TqvInspectorImageEdit");
  EXPECT_EQ(editor->Images(), Images);
  EXPECT_EQ(editor->LargeImages(), Images);
  EXPECT_FALSE(editor->DefaultImages());
  // The editor gets equal string lists, compared by content, rather than the row's list objects.
  EXPECT_TRUE(editor->ImageIndexes()->Equals(Row->ImageIndexes()));
  EXPECT_TRUE(editor->Values()->Equals(Row->Values()));
  EXPECT_TRUE(editor->Descriptions()->Equals(Row->Descriptions()));
  EXPECT_TRUE(editor->MultiLineText());
  EXPECT_TRUE(editor->ShowDescription());
  // The editor loads the row's text "b" as its value.
  EXPECT_EQ(Insp->LastEditValue().AsString(), "b");
}

TEST_F(ImageRowTest, TheCloseUpReachesTheRowAndItsAnswersTheEditor) {
  TCloseUpLog log;
  Row->OnCloseUp = {&log, &TCloseUpLog::CloseUp};
  auto* editor = Edit<TqvInplaceImageEdit>(Row);
  ASSERT_NE(editor, nullptr);
  std::string value = "a";
  bool accept = true;
  // Calling the editor's close-up handler directly reaches the row's handler, which sees the row,
  // not the editor, as the sender.
  editor->OnCloseUp(editor, value, accept);
  EXPECT_EQ(log.Sender, Row);
  EXPECT_EQ(value, "b");
  EXPECT_FALSE(accept);
}

TEST_F(ImageRowTest, TheRowIsAsTallAsItsImagesAndLetsGoOfAListThatGoes) {
  TCanvas* canvas = Insp->Canvas();
  const int textHeight = Row->CalcRowHeight(canvas);
  // The text-only height must be under 32, or the image-driven heights below could not be told
  // apart from it.
  ASSERT_LT(textHeight, 32);
  Row->SetImages(Images);
  EXPECT_EQ(Row->CalcRowHeight(canvas), 32);
  // The row height follows the list's new height of 40 without the list being set on the row
  // again.
  Images->SetHeight(40);
  EXPECT_EQ(Row->CalcRowHeight(canvas), 40);
  Row->SetLargeImages(Images);
  // Freeing the list clears both of the row's references, and the height falls back to the text
  // height.
  Images->Free();
  EXPECT_EQ(Row->Images(), nullptr);
  EXPECT_EQ(Row->LargeImages(), nullptr);
  EXPECT_EQ(Row->CalcRowHeight(canvas), textHeight);
}

TEST_F(ImageRowTest, TheValuesHintIsItsDescriptionWhenThatIsCutOff) {
  std::string text;
  Row->SetText("b");
  // A 60-pixel cell is too narrow for b's description, so the hint is that description; at 2000
  // pixels it fits and no hint is needed.
  EXPECT_TRUE(Row->NeedsHint(true, Rect(0, 0, 60, 16), text));
  EXPECT_EQ(text, "A rather long description of a banana");
  EXPECT_FALSE(Row->NeedsHint(true, Rect(0, 0, 2000, 16), text));
  Row->SetText("z");
  EXPECT_FALSE(Row->NeedsHint(true, Rect(0, 0, 1, 16), text)) << "a value without a description";
}

TEST_F(ImageRowTest, AssignCopiesTheListsAndRestoreDefaultsKeepsThem) {
  Row->SetImages(Images);
  Row->SetDefaultImages(false);
  Row->SetMultiLineText(true);
  Row->SetShowDescription(true);
  auto* copy = Add<TqvInspectorTextImageRow>("Copy");
  copy->Assign(Row);
  EXPECT_EQ(copy->Images(), Images);
  EXPECT_TRUE(copy->Values()->Equals(Row->Values()));
  EXPECT_TRUE(copy->Descriptions()->Equals(Row->Descriptions()));
  EXPECT_FALSE(copy->DefaultImages());
  EXPECT_TRUE(copy->MultiLineText());
  EXPECT_TRUE(copy->ShowDescription());

  // RestoreDefaults resets the three flags but keeps the image list and the two values.
  copy->RestoreDefaults();
  EXPECT_TRUE(copy->DefaultImages());
  EXPECT_FALSE(copy->MultiLineText());
  EXPECT_FALSE(copy->ShowDescription());
  EXPECT_EQ(copy->Images(), Images);
  EXPECT_EQ(copy->Values()->Count(), 2);
}

TEST_F(ImageRowTest, IdleImageCellsShowTheRowsLook) {
  Row->SetImages(Images);
  Row->SetMultiLineText(true);
  Row->SetShowDescription(true);
  TqvImageEditViewData data;
  Row->PrepareViewData(data, {});
  // The idle cell hides the editor's buttons, and MultiLineText turns into word-break line mode.
  EXPECT_TRUE(data.ButtonsHidden);
  EXPECT_EQ(data.LineMode, lmWordBreak);
  EXPECT_EQ(data.Images, Images);
  EXPECT_EQ(data.Values, Row->Values());
  EXPECT_EQ(data.Descriptions, Row->Descriptions());
  EXPECT_TRUE(data.ShowDescription);
}

}  // namespace
