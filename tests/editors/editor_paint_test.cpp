// Idle cells painted through the class descriptors: the view data an
// editor builds, the view info's rectangles, the border pixels and the
// region a painted cell leaves to its container.

#include <gtest/gtest.h>

#include "container_fixture.h"
#include "editors/framework/drawing.h"
#include "paint_fixture.h"
#include "platform/gfx/font.h"
#include "platform/win/focus.h"
#include "platform/win/window_pos.h"
#include "platform/win/window_region.h"

namespace {

// A descriptor whose content is a fixed picture, as a graphic editor's.
class TPictureClass : public TqvInplaceEditClass {
public:
  // The descriptor is built on the inplace edit's own class and editor class, so apart from the
  // fixed content rectangle it sizes and paints as that editor does.
  TPictureClass() : TqvInplaceEditClass(TqvInplaceEdit::StaticClass(), &TqvInplaceEdit::StaticEditorClass()) {}
  // A fixed 40 by 30 content drives auto-height sizing. With a 3D border on all edges the test
  // expects bounds (0,0,44,34), which is the picture plus 2 pixels on each side.
  TRect FixedContentRect(TqvEditViewData&) const override { return Rect(0, 0, 40, 30); }
};

// Every cell gets border colour 0x0000FF, the white stock brush and the stock GUI font. Pixel
// checks can therefore compare against 0x0000FF for the border and 0xFFFFFF for the background.
// Stock objects are never deleted, so a test that swaps in its own brush deletes that brush
// itself.
TqvEditViewData CellData(TqvEditBorderStyle Border, TqvEditEdges Edges, bool Shadow, TRect Bounds) {
  TqvEditViewData data;
  data.BorderStyle = Border;
  data.Edges = Edges;
  data.Shadow = Shadow;
  data.Bounds = Bounds;
  data.BorderColor = 0x0000FF;
  data.Brush = HBRUSH(GetStockObject(WHITE_BRUSH));
  data.Font = HFONT(GetStockObject(DEFAULT_GUI_FONT));
  return data;
}

// Whether the window has a shape of its own.
bool Shaped(HWND Window) {
  // GetWindowRgn copies the window's region into an existing region and returns ERROR when the
  // window has none. An empty rectangle serves only as the receiver and is deleted whatever the
  // result.
  HRGN shape = CreateRectRgn(0, 0, 0, 0);
  bool shaped = GetWindowRgn(Window, shape) != ERROR;
  DeleteObject(shape);
  return shaped;
}

}  // namespace

// One row of expectations for a 100 by 24 cell: the border style, edges and shadow given, and the
// content, border and shadow rectangles CalculateViewInfo should produce.
struct ViewInfoCase {
  const char* Name;
  TqvEditBorderStyle Border;
  TqvEditEdges Edges;
  bool Shadow;
  TRect Content;
  TRect BorderRect;
  TRect ShadowRect;
};

class ViewInfoTest : public ::testing::TestWithParam<ViewInfoCase> {};

TEST_P(ViewInfoTest, RectanglesFollowBorderEdgesAndShadow) {
  const ViewInfoCase& c = GetParam();
  TqvEditViewData data = CellData(c.Border, c.Edges, c.Shadow, Rect(0, 0, 100, 24));
  TqvEditViewInfo info;
  // Passing false keeps the given bounds; the auto-height test passes true to let the class size
  // the cell itself.
  TqvInplaceEdit::StaticEditorClass().CalculateViewInfo(data, false, info);
  EXPECT_EQ(info.ContentRect, c.Content) << c.Name;
  EXPECT_EQ(info.BorderRect, c.BorderRect) << c.Name;
  EXPECT_EQ(info.ShadowRect, c.ShadowRect) << c.Name;
}

