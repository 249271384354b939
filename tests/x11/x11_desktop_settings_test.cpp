// The desktop's font as its settings manager publishes it: read at the
// start, and a change, a manager quitting and one starting reported as a
// change of the non-client metrics.

#include <cmath>

#include "x11_fixture.h"
#include "xsettings_manager.h"

namespace {

class X11DesktopSettingsTest : public X11Test {
protected:
  // Counts every metrics change collected so far. The tests never clear the list, so each step
  // waits for a total one higher than the step before.
  int MetricsChanges() const {
    int count = 0;
    for (const TNativeWindowEvent& e : NativeEvents)
      count += e.Kind == TNativeWindowEvent::TKind::NonClientMetricsChange;
    return count;
  }
  // An empty string when there is no font, so a comparison fails instead of reading an empty
  // optional.
  std::string DesktopFace() {
    std::optional<LOGFONT> font = Backend().DesktopFont();
    return font ? font->lfFaceName : "";
  }
  bool PumpUntilChanges(int Count) { return PumpUntil([&] { return MetricsChanges() >= Count; }); }
};

TEST_F(X11DesktopSettingsTest, AManagerStartingChangingAndQuittingIsReported) {
  EXPECT_FALSE(Backend().DesktopFont()) << "no manager runs";
  auto manager = std::make_unique<TXSettingsManager>(Observer, FontSettings("Cantarell 11"));
  ASSERT_TRUE(PumpUntilChanges(1));
  EXPECT_EQ(DesktopFace(), "Cantarell");
  manager->Publish(FontSettings("DejaVu Sans Bold 9"));
  ASSERT_TRUE(PumpUntilChanges(2));
  EXPECT_EQ(DesktopFace(), "DejaVu Sans");
  EXPECT_EQ(Backend().DesktopFont()->lfWeight, FW_BOLD);
  // Bytes that are not a valid settings block still count as one change, and afterwards the
  // backend reports no font.
  manager->PublishBytes("\x05garbage");
  ASSERT_TRUE(PumpUntilChanges(3));
  EXPECT_FALSE(Backend().DesktopFont()) << "damaged settings state no font";
  manager->Publish(FontSettings("Cantarell 11"));
  ASSERT_TRUE(PumpUntilChanges(4));
  // The manager quitting is one more change, taking the total from 4 to 5.
  manager.reset();
  ASSERT_TRUE(PumpUntilChanges(5));
  EXPECT_FALSE(Backend().DesktopFont()) << "the manager quit";
}

TEST_F(X11DesktopSettingsTest, ASettingThatLeavesTheFontAloneIsNotReported) {
  TXSettingsManager manager(Observer, FontSettings("Cantarell 11"));
  ASSERT_TRUE(PumpUntilChanges(1));
  TXSettings settings = FontSettings("Cantarell 11");
  settings.Strings["Net/ThemeName"] = "Adwaita";
  // The theme-only publish comes first. Had it been reported, the wait for 2 would end on it with
  // the face still Cantarell, and the final count would exceed 2.
  manager.Publish(settings);
  manager.Publish(FontSettings("Noto Sans 10"));
  ASSERT_TRUE(PumpUntilChanges(2));
  EXPECT_EQ(DesktopFace(), "Noto Sans");
  EXPECT_EQ(MetricsChanges(), 2);
}

TEST_F(X11DesktopSettingsTest, ABackendStartedUnderAManagerReadsItsFont) {
  // The face is still read as Noto Sans when a comma stands before the size.
  TXSettingsManager manager(Observer, FontSettings("Noto Sans, 10"));
  std::unique_ptr<TBackend> started = CreateX11Backend();
  std::optional<LOGFONT> font = started->DesktopFont();
  ASSERT_TRUE(font);
  EXPECT_EQ(font->lfFaceName, "Noto Sans");
  // 10 points at 96 pixels per inch: 10 * 96 / 72 = 13.33, which rounds to 13 and is negated to
  // -13, the LOGFONT form of a character height.
  EXPECT_EQ(font->lfHeight, -int(std::lround(10.0 * started->PixelsPerInch() / 72)));
}

}  // namespace
