// The image editor: finding a value's image and description, painting a
// cell, the drop-down list (size, choosing, closing), stepping and typing
// ahead, and its list never taking the focus.

#include <gtest/gtest.h>

#include "container_fixture.h"
#include "paint_fixture.h"
#include "editors/pictures/image_editor.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/image_list.h"
#include "platform/win/focus.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"

namespace {

// Builds an owned string list from literals for the editors' list setters.
TOwned<TStringList> Lines(std::initializer_list<const char*> Texts) {
  TOwned<TStringList> list(new TStringList());
  for (const char* text : Texts) list->Add(text);
  return list;
}

}  // namespace

// One parameter set: a label, the value looked up, whether images follow the value's position, and
// the expected description and image index, −1 for none.
struct IndexCase {
  const char* Name;
  const char* Value;
  bool DefaultImages;
  int Description, Image;
};

class ImageIndexesTest : public ::testing::TestWithParam<IndexCase> {};

// Values a, b, c, Blue; descriptions for the first two only; image
// indexes 5, x (no number) and 7.
TEST_P(ImageIndexesTest, FindsTheDescriptionAndTheImageByTheValuesPosition) {
  const IndexCase& c = GetParam();
  TOwned<TStringList> values = Lines({"a", "b", "c", "Blue"});
  TOwned<TStringList> descriptions = Lines({"Apple", "Banana"});
  TOwned<TStringList> indexes = Lines({"5", "x", "7"});
  TqvImageEditIndexes found = GetImageEditIndexes(c.Value, indexes.get(), c.DefaultImages, values.get(), descriptions.get());
  EXPECT_EQ(found.Description, c.Description) << c.Name;
  EXPECT_EQ(found.Image, c.Image) << c.Name;
}

// Traced: "a" at position 0 gets description 0 and, with DefaultImages off, its own entry "5"; "b"
// maps to "x", no number, so no image; "Blue" at position 3 has no index entry and falls back to
// 3; "c" at 2 has no description; "blue" finds position 3 because the list compares without case.
INSTANTIATE_TEST_SUITE_P(
    Values, ImageIndexesTest,
    ::testing::Values(IndexCase{"absent", "z", true, -1, -1}, IndexCase{"first", "a", true, 0, 0},
                      IndexCase{"no description", "c", true, -1, 2},
                      IndexCase{"own index", "a", false, 0, 5}, IndexCase{"index not a number", "b", false, 1, -1},
                      IndexCase{"beyond the indexes", "Blue", false, -1, 3},
                      IndexCase{"without case, as the string list compares", "blue", true, -1, 3}));

class ImageEditTest : public ContainerTest {
protected:
  // Three solid 16×16 images, red, lime and blue, land at indexes 0, 1 and 2, added with clNone as
  // the mask colour.
  void SetUp() override {
    ContainerTest::SetUp();
    Images = new TImageList(Form);
    Images->SetWidth(16);
    Images->SetHeight(16);
    for (TColor colour : {clRed, clLime, clBlue}) {
      TOwned<TBitmap> bitmap(new TBitmap());
      bitmap->SetSize(16, 16);
      bitmap->Canvas()->Brush()->SetColor(colour);
      bitmap->Canvas()->FillRect(Rect(0, 0, 16, 16));
      Images->AddMasked(bitmap.get(), clNone);
    }
  }
  // Returns the container's image editor with Values and Descriptions set from the literals.
  TqvInplaceImageEdit* Editor(std::initializer_list<const char*> Values,
                              std::initializer_list<const char*> Descriptions) {
    auto* editor = static_cast<TqvInplaceImageEdit*>(Container->GetEditor(TqvInplaceImageEdit::StaticEditorClass()));
    editor->SetValues(Lines(Values).get());
    editor->SetDescriptions(Lines(Descriptions).get());
    return editor;
  }
  // Loads Value and shows the editor 140×20 at (20,20).
  TqvInplaceImageEdit* Activate(TqvInplaceImageEdit* Editor, const char* Value) {
    Container->LoadEditor(Editor, TVariant(std::string(Value)));
    Editor->ShowEditorAt(Rect(20, 20, 160, 40));
    Process();
    return Editor;
  }
  // Paints the editor's cell for Value and answers the colour at (X, Y).
  uint32_t CellPixel(TqvInplaceImageEdit* Editor, const char* Value, int X, int Y) {
    Container->LoadEditor(Editor, TVariant(std::string(Value)));
    std::unique_ptr<TqvEditViewData> data = Editor->BuildViewData();
    data->Bounds = Rect(0, 0, 100, 24);
    TPaintSurface surface(100, 24);
    Editor->EditorClass().PaintCell(surface.DC(), data->Bounds, *data, nullptr);
    return surface.At(X, Y);
  }
  TImageList* Images = nullptr;
};

