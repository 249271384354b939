// Painting a laid-out run: each glyph's coverage blended straight into the
// surface through the clip, so a run costs its glyphs' pixels, not a mask of
// its whole box built, cleared and scanned.
#include <algorithm>
#include <vector>

#include "platform/gfx/glyph_pixel_count.h"
#include "platform/gfx/raster.h"
#include "platform/gfx/text_render.h"

namespace {

thread_local std::size_t glyphPixels = 0;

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

const LOGFONT& LogOf(const TDeviceContext& DC) {
  static const LOGFONT none;
  return DC.State().Font ? DC.State().Font->Log() : none;
}

// Where glyphs whose boxes overlap are combined, kept between runs so that
// painting allocates nothing once it has seen the largest cluster.
std::vector<uint8_t>& ClusterMask() {
  thread_local std::vector<uint8_t> mask;
  return mask;
}

class TRunPainter {
public:
  TRunPainter(TDeviceContext& DC, const TTextRun& Run, const TRunPaint& Paint)
      : FFace(SelectedFace(DC)),
        FLog(LogOf(DC)),
        FRun(Run),
        FPaint(Paint),
        FQuarter(QuarterOf(FLog.lfEscapement)),
        FOrigin(DC.LogicalToSurface({Paint.X, Paint.Y})),
        FRaster(&DC),
        FClip(Paint.Clip ? DC.LogicalToSurfaceRect(*Paint.Clip) : FRaster.Clip().BoundingBox()),
        FColor(DC.PixelOf(DC.State().TextColor)),
        FBack(DC.PixelOf(DC.State().BkColor)),
        FCell{0, 0, Run.Width(), CellHeight(FFace)} {}

  // A pixel covered by several glyphs takes the largest coverage, and lines
  // (underline, strike-out, prefixes) cover theirs fully.
  void Paint() {
    bool ordered = MeasureInk();
    GatherClipParts();
    if (FPaint.Opaque) Put(FCell, FBack);
    PaintGlyphs(ordered);
    PaintLines();
    if (!IsRectEmpty(FWritten)) FRaster.Wrote(FWritten);
    glyphPixels += FGlyphPixels;
  }

private:
  // A drawn glyph's box in the cell; false for one that draws nothing.
  bool GlyphBox(std::size_t I, const TGlyph*& Glyph, TRect& Box) const {
    Glyph = FRun.Glyphs[I];
    if (Glyph->Width == 0 || Glyph->Height == 0) return false;
    int left = FRun.X[I] + Glyph->Left, top = FFace.Metrics().Ascent - Glyph->Top;
    Box = {left, top, left + Glyph->Width, top + Glyph->Height};
    return true;
  }

  // The box the lines are kept in (the cell and every glyph's ink); true
  // when the glyphs' boxes go left to right.
  bool MeasureInk() {
    FInk = FCell;
    bool ordered = true;
    int lastLeft = 0;
    bool any = false;
    for (std::size_t i = 0; i < FRun.Glyphs.size(); ++i) {
      const TGlyph& g = *FRun.Glyphs[i];
      if (g.Width == 0) continue;
      int left = FRun.X[i] + g.Left, top = FFace.Metrics().Ascent - g.Top;
      FInk = {std::min(FInk.Left, left), std::min(FInk.Top, top), std::max(FInk.Right, left + g.Width),
              std::max(FInk.Bottom, top + g.Height)};
      if (g.Height == 0) continue;
      ordered = ordered && (!any || left >= lastLeft);
      lastLeft = left;
      any = true;
    }
    return ordered;
  }

  // Glyphs whose boxes overlap go together through the cluster mask, so that
  // each pixel is blended once; the others go straight to the surface. When
  // the boxes do not go left to right the run is one cluster.
  void PaintGlyphs(bool Ordered) {
    std::size_t first = 0, count = 0;
    TRect cluster;
    for (std::size_t i = 0; i < FRun.Glyphs.size(); ++i) {
      const TGlyph* glyph;
      TRect box;
      if (!GlyphBox(i, glyph, box)) continue;
      if (count > 0 && (!Ordered || box.Left < cluster.Right)) {
        UnionRect(cluster, cluster, box);
        ++count;
        continue;
      }
      if (count > 0) PaintCluster(first, i, cluster, count);
      first = i;
      cluster = box;
      count = 1;
    }
    if (count > 0) PaintCluster(first, FRun.Glyphs.size(), cluster, count);
  }

