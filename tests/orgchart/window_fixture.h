#pragma once
// A chart in a window on the headless system, without a border, so that its
// client area starts at the host's origin.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart_fixture.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/surface.h"
#include "platform/win/headless/headless_backend.h"
#include "platform/win/window.h"
#include "tests/support/host_window.h"

// A visible top-level window on the headless system to parent a chart to.
inline HWND CreateChartHost(int Width, int Height) { return CreateHostWindow(Width, Height); }

// Counts paints and keeps the area each one was asked to cover.
class TRecordingChart : public TLoggingChart {
public:
  using TLoggingChart::TLoggingChart;
  std::vector<TRect> PaintAreas;

protected:
  void Paint() override {
    PaintAreas.push_back(Canvas()->ClipRect());
    TLoggingChart::Paint();
  }
};

class ChartWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    Headless = &THeadlessBackend::Install();
    Host = CreateChartHost(640, 480);
    Chart = new TRecordingChart(nullptr);
    Chart->SetBorderStyle(bsNone);
    Chart->SetColor(0xFFFFFF);
    Chart->SetParentWindow(Host);
    Chart->HandleNeeded();
    Settle();
  }
  void TearDown() override {
    Chart->OnDrawNode = nullptr;
    FreeAndNil(Chart);
    DoneWindowSystem();
  }
  void Settle() {
    Headless->RunUntilIdle();
    Chart->PaintAreas.clear();
  }
  void Build(std::string_view Spec) {
    BuildTree(Chart, Spec);
    Settle();
  }
  bool HorzBarShown() { return Chart->ClientHeight() < Chart->Height(); }
  bool VertBarShown() { return Chart->ClientWidth() < Chart->Width(); }
  void Scroll(UINT Message, int Code, int Thumb = 0) {
    SendMessage(Chart->Handle(), Message, MAKEWPARAM(Code, Thumb & 0xFFFF), 0);
  }
  // A pixel of a snapshot as a colour reference.
  static uint32_t RgbAt(const TSurface& Shot, int X, int Y) { return ColorRefFromPixel(Shot.Pixel(X, Y)) & 0xFFFFFF; }
  // The client pixel as a colour reference.
  uint32_t PixelAt(int X, int Y) { return RgbAt(Headless->Snapshot(Host), X, Y); }
  static uint32_t Rgb(TColor Color) { return uint32_t(ColorToRGB(Color)) & 0xFFFFFF; }
  TqvOcNode* N(std::string_view Name) {
    TqvOcNode* node = Find(Chart, Name);
    EXPECT_NE(node, nullptr) << Name;
    return node;
  }
  // The drawn box of a node, without its indent band.
  static TRect Box(TqvCustomOrgChart* In, TqvOcNode* Node) {
    TRect rect = In->GetDisplayRect(Node);
    rect.Top += In->IndentY();
    return rect;
  }
  TRect Box(TqvOcNode* Node) { return Box(Chart, Node); }
  // A node's box with its indent band, in logical (unrotated) coordinates.
  TRect LogicalBox(TqvOcNode* Node) {
    TRect rect = Chart->GetCellRect(Node);
    Chart->AlignBox(Node, rect);
    return rect;
  }
  static TPoint Middle(const TRect& R) { return {R.Left + R.Width() / 2, R.Top + R.Height() / 2}; }

  THeadlessBackend* Headless = nullptr;
  HWND Host = nullptr;
  TRecordingChart* Chart = nullptr;
};