TEST_F(ImageEditTest, ACellShowsTheValuesImageAtTheLeftOrAloneInTheMiddle) {
  TqvInplaceImageEdit* editor = Editor({"r", "g", "b"}, {"Red", "Green", "Blue"});
  editor->SetImages(Images);
  Container->SetColor(clWhite);
  // At x 10 the left image column shows g's image, lime at index 1; "z" is not in Values, so the
  // pixel stays background.
  EXPECT_EQ(CellPixel(editor, "g", 10, 12), 0x00FF00u) << "the image column at the left";
  EXPECT_EQ(CellPixel(editor, "z", 10, 12), 0xFFFFFFu) << "a value not in Values has no image";
  editor->SetShowDescription(false);
  // The content lies between the border and the button: x 2 to 82.
  EXPECT_EQ(CellPixel(editor, "b", 34, 12), 0xFF0000u) << "alone, centred";
  EXPECT_EQ(CellPixel(editor, "b", 49, 12), 0xFF0000u);
  EXPECT_EQ(CellPixel(editor, "b", 33, 12), 0xFFFFFFu);
  // With DefaultImages off, "g" maps to the entry "x", so nothing is drawn at x 40.
  editor->SetDefaultImages(false);
  editor->SetImageIndexes(Lines({"0", "x", "1"}).get());
  EXPECT_EQ(CellPixel(editor, "g", 40, 12), 0xFFFFFFu) << "an index that is no number draws no image";
}

TEST_F(ImageEditTest, TheCellWritesTheDescriptionOrElseTheValuesOwnText) {
  TqvInplaceImageEdit* editor = Editor({"r", "g"}, {"Red"});
  auto painted = [&](const char* Value) {
    Container->LoadEditor(editor, TVariant(std::string(Value)));
    std::unique_ptr<TqvEditViewData> data = editor->BuildViewData();
    // The text written is read back from data->Value after PaintContent with MeasureOnly set; "g"
    // has no description at position 1 and "zz" is no value, so both show their own text; with
    // descriptions off nothing is written.
    data->MeasureOnly = true;
    TPaintSurface surface(100, 24);
    editor->EditorClass().PaintContent(surface.DC(), Rect(0, 0, 100, 24), false, *data);
    return data->Value.AsString();
  };
  EXPECT_EQ(painted("r"), "Red");
  EXPECT_EQ(painted("g"), "g") << "no description at its position";
  EXPECT_EQ(painted("zz"), "zz");
  editor->SetShowDescription(false);
  EXPECT_EQ(painted("r"), "");
}

TEST_F(ImageEditTest, TheListIsDropDownRowsHighAtMostAndAsWideAsTheEditorAtLeast) {
  TqvInplaceImageEdit* editor = Editor({}, {});
  TOwned<TStringList> many(new TStringList());
  for (int i = 0; i < 20; ++i) many->Add(std::to_string(i));
  editor->SetValues(many.get());
  editor->SetDescriptions(many.get());
  Activate(editor, "3");
  // Twenty values give a list 7 rows high, at least the editor's width, on item 3 for value "3";
  // three values shrink it to 3 rows; DropDownWidth 300 widens it to at least 300; each reopening
  // follows CloseUp(false).
  editor->DropDown();
  TqvPopupImageListBox* list = editor->PopupList();
  EXPECT_EQ(list->ClientHeight(), 7 * list->RowHeight(0));
  EXPECT_GE(list->Width(), editor->Width());
  EXPECT_EQ(list->ItemIndex(), 3) << "the current value is selected";
  editor->CloseUp(false);
  editor->SetValues(Lines({"a", "b", "c"}).get());
  editor->DropDown();
  EXPECT_EQ(list->ClientHeight(), 3 * list->RowHeight(0));
  editor->CloseUp(false);
  editor->SetDropDownWidth(300);
  editor->DropDown();
  EXPECT_GE(list->Width(), 300);
}