  void PaintCluster(std::size_t From, std::size_t To, const TRect& Box, std::size_t Count) {
    const TGlyph* glyph;
    TRect box;
    if (Count == 1) {
      GlyphBox(From, glyph, box);
      BlendInk(box, *glyph);
      return;
    }
    std::vector<uint8_t>& mask = ClusterMask();
    const int width = Box.Width();
    mask.assign(std::size_t(width) * Box.Height(), 0);
    bool whole = true;
    for (std::size_t i = From; i < To; ++i) {
      if (!GlyphBox(i, glyph, box)) continue;
      whole = whole && glyph->Whole;
      for (int y = 0; y < glyph->Height; ++y) {
        const uint8_t* from = &glyph->Coverage[std::size_t(y) * glyph->Width];
        uint8_t* to = &mask[std::size_t(box.Top - Box.Top + y) * width + (box.Left - Box.Left)];
        for (int x = 0; x < glyph->Width; ++x) to[x] = std::max(to[x], from[x]);
      }
    }
    Blend(Box, mask.data(), width, whole);
  }

  void PaintLines() {
    const TFontMetrics& m = FFace.Metrics();
    int under = m.Ascent + m.UnderlinePosition;
    if (FLog.lfUnderline) Line(under, under + m.UnderlineThickness, 0, FRun.Width());
    if (FLog.lfStrikeOut) {
      int strike = m.Ascent - m.StrikeoutPosition;
      Line(strike, strike + m.UnderlineThickness, 0, FRun.Width());
    }
    for (std::size_t i = 0; i < FPaint.Underlined.size() && i + 1 < FRun.X.size(); ++i)
      if (FPaint.Underlined[i]) Line(under, under + 1, FRun.X[i], FRun.X[i + 1]);
  }

  void Line(int Top, int Bottom, int Left, int Right) {
    TRect line{Left, Top, Right, Bottom};
    if (IntersectRect(line, line, FInk)) Put(line, FColor);
  }

  void Put(const TRect& Part, uint32_t Pixel) {
    ForEachRow(Part, [Pixel](uint32_t* To, int Count, int, int) { FillPixels(To, std::size_t(Count), Pixel); });
  }

  // Blends a glyph over its cell rectangle Box through its ink bits: a
  // pixel it does not cover is not visited.
  void BlendInk(const TRect& Box, const TGlyph& Glyph) {
    if (Glyph.Ink.empty() || FQuarter != 0) return Blend(Box, Glyph.Coverage.data(), Glyph.Width, Glyph.Whole);
    if (Glyph.Whole) InkRows(Box, Glyph, [color = FColor](uint32_t& To, uint8_t) { To = color; });
    else InkRows(Box, Glyph, [color = FColor](uint32_t& To, uint8_t Alpha) { To = BlendPixel(To, color, Alpha); });
  }

  // Calls Put(Pixel, Coverage) for each inked pixel of the glyph at Box
  // (cell pixels) that the clip shows.
  template <class TPut>
  void InkRows(const TRect& Box, const TGlyph& Glyph, TPut Put) {
    ForEachRow(Box, [&](uint32_t* To, int Count, int U, int V) {
      const int from = U - Box.Left;
      const uint64_t keep = Count < 64 ? (uint64_t(1) << Count) - 1 : ~uint64_t(0);
      const uint8_t* alpha = Glyph.Coverage.data() + std::size_t(V - Box.Top) * Glyph.Width + from;
      uint64_t bits = (Glyph.Ink[std::size_t(V - Box.Top)] >> from) & keep;
      // Counted in the walk: without a popcount instruction a count of
      // the bits would cost a library call a row.
      std::size_t inked = 0;
      for (; bits; bits &= bits - 1, ++inked) {
        int x = __builtin_ctzll(bits);
        Put(To[x], alpha[x]);
      }
      FGlyphPixels += inked;
    });
  }

