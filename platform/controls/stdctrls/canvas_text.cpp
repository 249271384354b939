#include "platform/controls/stdctrls/canvas_text.h"

#include "platform/gfx/canvas.h"
#include "platform/gfx/font.h"
#include "platform/gfx/text.h"

int DrawCanvasText(TCanvas* Canvas, std::string_view Text, TRect& R, unsigned Format, bool Disabled) {
  Canvas->TextExtent({});  // selects the font and its colour into the DC
  HDC dc = Canvas->Handle();
  int oldMode = SetBkMode(dc, TRANSPARENT);
  int height = 0;
  if (Disabled && !(Format & DT_CALCRECT)) {
    DrawDisabledText(dc, Text, R, Format);
    height = R.Height();
  } else {
    height = DrawText(dc, Text, R, Format);
  }
  SetBkMode(dc, oldMode);
  return height;
}

TRect MeasureText(TFont* Font, std::string_view Text, TRect R, unsigned Format) {
  HDC dc = CreateScreenDC();
  HGDIOBJ old = SelectObject(dc, Font->Handle());
  DrawText(dc, Text.empty() ? std::string_view(" ") : Text, R, Format | DT_CALCRECT);
  SelectObject(dc, old);
  DeleteDC(dc);
  return R;
}

int FontLineHeight(TFont* Font) {
  HDC dc = CreateScreenDC();
  HGDIOBJ old = SelectObject(dc, Font->Handle());
  TEXTMETRIC metrics;
  GetTextMetrics(dc, metrics);
  SelectObject(dc, old);
  DeleteDC(dc);
  return metrics.tmHeight;
}