TEST_F(ImageEditTest, ChoosingInTheOpenListSetsTheValueWhileTheEditorKeepsTheFocus) {
  TqvInplaceImageEdit* editor = Activate(Editor({"r", "g", "b"}, {"Red", "Green", "Blue"}), "r");
  editor->DropDown();
  Process();
  TqvPopupImageListBox* list = editor->PopupList();
  ASSERT_TRUE(IsWindowVisible(list->Handle()));
  // Clicking the middle of row 2 chooses "b", closes the list and marks the editor modified while
  // the focus stays on the editor's window.
  TRect row = list->ItemRect(2);
  Headless->Click(list->ClientToScreen({row.Left + 5, (row.Top + row.Bottom) / 2}));
  Process();
  EXPECT_EQ(GetFocus(), editor->Handle()) << "the list never took the focus";
  EXPECT_FALSE(IsWindowVisible(list->Handle()));
  EXPECT_EQ(editor->GetValueText(), "b");
  EXPECT_TRUE(editor->Modified());
}

TEST_F(ImageEditTest, AClickInTheCellOpensTheListAndASecondClickClosesIt) {
  TqvInplaceImageEdit* editor = Activate(Editor({"r", "g", "b"}, {"Red", "Green", "Blue"}), "r");
  TPoint middle = editor->ClientToScreen({editor->ClientWidth() / 2, editor->ClientHeight() / 2});
  // A click in the middle opens the list; a second click closes it without changing the value.
  Headless->Click(middle);
  Process();
  EXPECT_TRUE(editor->DroppedDown());
  Headless->Click(middle);
  Process();
  EXPECT_FALSE(editor->DroppedDown());
  EXPECT_EQ(editor->GetValueText(), "r");
}

TEST_F(ImageEditTest, TheKeysMoveTheOpenListAndEnterTakesItsSelection) {
  TqvInplaceImageEdit* editor = Activate(Editor({"r", "g", "b"}, {"Red", "Green", "Blue"}), "r");
  // Alt+Down opens the list; Down moves from r to g; Enter closes it, taking g.
  Headless->KeyDown(VK_MENU);
  Headless->PressKey(VK_DOWN);
  Headless->KeyUp(VK_MENU);
  Process();
  ASSERT_TRUE(editor->DroppedDown());
  Headless->PressKey(VK_DOWN);
  Headless->PressKey(VK_RETURN);
  Process();
  EXPECT_FALSE(editor->DroppedDown());
  EXPECT_EQ(editor->GetValueText(), "g");
}

TEST_F(ImageEditTest, ReleasingTheMouseOutsideTheOpenListLeavesTheValue) {
  TqvInplaceImageEdit* editor = Activate(Editor({"r", "g", "b"}, {"Red", "Green", "Blue"}), "r");
  editor->DropDown();
  editor->PopupList()->SetItemIndex(2);
  // A mouse-up at (−10,−10), outside the list, closes it and drops the highlighted item 2, so the
  // value and Modified stay.
  editor->PopupListMouseUp(editor->PopupList(), mbLeft, {}, -10, -10);
  EXPECT_FALSE(editor->DroppedDown());
  EXPECT_EQ(editor->GetValueText(), "r");
  EXPECT_FALSE(editor->Modified());
}