  // Blends Coverage, Stride bytes a row, over the cell rectangle Box. Whole
  // coverage (every glyph of a monochrome face) takes a select per pixel:
  // no branch per pixel to mispredict.
  void Blend(const TRect& Box, const uint8_t* Coverage, int Stride, bool Whole) {
    ForEachRow(Box, [&, color = FColor](uint32_t* To, int Count, int U, int V) {
      const uint8_t* alpha = Coverage + std::size_t(V - Box.Top) * Stride + (U - Box.Left);
      FGlyphPixels += std::size_t(Count);
      if (Whole)
        for (int i = 0; i < Count; ++i) {
          uint32_t covered = 0u - uint32_t(alpha[i] != 0);
          To[i] = (color & covered) | (To[i] & ~covered);
        }
      else
        for (int i = 0; i < Count; ++i)
          if (alpha[i]) To[i] = BlendPixel(To[i], color, alpha[i]);
    });
  }

  // The pieces of the clip the run's ink meets, in surface pixels, found
  // once for the run: each glyph is clipped against these few rectangles
  // instead of searching the clip again. A run meeting more pieces than
  // are kept (a clip full of holes) searches the clip for each glyph.
  void GatherClipParts() {
    if (FQuarter != 0) return;
    TRect box = FInk;
    OffsetRect(box, FOrigin.X, FOrigin.Y);
    FPartsKnown = true;
    if (!IntersectRect(box, box, FClip)) return;
    const TRegion& clip = FRaster.Clip();
    for (auto it = clip.BandsFrom(box.Top); it != clip.Rects().end() && it->Top < box.Bottom; ++it) {
      TRect part;
      if (!IntersectRect(part, box, *it)) continue;
      if (FPartCount == kKeptParts) {
        FPartsKnown = false;
        return;
      }
      FParts[FPartCount++] = part;
    }
  }

  // Calls Write(Pixels, Count, U, V) for each piece of a row of the cell
  // rectangle Part that the clip shows, (U, V) being its first pixel in the
  // cell; turned text goes pixel by pixel.
  template <class TWrite>
  void ForEachRow(const TRect& Part, TWrite&& Write) {
    if (FQuarter != 0) return ForEachTurnedPixel(Part, Write);
    TRect box = Part;
    OffsetRect(box, FOrigin.X, FOrigin.Y);
    auto rows = [&](const TRect& Shown) {
      for (int y = Shown.Top; y < Shown.Bottom; ++y)
        Write(FRaster.Surface().ScanLine(y) + Shown.Left, Shown.Width(), Shown.Left - FOrigin.X, y - FOrigin.Y);
    };
    if (!FPartsKnown) {
      if (IntersectRect(box, box, FClip)) FRaster.ClipRect(box, rows);
      return;
    }
    for (std::size_t i = 0; i < FPartCount; ++i) {
      TRect shown;
      if (!IntersectRect(shown, box, FParts[i])) continue;
      AddWritten(shown);
      rows(shown);
    }
  }

  void AddWritten(const TRect& R) {
    if (IsRectEmpty(FWritten)) {
      FWritten = R;
      return;
    }
    FWritten = {std::min(FWritten.Left, R.Left), std::min(FWritten.Top, R.Top), std::max(FWritten.Right, R.Right),
                std::max(FWritten.Bottom, R.Bottom)};
  }

  template <class TWrite>
  void ForEachTurnedPixel(const TRect& Part, TWrite& Write) {
    for (int v = Part.Top; v < Part.Bottom; ++v)
      for (int u = Part.Left; u < Part.Right; ++u) {
        TPoint p = Turn(FQuarter, FOrigin, u, v);
        if (!PtInRect(FClip, p)) continue;
        FRaster.ClipSpan(p.Y, p.X, p.X + 1, [&](int, int) { Write(FRaster.Surface().ScanLine(p.Y) + p.X, 1, u, v); });
      }
  }

  TFontFace& FFace;
  const LOGFONT& FLog;
  const TTextRun& FRun;
  const TRunPaint& FPaint;
  int FQuarter;
  TPoint FOrigin;
  TRaster FRaster;
  TRect FClip;
  uint32_t FColor;
  uint32_t FBack;
  TRect FCell;
  TRect FInk;
  static constexpr std::size_t kKeptParts = 8;
  TRect FParts[kKeptParts];
  std::size_t FPartCount = 0;
  bool FPartsKnown = false;
  TRect FWritten;  // what the kept pieces let through, for the dirty rectangle
  // Counted here and added to the thread's count once a run.
  std::size_t FGlyphPixels = 0;
};

}  // namespace

std::size_t GlyphPixelCount() { return glyphPixels; }

void PaintRun(TDeviceContext& DC, const TTextRun& Run, const TRunPaint& Paint) { TRunPainter(DC, Run, Paint).Paint(); }
