/*
 * Thin helpers that draw and measure captions through the platform's DrawText routines, with an
 * embossed form for disabled text.
 */
#include "platform/controls/stdctrls/canvas_text.h"

#include "platform/gfx/canvas.h"
#include "platform/gfx/font.h"
#include "platform/gfx/text.h"

int DrawCanvasText(TCanvas* Canvas, std::string_view Text, TRect& R, unsigned Format, bool Disabled) {
  HDC dc = Canvas->TextHandle();
  // Transparent background mode lets text go over what is already painted; the old mode is put
  // back afterwards.
  int oldMode = SetBkMode(dc, TRANSPARENT);
  int height = 0;
  // Measuring with DT_CALCRECT always takes the normal path, even for disabled text.
  if (Disabled && !(Format & DT_CALCRECT)) {
    DrawDisabledText(dc, Text, R, Format);
    // The disabled path gives no height, so the rectangle's height stands in.
    height = R.Height();
  } else {
    height = DrawText(dc, Text, R, Format);
  }
  SetBkMode(dc, oldMode);
  return height;
}

TRect MeasureText(TFont* Font, std::string_view Text, TRect R, unsigned Format) {
  // Empty text is measured as one space, so it still gets a line's height.
  MeasureDrawText(Font->Handle(), Text.empty() ? std::string_view(" ") : Text, R, Format);
  return R;
}

int FontLineHeight(TFont* Font) { return FontCellHeight(Font->Handle()); }
