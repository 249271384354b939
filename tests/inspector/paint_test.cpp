// The inspector's painting read back as pixels: the dotted grid, the
// sizing line drawn and erased in NOTXOR, an expand button per style, the
// colours that follow the paint style, and the screenshot.

#include <cstdlib>

#include "platform/gfx/surface.h"
#include "platform/win/coordinates.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_pos.h"
#include "tests/inspector/inspector_fixture.h"

namespace {

class PaintTest : public InspectorTest {
protected:
  void SetUp() override {
    InspectorTest::SetUp();
    Cat = Add("Category");
    Cat->Category = true;
    Add("Name", Cat, "Anna");
    Add("Rank", Cat, "Major");
    Add("Loose", nullptr, "Free");
    Insp->SetDividerPos(90);
  }
  void TearDown() override {
    ResetSysColors();
    InspectorTest::TearDown();
  }
  // A pixel of the client area, as the screen shows it now.
  uint32_t Pixel(int X, int Y) {
    Process();
    TRect window;
    GetWindowRect(Insp->Handle(), &window);
    TPoint origin{0, 0};
    ClientToScreen(Insp->Handle(), &origin);
    const TSurface shot = Headless->Snapshot(Insp->Handle());
    return ColorRefFromPixel(shot.Pixel(origin.X - window.Left + X, origin.Y - window.Top + Y)) & 0xFFFFFF;
  }
  // The cell parts of the first line, as painted.
  TqvInspectorCellParts FirstLine() {
    return Insp->CalcRowRects(Insp->Items(0), Rect(0, 0, Insp->ClientWidth(), Insp->RowHeight() - 1));
  }

  TTestNode* Cat;
};

TEST_F(PaintTest, StandardGridIsDottedInTheGridColourOverTheBackground) {
  const int y = Insp->RowHeight() - 1;  // the grid row under the first line
  const uint32_t grid = ColorToRGB(Insp->GridColor());
  const uint32_t back = ColorToRGB(Insp->Color());
  for (int x = 120; x < 124; ++x) {
    const bool sameParity = (x % 2) == (y % 2);
    EXPECT_EQ(Pixel(x, y), sameParity ? back : grid) << x;
  }
}

TEST_F(PaintTest, SimpleGridIsSolid) {
  Insp->SetPaintStyle(ipsSimple);
  const int y = Insp->RowHeight() - 1;
  EXPECT_EQ(Pixel(120, y), ColorToRGB(Insp->GridColor()));
  EXPECT_EQ(Pixel(121, y), ColorToRGB(Insp->GridColor()));
}

TEST_F(PaintTest, TheDividerSizingLineIsDrawnAndErasedInNotXor) {
  Insp->SetOptions(Insp->Options() - ioDynamicColumnSizing);
  const int y = Insp->RowHeight() + 4;
  const uint32_t at90 = Pixel(90, y);
  const uint32_t at110 = Pixel(110, y);
  Insp->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(90, y));
  ASSERT_EQ(Insp->State(), imsDividerSizing);
  EXPECT_EQ(Pixel(90, y), ~at90 & 0xFFFFFF);
  Insp->Perform(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(110, y));
  EXPECT_EQ(Pixel(90, y), at90) << "drawn twice, the line is gone";
  EXPECT_EQ(Pixel(110, y), ~at110 & 0xFFFFFF);
  EXPECT_EQ(Insp->DividerPos(), 90) << "the divider waits for the release";
  Insp->Perform(WM_LBUTTONUP, 0, MAKELPARAM(110, y));
  EXPECT_EQ(Insp->DividerPos(), 110);
  EXPECT_EQ(Insp->State(), imsNone);
}

TEST_F(PaintTest, EscapeRestoresADynamicDivider) {
  const int y = Insp->RowHeight() + 4;
  Insp->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(90, y));
  Insp->Perform(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(120, y));
  EXPECT_EQ(Insp->DividerPos(), 120) << "a dynamic divider follows at once";
  Insp->Perform(WM_KEYDOWN, VK_ESCAPE);
  EXPECT_EQ(Insp->DividerPos(), 90);
  EXPECT_EQ(Insp->State(), imsNone);
}

