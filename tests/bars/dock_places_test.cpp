// Which row and place a bar takes in a dock, shown with its stored row or
// dragged to a point.
#include "tests/bars/bars_fixture.h"

#include "bars/docking/dock_places.h"

namespace {

// Fixture that builds bars through BarsTest's Bar() and lays them out in a TqvDockPlaces, then
// reads the layout back as a string of captions.
class DockPlacesTest : public BarsTest {
protected:
  // Sets the three stored values that Show reads back: the row asked for, whether the bar wants a
  // row to itself, and its position along the row.
  TqvBar* StoredBar(const std::string& Caption, int Row, bool OneOnRow, int DockedLeft = 0) {
    TqvBar* bar = Bar(Caption);
    bar->SetRow(Row);
    bar->SetOneOnRow(OneOnRow);
    bar->SetDockedLeft(DockedLeft);
    return bar;
  }

  // Shown at the position stored in it.
  static void Show(TqvDockPlaces& Places, TqvBar* Bar, bool Loading = false) {
    // The leading true and the empty row target leave the row choice to the bar's stored row; the
    // position along the row comes from DockedLeft.
    Places.Insert(Bar, {true, {}, Bar->DockedLeft(), Loading});
  }
  // A drag's insertion: the caller gives the row and the new-row flag instead of the bar's stored
  // row, and Along is where the bar was dropped.
  static TqvDockInsertion Dragged(int Row, bool NewRow, int Along) { return {false, {Row, NewRow}, Along, false}; }

  // The bars' captions row by row, "|" between rows.
  static std::string Layout(const TqvDockPlaces& Places) {
    std::string text;
    // For example, rows {B}, {A, D, C} and {E} give "B|ADC|E".
    for (int row = 0; row < Places.RowCount(); ++row) {
      if (row > 0) text += "|";
      for (const TqvDockCol& col : Places.Rows(row).Cols) text += col.Bar->Caption();
    }
    return text;
  }
};

TEST_F(DockPlacesTest, AShownBarTakesItsStoredRowWithinTheRowsThatExist) {
  TqvDockPlaces places(false);
  // A asks for row 5 while no row exists, so it lands on row 0. B asks for row 0 on a row of its
  // own, so it goes before A's row. C and D ask for row 1, which is now A's row, and join it
  // ordered by DockedLeft: A at 0, D at 100, C at 300. E asks for row 9 alone, which puts it on a
  // new last row.
  Show(places, StoredBar("A", 5, false));
  Show(places, StoredBar("B", 0, true));
  Show(places, StoredBar("C", 1, false, 300));
  Show(places, StoredBar("D", 1, false, 100));
  Show(places, StoredBar("E", 9, true));
  EXPECT_EQ(Layout(places), "B|ADC|E") << "A: row 0 of none; B: a row of its own before it; C, D: by position";
}

TEST_F(DockPlacesTest, ADraggedBarTakesTheTargetedRowAndItsPlaceByPosition) {
  TqvDockPlaces places(false);
  Show(places, StoredBar("A", 0, false, 0));
  Show(places, StoredBar("B", 0, false, 200));
  // Along 150 lies between A's 0 and B's 200, so X goes between them.
  places.Insert(StoredBar("X", 0, false), Dragged(0, false, 150));
  EXPECT_EQ(Layout(places), "AXB");
  places.Remove(Manager->BarByCaption("X"));
  // NewRow with row 0 opens a fresh row before the existing one instead of joining it.
  places.Insert(Manager->BarByCaption("X"), Dragged(0, true, 0));
  EXPECT_EQ(Layout(places), "X|AB");
  places.Remove(Manager->BarByCaption("X"));
  places.Insert(Manager->BarByCaption("X"), Dragged(4, false, 500));
  EXPECT_EQ(Layout(places), "ABX") << "a row beyond the last is clamped to the last";
}

TEST_F(DockPlacesTest, AWholeRowBarNeverSharesItsRow) {
  TqvDockPlaces places(false);
  // A main-menu bar is treated as a whole-row bar, even though OneOnRow is false here.
  TqvBar* menu = StoredBar("M", 0, false);
  menu->SetIsMainMenu(true);
  Show(places, menu);
  // A targets row 0 without asking for a new row, but the menu owns that row, so A gets its own
  // row before it.
  places.Insert(StoredBar("A", 0, false), Dragged(0, false, 50));
  // Row 1 is the menu's row at this point, so B also gets a row of its own ahead of the menu.
  Show(places, StoredBar("B", 1, false));
  EXPECT_EQ(Layout(places), "A|B|M");
  Show(places, StoredBar("C", 7, false));
  EXPECT_EQ(Layout(places), "A|B|M|C") << "a row asked for past the last comes after the whole-row bar";
}

TEST_F(DockPlacesTest, WhileLoadingStoredRowsAreMadeEmptyAndFilledInAnyOrder) {
  TqvDockPlaces places(false);
  // C asks for row 2 first, so rows 0 and 1 are made empty while loading and wait for A and B.
  Show(places, StoredBar("C", 2, true), true);
  Show(places, StoredBar("A", 0, true), true);
  EXPECT_EQ(places.RowCount(), 3);
  EXPECT_TRUE(places.Rows(1).Cols.empty());
  Show(places, StoredBar("B", 1, true), true);
  EXPECT_EQ(Layout(places), "A|B|C");
}

TEST_F(DockPlacesTest, ARowGoesWithItsLastPlace) {
  TqvDockPlaces places(false);
  TqvBar* a = StoredBar("A", 0, true);
  TqvBar* b = StoredBar("B", 1, true);
  Show(places, a);
  Show(places, b);
  // Removing A empties its row, so the row goes and B moves up to row 0.
  places.Remove(a);
  EXPECT_EQ(Layout(places), "B");
  EXPECT_EQ(places.RowOf(b), 0);
  // RowOf answers -1 for a bar that holds no place.
  EXPECT_EQ(places.RowOf(a), -1);
  places.Remove(a);
  EXPECT_EQ(places.RowCount(), 1) << "removing a bar that is not there changes nothing";
}

}  // namespace
