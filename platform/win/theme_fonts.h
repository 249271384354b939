#pragma once
// The fonts of the theme: window captions, small (tool-window) captions,
// menus, the status line and hints, message boxes, and icon titles. They
// are the classic theme's (Tahoma 8 point, captions bold) and fixed, like
// the system metrics, and belong to the window system as these do; menus
// take the desktop's font where the backend knows one. Tests may change
// them and then send the settings change (SPI_SETNONCLIENTMETRICS) as the
// desktop would.
//
// Programs read them through SystemParametersInfo: SPI_GETNONCLIENTMETRICS
// (NONCLIENTMETRICS, below) and SPI_GETICONTITLELOGFONT (a LOGFONT).

#include <array>

#include "platform/gfx/gdi_object.h"

enum class TThemeFont { Caption, SmallCaption, Menu, Status, Message, IconTitle };
using TThemeFonts = std::array<LOGFONT, size_t(TThemeFont::IconTitle) + 1>;

TThemeFonts ClassicThemeFonts();
// Without a window system, the classic font.
LOGFONT ThemeFont(TThemeFont Font);
void SetThemeFont(TThemeFont Font, const LOGFONT& Value);
// The menu font from the backend's desktop font, the classic one when the
// desktop states none: at the start and at each change of the desktop's.
void TakeDesktopFont();

// The sizes come from the system metrics.
struct NONCLIENTMETRICS {
  int iBorderWidth = 0;
  int iScrollWidth = 0;
  int iScrollHeight = 0;
  int iCaptionWidth = 0;
  int iCaptionHeight = 0;
  LOGFONT lfCaptionFont;
  int iSmCaptionWidth = 0;
  int iSmCaptionHeight = 0;
  LOGFONT lfSmCaptionFont;
  int iMenuWidth = 0;
  int iMenuHeight = 0;
  LOGFONT lfMenuFont;
  LOGFONT lfStatusFont;
  LOGFONT lfMessageFont;
};

NONCLIENTMETRICS NonClientMetrics();
