// The month grid: where days stand under the locale's first weekday, its
// keys, the mouse on days, arrows, buttons and the month list, its focus
// and its pixels.

#include <gtest/gtest.h>

#include "calendar_fixture.h"
#include "editors/dates/month_list.h"
#include "platform/gfx/color.h"
#include "platform/gfx/surface.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_pos.h"

// The grid always shows 42 days, so the last date is the first plus 41. With Sunday first, 1
// January 2024, a Monday, starts the grid on 31 December. With Monday first, a whole week before
// is shown instead of none.
TEST_F(CalendarTest, TheFirstRowStartsInTheMonthBeforeFromTheLocalesFirstWeekday) {
  struct {
    int FirstWeekday;
    TDateTime Month, WantFirst;
  } cases[] = {
      {0, Day(2024, 1, 1), Day(2023, 12, 31)},
      {1, Day(2024, 1, 1), Day(2023, 12, 25)},  // a month starting on a Monday shows the whole week before
      {1, Day(2024, 2, 20), Day(2024, 1, 29)},
      {6, Day(2024, 6, 1), Day(2024, 5, 25)},
  };
  for (const auto& c : cases) {
    // Each case sets the first weekday before showing the month, and the expected grid follows
    // that weekday.
    Locale().FirstDayOfWeek = c.FirstWeekday;
    Calendar->SetShownDate(c.Month);
    EXPECT_EQ(Calendar->GetFirstDate(), c.WantFirst) << c.FirstWeekday;
    EXPECT_EQ(Calendar->GetLastDate(), c.WantFirst + 41) << c.FirstWeekday;
    EXPECT_EQ(Calendar->ColumnOfDate(c.WantFirst), 0) << c.FirstWeekday;
  }
}

TEST_F(CalendarTest, TheGridIsSizedFromTheFontAndADayIsFoundUnderThePointer) {
  Calendar->SetShowClear(true);
  Open();
  TRect days = Calendar->DaysRect();
  // The width is the days' rectangle plus the same margin on each side. The Today button sits left
  // of Clear on the same bottom line, below the days.
  EXPECT_EQ(Calendar->ClientWidth(), 2 * days.Left + days.Width());
  EXPECT_LT(days.Bottom, Calendar->TodayButtonRect().Top);
  EXPECT_EQ(Calendar->TodayButtonRect().Bottom, Calendar->ClearButtonRect().Bottom);
  EXPECT_LT(Calendar->TodayButtonRect().Right, Calendar->ClearButtonRect().Left);
  const int height = Calendar->Height();
  Calendar->SetShowToday(false);
  Calendar->SetShowClear(false);
  EXPECT_LT(Calendar->Height(), height) << "no button row";
  // February's grid starts on 28 January with Sunday first. Row 2, column 3 is 28 January plus 2 *
  // 7 + 3 = 17 days, which is the 14th.
  Click(CellCentre(2, 3));
  EXPECT_EQ(Log.Chosen, Day(2024, 2, 14)) << "Sunday first: row 2, column 3 is the 14th";
}

