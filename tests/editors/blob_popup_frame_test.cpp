// The blob popup's non-client drawing, pixel by pixel: the separator above
// the buttons, the raised buttons' corners and the square between two
// scroll bars.

#include <gtest/gtest.h>

#include "blob_fixture.h"
#include "editors/pictures/picture_text.h"
#include "platform/gfx/color.h"
#include "platform/gfx/picture.h"
#include "platform/win/metrics.h"
#include "platform/win/virtual_keys.h"
#include "platform/gfx/surface.h"

namespace {

// Adds two helpers to the blob editor fixture. One drops a popup with a chosen border, and the
// other reads single pixels of the popup's whole window.
class BlobFrameTest : public BlobEditTest {
protected:
  // The border and the auto-size setting are applied to the loaded editor before Drop is called,
  // so the popup is built with them already in place.
  TCustomqvBlobPopup* DropWith(TqvPopupBorder Border, const TVariant& Value = TVariant("memo"),
                               TqvBlobEditKind Kind = bekMemo) {
    TqvInplaceBlobEdit* editor = Load(Value, Kind);
    editor->SetPopupBorder(Border);
    editor->SetPictureAutoSize(false);
    return Drop(editor);
  }
  // The colour at P, in window coordinates.
  COLORREF Pixel(TCustomqvBlobPopup* Popup, TPoint P) {
    // Each call takes a fresh snapshot of the whole popup window, so P counts from the window's
    // top-left corner, not the client area's.
    TSurface shot = Headless->Snapshot(Popup->Handle());
    // The mask keeps only the low 24 bits, which hold red, green and blue, so the comparison with
    // Sys ignores the top byte.
    return ColorRefFromPixel(shot.Pixel(P.X, P.Y)) & 0xFFFFFF;
  }
  static COLORREF Sys(int Index) { return GetSysColor(Index) & 0xFFFFFF; }
};

// Flat and single borders expect shadow and then highlight, and the third row is already plain
// button face. The 3D and default borders put a dark-shadow line between them.
TEST_F(BlobFrameTest, TheSeparatorHasTwoLinesUnderAFlatBorderAndThreeUnderTheOthers) {
  struct {
    TqvPopupBorder Border;
    std::vector<int> Lines;
  } cases[] = {
      {pbFlat, {COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNFACE}},
      {pbSingle, {COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNFACE}},
      {pbFrame3D, {COLOR_BTNSHADOW, COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNFACE}},
      {pbDefault, {COLOR_BTNSHADOW, COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNFACE}},
  };
  for (const auto& c : cases) {
    TCustomqvBlobPopup* popup = DropWith(c.Border);
    // The row of buttons starts under the client area; x 6 stands left of every button.
    TRect window;
    GetWindowRect(popup->Handle(), &window);
    // Converts the client area's bottom edge to screen coordinates and then makes it
    // window-relative. For example, a window top at 100 and a client bottom at screen row 180 give
    // row 80, so row top + i is the i-th line under the client area.
    const int top = popup->ClientToScreen(TPoint{0, popup->ClientHeight()}).Y - window.Top;
    for (std::size_t i = 0; i < c.Lines.size(); ++i)
      EXPECT_EQ(Pixel(popup, {6, top + int(i)}), Sys(c.Lines[i])) << "border " << c.Border << ", line " << i;
    // Escape closes this popup, so the next case drops a fresh one with its own border.
    PressWith(VK_ESCAPE);
  }
}

// Right and Bottom are exclusive, hence the -1. The top-right and bottom-left corners are where
// the light and dark edges meet.
TEST_F(BlobFrameTest, ARaisedButtonKeepsButtonFaceWhereItsLightAndDarkEdgesMeet) {
  TCustomqvBlobPopup* popup = DropWith(pbFrame3D);
  TRect cancel = popup->ButtonBounds(bpbCancel);
  EXPECT_EQ(Pixel(popup, {cancel.Right - 1, cancel.Top}), Sys(COLOR_BTNFACE)) << "top right";
  EXPECT_EQ(Pixel(popup, {cancel.Left, cancel.Bottom - 1}), Sys(COLOR_BTNFACE)) << "bottom left";
  EXPECT_EQ(Pixel(popup, {cancel.Left, cancel.Top}), Sys(COLOR_BTNHIGHLIGHT)) << "top left stays light";
  EXPECT_EQ(Pixel(popup, {cancel.Right - 1, cancel.Bottom - 1}), Sys(COLOR_3DDKSHADOW)) << "bottom right stays dark";
  PressWith(VK_ESCAPE);
}

TEST_F(BlobFrameTest, TheSquareBetweenTwoScrollBarsIsButtonFace) {
  TPicture picture;
  // A 600 by 400 picture with auto size off is what this test relies on to make the popup show
  // both scroll bars.
  picture.Bitmap()->SetSize(600, 400);
  picture.Bitmap()->Canvas()->Brush()->SetColor(clRed);
  picture.Bitmap()->Canvas()->FillRect(Rect(0, 0, 600, 400));
  TCustomqvBlobPopup* popup = DropWith(pbFlat, TVariant(SavePictureToText(&picture)), bekPict);
  TRect window;
  GetWindowRect(popup->Handle(), &window);
  TPoint corner = popup->ClientToScreen(TPoint{popup->ClientWidth(), popup->ClientHeight()});
  // The scroll bars lie outside the client area, so stepping half a bar's width right and half a
  // bar's height down from the client's bottom-right corner lands in the middle of the square
  // between them. With 17-pixel bars, that is 8 pixels each way.
  TPoint inside{corner.X - window.Left + GetSystemMetrics(SM_CXVSCROLL) / 2,
                corner.Y - window.Top + GetSystemMetrics(SM_CYHSCROLL) / 2};
  EXPECT_EQ(Pixel(popup, inside), Sys(COLOR_BTNFACE));
  PressWith(VK_ESCAPE);
}

}  // namespace