TEST_F(ImageEditTest, ACloseUpHandlerMayRefuseOrChangeTheChoice) {
  TqvInplaceImageEdit* editor = Activate(Editor({"r", "g", "b"}, {"Red", "Green", "Blue"}), "r");
  struct THandler : TObject {
    // The handler overwrites the text with "b" and leaves Accept alone, so the highlighted "g" at
    // index 1 is replaced by the handler's choice.
    void CloseUp(TObject*, std::string& Text, bool& Accept) { Text = "b"; }
  } handler;
  editor->OnCloseUp = {&handler, &THandler::CloseUp};
  editor->DropDown();
  editor->PopupList()->SetItemIndex(1);
  editor->CloseUp(true);
  EXPECT_EQ(editor->GetValueText(), "b");
}

TEST_F(ImageEditTest, SteppingStopsAtBothEndsAndStartsAtTheFirstForAnUnknownValue) {
  TqvInplaceImageEdit* editor = Activate(Editor({"r", "g", "b"}, {}), "r");
  // SelectNext clamps: −1 at the first value stays "r", +5 stops at the last "b"; for "zz", not in
  // Values, a step of 1 lands on the first value; the wheel's −120 then steps forward one, r to g.
  editor->SelectNext(-1, false);
  EXPECT_EQ(editor->GetValueText(), "r");
  editor->SelectNext(5, false);
  EXPECT_EQ(editor->GetValueText(), "b");
  Activate(editor, "zz");
  editor->SelectNext(1, false);
  EXPECT_EQ(editor->GetValueText(), "r");
  Headless->Wheel(-120);
  Process();
  EXPECT_EQ(editor->GetValueText(), "g") << "the wheel steps a closed editor";
}

TEST_F(ImageEditTest, TypingAFirstLetterMovesToTheNextDescriptionStartingWithItAndWraps) {
  TqvInplaceImageEdit* editor = Activate(Editor({"1", "2", "3"}, {"Blue", "Black", "Red"}), "1");
  // Type-ahead searches descriptions after the current one: from Blue, "b" finds Black, value 2;
  // "B" finds nothing after Black and wraps to Blue; "x" matches nothing and keeps the value.
  Headless->TypeText("b");
  Process();
  EXPECT_EQ(editor->GetValueText(), "2");
  Headless->TypeText("B");
  Process();
  EXPECT_EQ(editor->GetValueText(), "1") << "wrapped around, without case";
  Headless->TypeText("x");
  Process();
  EXPECT_EQ(editor->GetValueText(), "1");
}

TEST_F(ImageEditTest, EscapeRestoresTheLoadedValue) {
  TqvInplaceImageEdit* editor = Activate(Editor({"1", "2", "3"}, {"Blue", "Black", "Red"}), "1");
  Headless->TypeText("b");
  Process();
  ASSERT_EQ(editor->GetValueText(), "2");
  EXPECT_TRUE(editor->GetModified());
  // Escape restores value 1 loaded by Activate and clears the modified flag.
  Headless->PressKey(VK_ESCAPE);
  Process();
  EXPECT_EQ(editor->GetValueText(), "1");
  EXPECT_FALSE(editor->GetModified());
}

// Descriptions beyond the values are never chosen: they have no value.
TEST_F(ImageEditTest, TypingAheadSkipsDescriptionsWithoutAValue) {
  TqvInplaceImageEdit* editor = Activate(Editor({"1", "2"}, {"Apple", "Banana", "Cherry"}), "1");
  // "c" would match Cherry, which lies at position 2 beyond the two values, so the value stays 1.
  Headless->TypeText("c");
  Process();
  EXPECT_EQ(editor->GetValueText(), "1");
  Headless->TypeText("b");
  Process();
  EXPECT_EQ(editor->GetValueText(), "2");
}

TEST_F(ImageEditTest, AFreedImageListIsForgotten) {
  TqvInplaceImageEdit* editor = Editor({"r"}, {});
  editor->SetImages(Images);
  editor->SetLargeImages(Images);
  // Freeing the image list clears both the Images and LargeImages references in the editor.
  Images->Free();
  EXPECT_EQ(editor->Images(), nullptr);
  EXPECT_EQ(editor->LargeImages(), nullptr);
}