// Up and Down move a week. Home and End go to the week's Sunday or Saturday, the 11th and the
// 17th, and with Ctrl to the month's ends. PgUp from 31 March clamps to 29 February. 9 March is
// the grid's last day (28 January plus 41), so Down to the 16th scrolls to March.
TEST_F(CalendarTest, KeysMoveTheSelectedDayAndScrollItIntoView) {
  struct {
    TDateTime Start;
    WORD Key;
    bool Ctrl;
    TDateTime WantSelected, WantShown;
  } cases[] = {
      {Today, VK_LEFT, false, Day(2024, 2, 13), Day(2024, 2, 1)},
      {Today, VK_RIGHT, false, Day(2024, 2, 15), Day(2024, 2, 1)},
      {Today, VK_UP, false, Day(2024, 2, 7), Day(2024, 2, 1)},
      {Today, VK_DOWN, false, Day(2024, 2, 21), Day(2024, 2, 1)},
      {Today, VK_HOME, false, Day(2024, 2, 11), Day(2024, 2, 1)},
      {Today, VK_END, false, Day(2024, 2, 17), Day(2024, 2, 1)},
      {Today, VK_HOME, true, Day(2024, 2, 1), Day(2024, 2, 1)},
      {Today, VK_END, true, Day(2024, 2, 29), Day(2024, 2, 1)},
      {Day(2024, 3, 31), VK_PRIOR, false, Day(2024, 2, 29), Day(2024, 2, 1)},
      {Day(2024, 1, 31), VK_NEXT, false, Day(2024, 2, 29), Day(2024, 2, 1)},
      {Day(2024, 3, 9), VK_DOWN, false, Day(2024, 3, 16), Day(2024, 3, 1)},
      // the first visible day of February's grid; one back stays visible
      {Day(2024, 1, 28), VK_LEFT, false, Day(2024, 1, 27), Day(2024, 1, 1)},
  };
  for (const auto& c : cases) {
    // Open shows the start date's own month. Every case then forces February's grid so that each
    // key moves from the same view.
    Open(c.Start);
    Calendar->SetShownDate(Day(2024, 2, 1));
    if (c.Ctrl) Headless->KeyDown(VK_CONTROL);
    Headless->PressKey(c.Key);
    if (c.Ctrl) Headless->KeyUp(VK_CONTROL);
    Process();
    EXPECT_EQ(Calendar->GetSelStart(), c.WantSelected) << c.Key;
    EXPECT_EQ(Calendar->ShownDate(), c.WantShown) << c.Key;
    EXPECT_TRUE(IsOpen()) << c.Key;
  }
  // No navigation key across all the cases fires the date-chosen event.
  EXPECT_EQ(Log.Count, 0);
}

// Enter chooses the 15th, closes the calendar and returns the focus to the editor. Escape and
// Alt+Down close it without choosing, so the count stays 1.
TEST_F(CalendarTest, EnterChoosesTheDateWhileEscapeAndAltDownOnlyClose) {
  Open();
  Headless->PressKey(VK_RIGHT);
  Headless->PressKey(VK_RETURN);
  Process();
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(Log.Count, 1);
  EXPECT_EQ(Log.Chosen, Day(2024, 2, 15));
  EXPECT_EQ(GetFocus(), Edit->Handle()) << "the focus goes back to the editor";
  for (bool alt : {false, true}) {
    Open();
    if (alt) Headless->KeyDown(VK_MENU);
    Headless->PressKey(alt ? VK_DOWN : VK_ESCAPE);
    if (alt) Headless->KeyUp(VK_MENU);
    Process();
    EXPECT_FALSE(IsOpen()) << alt;
  }
  EXPECT_EQ(Log.Count, 1);
}

// From 28 January, row 1 column 1 is 5 February and row 3 column 5 is the 23rd. Leaving the window
// puts back the 20th selected at opening, and releasing on row 4 column 0 chooses the 25th.
TEST_F(CalendarTest, DraggingMovesTheSelectionAndLeavingTheCalendarPutsThePressBack) {
  Open(Day(2024, 2, 20));
  Press(CellCentre(1, 1));
  EXPECT_EQ(Calendar->GetSelStart(), Day(2024, 2, 5));
  MoveTo(CellCentre(3, 5));
  EXPECT_EQ(Calendar->GetSelStart(), Day(2024, 2, 23));
  EXPECT_EQ(Calendar->GetSelFinish(), Day(2024, 2, 23)) << "one day is selected";
  MoveTo({-5, -5});
  EXPECT_EQ(Calendar->GetSelStart(), Day(2024, 2, 20));
  MoveTo(CellCentre(4, 0));
  Release();
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(Log.Chosen, Day(2024, 2, 25));
}

