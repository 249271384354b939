// Unit qvBar.
#include "bars/windows/bar_layout.h"

#include <algorithm>

namespace {

class TLinePlacer {
public:
  // The more-buttons mark takes room only on a docked line or on one that cannot wrap. One line
  // also keeps the caption buttons' length free at its end. For example, a client 200 long with
  // the mark and 20-pixel buttons gives FFullLen 189 and FLineLen 169.
  TLinePlacer(std::vector<TqvBarLayoutLink>& Links, const TqvBarLine& Line) : FLinks(Links), FLine(Line) {
    int clientLen = Line.Vertical ? Line.Client.cy : Line.Client.cx;
    int clientThick = Line.Vertical ? Line.Client.cx : Line.Client.cy;
    bool reserveMark = Line.MarkExists && (Line.Docked || !Line.CanWrap);
    FButtonLen = Line.Vertical ? Line.CaptionButtons.cy : Line.CaptionButtons.cx;
    FButtonThick = Line.Vertical ? Line.CaptionButtons.cx : Line.CaptionButtons.cy;
    FFullLen = clientLen - (reserveMark ? BarMarkSize : 0);
    FLineLen = FFullLen - (Line.CanWrap ? 0 : FButtonLen);
    // A one-line row is as thick as the client area from the start; a wrapping row starts at 0 and
    // grows with its links.
    FLineSize = Line.CanWrap ? 0 : clientThick;
  }

  TRect Run() {
    int lastPlaced = -1;
    for (int i = 0; i < int(FLinks.size()); ++i) {
      TqvBarLayoutLink& link = FLinks[size_t(i)];
      link.Rect = TRect{};
      link.LastInRow = false;
      // A group gap is added only inside a row, never before a row's first link.
      int gap = link.BeginGroup && FPos > 0 ? FLine.GroupGap : 0;
      // FPos > 0 lets a row's first link stand even when it is longer than the line, so each row
      // holds at least one link.
      bool breakDue = (FPos > 0 && FPos + gap + link.Length > FLineLen) || (FLine.CanWrap && link.BreakBefore);
      if (breakDue && i > 0) {
        // A one-line window stops here: this link and every later one keep the empty rectangles
        // set above.
        if (!FLine.CanWrap) break;
        FLinks[size_t(i - 1)].LastInRow = true;
        FinishRow(i);
        // The gap that would have opened the new row instead spaces it from the previous row
        // across the line.
        FLinePos += FLineSize + gap;
        FPos = gap = FLineSize = 0;
      }
      Place(link, gap);
      lastPlaced = i;
    }
    if (lastPlaced >= 0) {
      FLinks[size_t(lastPlaced)].LastInRow = true;
      if (FLine.CanWrap) FinishRow(lastPlaced + 1);
    }
    return CaptionButtonBlock(lastPlaced >= 0);
  }

private:
  void Place(TqvBarLayoutLink& link, int gap) {
    int along = FPos + gap;
    TRect r;
    if (FLine.Vertical) {
      // Wrapping vertical rows are columns counted from the right edge. Across-centring of a
      // wrapped row waits for FinishRow, when the row's thickness is known.
      int left = FLine.CanWrap ? FLine.Client.cx - FLinePos - link.Thickness : (FLineSize - link.Thickness) / 2;
      r = Bounds(left, along, link.Thickness, link.Length);
    } else {
      int top = FLine.CanWrap ? FLinePos : (FLineSize - link.Thickness) / 2;
      r = Bounds(along, top, link.Length, link.Thickness);
    }
    if (link.Align != iaLeft) {
      int end = FLine.Vertical ? r.Bottom : r.Right;
      // The caption buttons keep their place on a wrapped row they fit into.
      if (FLine.CanWrap && FButtonLen > 0 && end + FButtonLen <= FLineLen) FLineLen -= FButtonLen;
      Align(link, r);
      // Moving the cursor to the line's end makes any later link with length break, onto a new row
      // or out of a one-line window.
      FPos = FLineLen;
    } else {
      FPos += gap + link.Length;
    }
    link.Rect = r;
    // This is the thickness seen so far; for a wrapping window FinishRow overwrites it with the
    // whole row's.
    link.RowSize = FLineSize;
    FLineSize = std::max(FLineSize, link.Thickness);
  }

  // Moves or stretches the aligned link along the line; never backwards.
  void Align(const TqvBarLayoutLink& link, TRect& r) const {
    int& start = FLine.Vertical ? r.Top : r.Left;
    int& end = FLine.Vertical ? r.Bottom : r.Right;
    // For example, FLineLen 100 and end 60 leave room 40, so centre shifts the link by 20 and
    // right by 40.
    int room = std::max(0, FLineLen - end);
    int shift = link.Align == iaCenter ? room / 2 : link.Align == iaRight ? room : 0;
    start += shift;
    end += shift;
    // Client alignment stretches to the line's end, but never below MinLength, which may reach
    // past it.
    if (link.Align == iaClient) end = std::max(FLineLen, start + link.MinLength);
  }

  // At the end of the line; a wrapping window's last row takes them when
  // they fit after its links, else they open a row of their own.
  TRect CaptionButtonBlock(bool AnyPlaced) const {
    if (FButtonLen <= 0) return TRect{};
    // FLineSize still holds the last row's thickness here, because FinishRow does not reset it.
    int across = (FLineSize - FButtonThick) / 2;
    if (FLine.CanWrap && !AnyPlaced) across = 0;
    else if (FLine.CanWrap && FPos + FButtonLen <= FFullLen) across += FLinePos;
    else if (FLine.CanWrap) across = FLinePos + FLineSize;
    int along = FFullLen - FButtonLen;
    if (!FLine.Vertical) return Bounds(along, across, FButtonLen, FButtonThick);
    int left = FLine.CanWrap ? FLine.Client.cx - across - FButtonThick : across;
    return Bounds(left, along, FButtonThick, FButtonLen);
  }

  // Centres the links of the row that ends before End across it.
  void FinishRow(int End) {
    for (int i = FFirstInRow; i < End; ++i) {
      TqvBarLayoutLink& link = FLinks[size_t(i)];
      // For example, a row 22 thick and a link 16 thick give offset 3. Vertical rows move left
      // because they were placed from the right edge.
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
  // This length shrinks in Place when an aligned link leaves the caption buttons room on its row.
  int FLineLen = 0;
  int FFullLen = 0;
  int FButtonLen = 0;
  int FButtonThick = 0;
  int FLineSize = 0;
  int FPos = 0;
  // The across offset of the current row from the line's starting edge.
  int FLinePos = 0;
  int FFirstInRow = 0;
};

}  // namespace

TRect PlaceBarLinks(std::vector<TqvBarLayoutLink>& Links, const TqvBarLine& Line) { return TLinePlacer(Links, Line).Run(); }

TqvLineFit FitLinksOnLine(const std::vector<TqvBarLayoutLink>& Links, int MaxLength, int GroupGap) {
  TqvLineFit fit;
  for (size_t i = 0; i < Links.size(); ++i) {
    // A gap comes before each group-starting link except the first.
    fit.Length += Links[i].Length + (Links[i].BeginGroup && i > 0 ? GroupGap : 0);
    fit.Thickness = std::max(fit.Thickness, Links[i].Thickness);
    // The first link alone never makes the line fail, even when it is longer than MaxLength.
    if (i > 0 && fit.Length > MaxLength) fit.Fits = false;
  }
  return fit;
}
