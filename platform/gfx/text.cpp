// Text output and metrics.
#include "platform/gfx/text.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gfx/raster.h"
#include "platform/gfx/text_render.h"

namespace {

// Coverage of a laid-out run in a box with the cell at (OffsetX, OffsetY).
struct TMask {
  int Width = 0, Height = 0;
  int OffsetX = 0, OffsetY = 0;
  std::vector<uint8_t> Alpha;

  uint8_t& At(int x, int y) { return Alpha[std::size_t(y) * Width + x]; }
  void FillRows(int y0, int y1, int x0, int x1) {
    for (int y = std::max(y0 + OffsetY, 0); y < std::min(y1 + OffsetY, Height); ++y)
      for (int x = std::max(x0 + OffsetX, 0); x < std::min(x1 + OffsetX, Width); ++x) At(x, y) = 255;
  }
};

TMask BuildMask(TFontFace& face, const LOGFONT& log, const TTextRun& run, const TRunPaint& paint) {
  const TFontMetrics& m = face.Metrics();
  // Each glyph is looked up once.
  std::vector<const TGlyph*> glyphs;
  glyphs.reserve(run.Chars.size());
  for (char32_t c : run.Chars) glyphs.push_back(&face.Glyph(c));
  int cell = m.Ascent + m.Descent;
  int left = 0, right = run.Width(), top = 0, bottom = cell;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const TGlyph& g = *glyphs[i];
    if (g.Width == 0) continue;
    left = std::min(left, run.X[i] + g.Left);
    right = std::max(right, run.X[i] + g.Left + g.Width);
    top = std::min(top, m.Ascent - g.Top);
    bottom = std::max(bottom, m.Ascent - g.Top + g.Height);
  }
  TMask mask;
  mask.Width = right - left;
  mask.Height = bottom - top;
  mask.OffsetX = -left;
  mask.OffsetY = -top;
  mask.Alpha.assign(std::size_t(mask.Width) * mask.Height, 0);
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const TGlyph& g = *glyphs[i];
    if (g.Width == 0 || g.Height == 0) continue;
    int gx = run.X[i] + g.Left + mask.OffsetX, gy = m.Ascent - g.Top + mask.OffsetY;
    for (int y = 0; y < g.Height; ++y) {
      const uint8_t* from = &g.Coverage[std::size_t(y) * g.Width];
      uint8_t* to = &mask.At(gx, gy + y);
      for (int x = 0; x < g.Width; ++x) to[x] = std::max(to[x], from[x]);
    }
  }
  int under = m.Ascent + m.UnderlinePosition;
  if (log.lfUnderline) mask.FillRows(under, under + m.UnderlineThickness, 0, run.Width());
  if (log.lfStrikeOut) {
    int strike = m.Ascent - m.StrikeoutPosition;
    mask.FillRows(strike, strike + m.UnderlineThickness, 0, run.Width());
  }
  for (auto [from, to] : paint.Underlined)
    if (from < to && to < int(run.X.size())) mask.FillRows(under, under + 1, run.X[from], run.X[to]);
  return mask;
}

// Maps a point of the unturned cell (U along the text, V down) to the
// surface, for escapements of 0, 90, 180 and 270 degrees.
TPoint Turn(int quarter, TPoint origin, int u, int v) {
  switch (quarter) {
    case 1: return {origin.X + v, origin.Y - u};
    case 2: return {origin.X - u, origin.Y - v};
    case 3: return {origin.X - v, origin.Y + u};
    default: return {origin.X + u, origin.Y + v};
  }
}

int QuarterOf(int escapement) {
  int e = ((escapement % 3600) + 3600) % 3600;
  return ((e + 450) / 900) % 4;
}

}  // namespace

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

