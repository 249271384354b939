// The desktop's settings as its XSETTINGS manager publishes them, and the
// font description each string setting could hold: settings that read are
// written and read back the same; a font read has a family and a height of
// 1 to 1000 pixels at every density.

#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/win/desktop_font.h"
#include "platform/win/x11/xsettings.h"
#include "tests/support/xsettings_writer.h"

namespace {

void CheckFont(const std::string& Description) {
  for (int pixelsPerInch : {72, 96, 192}) {
    std::optional<LOGFONT> font = DesktopFontOf(Description, pixelsPerInch);
    if (!font) continue;
    if (font->lfFaceName.empty()) FuzzFault("a desktop font without a family");
    if (font->lfHeight > -1 || font->lfHeight < -1000) FuzzFault("a desktop font height out of range");
  }
}

void CheckReadsBack(const TXSettings& Settings) {
  for (bool msbFirst : {false, true}) {
    std::optional<TXSettings> again = ParseXSettings(TXSettingsWriter(msbFirst).Write(Settings));
    if (!again || again->Serial != Settings.Serial || again->Integers != Settings.Integers ||
        again->Strings != Settings.Strings)
      FuzzFault("settings written do not read back the same");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  std::string_view bytes = FuzzBytes(Data, Size);
  // The whole input as a font description too, for inputs shorter than settings.
  CheckFont(std::string(bytes));
  std::optional<TXSettings> settings = ParseXSettings(bytes);
  if (!settings) return 0;
  CheckReadsBack(*settings);
  for (const auto& [name, value] : settings->Strings) CheckFont(value);
  return 0;
}
