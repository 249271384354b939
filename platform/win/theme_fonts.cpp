/*
 * Keeps the six theme fonts in the window system, starting from the classic set. The fonts can
 * still be answered when no window system exists. The file also assembles NONCLIENTMETRICS from
 * the system metrics and those fonts. Only the menu font follows the backend's desktop font.
 */
#include "platform/win/theme_fonts.h"

#include "platform/win/backend.h"
#include "platform/win/metrics.h"
#include "platform/win/window_system.h"

TThemeFonts ClassicThemeFonts() {
  TThemeFonts fonts;
  for (size_t i = 0; i < fonts.size(); ++i) {
    // Tahoma at 8 points on a 96 dots-per-inch screen.
    fonts[i].lfHeight = -11;
    fonts[i].lfFaceName = "Tahoma";
    auto font = TThemeFont(i);
    // Only the two caption fonts are bold; the others keep LOGFONT's default weight.
    if (font == TThemeFont::Caption || font == TThemeFont::SmallCaption) fonts[i].lfWeight = FW_BOLD;
  }
  return fonts;
}

LOGFONT ThemeFont(TThemeFont Font) {
  TWindowSystem* sys = WindowSystemOrNull();
  // Fonts are indexed by the enum's value, from Caption at 0 to IconTitle at 5.
  return sys ? sys->ThemeFonts[size_t(Font)] : ClassicThemeFonts()[size_t(Font)];
}

void SetThemeFont(TThemeFont Font, const LOGFONT& Value) { WindowSystem().ThemeFonts[size_t(Font)] = Value; }

void TakeDesktopFont() {
  std::optional<LOGFONT> desktop = WindowSystem().Backend().DesktopFont();
  // When the desktop states no font, the classic menu font is set, replacing any desktop font
  // taken earlier.
  SetThemeFont(TThemeFont::Menu, desktop ? *desktop : ClassicThemeFonts()[size_t(TThemeFont::Menu)]);
}

NONCLIENTMETRICS NonClientMetrics() {
  NONCLIENTMETRICS m;
  m.iBorderWidth = GetSystemMetrics(SM_CXBORDER);
  m.iScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
  m.iScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
  m.iCaptionWidth = GetSystemMetrics(SM_CXSIZE);
  m.iCaptionHeight = GetSystemMetrics(SM_CYSIZE);
  m.lfCaptionFont = ThemeFont(TThemeFont::Caption);
  m.iSmCaptionWidth = GetSystemMetrics(SM_CXSMSIZE);
  m.iSmCaptionHeight = GetSystemMetrics(SM_CYSMSIZE);
  m.lfSmCaptionFont = ThemeFont(TThemeFont::SmallCaption);
  m.iMenuWidth = GetSystemMetrics(SM_CXMENUSIZE);
  m.iMenuHeight = GetSystemMetrics(SM_CYMENUSIZE);
  m.lfMenuFont = ThemeFont(TThemeFont::Menu);
  m.lfStatusFont = ThemeFont(TThemeFont::Status);
  m.lfMessageFont = ThemeFont(TThemeFont::Message);
  return m;
}
