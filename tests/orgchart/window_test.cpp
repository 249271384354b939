// The chart with a window: styles, border, update batching and node
// invalidation, on the headless window system.
#include <gtest/gtest.h>

#include "platform/gfx/image_list.h"
#include "platform/win/paint.h"
#include "window_fixture.h"

namespace {

// Counts calls to Paint, then paints as TLoggingChart does. The tests read Paints to tell how many
// repaints a change caused.
class TPaintCountingChart : public TLoggingChart {
public:
  using TLoggingChart::TLoggingChart;
  int Paints = 0;

protected:
  void Paint() override {
    ++Paints;
    TLoggingChart::Paint();
  }
};

class WindowTest : public ::testing::Test {
protected:
  // Settle runs the first paint that creating the window queues, then zeroes the count, so each
  // test counts only its own paints.
  void SetUp() override {
    Headless = &THeadlessBackend::Install();
    Host = CreateChartHost(400, 300);
    Chart = new TPaintCountingChart(nullptr);
    Chart->SetParentWindow(Host);
    Chart->HandleNeeded();
    Settle();
  }
  void TearDown() override {
    FreeAndNil(Chart);
    DoneWindowSystem();
  }
  void Settle() {
    Headless->RunUntilIdle();
    Chart->Paints = 0;
  }
  DWORD Style() { return DWORD(GetWindowLongPtr(Chart->Handle(), GWL_STYLE)); }
  DWORD ExStyle() { return DWORD(GetWindowLongPtr(Chart->Handle(), GWL_EXSTYLE)); }
  // Reads the pending invalid area without erasing or validating it. When nothing is pending, the
  // rect comes back empty.
  TRect UpdateRect() {
    TRect rect;
    GetUpdateRect(Chart->Handle(), &rect, false);
    return rect;
  }

  THeadlessBackend* Headless = nullptr;
  HWND Host = nullptr;
  TPaintCountingChart* Chart = nullptr;
};

TEST_F(WindowTest, StylesFollowBorderStyleAndCtl3D) {
  // Bars that have nothing to scroll hide and drop their style bits.
  BuildTree(Chart, "A(B(C(D(E)))),F,G,H,I");
  Settle();
  EXPECT_EQ(Style() & (WS_HSCROLL | WS_VSCROLL | WS_TABSTOP), DWORD(WS_HSCROLL | WS_VSCROLL | WS_TABSTOP));
  EXPECT_TRUE(ExStyle() & WS_EX_CLIENTEDGE);
  EXPECT_FALSE(Style() & WS_BORDER);

  // With Ctl3D off, the client edge gives way to WS_BORDER; bsNone then removes both.
  Chart->SetCtl3D(false);  // recreates the window
  EXPECT_FALSE(ExStyle() & WS_EX_CLIENTEDGE);
  EXPECT_TRUE(Style() & WS_BORDER);

  Chart->SetBorderStyle(bsNone);
  EXPECT_FALSE(ExStyle() & WS_EX_CLIENTEDGE);
  EXPECT_FALSE(Style() & WS_BORDER);
}

// Changes made inside nested BeginUpdate calls must produce no paint until the outermost
// EndUpdate. That call must invalidate the whole client area, for exactly one paint.
TEST_F(WindowTest, NestedUpdatesRepaintOnceAtTheLastEndUpdate) {
  BuildTree(Chart, "A(B,C),D");
  Settle();
  Chart->BeginUpdate();
  Chart->BeginUpdate();
  for (int i = 0; i < 5; ++i) Find(Chart, "B")->SetWidth(uint16_t(100 + i));
  Find(Chart, "D")->SetColor(clRed);
  Chart->Delete(Find(Chart, "C"));
  Headless->RunUntilIdle();
  EXPECT_EQ(Chart->Paints, 0);
  Chart->EndUpdate();
  Headless->RunUntilIdle();
  EXPECT_EQ(Chart->Paints, 0);
  Chart->EndUpdate();
  Chart->EndUpdate();  // unbalanced: nothing
  EXPECT_EQ(UpdateRect(), Chart->ClientRect());
  Headless->RunUntilIdle();
  EXPECT_EQ(Chart->Paints, 1);
}

TEST_F(WindowTest, InvalidateNodeCoversTheBoxWithStubAndButton) {
  BuildTree(Chart, "A(B),C");
  Find(Chart, "A")->Collapse(false);
  Settle();
  // A's cell: 81 wide; the centred box 65 x 57 (with its band) at x = 8.
  EXPECT_TRUE(Chart->InvalidateNode(Find(Chart, "A")));
  // The rect reaches one pixel past the box on each side horizontally: 8 - 1 = 7 and 8 + 65 + 1 =
  // 74.
  EXPECT_EQ(UpdateRect(), (TRect{7, 0, 74, 57 + 6 + 1}));
  Settle();
  // B is hidden under its collapsed parent, so InvalidateNode returns false and leaves no update
  // region.
  EXPECT_FALSE(Chart->InvalidateNode(Find(Chart, "B")));  // hidden
  EXPECT_FALSE(GetUpdateRect(Chart->Handle(), nullptr, false));
}

TEST_F(WindowTest, SelectingRepaintsOldAndNewNodes) {
  BuildTree(Chart, "A,B,C");
  Chart->SetSelected(Find(Chart, "A"));
  Settle();
  Chart->SetSelected(Find(Chart, "C"));
  EXPECT_EQ(Chart->Paints, 1);  // the old highlight goes before the new one is drawn
  // C's cell starts two 81-wide cells after A. The rect spans 8 + 162 - 1 = 169 to 170 + 66 = 236,
  // covering only the new selection still to be drawn.
  EXPECT_EQ(UpdateRect(), (TRect{8 + 162 - 1, 0, 8 + 162 + 66, 58}));
}

TEST_F(WindowTest, ImageListChangesRepaint) {
  TOwned<TImageList> images(new TImageList(nullptr));
  Chart->SetImages(images.get());
  Settle();
  // Changing the attached image list's width must cause exactly one repaint.
  images->SetWidth(20);
  Headless->RunUntilIdle();
  EXPECT_EQ(Chart->Paints, 1);
}

}  // namespace