// The content stays inset by 2 pixels in every plain case, while the border rectangle moves. With
// none it equals the content, with single it is one pixel out, and with 3D it is the whole bounds.
// Flat on left and bottom reaches only those two sides, giving (0,2,98,24). A thick border with
// shadow gives up 2 pixels right and bottom, so the border is (0,0,98,22), the shadow is that
// rectangle moved by (2,2), and the content shrinks to (2,2,96,20).
INSTANTIATE_TEST_SUITE_P(
    Cells, ViewInfoTest,
    ::testing::Values(ViewInfoCase{"none", xbsNone, AllEdges, false, Rect(2, 2, 98, 22), Rect(2, 2, 98, 22), {}},
                      ViewInfoCase{"single", xbsSingle, AllEdges, false, Rect(2, 2, 98, 22), Rect(1, 1, 99, 23), {}},
                      ViewInfoCase{"3D", xbs3D, AllEdges, false, Rect(2, 2, 98, 22), Rect(0, 0, 100, 24), {}},
                      ViewInfoCase{"flat, left and bottom", xbsFlat, {edgLeft, edgBottom}, false, Rect(2, 2, 98, 22),
                                   Rect(0, 2, 98, 24), {}},
                      ViewInfoCase{"thick with shadow", xbsThick, AllEdges, true, Rect(2, 2, 96, 20),
                                   Rect(0, 0, 98, 22), Rect(2, 2, 100, 24)}));

TEST(ViewInfo, AutoHeightFollowsAFixedPictureOrTheFont) {
  TPictureClass picture;
  TqvEditViewData data = CellData(xbs3D, AllEdges, false, Rect(0, 0, 100, 10));
  TqvEditViewInfo info;
  picture.CalculateViewInfo(data, true, info);
  EXPECT_EQ(info.Bounds, Rect(0, 0, 44, 34));
  EXPECT_EQ(info.ContentRect, Rect(2, 2, 42, 32));

  // Without a fixed picture the height comes from the font. MinimalHeight plus 4 is the 2 pixels
  // above and below that the 3D border takes.
  TqvInplaceEdit::StaticEditorClass().CalculateViewInfo(data, true, info);
  EXPECT_EQ(info.Bounds.Height(), TqvInplaceEdit::StaticEditorClass().MinimalHeight(data) + 4);
}

TEST(IdleCell, ASingleBorderOnLeftAndBottomStartsItsLeftStripAboveTheBox) {
  TPaintSurface s(40, 30);
  TqvEditViewData data = CellData(xbsSingle, {edgLeft, edgBottom}, false, Rect(5, 5, 35, 25));
  // An empty rectangle and a null region mean PaintCell paints the cell at its view data bounds
  // and has no region to cut.
  TqvInplaceEdit::StaticEditorClass().PaintCell(s.DC(), {}, data, nullptr);
  // Border rectangle: (6, 7, 33, 24); the left strip starts one pixel higher.
  EXPECT_EQ(s.At(6, 6), 0x0000FFu);
  // Row 5 is the cell's top edge and stays background, so the left strip reaches row 6 and stops
  // there.
  EXPECT_EQ(s.At(6, 5), 0xFFFFFFu);
  EXPECT_EQ(s.At(20, 23), 0x0000FFu) << "bottom strip";
  EXPECT_EQ(s.At(32, 10), 0xFFFFFFu) << "no right strip";
  EXPECT_EQ(s.At(20, 6), 0xFFFFFFu) << "no top strip";
}

TEST(IdleCell, AThickFrameIsTwoPixelsOfTheBorderColourAroundTheFilledContent) {
  TPaintSurface s(40, 30);
  TqvEditViewData data = CellData(xbsThick, AllEdges, false, Rect(0, 0, 30, 20));
  // The stock white brush is replaced by a green one so the fill can be told apart from the
  // background. This brush is created here and deleted at the end.
  data.Brush = CreateSolidBrush(0x00FF00);
  TqvInplaceEdit::StaticEditorClass().PaintCell(s.DC(), {}, data, nullptr);
  // (0,0) and (1,1) are the two top-left frame pixels, (29,19) is the outer bottom-right pixel and
  // (28,10) is the inner right pixel. Together they show a frame 2 pixels deep on every side.
  for (TPoint p : {TPoint{0, 0}, TPoint{1, 1}, TPoint{29, 19}, TPoint{28, 10}}) EXPECT_EQ(s.At(p.X, p.Y), 0x0000FFu);
  EXPECT_EQ(s.At(2, 2), 0x00FF00u);
  EXPECT_EQ(s.At(27, 17), 0x00FF00u);
  DeleteObject(data.Brush);
}

