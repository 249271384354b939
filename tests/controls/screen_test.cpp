/*
 * Exercises the Screen object over the headless backend. It covers monitors and work areas, the
 * active form and control as they are freed, the font family list, theme fonts read through the
 * non-client metrics query, and the cursor table fed from resource cursors. Monitors and fonts are
 * changed through Headless and SetDeterministicFonts and read back through Screen. Each cursor
 * test pairs EnterResourceCursors with RemoveResourceCursors, so its numbers are taken out again
 * before it ends.
 */
#include "controls_fixture.h"

#include "platform/controls/resource_cursors.h"
#include "platform/controls/screen.h"
#include "platform/controls/application.h"
#include "platform/core/exceptions.h"
#include "platform/core/resources.h"
#include "platform/core/strings.h"
#include "platform/core/text.h"
#include "platform/gfx/font.h"
#include "platform/win/cursor.h"
#include "platform/win/metrics.h"
#include "platform/win/message_codes.h"
#include "platform/win/resource_cursor.h"

TEST_F(ControlsTest, ScreenReportsTheMonitorsAndTheirWorkAreas) {
  EXPECT_EQ(Screen->MonitorCount(), 1);
  // One 1024x768 monitor by default, whose work area is 30 pixels short at the bottom.
  EXPECT_EQ(Screen->WorkAreaRect(), Rect(0, 0, 1024, 738)) << "the headless task bar";
  // The second monitor's work area starts 50 pixels in from its left edge, so its bounds and work
  // area differ.
  Headless->SetMonitors({{Rect(0, 0, 1024, 768), Rect(0, 0, 1024, 738), true},
                         {Rect(1024, 0, 2304, 1024), Rect(1074, 0, 2304, 1024), false}});
  ASSERT_EQ(Screen->MonitorCount(), 2);
  TMonitor second = Screen->Monitors(1);
  EXPECT_EQ(second.BoundsRect, Rect(1024, 0, 2304, 1024));
  EXPECT_EQ(second.WorkareaRect, Rect(1074, 0, 2304, 1024));
  EXPECT_FALSE(second.Primary);
  // (1500,900) lies inside the second monitor, which spans 1024..2304 across and 0..1024 down.
  EXPECT_EQ(Screen->MonitorFromPoint({1500, 900}).Handle, second.Handle);
  EXPECT_TRUE(Screen->MonitorFromPoint({-50, 10}).Primary) << "off every monitor: the nearest";
  EXPECT_EQ(Screen->WorkAreaRect(), Rect(0, 0, 1024, 738)) << "the primary monitor's";
  // The desktop spans both monitors' bounds, from (0,0) to the second monitor's right and bottom
  // edges.
  EXPECT_EQ(Screen->DesktopRect(), Rect(0, 0, 2304, 1024));
  // Only indexes 0 and 1 exist.
  EXPECT_THROW(Screen->Monitors(2), EListError);
}

TEST_F(ControlsTest, ScreenFollowsTheActiveFormAndControlWhenTheyAreFreed) {
  TForm* first = ShownForm();
  TForm* second = ShownForm();
  auto* edit = Add<TTestEdit>(first, 10, 10, 50, 20);
  edit->SetFocus();
  Process();
  EXPECT_EQ(Screen->ActiveForm(), first);
  EXPECT_EQ(Screen->ActiveControl(), edit);
  // Freeing the focused edit moves the active control to its form.
  edit->Free();
  EXPECT_EQ(Screen->ActiveControl(), first) << "the form keeps the focus";
  second->SetFocus();
  Process();
  EXPECT_EQ(Screen->ActiveForm(), second);
  EXPECT_EQ(Screen->ActiveControl(), second);
  // Freeing the active form makes first active again and leaves one form.
  second->Free();
  EXPECT_EQ(Screen->ActiveForm(), first) << "the form that takes over";
  EXPECT_EQ(Screen->FormCount(), 1);
}

// The test machine installs the DejaVu fonts; the headless tests draw every
// name with one of them.
TEST_F(ControlsTest, ScreenListsTheInstalledFontFamiliesInOrder) {
  // Deterministic fonts list one family. With them switched off, the list must contain that family
  // and be strictly ascending by AnsiCompareText, so it holds no duplicates either.
  TStrings* fonts = Screen->Fonts();
  ASSERT_EQ(fonts->Count(), 1);
  std::string only = fonts->Strings(0);
  SetDeterministicFonts(false);
  fonts = Screen->Fonts();
  EXPECT_GT(fonts->Count(), 1);
  EXPECT_GE(fonts->IndexOf(only), 0);
  for (int i = 1; i < fonts->Count(); ++i)
    EXPECT_LT(AnsiCompareText(fonts->Strings(i - 1), fonts->Strings(i)), 0) << fonts->Strings(i);
}