namespace {

// Writes a laid-out run's mask onto the surface through the clip.
class TRunWriter {
public:
  TRunWriter(TDeviceContext& DC, const TTextRun& Run, const TRunPaint& Paint)
      : FFace(SelectedFace(DC)),
        FRun(Run),
        FMask(BuildMask(FFace, DC.State().Font ? DC.State().Font->Log() : LOGFONT{}, Run, Paint)),
        FQuarter(QuarterOf(DC.State().Font ? DC.State().Font->Log().lfEscapement : 0)),
        FOrigin(DC.LogicalToSurface({Paint.X, Paint.Y})),
        FRaster(&DC),
        FClip(Paint.Clip ? DC.LogicalToSurfaceRect(*Paint.Clip) : FRaster.Clip().BoundingBox()),
        FOpaque(Paint.Opaque),
        FColor(DC.PixelOf(DC.State().TextColor)),
        FBack(DC.PixelOf(DC.State().BkColor)),
        FCell(CellHeight(FFace)) {}

  void Paint() {
    if (FQuarter == 0) PaintUpright();
    else PaintTurned();
  }

private:
  const uint8_t* AlphaRow(int MY) const { return FMask.Alpha.data() + std::size_t(MY) * FMask.Width; }
  bool InCell(int MX, int MY) const {
    int u = MX - FMask.OffsetX, v = MY - FMask.OffsetY;
    return u >= 0 && u < FRun.Width() && v >= 0 && v < FCell;
  }
  // Covered, or in the cell of opaque text.
  bool Shows(const uint8_t* Row, int MX, int MY) const { return Row[MX] != 0 || (FOpaque && InCell(MX, MY)); }
  // The first column from MX on (To when none) that shows; most of a mask
  // is uncovered, so transparent text skips it eight columns at a time.
  int NextShown(const uint8_t* Row, int MX, int MY, int To) const {
    if (!FOpaque)
      for (uint64_t eight; MX + 8 <= To; MX += 8) {
        std::memcpy(&eight, Row + MX, sizeof eight);
        if (eight != 0) break;
      }
    while (MX < To && !Shows(Row, MX, MY)) ++MX;
    return MX;
  }
  void Write(uint32_t& Pixel, const uint8_t* Row, int MX, int MY) const {
    if (FOpaque && InCell(MX, MY)) Pixel = FBack;
    Pixel = BlendPixel(Pixel, FColor, Row[MX]);
  }

  // Level text: each clip rectangle the mask's box crosses is visited once,
  // and only the pixels that show are written.
  void PaintUpright() {
    const int left = FOrigin.X - FMask.OffsetX, top = FOrigin.Y - FMask.OffsetY;
    TRect box{left, top, left + FMask.Width, top + FMask.Height};
    if (!IntersectRect(box, box, FClip)) return;
    FRaster.ClipRect(box, [&](const TRect& Part) {
      const int from = Part.Left - left, to = Part.Right - left;
      for (int y = Part.Top; y < Part.Bottom; ++y) {
        uint32_t* row = FRaster.Surface().ScanLine(y);
        const int my = y - top;
        const uint8_t* alpha = AlphaRow(my);
        for (int mx = NextShown(alpha, from, my, to); mx < to; mx = NextShown(alpha, mx + 1, my, to))
          Write(row[left + mx], alpha, mx, my);
      }
    });
  }

  void PaintTurned() {
    for (int my = 0; my < FMask.Height; ++my) {
      const uint8_t* alpha = AlphaRow(my);
      for (int mx = 0; mx < FMask.Width; ++mx) {
        if (!Shows(alpha, mx, my)) continue;
        TPoint p = Turn(FQuarter, FOrigin, mx - FMask.OffsetX, my - FMask.OffsetY);
        if (!PtInRect(FClip, p)) continue;
        FRaster.ClipSpan(p.Y, p.X, p.X + 1,
                         [&](int, int) { Write(FRaster.Surface().ScanLine(p.Y)[p.X], alpha, mx, my); });
      }
    }
  }

  TFontFace& FFace;
  const TTextRun& FRun;
  TMask FMask;
  int FQuarter;
  TPoint FOrigin;
  TRaster FRaster;
  TRect FClip;
  bool FOpaque;
  uint32_t FColor;
  uint32_t FBack;
  int FCell;
};

}  // namespace

void PaintRun(TDeviceContext& DC, const TTextRun& Run, const TRunPaint& Paint) { TRunWriter(DC, Run, Paint).Paint(); }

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

bool GetTextExtentPoint32(HDC DC, std::string_view Text, TSize& Size) {
  TDeviceContext* dc = ObjectOf(DC);
  if (!dc) return false;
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