TEST(IdleCell, APaintedShadowedCellLeavesTheTwoShadowCornersInTheRegion) {
  TPaintSurface s(40, 30);
  TqvEditViewData data = CellData(xbs3D, AllEdges, true, Rect(0, 0, 30, 20));
  // The region starts as the whole 40 by 30 surface, and PaintCell takes out the pixels it
  // painted.
  HRGN region = CreateRectRgn(0, 0, 40, 30);
  TqvInplaceEdit::StaticEditorClass().PaintCell(s.DC(), {}, data, region);
  // With the cell at (0,0,30,20) and a 2 pixel shadow offset, the frame ends at x 28 and y 18. The
  // shadow starts at (2,2), so the corners (28,0) and (0,18) are painted by neither and stay in
  // the region.
  EXPECT_TRUE(PtInRegion(region, 28, 0)) << "top-right shadow corner";
  EXPECT_TRUE(PtInRegion(region, 0, 18)) << "bottom-left shadow corner";
  EXPECT_FALSE(PtInRegion(region, 29, 10)) << "shadow strip";
  EXPECT_FALSE(PtInRegion(region, 10, 10)) << "the cell";
  EXPECT_TRUE(PtInRegion(region, 35, 25)) << "outside";
  // The shadow is painted in the system button-shadow colour, masked to 24 bits to match the
  // surface's pixel value.
  EXPECT_EQ(s.At(29, 10), GetSysColor(COLOR_BTNSHADOW) & 0xFFFFFF);
  DeleteObject(region);
}

TEST(IdleCell, TheCursorIsTheViewDataOrTheClassDefault) {
  TqvEditViewData data;
  // Without a text window the class answers crArrow. With one it answers 0 until the view data's
  // Cursor is set, and then that cursor.
  EXPECT_EQ(TqvInplaceEdit::StaticEditorClass().CursorAtPoint(0, 0, data), crArrow);
  data.HasTextWindow = true;
  EXPECT_EQ(TqvInplaceEdit::StaticEditorClass().CursorAtPoint(0, 0, data), 0);
  data.Cursor = crHandPoint;
  EXPECT_EQ(TqvInplaceEdit::StaticEditorClass().CursorAtPoint(0, 0, data), crHandPoint);
}

// What BuildViewData makes of the style: the hot mapping of the border,
// the button style following it, and the transparency of the buttons.
struct ViewDataCase {
  // Inputs are the style's border, hot tracking and button transparence, plus whether the pointer
  // has entered. The last three fields are what BuildViewData should produce.
  const char* Name;
  TqvEditBorderStyle Border;
  bool HotTrack;
  TqvEditButtonTransparence Transparence;
  bool Hot;
  TqvEditBorderStyle BorderAfter;
  TqvEditButtonViewStyle ButtonAfter;
  bool Transparent;
};

class ViewDataTest : public ContainerTest, public ::testing::WithParamInterface<ViewDataCase> {};

TEST_P(ViewDataTest, StyleMapsIntoTheViewData) {
  const ViewDataCase& c = GetParam();
  TRecordingEdit* editor = Editor();
  editor->Style()->SetBorderStyle(c.Border);
  editor->Style()->SetHotTrack(c.HotTrack);
  editor->Style()->SetButtonTransparence(c.Transparence);
  // CM_MOUSEENTER makes the editor hot before the view data is built.
  if (c.Hot) editor->Perform(CM_MOUSEENTER, 0, 0);
  std::unique_ptr<TqvEditViewData> data = editor->BuildViewData();
  EXPECT_EQ(data->BorderStyle, c.BorderAfter) << c.Name;
  EXPECT_EQ(data->ButtonStyle, c.ButtonAfter) << c.Name;
  EXPECT_EQ(data->ButtonsTransparent, c.Transparent) << c.Name;
}

