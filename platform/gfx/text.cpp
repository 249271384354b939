// Text output and metrics.
#include "platform/gfx/text.h"

#include "platform/core/text.h"
#include "platform/gfx/raster.h"
#include "platform/gfx/text_measure_count.h"
#include "platform/gfx/text_render.h"

// With no font selected, FaceOf(nullptr) falls back to the stock system font's face.
TFontFace& SelectedFace(const TDeviceContext& DC) {
  TGdiFont* font = DC.State().Font;
  return font ? font->Face() : FaceOf(nullptr);
}

TFontFace& FaceOf(HFONT Font) {
  TGdiFont* font = ObjectOf(Font);
  // Any handle that maps to no font object, null included, falls back to the stock SYSTEM_FONT.
  if (!font) font = ObjectOf(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
  return font->Face();
}

namespace {

// The run ExtTextOut lays out in, kept by each thread so that drawing a
// string allocates nothing once the thread has drawn one as long.
TTextRun& KeptRun() {
  thread_local TTextRun run;
  return run;
}

// Clears and refills the thread's kept run. X gets one start per character plus a final entry, the
// total width. Dx is indexed by character count, not byte offset. Example: "ab" with advances 7
// and 8 gives X = {0, 7, 15}, so Width() is 15.
void LayoutRun(TFontFace& Face, std::string_view Text, const int* Dx, TTextRun& Run) {
  Run.Glyphs.clear();
  Run.X.clear();
  int x = 0;
  for (std::size_t pos = 0; pos < Text.size();) {
    const TGlyph& glyph = Face.Glyph(NextChar(Text, pos));
    Run.X.push_back(x);
    x += Dx ? Dx[Run.Glyphs.size()] : glyph.Advance;
    Run.Glyphs.push_back(&glyph);
  }
  Run.X.push_back(x);
}

// Sums the same advances LayoutRun uses without Dx, but stores no glyphs, so an extent equals the
// drawn width.
int RunWidth(TFontFace& Face, std::string_view Text) {
  int width = 0;
  for (std::size_t pos = 0; pos < Text.size();) width += Face.Advance(NextChar(Text, pos));
  return width;
}

}  // namespace

int CellHeight(TFontFace& Face) { return Face.Metrics().Ascent + Face.Metrics().Descent; }
int FontCellHeight(HFONT Font) { return CellHeight(FaceOf(Font)); }

bool GetTextMetrics(HDC DCHandle, TEXTMETRIC& Metrics) {
  TDeviceContext* DC = ObjectOf(DCHandle);
  if (!DC) return false;
  TFontFace& face = SelectedFace(*DC);
  const TFontMetrics& m = face.Metrics();
  // With no font selected, the underline, strike-out, charset and pitch fields read zero.
  const LOGFONT& log = DC->State().Font ? DC->State().Font->Log() : LOGFONT{};
  Metrics = {};
  Metrics.tmAscent = m.Ascent;
  Metrics.tmDescent = m.Descent;
  Metrics.tmHeight = m.Ascent + m.Descent;
  Metrics.tmInternalLeading = m.InternalLeading;
  Metrics.tmAveCharWidth = m.AveCharWidth;
  Metrics.tmMaxCharWidth = m.MaxCharWidth;
  Metrics.tmWeight = face.Bold() ? FW_BOLD : FW_NORMAL;
  Metrics.tmItalic = face.Italic();
  Metrics.tmUnderlined = log.lfUnderline;
  Metrics.tmStruckOut = log.lfStrikeOut;
  Metrics.tmCharSet = log.lfCharSet;
  Metrics.tmPitchAndFamily = log.lfPitchAndFamily;
  return true;
}

namespace {
thread_local std::size_t textMeasures = 0;
}  // namespace

void CountTextMeasure() { ++textMeasures; }
std::size_t TextMeasureCount() { return textMeasures; }

bool GetTextExtentPoint32(HDC DC, std::string_view Text, TSize& Size) {
  TDeviceContext* dc = ObjectOf(DC);
  if (!dc) return false;
  // The extent of empty text is not counted as a measure.
  if (!Text.empty()) CountTextMeasure();
  TFontFace& face = SelectedFace(*dc);
  Size = {RunWidth(face, Text), CellHeight(face)};
  return true;
}

bool GetCharABCWidths(HDC DC, char32_t Char, ABC& Widths) {
  TDeviceContext* dc = ObjectOf(DC);
  if (!dc) return false;
  const TGlyph& glyph = SelectedFace(*dc).Glyph(Char);
  // A glyph with no ink has zero A and B widths, and C takes its whole advance.
  if (glyph.Width == 0 || glyph.Height == 0) Widths = {0, 0, glyph.Advance};
  else Widths = {glyph.Left, glyph.Width, glyph.Advance - glyph.Left - glyph.Width};
  return true;
}

bool ExtTextOut(HDC DC, int X, int Y, unsigned Options, const TRect* R, std::string_view Text, const int* Dx) {
  TDeviceContext* dc = ObjectOf(DC);
  if (!dc) return false;
  TDCState& state = dc->State();
  TFontFace& face = SelectedFace(*dc);
  if ((Options & ETO_OPAQUE) && R) {
    // Filled as FillRect fills with a solid brush, with no brush made.
    TRaster raster(dc);
    raster.BrushFill(dc->LogicalToSurfaceRect(*R), TBrushSource(dc->PixelOf(state.BkColor)), R2_COPYPEN);
  }
  // With TA_UPDATECP, the X and Y arguments are ignored and the current position is used.
  bool useCP = state.TextAlign & TA_UPDATECP;
  if (useCP) {
    X = state.CurrentPos.X;
    Y = state.CurrentPos.Y;
  }
  TTextRun& run = KeptRun();
  LayoutRun(face, Text, Dx, run);
  unsigned horz = state.TextAlign & TA_CENTER, vert = state.TextAlign & TA_BASELINE;
  int left = X;
  // The run is laid out first because alignment needs its width: at X=100, a width of 40 gives
  // left 60 for right alignment and 80 for centring.
  if (horz == TA_RIGHT) left = X - run.Width();
  else if (horz == TA_CENTER) left = X - run.Width() / 2;
  // PaintRun takes the cell's top-left, so a baseline or bottom Y is moved up by the ascent or the
  // whole cell height.
  if (vert == TA_BASELINE) Y -= face.Metrics().Ascent;
  else if (vert == TA_BOTTOM) Y -= CellHeight(face);
  TRunPaint paint;
  paint.X = left;
  paint.Y = Y;
  paint.Clip = (Options & ETO_CLIPPED) ? R : nullptr;
  paint.Opaque = state.BkMode == OPAQUE;
  PaintRun(*dc, run, paint);
  // The current position only advances for left-aligned text, by the run's width.
  if (useCP && horz == TA_LEFT) state.CurrentPos.X = X + run.Width();
  return true;
}

bool TextOut(HDC DC, int X, int Y, std::string_view Text) { return ExtTextOut(DC, X, Y, 0, nullptr, Text); }
