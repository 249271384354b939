// The popup list boxes: a top-level list that never takes the focus, rows
// measured from the font and the images, hot tracking, the popup frame, and
// the image rows.

#include <gtest/gtest.h>

#include "container_fixture.h"
#include "editors/framework/popup_list.h"
#include "platform/controls/control_messages.h"
#include "platform/controls/stdctrls/canvas_text.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/image_list.h"
#include "platform/gfx/text.h"
#include "platform/win/focus.h"
#include "platform/win/message_codes.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"

// Fixture: each test starts with an editor activated on "Ann" and a list constructed with that
// editor, holding three image items; "Blue" has index -2, which the image-row test shows draws no
// image.
class PopupListTest : public ContainerTest {
protected:
  void SetUp() override {
    ContainerTest::SetUp();
    Edit = Activate("Ann");
    List = new TqvPopupImageListBox(Edit);
    List->SetImageItems({{"Red", 0}, {"Green", 1}, {"Blue", -2}});
  }
  // Shows the list under the editor without activating it, as an editor does.
  void Open(int Width = 120) {
    // The point just below the editor's client area, in screen coordinates, becomes the list's
    // top-left corner.
    TPoint below = Edit->ClientToScreen({0, Edit->Height()});
    // The cast reaches TControl's SetBounds. The height is three rows of row 0's height plus 20
    // pixels; 16-pixel rows give 68.
    static_cast<TControl*>(List)->SetBounds(below.X, below.Y, Width, 3 * List->RowHeight(0) + 20);
    // SWP_NOACTIVATE shows the window without activating it, so the focus stays in the editor.
    // NOMOVE and NOSIZE keep the bounds just set, and HWND_TOPMOST puts the list above every
    // window that is not topmost.
    SetWindowPos(List->Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    // Pending messages are handled so that the show has taken effect before the test inspects the
    // window.
    Process();
  }
  // The screen point 20 pixels into a row and halfway down it. Clicks and mouse moves aim here.
  TPoint RowPoint(int Index) {
    TRect row = List->ItemRect(Index);
    return List->ClientToScreen({row.Left + 20, (row.Top + row.Bottom) / 2});
  }
  // A list of 16 x 16 images, each filled with one colour.
  TImageList* ColourImages(std::initializer_list<TColor> Colours) {
    // The list is created with the form. Each call to AddMasked adds one image, so image indexes
    // follow the order of Colours.
    auto* images = new TImageList(Form);
    images->SetWidth(16);
    images->SetHeight(16);
    for (TColor colour : Colours) {
      TOwned<TBitmap> bitmap(new TBitmap());
      bitmap->SetSize(16, 16);
      bitmap->Canvas()->Brush()->SetColor(colour);
      bitmap->Canvas()->FillRect(Rect(0, 0, 16, 16));
      // With clNone as the mask colour, every pixel of the filled bitmap stays part of the image.
      images->AddMasked(bitmap.get(), clNone);
    }
    return images;
  }

  TRecordingEdit* Edit = nullptr;
  TqvPopupImageListBox* List = nullptr;
};

// The style checks cover the popup style, a tool window kept topmost, the form as owner, and a
// refusal to activate on a mouse press.
TEST_F(PopupListTest, TheListIsATopLevelWindowAboveEverythingThatNeverTakesTheFocus) {
  Open();
  HWND list = List->Handle();
  EXPECT_TRUE(GetWindowLongPtr(list, GWL_STYLE) & WS_POPUP);
  EXPECT_EQ(GetWindowLongPtr(list, GWL_EXSTYLE) & (WS_EX_TOOLWINDOW | WS_EX_TOPMOST),
            WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
  EXPECT_EQ(GetWindow(list, GW_OWNER), Form->Handle());
  EXPECT_EQ(List->Perform(WM_MOUSEACTIVATE, 0, 0), MA_NOACTIVATE);
  // This is an ASSERT because the click check below proves nothing unless the focus starts in the
  // editor.
  ASSERT_EQ(GetFocus(), Edit->Handle());

  // Row 1 is "Green". The click must select it without moving the focus.
  Headless->Click(RowPoint(1));
  Process();
  EXPECT_EQ(GetFocus(), Edit->Handle()) << "a click selects but leaves the focus with the editor";
  EXPECT_EQ(List->ItemIndex(), 1);
}

TEST_F(PopupListTest, TheSelectionIsDrawnFocusedAndNoHintShowsOverTheList) {
  EXPECT_TRUE(List->DrawFocused());
  EXPECT_EQ(List->Perform(CM_HINTSHOW, 0, 0), 1);
}

TEST_F(PopupListTest, RowsAreTheFontsLineHeightOrTheImagesHeightAndTwo) {
  // DT_CALCRECT measures "Wg" in the list's font without drawing it. The ascender and descender
  // give the full line height.
  int text = MeasureText(List->Font(), "Wg", Rect(0, 0, 0, 0), DT_SINGLELINE | DT_CALCRECT).Height();
  // With no image list, the row is exactly the text's height.
  EXPECT_EQ(List->RowHeight(0), text);
  EXPECT_EQ(List->ItemHeight(), text) << "the measured height is kept as the list's";

  // This image is 10 pixels taller than the text, so the row becomes the image height plus 2. Text
  // of 13 gives an image of 23 and rows of 25.
  TImageList* tall = ColourImages({clRed});
  tall->SetHeight(text + 10);
  List->SetImages(tall);
  // The items are set again so that the row is measured against the new images.
  List->SetImageItems({{"Red", 0}});
  EXPECT_EQ(List->RowHeight(0), text + 12);
  // Freeing the image list must clear the list's reference to it, or Images() would return a
  // dangling pointer.
  tall->Free();
  EXPECT_EQ(List->Images(), nullptr) << "a freed image list is forgotten";
}

// The test never turns hot tracking on, so it is on by default: moving over row 2 selects it.
TEST_F(PopupListTest, TheItemUnderTheMouseBecomesTheSelectedOneWithHotTracking) {
  Open();
  Headless->MoveMouse(RowPoint(2));
  Process();
  EXPECT_EQ(List->ItemIndex(), 2);
  // With hot tracking off, moving over row 0 leaves the selection at 2.
  List->SetHotTrack(false);
  Headless->MoveMouse(RowPoint(0));
  Process();
  EXPECT_EQ(List->ItemIndex(), 2);
}

// The client area lies inside the popup frame of the border and the shadow.
struct ListFrameCase {
  // Streamed with each failure, so a report names its case.
  const char* Name;
  TqvPopupBorder Border;
  bool Shadow;
  int Left, Right;  // the frame's width at the left and at the right
};

// Runs each ListFrameCase on a fresh PopupListTest fixture.
class PopupListFrameTest : public PopupListTest, public ::testing::WithParamInterface<ListFrameCase> {};

TEST_P(PopupListFrameTest, ClientAreaIsInsideTheFrame) {
  const ListFrameCase& c = GetParam();
  List->SetPopupBorder(c.Border);
  List->SetShadow(c.Shadow);
  Open();
  TRect window;
  GetWindowRect(List->Handle(), &window);
  TPoint origin = List->ClientToScreen({0, 0});
  EXPECT_EQ(origin.X - window.Left, c.Left) << c.Name;
  // The top is compared with Left too, so the frame's top must be as thick as its left side in
  // every case, the shadowed one included.
  EXPECT_EQ(origin.Y - window.Top, c.Left) << c.Name;
  // The right side is measured from the client's right edge. The shadow widens only this side: "3D
  // with shadow" is 4 on the left and 6 on the right, so it adds 2.
  EXPECT_EQ(window.Right - (origin.X + List->ClientWidth()), c.Right) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(Borders, PopupListFrameTest,
                         ::testing::Values(ListFrameCase{"single", pbSingle, false, 1, 1},
                                           ListFrameCase{"3D", pbFrame3D, false, 4, 4},
                                           ListFrameCase{"flat", pbFlat, false, 2, 2},
                                           ListFrameCase{"3D with shadow", pbFrame3D, true, 4, 6}));

TEST_F(PopupListTest, ARowDrawsItsImageOneInFromTheLeftAndItsTextBesideIt) {
  List->SetImages(ColourImages({clRed, clLime}));
  List->SetImageItems({{"Red", 0}, {"Green", 1}, {"None", -2}});
  // The selection is cleared so that no row is painted in the selection colour and the sampled
  // pixels show the plain row fill.
  List->SetItemIndex(-1);
  Open();
  TRect window;
  GetWindowRect(List->Handle(), &window);
  // Snapshot pixels are relative to the window rectangle, which is why the lambda subtracts
  // window.Left and window.Top.
  TSurface shot = Headless->Snapshot(List->Handle());
  auto at = [&](int Row, int X) {
    TRect row = List->ItemRect(Row);
    TPoint p = List->ClientToScreen({row.Left + X, (row.Top + row.Bottom) / 2});
    // A COLORREF keeps red in its low byte, so 0x0000FF is red and 0x00FF00 is lime. The mask
    // drops the top byte.
    return ColorRefFromPixel(shot.Pixel(p.X - window.Left, p.Y - window.Top)) & 0xFFFFFF;
  };
  // Column 0 is the row fill. The image starts one pixel in.
  EXPECT_EQ(at(0, 0), 0xFFFFFFu) << "the row's fill left of the image";
  EXPECT_EQ(at(0, 1), 0x0000FFu) << "the first image";
  // A 16-pixel image starting at column 1 covers columns 1 to 16, so column 16 is its last.
  EXPECT_EQ(at(1, 16), 0x00FF00u) << "the second image's last column";
  // Index -2 draws no image, so the fill shows where an image would start.
  EXPECT_EQ(at(2, 1), 0xFFFFFFu) << "no image";
}
