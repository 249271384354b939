/*
 * Lays out the links of a bar line: each link gets a rectangle along the line, and a row breaks
 * when a link would overflow or asks for a break. Wrapping lines stack further rows, while others
 * stop at the first link that does not fit. TLinePlacer keeps the running position along the line,
 * the current row's thickness and the row's first link; FinishRow centres a row once its thickness
 * is known. FitLinksOnLine only measures links.
 */
#include "bars/qvbar_bar_layout.h"

#include <algorithm>

namespace {

class TLinePlacer {
public:
  TLinePlacer(std::vector<TqvBarLayoutLink>& Links, const TqvBarLine& Line) : FLinks(Links), FLine(Line) {
    int clientLen = Line.Vertical ? Line.Client.cy : Line.Client.cx;
    int clientThick = Line.Vertical ? Line.Client.cx : Line.Client.cy;
    bool reserveMark = Line.MarkExists && (Line.Docked || !Line.CanWrap);
    FLineLen = clientLen - (reserveMark ? BarMarkSize : 0);
    FLineSize = Line.CanWrap ? 0 : clientThick;
  }

  // The first link is always placed, even when too long, since a break needs a link before it.
  // Without wrapping the loop stops at the first overflow, and the links after it keep empty
  // rectangles.
  void Run() {
    int lastPlaced = -1;
    for (int i = 0; i < int(FLinks.size()); ++i) {
      TqvBarLayoutLink& link = FLinks[size_t(i)];
      link.Rect = TRect{};
      link.LastInRow = false;
      int gap = link.BeginGroup && FPos > 0 ? FLine.GroupGap : 0;
      bool breakDue = (FPos > 0 && FPos + gap + link.Length > FLineLen) || (FLine.CanWrap && link.BreakBefore);
      if (breakDue && i > 0) {
        if (!FLine.CanWrap) break;
        FLinks[size_t(i - 1)].LastInRow = true;
        FinishRow(i);
        // On a break the group gap separates the rows instead of the links.
        FLinePos += FLineSize + gap;
        FPos = gap = FLineSize = 0;
      }
      Place(link, gap);
      lastPlaced = i;
    }
    if (lastPlaced < 0) return;
    FLinks[size_t(lastPlaced)].LastInRow = true;
    if (FLine.CanWrap) FinishRow(lastPlaced + 1);
  }

private:
  void Place(TqvBarLayoutLink& link, int gap) {
    int along = FPos + gap;
    TRect r;
    if (FLine.Vertical) {
      // Vertical wrapping rows run from the right edge leftwards; without wrapping a link is
      // centred in the fixed thickness.
      int left = FLine.CanWrap ? FLine.Client.cx - FLinePos - link.Thickness : (FLineSize - link.Thickness) / 2;
      r = Bounds(left, along, link.Thickness, link.Length);
    } else {
      int top = FLine.CanWrap ? FLinePos : (FLineSize - link.Thickness) / 2;
      r = Bounds(along, top, link.Length, link.Thickness);
    }
    // An aligned link takes the rest of the line: FPos jumps to FLineLen, so the next link breaks
    // to a new row or, without wrapping, ends the line.
    if (link.Align != iaLeft) {
      Align(link, r);
      FPos = FLineLen;
    } else {
      FPos += gap + link.Length;
    }
    link.Rect = r;
    // RowSize holds the thickness so far; FinishRow rewrites it with the full row's thickness.
    link.RowSize = FLineSize;
    FLineSize = std::max(FLineSize, link.Thickness);
  }

  // Moves or stretches the aligned link along the line; never backwards.
  void Align(const TqvBarLayoutLink& link, TRect& r) const {
    int& start = FLine.Vertical ? r.Top : r.Left;
    int& end = FLine.Vertical ? r.Bottom : r.Right;
    // With FLineLen 100 and a link at 40..60, iaCenter gives room 40 and shift 20, moving it to
    // 60..80; iaClient stretches the end to 100, or further to reach MinLength.
    int room = std::max(0, FLineLen - end);
    int shift = link.Align == iaCenter ? room / 2 : link.Align == iaRight ? room : 0;
    start += shift;
    end += shift;
    if (link.Align == iaClient) end = std::max(FLineLen, start + link.MinLength);
  }

  // Centres the links of the row that ends before End across it.
  void FinishRow(int End) {
    for (int i = FFirstInRow; i < End; ++i) {
      TqvBarLayoutLink& link = FLinks[size_t(i)];
      // With a row 24 thick and a link 16 thick the offset is 4; vertical links move left because
      // they were placed flush to the row's right edge.
      int offset = (FLineSize - link.Thickness) / 2;
      if (FLine.Vertical)
        OffsetRect(link.Rect, -offset, 0);
      else
        OffsetRect(link.Rect, 0, offset);
      link.RowSize = FLineSize;
    }
    FFirstInRow = End;
  }

  std::vector<TqvBarLayoutLink>& FLinks;
  const TqvBarLine& FLine;
  int FLineLen = 0;
  int FLineSize = 0;
  int FPos = 0;
  int FLinePos = 0;
  int FFirstInRow = 0;
};

}  // namespace

void PlaceBarLinks(std::vector<TqvBarLayoutLink>& Links, const TqvBarLine& Line) { TLinePlacer(Links, Line).Run(); }

// Fits turns false once the sum passes MaxLength after the first link, so a single overlong link
// still fits. Group gaps count only after the first link.
TqvLineFit FitLinksOnLine(const std::vector<TqvBarLayoutLink>& Links, int MaxLength, int GroupGap) {
  TqvLineFit fit;
  for (size_t i = 0; i < Links.size(); ++i) {
    fit.Length += Links[i].Length + (Links[i].BeginGroup && i > 0 ? GroupGap : 0);
    fit.Thickness = std::max(fit.Thickness, Links[i].Thickness);
    if (i > 0 && fit.Length > MaxLength) fit.Fits = false;
  }
  return fit;
}