// The press itself steps back one month, from February to January. Each 170 ms held on the arrow
// then steps one more. Off the arrow the repeat pauses, and after the release nothing moves even
// after a second.
TEST_F(CalendarTest, AHeldArrowStepsAMonthEvery170MsWhileThePointerStaysOnIt) {
  Open();
  Press(Centre(Calendar->LeftArrowRect()));
  EXPECT_EQ(Calendar->ShownDate(), Day(2024, 1, 1));
  Wait(170);
  EXPECT_EQ(Calendar->ShownDate(), Day(2023, 12, 1));
  Wait(170);
  EXPECT_EQ(Calendar->ShownDate(), Day(2023, 11, 1));
  MoveTo(Centre(Calendar->MonthNameRect()));
  Wait(170);
  EXPECT_EQ(Calendar->ShownDate(), Day(2023, 11, 1)) << "off the arrow it waits";
  MoveTo(Centre(Calendar->LeftArrowRect()));
  Wait(170);
  EXPECT_EQ(Calendar->ShownDate(), Day(2023, 10, 1));
  Release();
  Wait(1000);
  EXPECT_EQ(Calendar->ShownDate(), Day(2023, 10, 1));
  EXPECT_TRUE(IsOpen()) << "releasing an arrow chooses nothing";
  Click(Centre(Calendar->RightArrowRect()));
  EXPECT_EQ(Calendar->ShownDate(), Day(2023, 11, 1));
  EXPECT_EQ(Log.Count, 0);
}

// Releasing off Clear keeps the calendar open with 3 March selected. A full click chooses the
// empty date and closes. Today chooses the clock's date and shows February.
TEST_F(CalendarTest, ButtonsSelectTodayOrTheEmptyDateOnlyWhenReleasedOverThemselves) {
  Calendar->SetShowClear(true);
  Open(Day(2024, 3, 3));
  Press(Centre(Calendar->ClearButtonRect()));
  MoveTo({1, 1});
  Release();
  EXPECT_TRUE(IsOpen()) << "released off the button";
  EXPECT_EQ(Calendar->GetSelStart(), Day(2024, 3, 3));
  Click(Centre(Calendar->ClearButtonRect()));
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(Log.Count, 1);
  EXPECT_EQ(Log.Chosen, NullDate);
  Open(Day(2024, 3, 3));
  Click(Centre(Calendar->TodayButtonRect()));
  EXPECT_EQ(Log.Chosen, Today);
  EXPECT_EQ(Calendar->ShownDate(), Day(2024, 2, 1));
}

// Pressing the month name opens a list whose top is November 2023, three months before the shown
// February.
TEST_F(CalendarTest, TheMonthListScrollsFasterFartherAwayAndItsReleasePicksAMonth) {
  Open();
  Press(Centre(Calendar->MonthNameRect()));
  TqvMonthListBox* list = Calendar->MonthList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->TopMonth(), Day(2023, 11, 1)) << "the shown month stands in the middle";
  TRect bounds = list->BoundsRect();
  // The list's bounds are in screen coordinates, so they are converted to client points. The point
  // 'below' lies on the list's bottom edge.
  TPoint below = Calendar->ScreenToClient({bounds.Left + 5, bounds.Bottom});
  struct {
    int Distance;
    unsigned WantInterval;
  } speeds[] = {{2, 500}, {14, 250}, {26, 100}, {38, 50}, {200, 50}};
  for (auto s : speeds) {
    MoveTo({below.X, below.Y + s.Distance});
    EXPECT_EQ(list->ScrollInterval(), s.WantInterval) << s.Distance;
  }
  // At 50 ms one tick scrolls down a month, so the top becomes December. Three pixels above the
  // list, 500 ms scrolls back up to November.
  Wait(50);
  EXPECT_EQ(list->TopMonth(), Day(2023, 12, 1));
  MoveTo(Calendar->ScreenToClient({bounds.Left + 5, bounds.Top - 3}));
  Wait(500);
  EXPECT_EQ(list->TopMonth(), Day(2023, 11, 1));
  // Inside the list, row 5 counted from November is April 2024, and scrolling stops. The release
  // picks it, frees the list and keeps the calendar open.
  MoveTo(Calendar->ScreenToClient({bounds.Left + 5, bounds.Top + 2 + list->ItemHeight() * 5}));
  EXPECT_EQ(list->ScrollInterval(), 0u);
  EXPECT_EQ(list->SelectedDate(), Day(2024, 4, 1));
  Release();
  EXPECT_EQ(Calendar->MonthList(), nullptr);
  EXPECT_EQ(Calendar->ShownDate(), Day(2024, 4, 1));
  EXPECT_TRUE(IsOpen()) << "picking a month ends the release";
  EXPECT_EQ(Log.Count, 0);
}

