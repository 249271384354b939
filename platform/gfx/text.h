#pragma once
// Text output and measuring on a device context. Measuring and drawing share
// one layout, so DT_CALCRECT gives exactly what drawing produces.

#include <string>
#include <string_view>

#include "platform/gfx/dc.h"

struct TEXTMETRIC {
  int tmHeight = 0;
  int tmAscent = 0;
  int tmDescent = 0;
  int tmInternalLeading = 0;
  int tmExternalLeading = 0;
  int tmAveCharWidth = 0;
  int tmMaxCharWidth = 0;
  int tmWeight = 0;
  int tmOverhang = 0;
  int tmDigitizedAspectX = 96;
  int tmDigitizedAspectY = 96;
  char32_t tmFirstChar = 32;
  char32_t tmLastChar = 0xFFFF;
  char32_t tmDefaultChar = '?';
  char32_t tmBreakChar = ' ';
  uint8_t tmItalic = 0;
  uint8_t tmUnderlined = 0;
  uint8_t tmStruckOut = 0;
  uint8_t tmPitchAndFamily = 0;
  uint8_t tmCharSet = 0;
};

// DrawText flags.
enum : unsigned {
  DT_TOP = 0x0, DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2, DT_VCENTER = 0x4, DT_BOTTOM = 0x8,
  DT_WORDBREAK = 0x10, DT_SINGLELINE = 0x20, DT_EXPANDTABS = 0x40, DT_TABSTOP = 0x80,
  DT_NOCLIP = 0x100, DT_EXTERNALLEADING = 0x200, DT_CALCRECT = 0x400, DT_NOPREFIX = 0x800,
  DT_INTERNAL = 0x1000, DT_EDITCONTROL = 0x2000, DT_PATH_ELLIPSIS = 0x4000,
  DT_END_ELLIPSIS = 0x8000, DT_MODIFYSTRING = 0x10000, DT_RTLREADING = 0x20000,
  DT_WORD_ELLIPSIS = 0x40000, DT_NOFULLWIDTHCHARBREAK = 0x80000, DT_HIDEPREFIX = 0x100000,
  DT_PREFIXONLY = 0x200000
};

// ExtTextOut options.
enum : unsigned { ETO_OPAQUE = 0x2, ETO_CLIPPED = 0x4 };

bool GetTextMetrics(HDC DC, TEXTMETRIC& Metrics);
bool GetTextExtentPoint32(HDC DC, std::string_view Text, TSize& Size);
// A character's A, B and C widths as it is drawn: from the pen to its ink,
// the ink's width, and from the ink's end to the next pen position; a
// negative A or C is ink reaching past the character's cell.
struct ABC {
  int abcA = 0;
  int abcB = 0;
  int abcC = 0;
};
bool GetCharABCWidths(HDC DC, char32_t Char, ABC& Widths);
// Text is UTF-8; Dx, when given, holds one advance per character.
bool ExtTextOut(HDC DC, int X, int Y, unsigned Options, const TRect* R, std::string_view Text,
                const int* Dx = nullptr);
bool TextOut(HDC DC, int X, int Y, std::string_view Text);
// Returns the height of the text drawn (or measured); with DT_CALCRECT, R
// receives the extent and nothing is drawn.
int DrawText(HDC DC, std::string_view Text, TRect& R, unsigned Format);
// DrawText's measuring (DT_CALCRECT) in Font, and the height of one of its
// lines (tmHeight): for code that measures without a context to draw on.
int MeasureDrawText(HFONT Font, std::string_view Text, TRect& R, unsigned Format);
int FontCellHeight(HFONT Font);
// The disabled look: the text in the highlight colour one pixel down and to
// the right, then in the shadow colour at its place.
void DrawDisabledText(HDC DC, std::string_view Text, TRect R, unsigned Format);

// The installed font every font name resolves to, and the deterministic mode
// of the headless backend: every name becomes the bundled fixed-metric face,
// rendered without anti-aliasing, so that measurements and pixels are the
// same on every machine image with the same packages.
void SetDeterministicFonts(bool On);
bool DeterministicFonts();
