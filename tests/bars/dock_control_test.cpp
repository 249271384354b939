// The manager's docks holding live bar windows: docking to each side,
// floating and docking back, rows laid out along the dock, the dock sizes
// in the form description and the layout stored and read back.
#include "tests/bars/docks_fixture.h"

#include "platform/controls/stdctrls/panel.h"
#include "platform/core/filer.h"
#include "platform/win/metrics.h"

namespace {

class DockControlTest : public DocksTest {};

TEST_F(DockControlTest, ABarDocksToEachSideFloatsAndDocksBack) {
  struct Case {
    TqvBarDockingStyle Style;
    bool Vertical;
  };
  // Vertical marks the side docks, where a bar's length runs along its height.
  const Case cases[] = {{dsTop, false}, {dsBottom, false}, {dsLeft, true}, {dsRight, true}};
  TqvBar* bar = Bar("Tools");
  for (int i = 0; i < 3; ++i) Link(bar->ItemLinks(), Button("Tool" + std::to_string(i)));
  // The float position is used each time the bar is set to float in the loop below.
  bar->SetFloatLeft(120);
  bar->SetFloatTop(90);
  bar->SetVisible(true);
  const TSize client{Form->ClientWidth(), Form->ClientHeight()};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.Style);
    bar->SetDockingStyle(c.Style);
    TFakeBarWindow* window = WindowOf(bar);
    TqvDockControl* dock = Dock(c.Style);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->DockControl(), dock);
    EXPECT_EQ(window->Parent(), dock);
    // The length along the dock is three links plus the frame in that direction; the thickness
    // across is one line plus the frame the other way.
    const int along = 3 * TFakeBarWindow::LinkLength + (c.Vertical ? bar->FrameSizeVert(c.Style) : bar->FrameSizeHorz(c.Style));
    const int across = TFakeBarWindow::LineThick + (c.Vertical ? bar->FrameSizeHorz(c.Style) : bar->FrameSizeVert(c.Style));
    EXPECT_EQ(c.Vertical ? window->Height() : window->Width(), along);
    EXPECT_EQ(c.Vertical ? dock->Width() : dock->Height(), across);
    TRect bounds = dock->BoundsRect();
    if (c.Style == dsRight) {
      EXPECT_EQ(bounds.Right, client.cx) << "a right dock keeps its right edge";
    }
    if (c.Style == dsBottom) {
      EXPECT_EQ(bounds.Bottom, client.cy) << "a bottom dock keeps its bottom edge";
    }

    // Floating puts the window back at 120,90 with horizontal frames, empties the dock to zero
    // size, and keeps the style the bar last docked with.
    bar->SetDockingStyle(dsNone);
    window = WindowOf(bar);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->DockControl(), nullptr);
    EXPECT_EQ(window->BoundsRect(), Bounds(120, 90, 3 * TFakeBarWindow::LinkLength + bar->FrameSizeHorz(dsNone),
                                           TFakeBarWindow::LineThick + bar->FrameSizeVert(dsNone)));
    EXPECT_EQ(c.Vertical ? dock->Width() : dock->Height(), 0) << "an empty dock takes no room";
    EXPECT_EQ(bar->DockedDockingStyle(), c.Style);
  }
}

TEST_F(DockControlTest, HidingABarFreesItsWindowAndEmptiesItsRow) {
  TqvBar* bar = ToolBar("Tools", 3, dsTop);
  EXPECT_EQ(Dock(dsTop)->RowCount(), 1);
  // Hiding the bar frees its window, so the top dock has no rows left and shrinks to zero height.
  bar->SetVisible(false);
  EXPECT_EQ(bar->Control(), nullptr);
  EXPECT_EQ(Dock(dsTop)->RowCount(), 0);
  EXPECT_EQ(Dock(dsTop)->Height(), 0);
}

