// DrawFrameControl pictures: states that must look different do.
#include <gtest/gtest.h>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/frame_control.h"

namespace {

// Each picture starts on a 17 x 17 bitmap filled with fuchsia, so any pixel that DrawFrameControl
// leaves alone reads back as clFuchsia.
struct TPictureFixture {
  TBitmap Bitmap;
  explicit TPictureFixture(int Side = 17) {
    Bitmap.SetSize(Side, Side);
    Bitmap.Canvas()->Brush()->SetColor(clFuchsia);
    Bitmap.Canvas()->FillRect(Rect(0, 0, Side, Side));
  }
  // The whole bitmap is the target rectangle, and DrawFrameControl's result is handed back, which
  // is false for a type or state it does not know.
  bool Draw(unsigned Type, unsigned State) {
    return DrawFrameControl(Bitmap.Canvas()->Handle(), Rect(0, 0, Bitmap.Width(), Bitmap.Height()), Type, State);
  }
  // Pixels are converted to COLORREF so they compare directly with GetSysColor and the colour
  // constants.
  COLORREF At(int X, int Y) { return COLORREF(Bitmap.Canvas()->Pixels(X, Y)); }
  // With the default side of 17, integer division puts the centre at (8, 8).
  COLORREF Centre() { return At(Bitmap.Width() / 2, Bitmap.Height() / 2); }
};

// The four boxes share one fixture layout, so only the state flags differ: a checked box fills its
// centre with the window-text colour, while an inactive checked box and a checked three-state box
// both fill it with the button-shadow colour.
TEST(FrameControl, CheckBoxStates) {
  TPictureFixture unchecked, checked, inactive, mixed;
  ASSERT_TRUE(unchecked.Draw(DFC_BUTTON, DFCS_BUTTONCHECK));
  checked.Draw(DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
  inactive.Draw(DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_INACTIVE);
  mixed.Draw(DFC_BUTTON, DFCS_BUTTON3STATE | DFCS_CHECKED);
  EXPECT_EQ(unchecked.Centre(), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(checked.Centre(), GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(inactive.Centre(), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(mixed.Centre(), GetSysColor(COLOR_BTNSHADOW));
  // A 13 x 13 box centred in 17 x 17: two pixels of background around it,
  // a sunken edge at its corner.
  EXPECT_EQ(unchecked.At(1, 1), COLORREF(clFuchsia));
  // The box spans columns and rows 2 to 14, so (2, 2) is its top-left corner in shadow and (14,
  // 14) its bottom-right in highlight, which makes the edge sunken.
  EXPECT_EQ(unchecked.At(2, 2), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(unchecked.At(14, 14), GetSysColor(COLOR_BTNHIGHLIGHT));
}

TEST(FrameControl, RadioAndPushButtonStates) {
  TPictureFixture off, on, push, pushed, checkedPush;
  off.Draw(DFC_BUTTON, DFCS_BUTTONRADIO);
  on.Draw(DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED);
  EXPECT_EQ(off.At(8, 8), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(on.At(8, 8), GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(off.At(2, 2), COLORREF(clFuchsia)) << "the ring's corner is left alone";
  push.Draw(DFC_BUTTON, DFCS_BUTTONPUSH);
  pushed.Draw(DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED);
  checkedPush.Draw(DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_CHECKED);
  // An unpushed button's outer corner is highlighted, so it looks raised; a pushed one's is in
  // shadow.
  EXPECT_EQ(push.At(0, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(pushed.At(0, 0), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_NE(checkedPush.At(5, 5), checkedPush.At(6, 5)) << "the checked face is dithered";
}

TEST(FrameControl, CaptionAndScrollGlyphs) {
  TPictureFixture close, closePushed, up, down, upInactive, grip;
  close.Draw(DFC_CAPTION, DFCS_CAPTIONCLOSE);
  closePushed.Draw(DFC_CAPTION, DFCS_CAPTIONCLOSE | DFCS_PUSHED);
  EXPECT_EQ(close.Centre(), GetSysColor(COLOR_BTNTEXT)) << "the X crosses the centre";
  // Pushing the close button changes at least its outer corner, so the two states can be told
  // apart.
  EXPECT_NE(close.At(0, 0), closePushed.At(0, 0));
  up.Draw(DFC_SCROLL, DFCS_SCROLLUP);
  down.Draw(DFC_SCROLL, DFCS_SCROLLDOWN);
  upInactive.Draw(DFC_SCROLL, DFCS_SCROLLUP | DFCS_INACTIVE);
  // The up arrow is widest at its bottom, the down arrow at its top.
  EXPECT_EQ(up.At(6, 9), GetSysColor(COLOR_BTNTEXT));
  // Column 6 lies inside the up arrow's wider bottom row 9 but outside its narrower row 7; the
  // down arrow checks the mirror of this.
  EXPECT_EQ(up.At(6, 7), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(down.At(6, 7), GetSysColor(COLOR_BTNTEXT));
  EXPECT_EQ(down.At(6, 9), GetSysColor(COLOR_BTNFACE));
  // An inactive arrow is drawn in button shadow instead of button text.
  EXPECT_EQ(upInactive.At(8, 7), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(upInactive.At(9, 8), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(upInactive.At(11, 10), GetSysColor(COLOR_BTNHIGHLIGHT)) << "the embossed highlight";
  grip.Draw(DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
  // The grip's lines near the bottom-right corner alternate between shadow and highlight; the far
  // corner at (0, 0) stays button face.
  EXPECT_EQ(grip.At(16, 15), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(grip.At(16, 13), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(grip.At(0, 0), GetSysColor(COLOR_BTNFACE));
}

// Menu marks use plain black and white instead of system colours.
TEST(FrameControl, MenuMarksAreBlackOnWhiteAndUnknownPicturesFail) {
  TPictureFixture check, bullet, unknown;
  check.Draw(DFC_MENU, DFCS_MENUCHECK);
  bullet.Draw(DFC_MENU, DFCS_MENUBULLET);
  EXPECT_EQ(check.At(0, 0), 0xFFFFFFu);
  EXPECT_EQ(bullet.Centre(), 0x000000u);
  // An unknown menu state and an unknown type 99 both fail, and the fuchsia left at (0, 0) shows
  // that a failed call paints nothing.
  EXPECT_FALSE(unknown.Draw(DFC_MENU, 0x77));
  EXPECT_FALSE(unknown.Draw(99, 0));
  EXPECT_EQ(unknown.At(0, 0), COLORREF(clFuchsia));
}

}  // namespace