// With hot tracking on and the pointer in, the border steps up: none becomes flat, single becomes
// thick and flat becomes 3D. Away or without tracking it stays as set. An idle none gives simple
// buttons, a single border away gives hot-flat buttons and a none that went hot gives flat
// buttons. Inactive transparence shows transparent buttons only while away, always transparence
// does so even when hot, and hide-inactive never does.
INSTANTIATE_TEST_SUITE_P(
    Styles, ViewDataTest,
    ::testing::Values(ViewDataCase{"none, hot, tracking", xbsNone, true, ebtNone, true, xbsFlat, btsFlat, false},
                      ViewDataCase{"none, away", xbsNone, true, ebtNone, false, xbsNone, btsSimple, false},
                      ViewDataCase{"none, hot, no tracking", xbsNone, false, ebtNone, true, xbsNone, btsSimple, false},
                      ViewDataCase{"single, hot", xbsSingle, true, ebtNone, true, xbsThick, bts3D, false},
                      ViewDataCase{"single, away", xbsSingle, true, ebtNone, false, xbsSingle, btsHotFlat, false},
                      ViewDataCase{"flat, hot", xbsFlat, true, ebtNone, true, xbs3D, bts3D, false},
                      ViewDataCase{"3D, hot", xbs3D, true, ebtNone, true, xbs3D, bts3D, false},
                      ViewDataCase{"inactive buttons away", xbs3D, false, ebtInactive, false, xbs3D, bts3D, true},
                      ViewDataCase{"inactive buttons hot", xbs3D, false, ebtInactive, true, xbs3D, bts3D, false},
                      ViewDataCase{"always transparent", xbs3D, false, ebtAlways, true, xbs3D, bts3D, true},
                      ViewDataCase{"hide inactive", xbs3D, false, ebtHideInactive, false, xbs3D, bts3D, false}));

TEST_F(ContainerTest, ADisabledEditorPaintsInButtonColours) {
  TRecordingEdit* editor = Editor();
  editor->SetEnabled(false);
  std::unique_ptr<TqvEditViewData> data = editor->BuildViewData();
  EXPECT_EQ(data->BkColor, GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(data->TextColor, GetSysColor(COLOR_BTNSHADOW));
  EXPECT_FALSE(data->IsEnabled);
}

// A live editor: the client area is the cell, the border is painted in
// the frame, and the window is shaped only when its frame is not whole.
TEST_F(ContainerTest, ALiveEditorsClientAreaIsTheCellAndItsBorderIsInTheFrame) {
  // The cell is 100 by 20, and the client area matches it exactly, so the border lies outside it
  // in the non-client frame.
  TRecordingEdit* editor = Activate("Ann", Rect(20, 20, 120, 40));
  EXPECT_EQ(editor->ClientRect(), Rect(0, 0, 100, 20));
  EXPECT_FALSE(Shaped(editor->Handle())) << "a whole 3D frame needs no shape";

  // Turning the shadow on shapes the window. The top-right corner, which the shadow offset leaves
  // empty, is cut out, while the bottom-right shadow pixel stays in.
  editor->Style()->SetShadow(true);
  HRGN shape = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(editor->Handle(), shape), ERROR);
  EXPECT_FALSE(PtInRegion(shape, editor->Width() - 1, 0)) << "shadow corner";
  EXPECT_TRUE(PtInRegion(shape, editor->Width() - 1, editor->Height() - 1));
  DeleteObject(shape);
}

// The hot state changes the window's shape: a single border is one pixel
// (the window is cut to it), a hot one thick and whole (no shape).
struct HotShapeCase {
  // ShapedAway and ShapedHot tell whether the window should have a region before and after the
  // pointer enters.
  const char* Name;
  TqvEditBorderStyle Border;
  bool Shadow;
  bool ShapedAway;
  bool ShapedHot;
};

class HotShapeTest : public ContainerTest, public ::testing::WithParamInterface<HotShapeCase> {};

TEST_P(HotShapeTest, TheWindowIsShapedOnlyWhenItsFrameIsNotWhole) {
  const HotShapeCase& c = GetParam();
  TRecordingEdit* editor = Activate("Ann");
  ::SetFocus(Container->Handle());
  Process();
  editor->Style()->SetBorderStyle(c.Border);
  editor->Style()->SetShadow(c.Shadow);
  editor->Style()->SetHotTrack(true);
  EXPECT_EQ(Shaped(editor->Handle()), c.ShapedAway) << c.Name;
  editor->Perform(CM_MOUSEENTER, 0, 0);
  EXPECT_EQ(Shaped(editor->Handle()), c.ShapedHot) << c.Name;
  // The same bounds are expected in both states, so going hot changes only the window's region,
  // never its position or size.
  EXPECT_EQ(editor->BoundsRect(), Rect(18, 18, 122, 42)) << c.Name << ": the bounds stay the cell's";
}