TEST_F(DockControlTest, ACrowdedRowShrinksFromTheLastBarAndTheFirstReachesTheStart) {
  TqvBar* first = ToolBar("First", 14, dsTop);
  TqvBar* second = ToolBar("Second", 14, dsTop);
  second->SetVisible(false);
  // Second is placed right after First in row 0, so the two bars of 14 links each crowd one row.
  second->SetDockedLeft(first->Control()->Window()->Width());
  second->SetRow(0);
  second->SetVisible(true);
  TqvDockControl* dock = Dock(dsTop);
  ASSERT_EQ(dock->RowCount(), 1);
  TWinControl* a = first->Control()->Window();
  TWinControl* b = second->Control()->Window();
  EXPECT_EQ(a->Left(), 0);
  EXPECT_LE(a->Left() + a->Width(), b->Left()) << "windows never overlap";
  EXPECT_EQ(b->Left() + b->Width(), dock->ClientWidth()) << "a shrunk last window reaches the end";
  EXPECT_TRUE(second->Control()->Truncated());
  EXPECT_FALSE(first->Control()->Truncated());
  EXPECT_EQ(a->Height(), b->Height());

  // A form 1000 wide gives the row enough room, so Second goes back to its full length.
  Form->SetWidth(1000);
  EXPECT_FALSE(second->Control()->Truncated()) << "room again: every window at full length";
  EXPECT_EQ(b->Width(), 14 * TFakeBarWindow::LinkLength + second->FrameSizeHorz(dsTop));
}

TEST_F(DockControlTest, AWholeRowBarNeverSharesItsRowAndWrapsAcrossTheDock) {
  TqvBar* menu = Bar("Menu");
  // Thirty buttons are more than one line can hold, so the main menu must wrap.
  for (int i = 0; i < 30; ++i) Link(menu->ItemLinks(), Button("Menu" + std::to_string(i)));
  menu->SetIsMainMenu(true);
  menu->SetDockingStyle(dsTop);
  menu->SetVisible(true);
  TqvBar* tools = ToolBar("Tools", 3, dsTop);
  TqvDockControl* dock = Dock(dsTop);
  // The main menu takes a whole row, so Tools opens a second row.
  EXPECT_EQ(dock->RowCount(), 2);
  TWinControl* window = menu->Control()->Window();
  EXPECT_EQ(window->Width(), dock->ClientWidth());
  EXPECT_GT(window->Height(), TFakeBarWindow::LineThick + menu->FrameSizeVert(dsTop)) << "the menu wraps";
  EXPECT_NE(dock->RowOf(tools), dock->RowOf(menu));
}

TEST_F(DockControlTest, TheDockSizesGoWithTheFormDescription) {
  Manager->SetName("BarManager");
  ToolBar("Tools", 3, dsTop);
  ToolBar("Side", 3, dsRight);
  const std::string written = WriteComponentText(Manager);
  const int top = Dock(dsTop)->Height();
  const int right = Dock(dsRight)->Width();
  // The written list puts the right dock's width second and the top dock's height third, with
  // zeros for the two empty docks.
  EXPECT_NE(written.find("DockControlHeights = (0 " + std::to_string(right) + " " + std::to_string(top) + " 0)"),
            std::string::npos)
      << written;
}

TEST_F(DockControlTest, DockSizesOfAnyLengthAreRead) {
  Manager->SetName("BarManager");
  // Lists of zero, two, four and six sizes are all read without throwing.
  for (const char* sizes : {"()", "(30 40)", "(30 40 50 60)", "(1 2 3 4 5 6)"}) {
    SCOPED_TRACE(sizes);
    const std::string text = std::string("object BarManager: TqvBarManager\n  DockControlHeights = ") + sizes + "\nend\n";
    EXPECT_NO_THROW(ReadComponentText(Manager, text, "test"));
    EXPECT_EQ(Dock(dsTop)->Height(), 0) << "an empty dock takes no room once read";
  }
}

TEST_F(DockControlTest, BarsReadWithTheFormFillTheirStoredRowsInAnyOrder) {
  // Second comes first in the text with Row 1, and First has no Row, so each must still land in
  // its own stored row.
  const char* text = R"(object BarManager: TqvBarManager
  Bars = <
    item
      Caption = 'Second'
      DockingStyle = dsTop
      Row = 1
      Visible = True
    end
    item
      Caption = 'First'
      DockingStyle = dsTop
      Visible = True
    end>
end
)";
  ReadComponentText(Manager, text, "test");
  TqvBar* second = Manager->BarByCaption("Second");
  TqvBar* first = Manager->BarByCaption("First");
  ASSERT_NE(second->Control(), nullptr);
  ASSERT_NE(first->Control(), nullptr);
  EXPECT_EQ(Dock(dsTop)->RowOf(first), 0);
  EXPECT_EQ(Dock(dsTop)->RowOf(second), 1);
  // Row 1 starts just below row 0, so Second's top equals First's height.
  EXPECT_EQ(second->Control()->Window()->Top(), first->Control()->Window()->Height());
}