// Closing frees an open month list. Closing while an arrow is held stops the repeat, leaving only
// the press's single step to March.
TEST_F(CalendarTest, ClosingStopsTheArrowAndFreesTheMonthList) {
  Open();
  Press(Centre(Calendar->MonthNameRect()));
  ASSERT_NE(Calendar->MonthList(), nullptr);
  Calendar->ClosePopup(false);
  EXPECT_EQ(Calendar->MonthList(), nullptr);
  Release();
  Open();
  Press(Centre(Calendar->RightArrowRect()));
  Calendar->ClosePopup(false);
  Wait(1000);
  EXPECT_EQ(Calendar->ShownDate(), Day(2024, 3, 1));
}

TEST_F(CalendarTest, TheCalendarGivesTheFocusBackOnlyWhileTheApplicationIsActive) {
  Open();
  ASSERT_EQ(GetFocus(), Calendar->Handle());
  Headless->PressKey(VK_ESCAPE);
  Process();
  EXPECT_EQ(GetFocus(), Edit->Handle());
  Open();
  // With no active window the application is inactive, so closing leaves the focus where it is.
  SetActiveWindow(nullptr);
  ASSERT_FALSE(Application->Active());
  Calendar->ClosePopup(false);
  EXPECT_NE(GetFocus(), Edit->Handle());
}

// Pixel probes: the selected day on the button face (the flat look) or the
// highlight, today framed in dark red, other days on the window colour.
TEST_F(CalendarTest, TheSelectedDayAndTodayArePaintedApart) {
  // Row 3 column 2 is the selected 20th, row 2 column 3 is today the 14th, and row 2 column 4 is
  // the 15th.
  for (bool flat : {true, false}) {
    Calendar->SetFlatLook(flat);
    Open(Day(2024, 2, 20));
    Calendar->Repaint();
    TSurface shot = Headless->Snapshot(Calendar->Handle());
    TPoint origin = Calendar->ClientToScreen({0, 0});
    TRect window;
    GetWindowRect(Calendar->Handle(), &window);
    // The snapshot covers the whole window, frame included. Client coordinates are shifted by the
    // client origin's offset from the window's top-left corner.
    auto at = [&](int X, int Y) {
      return ColorRefFromPixel(shot.Pixel(X + origin.X - window.Left, Y + origin.Y - window.Top)) & 0xFFFFFF;
    };
    TRect selected = Calendar->CellRect(3, 2), today = Calendar->CellRect(2, 3), other = Calendar->CellRect(2, 4);
    EXPECT_EQ(at(selected.Left + 1, selected.Top + 1), GetSysColor(flat ? COLOR_BTNFACE : COLOR_HIGHLIGHT)) << flat;
    // As a COLORREF, 0x000080 has red at 0x80 with no green or blue, so today's frame is a dark
    // red on its corners, with the window colour just inside.
    EXPECT_EQ(at(today.Left, today.Top), 0x000080u) << flat;
    EXPECT_EQ(at(today.Right - 1, today.Bottom - 1), 0x000080u) << flat;
    EXPECT_EQ(at(today.Left + 1, today.Top + 1), GetSysColor(COLOR_WINDOW)) << flat;
    EXPECT_EQ(at(other.Left, other.Top), GetSysColor(COLOR_WINDOW)) << flat;
    Calendar->ClosePopup(false);
  }
}