TEST_F(PaintTest, EveryStyleDrawsItsExpandButton) {
  const uint32_t text = ColorToRGB(Insp->Font()->Color());
  struct Probe {
    TqvInspectorPaintStyle Style;
    int DX, DY;          // from the centred box's top-left
    uint32_t Expected;   // 0xFFFFFFFF: the font colour
  };
  // Boxes: 9 x 9 (simple, NET, categorized lines), 10 x 10 raised (extended).
  const Probe probes[] = {
      {ipsSimple, 0, 0, 0xFFFFFFFF},                    // the outline
      {ipsSimple, 4, 4, 0xFFFFFFFF},                    // the minus
      {ipsNET, 1, 1, ColorToRGB(clBtnFace)},            // a category's box is filled with the face
      {ipsExtended, 0, 0, ColorToRGB(clBtnHighlight)},  // raised edge
      {ipsExtended, 2, 4, ColorToRGB(clBtnText)},       // the minus bar
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(int(p.Style));
    Insp->SetPaintStyle(p.Style);
    const TRect button = FirstLine().Button;
    const int size = p.Style == ipsExtended ? 10 : 9;
    const int left = (button.Left + button.Right - size) / 2;
    const int top = (button.Top + button.Bottom - size) / 2;
    EXPECT_EQ(Pixel(left + p.DX, top + p.DY), p.Expected == 0xFFFFFFFF ? text : p.Expected);
  }
  // The standard sign and the categorized chevrons: some pixel of the font colour.
  for (TqvInspectorPaintStyle style : {ipsStandard, ipsCategorized}) {
    SCOPED_TRACE(int(style));
    Insp->SetPaintStyle(style);
    const TRect button = FirstLine().Button;
    int inked = 0;
    for (int y = button.Top; y < button.Bottom; ++y)
      for (int x = button.Left; x < button.Right; ++x) inked += Pixel(x, y) == text;
    EXPECT_GT(inked, 3);
  }
}

TEST_F(PaintTest, DefaultColoursFollowTheStyleGroupAndSetOnesStay) {
  const TColor font = Insp->Font()->Color();
  Insp->SetPaintStyle(ipsNET);
  EXPECT_EQ(Insp->Color(), clWindow);
  EXPECT_EQ(Insp->GridColor(), clBtnFace);
  EXPECT_EQ(Insp->GetValueFontColor(), font);
  Insp->SetPaintStyle(ipsStandard);
  EXPECT_EQ(Insp->Color(), clBtnFace);
  EXPECT_EQ(Insp->GridColor(), clBtnShadow);
  EXPECT_EQ(Insp->GetValueFontColor(), clNavy);
  Insp->SetColor(clYellow);
  Insp->SetPaintStyle(ipsSimple);
  EXPECT_EQ(Insp->Color(), clYellow);
  EXPECT_TRUE(Insp->GridColorStored());
}

TEST_F(PaintTest, ABlackButtonFaceInvertsTheValueColourInItsColourBits) {
  SetSysColor(COLOR_BTNFACE, 0);
  EXPECT_EQ(Insp->GetValueFontColor(), TColor(0x7FFFFF));
}

// Written only when ORGCHART_SCREENSHOTS names a folder, for review by eye.
TEST_F(PaintTest, Screenshot) {
  const char* folder = std::getenv("ORGCHART_SCREENSHOTS");
  if (!folder) GTEST_SKIP() << "ORGCHART_SCREENSHOTS not set";
  Insp->Free();
  Form->SetClientSize(5 * 170 + 10, 200);
  const TqvInspectorPaintStyle styles[] = {ipsStandard, ipsSimple, ipsExtended, ipsNET, ipsCategorized};
  for (int i = 0; i < 5; ++i) {
    Insp = new TTestInspector(Form);
    Insp->SetParent(Form);
    Insp->SetBounds(5 + i * 170, 5, 165, 190);
    Insp->SetPaintStyle(styles[i]);
    Insp->SetDividerPos(80);
    TTestNode* person = Add("Person");
    person->Category = true;
    Add("Name", person, "Anna Berg");
    TTestNode* post = Add("Post", person, "Head");
    Add("Since", post, "2019");
    Add("Team", post, "Sales");
    TTestNode* place = Add("Place");
    place->Category = true;
    Add("Office", place, "Room 12");
    Add("Phone", nullptr, "555-0142");
    person->Expand(true);
    Insp->SetFocusedNode(post);
  }
  Process();
  Headless->SavePng(Headless->Snapshot(Form->Handle()), std::string(folder) + "/inspector-styles.png");
}

}  // namespace
