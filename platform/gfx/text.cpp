// Text output and metrics.
#include "platform/gfx/text.h"

#include "platform/gfx/text_measure_count.h"
#include "platform/gfx/text_render.h"

TFontFace& SelectedFace(const TDeviceContext& DC) {
  TGdiFont* font = DC.State().Font;
  if (!font) font = ObjectOf(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
  return font->Face();
}

TTextRun LayoutRun(TFontFace& Face, std::u32string_view Chars, const int* Dx) {
  TTextRun run;
  run.Chars = Chars;
  run.X.reserve(Chars.size() + 1);
  int x = 0;
  for (std::size_t i = 0; i < Chars.size(); ++i) {
    run.X.push_back(x);
    x += Dx ? Dx[i] : Face.Advance(Chars[i]);
  }
  run.X.push_back(x);
  return run;
}

int CellHeight(TFontFace& Face) { return Face.Metrics().Ascent + Face.Metrics().Descent; }

bool GetTextMetrics(HDC DCHandle, TEXTMETRIC& Metrics) {
  TDeviceContext* DC = ObjectOf(DCHandle);
  if (!DC) return false;
  TFontFace& face = SelectedFace(*DC);
  const TFontMetrics& m = face.Metrics();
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
  if (!Text.empty()) CountTextMeasure();
  TFontFace& face = SelectedFace(*dc);
  Size = {LayoutRun(face, DecodeUtf8(Text)).Width(), CellHeight(face)};
  return true;
}

bool ExtTextOut(HDC DC, int X, int Y, unsigned Options, const TRect* R, std::string_view Text, const int* Dx) {
  TDeviceContext* dc = ObjectOf(DC);
  if (!dc) return false;
  TDCState& state = dc->State();
  TFontFace& face = SelectedFace(*dc);
  if ((Options & ETO_OPAQUE) && R) {
    HBRUSH brush = CreateSolidBrush(state.BkColor);
    FillRect(DC, *R, brush);
    DeleteObject(brush);
  }
  bool useCP = state.TextAlign & TA_UPDATECP;
  if (useCP) {
    X = state.CurrentPos.X;
    Y = state.CurrentPos.Y;
  }
  TTextRun run = LayoutRun(face, DecodeUtf8(Text), Dx);
  unsigned horz = state.TextAlign & TA_CENTER, vert = state.TextAlign & TA_BASELINE;
  int left = X;
  if (horz == TA_RIGHT) left = X - run.Width();
  else if (horz == TA_CENTER) left = X - run.Width() / 2;
  if (vert == TA_BASELINE) Y -= face.Metrics().Ascent;
  else if (vert == TA_BOTTOM) Y -= CellHeight(face);
  TRunPaint paint;
  paint.X = left;
  paint.Y = Y;
  paint.Clip = (Options & ETO_CLIPPED) ? R : nullptr;
  paint.Opaque = state.BkMode == OPAQUE;
  PaintRun(*dc, run, paint);
  if (useCP && horz == TA_LEFT) state.CurrentPos.X = X + run.Width();
  return true;
}

bool TextOut(HDC DC, int X, int Y, std::string_view Text) { return ExtTextOut(DC, X, Y, 0, nullptr, Text); }
