/*
 * Checks UpdateLayeredWindow on the headless platform: it refuses when the layered capability is
 * off, for a window without WS_EX_LAYERED and for a null window; it places the image at the given
 * point and size and blends it, premultiplied, over the windows beneath; an updated window is not
 * repainted after invalidation or hide and show; and its DC form accepts a memory DC with
 * ULW_ALPHA but refuses a constant alpha or a colour key. Each test switches the capability on
 * through Headless where it needs it.
 */
#include "platform/gfx/dc.h"
#include "platform/win/layered_window.h"
#include "platform/win/paint.h"
#include "win_fixture.h"

namespace {
// Over white, each channel becomes source + 255 × (255 − 0x80) / 255, about source + 0x7F: red
// 0x80 + 0x7F = 0xFF, green and blue 0x7F, giving the 0xFFFF7F7F expected below.
constexpr uint32_t HalfRed = 0x80800000;  // red at half coverage, premultiplied

class LayeredWindowTest : public WinTest {
protected:
  // Made hidden, with no WS_VISIBLE; passing 0 as ExStyle gives a plain popup that the update must
  // refuse.
  HWND MakeLayered(DWORD ExStyle = WS_EX_LAYERED) {
    return MakeTopLevel(Bounds(0, 0, 10, 10), WS_POPUP, ExStyle);
  }
  static TSurface Image(int Width, int Height, uint32_t Pixel) { return TSurface(Width, Height, Pixel); }
};
}  // namespace

TEST_F(LayeredWindowTest, WithoutTheCapabilityTheUpdateIsRefused) {
  HWND w = MakeLayered();
  // The capability starts off, so even a layered window is refused.
  EXPECT_FALSE(LayeredWindowsAvailable());
  EXPECT_FALSE(UpdateLayeredWindow(w, nullptr, nullptr, Image(10, 10, HalfRed)));
  Headless->SetLayeredWindowsSupported(true);
  EXPECT_TRUE(LayeredWindowsAvailable());
  HWND plain = MakeLayered(0);
  EXPECT_FALSE(UpdateLayeredWindow(plain, nullptr, nullptr, Image(10, 10, HalfRed)));
  EXPECT_FALSE(UpdateLayeredWindow(nullptr, nullptr, nullptr, Image(10, 10, HalfRed)));
}

TEST_F(LayeredWindowTest, TheImageIsPlacedAndBlendedOverWhatIsBelow) {
  Headless->SetLayeredWindowsSupported(true);
  HWND below = MakeTopLevel(Bounds(0, 0, 200, 200));  // white
  HWND w = MakeLayered();
  TSurface image = Image(40, 30, HalfRed);
  // Rows 0 to 9 are all zero, so that band covers nothing.
  image.FillRect(Bounds(0, 0, 40, 10), 0);  // fully transparent top band
  TPoint at{50, 60};
  TSize size{40, 30};
  ASSERT_TRUE(UpdateLayeredWindow(w, &at, &size, image));
  ShowWindow(w, SW_SHOWNA);
  Headless->RunUntilIdle();
  TRect r;
  GetWindowRect(w, &r);
  // Placement comes from the point and size passed to the update, not from the creation bounds
  // (0,0,10,10).
  EXPECT_EQ(r, Bounds(50, 60, 40, 30));
  TSurface screen = Headless->ScreenSnapshot();
  EXPECT_EQ(screen.Pixel(55, 65), 0xFFFFFFFFu);  // transparent: the white window below
  EXPECT_EQ(screen.Pixel(55, 85), 0xFFFF7F7Fu);  // half red over white
  // x 45 is left of the layered window at x 50, so only the white below shows.
  EXPECT_EQ(screen.Pixel(45, 85), 0xFFFFFFFFu);
  EXPECT_TRUE(IsWindow(below));
}

// After an update the window's contents come from the image, so neither InvalidateRect nor hide
// and show brings a WM_PAINT, and the pixel stays HalfRed.
TEST_F(LayeredWindowTest, AnUpdatedWindowIsNotPaintedOver) {
  Headless->SetLayeredWindowsSupported(true);
  HWND w = MakeTopLevel(Bounds(0, 0, 10, 10), WS_POPUP | WS_VISIBLE, WS_EX_LAYERED);
  Headless->RunUntilIdle();
  ASSERT_TRUE(UpdateLayeredWindow(w, nullptr, nullptr, Image(10, 10, HalfRed)));
  // Cleared after the update so only messages from the invalidation and the hide and show are
  // counted.
  ClearReceived();
  InvalidateRect(w, nullptr, true);
  SetWindowPos(w, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  SetWindowPos(w, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Headless->RunUntilIdle();
  EXPECT_EQ(Count(w, WM_PAINT), 0);
  EXPECT_EQ(Headless->Snapshot(w).Pixel(5, 5), HalfRed);
}

TEST_F(LayeredWindowTest, TheDcFormTakesAMemoryDcWithPlainAlpha) {
  Headless->SetLayeredWindowsSupported(true);
  HWND w = MakeLayered();
  TSurface image = Image(10, 10, HalfRed);
  HDC source = CreateSurfaceDC(&image);
  BLENDFUNCTION blend;
  TPoint origin{0, 0};
  EXPECT_TRUE(UpdateLayeredWindow(w, nullptr, nullptr, nullptr, source, &origin, 0, &blend, ULW_ALPHA));
  EXPECT_EQ(Headless->Snapshot(w).Pixel(0, 0), HalfRed);
  blend.SourceConstantAlpha = 128;  // not supported: refused rather than drawn wrongly
  EXPECT_FALSE(UpdateLayeredWindow(w, nullptr, nullptr, nullptr, source, &origin, 0, &blend, ULW_ALPHA));
  // The colour-key form is refused too.
  EXPECT_FALSE(UpdateLayeredWindow(w, nullptr, nullptr, nullptr, source, &origin, 0, nullptr, ULW_COLORKEY));
  DeleteDC(source);
}
