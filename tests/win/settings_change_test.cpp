/*
 * Checks how desktop setting changes reported by the headless backend reach the program. Some
 * changes become broadcasts to top-level windows, and the desktop font becomes the menu theme
 * font. Each fixture test creates recording windows, triggers a change through `Headless`
 * (`SimulateWindowManager`, `ChangeScreenSize`, `SetDesktopFont`) or calls
 * `BroadcastSysColorChange`, then reads the fixture's message log. The `DesktopFont` test installs
 * its own backend without the fixture, so it must shut the window system down itself.
 */
#include "platform/win/message_codes.h"
#include "platform/win/settings_change.h"
#include "platform/win/theme_fonts.h"
#include "platform/win/window_system.h"
#include "win_fixture.h"

using SettingsChangeTest = WinTest;

TEST_F(SettingsChangeTest, DesktopChangesReachEveryTopLevelWindowOnly) {
  HWND form = MakeTopLevel(Bounds(0, 0, 100, 100));
  HWND child = MakeChild(form, Bounds(0, 0, 10, 10));
  HWND popup = MakeTopLevel(Bounds(0, 0, 10, 10), WS_POPUP);  // hidden ones hear it too
  using K = TNativeWindowEvent::TKind;
  struct TCase {
    K Kind;
    UINT Message;
    WPARAM WParam;
  } cases[] = {{K::WorkAreaChange, WM_SETTINGCHANGE, SPI_SETWORKAREA},
               {K::NonClientMetricsChange, WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS},
               {K::SysColorChange, WM_SYSCOLORCHANGE, 0}};
  // Each case clears the log first, so `Received` counts only this one broadcast.
  for (const TCase& c : cases) {
    ClearReceived();
    TNativeWindowEvent event;
    event.Kind = c.Kind;
    Headless->SimulateWindowManager(event);
    auto got = Received(c.Message);
    // Two entries are expected, one each for `form` and `popup`, the two top-level windows; the
    // child is skipped.
    ASSERT_EQ(got.size(), 2u) << c.Message;
    for (const TReceived& r : got) {
      EXPECT_TRUE(r.Window == form || r.Window == popup);
      EXPECT_EQ(r.WParam, c.WParam);
    }
  }
  EXPECT_EQ(Count(child, WM_SETTINGCHANGE), 0);
}

TEST_F(SettingsChangeTest, AScreenChangeCarriesTheNewSize) {
  HWND form = MakeTopLevel(Bounds(0, 0, 100, 100));
  Headless->ChangeScreenSize({1024, 768});
  auto got = Received(WM_DISPLAYCHANGE);
  ASSERT_EQ(got.size(), 1u);
  // `WM_DISPLAYCHANGE` carries the colour depth in bits per pixel in `WParam`, and packs the width
  // into the low word and the height into the high word of `LParam`.
  EXPECT_EQ(got[0].WParam, 32u);
  EXPECT_EQ(LOWORD(got[0].LParam), 1024);
  EXPECT_EQ(HIWORD(got[0].LParam), 768);
  EXPECT_TRUE(IsWindow(form));
}

TEST_F(SettingsChangeTest, AHandlerMayDestroyAnotherTopLevelWindow) {
  HWND first = MakeTopLevel(Bounds(0, 0, 10, 10));
  HWND second = MakeTopLevel(Bounds(0, 0, 10, 10));  // on top: hears it first
  // `second` was created last and hears the broadcast before `first`. Its handler destroys `first`
  // before `first`'s turn comes, so the broadcast must skip a window destroyed while it runs.
  Handle(WM_SYSCOLORCHANGE, [&](HWND w, UINT, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (w == second) DestroyWindow(first);
    return 0;
  });
  BroadcastSysColorChange();
  EXPECT_EQ(Count(first, WM_SYSCOLORCHANGE), 0);
  EXPECT_EQ(Count(second, WM_SYSCOLORCHANGE), 1);
}

// The font is set on the backend before `InitWindowSystem`, so this checks that the menu font is
// taken at start-up and not only on a later change.
TEST(DesktopFont, MenusTakeTheDesktopsFontFromTheStart) {
  LOGFONT desktop;
  desktop.lfFaceName = "Cantarell";
  desktop.lfHeight = -15;
  auto backend = std::make_unique<THeadlessBackend>();
  backend->SetDesktopFont(desktop);
  InitWindowSystem(std::move(backend));
  EXPECT_EQ(ThemeFont(TThemeFont::Menu), desktop);
  // Only the menu font follows the desktop; the status font stays at its entry in the classic
  // table.
  EXPECT_EQ(ThemeFont(TThemeFont::Status), ClassicThemeFonts()[size_t(TThemeFont::Status)]) << "menus only";
  DoneWindowSystem();
}

TEST_F(SettingsChangeTest, ADesktopFontChangeReachesTheMenuFontAndTheWindows) {
  HWND form = MakeTopLevel(Bounds(0, 0, 100, 100));
  LOGFONT desktop;
  desktop.lfFaceName = "Cantarell";
  desktop.lfHeight = -15;
  Headless->SetDesktopFont(desktop);
  EXPECT_EQ(ThemeFont(TThemeFont::Menu), desktop);
  ASSERT_EQ(Received(WM_SETTINGCHANGE).size(), 1u);
  EXPECT_EQ(Received(WM_SETTINGCHANGE)[0].WParam, WPARAM(SPI_SETNONCLIENTMETRICS));
  // Clearing the desktop font sends the menu font back to the classic entry and broadcasts again,
  // which is why `form` counts two `WM_SETTINGCHANGE` messages.
  Headless->SetDesktopFont(std::nullopt);
  EXPECT_EQ(ThemeFont(TThemeFont::Menu), ClassicThemeFonts()[size_t(TThemeFont::Menu)]) << "the fixed font again";
  EXPECT_EQ(Count(form, WM_SETTINGCHANGE), 2);
}
