#include "controls_fixture.h"

#include "platform/controls/screen.h"
#include "platform/core/strings.h"
#include "platform/core/text.h"

TEST_F(ControlsTest, ScreenReportsTheMonitorsAndTheirWorkAreas) {
  EXPECT_EQ(Screen->MonitorCount(), 1);
  EXPECT_EQ(Screen->WorkAreaRect(), Rect(0, 0, 1024, 738)) << "the headless task bar";
  Headless->SetMonitors({{Rect(0, 0, 1024, 768), Rect(0, 0, 1024, 738), true},
                         {Rect(1024, 0, 2304, 1024), Rect(1074, 0, 2304, 1024), false}});
  ASSERT_EQ(Screen->MonitorCount(), 2);
  TMonitor second = Screen->Monitors(1);
  EXPECT_EQ(second.BoundsRect, Rect(1024, 0, 2304, 1024));
  EXPECT_EQ(second.WorkareaRect, Rect(1074, 0, 2304, 1024));
  EXPECT_FALSE(second.Primary);
  EXPECT_EQ(Screen->MonitorFromPoint({1500, 900}).Handle, second.Handle);
  EXPECT_TRUE(Screen->MonitorFromPoint({-50, 10}).Primary) << "off every monitor: the nearest";
  EXPECT_EQ(Screen->WorkAreaRect(), Rect(0, 0, 1024, 738)) << "the primary monitor's";
  EXPECT_EQ(Screen->DesktopRect(), Rect(0, 0, 2304, 1024));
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
  edit->Free();
  EXPECT_EQ(Screen->ActiveControl(), first) << "the form keeps the focus";
  second->SetFocus();
  Process();
  EXPECT_EQ(Screen->ActiveForm(), second);
  EXPECT_EQ(Screen->ActiveControl(), second);
  second->Free();
  EXPECT_EQ(Screen->ActiveForm(), first) << "the form that takes over";
  EXPECT_EQ(Screen->FormCount(), 1);
}

// The test machine installs the DejaVu fonts; the headless tests draw every
// name with one of them.
TEST_F(ControlsTest, ScreenListsTheInstalledFontFamiliesInOrder) {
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