TEST_F(DockControlTest, ABorderlessBottomBarsSizeGripFollowsItsDocksMoves) {
  UseProgramWindows();
  TqvBar* status = Bar("Status");
  Link(status->ItemLinks(), Button("Ready"));
  status->SetBorderStyle(bbsNone);
  status->SetDockingStyle(dsBottom);
  status->SetVisible(true);
  TWinControl* window = status->Control()->Window();
  auto gripRoom = [&] { return window->Width() - window->ClientWidth(); };
  // A borderless bar docked at the bottom corner keeps room for a size grip as wide as a vertical
  // scroll bar.
  const int grip = GetSystemMetrics(SM_CXVSCROLL);
  ASSERT_EQ(gripRoom(), grip);

  // A 30-high panel aligned to the bottom pushes the bottom dock up, away from the form's corner.
  auto* below = new TPanel(Form.get());
  below->SetBounds(0, Form->ClientHeight(), 100, 30);
  below->SetParent(Form.get());
  below->SetAlign(alBottom);
  ASSERT_EQ(Dock(dsBottom)->BoundsRect().Bottom, Form->ClientHeight() - 30) << "the dock moved up";
  EXPECT_EQ(gripRoom(), 0) << "no grip away from the form's corner";

  below->SetVisible(false);
  // Hiding the panel brings the dock back to the corner, and the grip room returns.
  EXPECT_EQ(gripRoom(), grip) << "back in the corner";
}

TEST_F(DockControlTest, DockedAndFloatingBarsComeBackFromTheStoredLayout) {
  TqvBar* tools = ToolBar("Tools", 3, dsLeft);
  TqvBar* format = ToolBar("Format", 4, dsBottom);
  TqvBar* palette = Bar("Palette");
  Link(palette->ItemLinks(), Button("Pick"));
  palette->SetFloatLeft(300);
  palette->SetFloatTop(200);
  palette->SetVisible(true);
  // The layout is saved after the three bars are set up; the changes below must all be undone by
  // loading it.
  Manager->SaveToRegistry("\\Software\\Docks");

  tools->SetDockingStyle(dsTop);
  format->SetVisible(false);
  palette->SetDockingStyle(dsRight);
  Manager->LoadFromRegistry("\\Software\\Docks");

  ASSERT_NE(WindowOf(tools), nullptr);
  ASSERT_NE(WindowOf(format), nullptr);
  ASSERT_NE(WindowOf(palette), nullptr);
  EXPECT_EQ(WindowOf(tools)->DockControl(), Dock(dsLeft));
  EXPECT_EQ(WindowOf(format)->DockControl(), Dock(dsBottom));
  EXPECT_EQ(WindowOf(palette)->DockControl(), nullptr);
  EXPECT_EQ(WindowOf(palette)->Left(), 300);
  EXPECT_EQ(WindowOf(palette)->Top(), 200);
  // Both docks used by the changes end up empty again once the layout is read back.
  EXPECT_EQ(Dock(dsTop)->Height(), 0);
  EXPECT_EQ(Dock(dsRight)->Width(), 0);
  EXPECT_GT(Dock(dsLeft)->Width(), 0);
}

}  // namespace

// A program may free its manager in code while the form stays open: the
// bars and the manager's docks go, and the form goes on working.
TEST_F(DockControlTest, AManagerFreedWhileItsFormStaysOpenTakesItsBarsFromEveryDock) {
  // Each style gets its own manager: FreeAndNil clears Manager, so the next pass makes a new one.
  UseProgramWindows();
  for (TqvBarDockingStyle style : {dsLeft, dsTop, dsRight, dsBottom}) {
    SCOPED_TRACE(testing::Message() << "style " << style);
    if (!Manager) Manager = new TqvBarManager(Form.get());
    TqvBar* bar = Bar("Tools");
    Link(bar->ItemLinks(), Button("Tool"));
    bar->SetDockingStyle(style);
    bar->SetVisible(true);
    Headless->RunUntilIdle();
    ASSERT_NE(bar->Control(), nullptr);
    FreeAndNil(Manager);
    Headless->RunUntilIdle();
    EXPECT_EQ(BarManagerByForm(Form.get()), nullptr);
    // The form is the owner of the manager's items, so none of its components remain.
    EXPECT_EQ(Form->ComponentCount(), 0) << "the items go with their manager";
    // Resizing the form after the manager has gone makes it lay out its controls with the docks
    // gone.
    Form->SetBounds(0, 0, 500, 300);
    Headless->RunUntilIdle();
    EXPECT_EQ(Form->ControlCount(), 0) << "the docks went with the manager";
  }
}