// Single and none borders are shaped while away and whole once hot. A flat border is never shaped,
// and a flat border with shadow is shaped in both states because of the shadow corners.
INSTANTIATE_TEST_SUITE_P(Borders, HotShapeTest,
                         ::testing::Values(HotShapeCase{"single", xbsSingle, false, true, false},
                                           HotShapeCase{"none", xbsNone, false, true, false},
                                           HotShapeCase{"flat", xbsFlat, false, false, false},
                                           HotShapeCase{"flat with shadow", xbsFlat, true, true, true}));

TEST_F(ContainerTest, HotTrackingRestylesTheEditorAsThePointerComesAndGoes) {
  TRecordingEdit* editor = Activate("Ann");
  editor->Style()->SetBorderStyle(xbsNone);
  editor->Style()->SetHotTrack(true);
  ::SetFocus(Container->Handle());
  Process();
  EXPECT_EQ(editor->BuildViewData()->BorderStyle, xbsNone);
  editor->Perform(CM_MOUSEENTER, 0, 0);
  EXPECT_EQ(editor->BuildViewData()->BorderStyle, xbsFlat);
  // Leaving restores the style's own border, so the hot mapping is applied only while the pointer
  // is in.
  editor->Perform(CM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(editor->BuildViewData()->BorderStyle, xbsNone);
}

// The live editor paints its border in its frame through the same
// descriptor: a single red border around the cell, the content inside.
TEST_F(ContainerTest, ALiveEditorShowsItsBorderAroundTheCell) {
  TRecordingEdit* editor = Activate("Ann", Rect(20, 20, 120, 40));
  editor->Style()->SetBorderStyle(xbsSingle);
  // clRed and clYellow are compared below as the COLORREF values 0x0000FF and 0x00FFFF.
  editor->Style()->SetBorderColor(clRed);
  editor->SetColor(clYellow);
  Process();
  TRect form;
  GetWindowRect(Form->Handle(), &form);
  TPoint origin = editor->ClientToScreen({0, 0});
  TSurface shot = Headless->Snapshot(Form->Handle());
  // The lambda takes client coordinates. It converts them to a pixel of the form's snapshot by
  // adding the client origin on screen and subtracting the form's window origin, so (-1,5) is one
  // pixel left of the client area.
  auto at = [&](int X, int Y) { return ColorRefFromPixel(shot.Pixel(origin.X + X - form.Left, origin.Y + Y - form.Top)) & 0xFFFFFF; };
  EXPECT_EQ(at(-1, 5), 0x0000FFu) << "left border, one pixel out of the cell";
  EXPECT_EQ(at(100, 5), 0x0000FFu) << "right border";
  EXPECT_EQ(at(50, 20), 0x0000FFu) << "bottom border";
  EXPECT_EQ(at(50, 10), 0x00FFFFu) << "the content";
}

// Painted into a copy, an editor paints itself whole, border and content,
// as an idle cell of its class: the copy is what PaintCell makes of its
// view data.
TEST_F(ContainerTest, AnEditorPaintedIntoACopyPaintsItselfAsACell) {
  TRecordingEdit* editor = Activate("Ann", Rect(20, 20, 120, 40));
  editor->Style()->SetBorderStyle(xbsSingle);
  editor->Style()->SetBorderColor(clRed);
  editor->SetColor(clYellow);
  Process();
  const int width = editor->Width(), height = editor->Height();

  TPaintSurface copy(width, height);
  // PaintTo must leave csPaintCopy cleared afterwards, or later painting would still behave as a
  // copy.
  editor->PaintTo(copy.DC(), 0, 0);
  EXPECT_FALSE(editor->ControlState().Contains(csPaintCopy));

  TPaintSurface cell(width, height);
  std::unique_ptr<TqvEditViewData> data = editor->BuildViewData();
  // The idle cell is painted from the editor's own view data at its bounds, so any difference
  // between the two surfaces is a difference in painting path.
  editor->EditorClass().PaintCell(cell.DC(), data->Bounds, *data, nullptr);

  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) ASSERT_EQ(copy.At(x, y), cell.At(x, y)) << x << "," << y;
  EXPECT_EQ(copy.At(1, height / 2), 0x0000FFu) << "the single border, inside the window's outer pixel";
  EXPECT_EQ(copy.At(width / 2, height / 2), 0x00FFFFu) << "the editor's colour";
}