TEST_F(ControlsTest, ThemeFontsAnswerTheNonClientMetricsQueryAndTheScreenFollowsThem) {
  NONCLIENTMETRICS metrics;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, 0, &metrics, 0));
  LOGFONT iconTitle;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETICONTITLELOGFONT, 0, &iconTitle, 0));
  // The icon title font comes from its own query but must match the five non-client fonts; a
  // negative lfHeight is a character height.
  for (const LOGFONT* font : {&metrics.lfCaptionFont, &metrics.lfSmCaptionFont, &metrics.lfMenuFont,
                              &metrics.lfStatusFont, &metrics.lfMessageFont, &iconTitle}) {
    EXPECT_EQ(font->lfFaceName, "Tahoma");
    EXPECT_EQ(font->lfHeight, -11);
  }
  EXPECT_EQ(metrics.lfSmCaptionFont.lfWeight, FW_BOLD);
  EXPECT_EQ(metrics.lfStatusFont.lfWeight, FW_NORMAL);
  EXPECT_EQ(metrics.iScrollWidth, GetSystemMetrics(SM_CXVSCROLL));

  TFont* hintFont = Screen->HintFont();
  LOGFONT status = metrics.lfStatusFont;
  status.lfFaceName = "Verdana";
  status.lfHeight = -13;
  status.lfWeight = FW_BOLD;
  // The status font change reaches the same HintFont object, since the pointer is unchanged. The
  // menu font keeps its face, and a new hint window takes the new status font.
  SetThemeFont(TThemeFont::Status, status);
  EXPECT_EQ(Screen->HintFont(), hintFont);
  EXPECT_EQ(hintFont->Name(), "Verdana");
  EXPECT_EQ(hintFont->Height(), -13);
  EXPECT_EQ(hintFont->Style(), TFontStyles{fsBold});
  EXPECT_EQ(Screen->MenuFont()->Name(), "Tahoma");
  TOwned<THintWindow> hint(new THintWindow(nullptr));
  EXPECT_EQ(hint->Font()->Name(), "Verdana") << "hints take the status font";
}

TEST_F(ControlsTest, AUnitsResourceCursorsEnterTheScreenTableAndLeaveIt) {
  // Each entry pairs a cursor number with a resource name, and the second name has no resource
  // behind it.
  constexpr TResourceCursor cursors[] = {{2001, "QVBARDRAGCURSOR"}, {2002, "NOSUCHCURSOR"}};
  EnterResourceCursors(cursors);
  ASSERT_NE(LoadResourceCursor("QVBARDRAGCURSOR"), nullptr);
  EXPECT_EQ(Screen->Cursors(2001), LoadResourceCursor("QVBARDRAGCURSOR"));
  EXPECT_EQ(Screen->Cursors(2002), LoadCursor(IDC_ARROW)) << "a missing picture falls back to the arrow";
  RemoveResourceCursors(cursors);
  // Once removed, 2001 answers the arrow.
  EXPECT_EQ(Screen->Cursors(2001), LoadCursor(IDC_ARROW));
}

// A start enters every unit's cursors; only those shown are read.
TEST_F(ControlsTest, AResourceCursorIsReadWhenItsNumberIsFirstAskedFor) {
  constexpr TResourceCursor cursors[] = {{2003, "QVINSP_HIDE"}, {2004, "QVINSP_NODRAG"}};
  // ResourceCursorsRead is a running count, so only differences from this starting value are
  // checked.
  const int before = ResourceCursorsRead();
  EnterResourceCursors(cursors);
  EXPECT_EQ(ResourceCursorsRead(), before) << "entering reads no cursor file";
  HCURSOR hide = Screen->Cursors(2003);
  EXPECT_EQ(ResourceCursorsRead(), before + 1);
  EXPECT_EQ(Screen->Cursors(2003), hide);
  EXPECT_EQ(LoadResourceCursor("QVINSP_HIDE"), hide);
  EXPECT_EQ(ResourceCursorsRead(), before + 1) << "a cursor is read once";
  // The handle set under 2004 comes before its resource is ever read, and setting it reads
  // nothing.
  Screen->SetCursors(2004, LoadCursor(IDC_CROSS));
  EXPECT_EQ(Screen->Cursors(2004), LoadCursor(IDC_CROSS)) << "a handle entered later takes the number's place";
  EXPECT_EQ(ResourceCursorsRead(), before + 1);
  RemoveResourceCursors(cursors);
  EXPECT_EQ(Screen->Cursors(2003), LoadCursor(IDC_ARROW));
}

// A damaged cursor file read at a mouse move is reported once through the
// application, and its number keeps the fallback cursor.
TEST_F(ControlsTest, ADamagedResourceCursorIsReportedOnceAndFallsBack) {
  static const unsigned char damaged[] = {1, 2, 3};
  // Registered under the path that the table's name TESTDAMAGED is looked up at.
  RegisterResource("cursors/TESTDAMAGED.cur", damaged, sizeof damaged);
  constexpr TResourceCursor cursors[] = {{2005, "TESTDAMAGED"}};
  EnterResourceCursors(cursors);
  int reports = 0;
  // The handler checks that the reported message names the cursor. The second lookup must not
  // report again, so reports stays at 1.
  Application->OnException = [&](TObject*, const Exception& E) {
    ++reports;
    EXPECT_NE(E.Message().find("TESTDAMAGED"), std::string::npos) << E.Message();
  };
  EXPECT_EQ(Screen->Cursors(2005), LoadCursor(IDC_ARROW));
  EXPECT_EQ(Screen->Cursors(2005), LoadCursor(IDC_ARROW));
  EXPECT_EQ(reports, 1);
  // The handler captures locals by reference, so it is cleared before they go out of scope.
  Application->OnException = nullptr;
  RemoveResourceCursors(cursors);
}
