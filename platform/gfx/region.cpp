#include "platform/gfx/region.h"
#include "platform/gfx/band_search_count.h"
#include "platform/gfx/region_combine_count.h"

#include <algorithm>
#include <iterator>
#include <climits>

namespace {

using TRectIt = std::vector<TRect>::const_iterator;

// The band starting at First: the rectangles sharing its Top. Most bands
// hold a run or two, found by stepping; a wider band is found by halving,
// so it costs no walk over its runs.
TRectIt BandEnd(TRectIt First, TRectIt Last) {
  const int top = First->Top;
  for (int step = 0; step < 4; ++step)
    if (++First == Last || First->Top > top) return First;
  return std::partition_point(First, Last, [top](const TRect& r) { return r.Top <= top; });
}

// The first rectangle whose band reaches below row Y (bands do not overlap,
// so Bottom rises along the list as Top does).
TRectIt FirstBandBelow(const std::vector<TRect>& Rects, int Y) {
  return std::partition_point(Rects.begin(), Rects.end(), [Y](const TRect& r) { return r.Bottom <= Y; });
}

// Where the band before the one starting at First starts; First when none is.
TRectIt PreviousBandStart(const std::vector<TRect>& Rects, TRectIt First) {
  if (First == Rects.cbegin()) return First;
  const int previousTop = std::prev(First)->Top;
  return std::partition_point(Rects.cbegin(), First, [previousTop](const TRect& r) { return r.Top < previousTop; });
}

// Whether the Count runs from A and from B cover the same columns.
bool SameColumns(TRectIt A, TRectIt B, std::size_t Count) {
  return std::equal(A, A + std::ptrdiff_t(Count), B,
                    [](const TRect& a, const TRect& b) { return a.Left == b.Left && a.Right == b.Right; });
}

// The rectangles of the previous band (from Previous to the end of Out)
// when they touch row Top and have the same runs as Spans.
bool SameAsPrevious(const std::vector<TRect>& Out, std::size_t Previous, const std::vector<TRect>& Spans, int Top) {
  if (Previous >= Out.size() || Out.back().Bottom != Top || Out.size() - Previous != Spans.size()) return false;
  return SameColumns(Out.cbegin() + std::ptrdiff_t(Previous), Spans.cbegin(), Spans.size());
}

thread_local std::size_t regionCombines = 0;
thread_local std::size_t bandSearches = 0;

// Painters combine regions many times a frame, so each thread keeps two
// buffers of rectangles between calls. Windows freed while a thread or the
// program ends may still combine regions after those buffers are destroyed;
// such a call gets a buffer of its own, and never passes the destroyed
// buffers' definition again.
thread_local bool KeptBuffersGone = false;

struct TKeptBuffers {
  std::vector<TRect> Buffers[2];
  ~TKeptBuffers() { KeptBuffersGone = true; }
};

std::vector<TRect>& KeptRects(int Which, std::vector<TRect>& Own) {
  if (KeptBuffersGone) return Own;
  thread_local TKeptBuffers kept;
  return kept.Buffers[Which];
}

// Builds the bands of a combined region in order, merging each with the one
// before it when they touch and have the same runs.
class TBandWriter {
public:
  explicit TBandWriter(std::vector<TRect>& Out) : FOut(Out), FPrevious(Out.size()), FRuns(KeptRects(0, FOwnRuns)) {}

  template <class Keep>
  void Write(TRectIt A, TRectIt AEnd, TRectIt B, TRectIt BEnd, int Top, int Bottom, Keep KeepPixel) {
    CombineRuns(A, AEnd, B, BEnd, Top, Bottom, KeepPixel);
    if (FRuns.empty()) return;
    if (SameAsPrevious(FOut, FPrevious, FRuns, Top)) {
      for (std::size_t i = FPrevious; i < FOut.size(); ++i) FOut[i].Bottom = Bottom;
      return;
    }
    FPrevious = FOut.size();
    FOut.insert(FOut.end(), FRuns.begin(), FRuns.end());
  }

private:
  // The runs of one row of A and B kept by KeepPixel, found in one pass over
  // both rows' edges.
  template <class Keep>
  void CombineRuns(TRectIt A, TRectIt AEnd, TRectIt B, TRectIt BEnd, int Top, int Bottom, Keep KeepPixel) {
    FRuns.clear();
    bool inA = false, inB = false, kept = false;
    int start = 0;
    while (A != AEnd || B != BEnd) {
      int xa = A != AEnd ? (inA ? A->Right : A->Left) : INT_MAX;
      int xb = B != BEnd ? (inB ? B->Right : B->Left) : INT_MAX;
      int x = std::min(xa, xb);
      if (xa == x && (inA = !inA) == false) ++A;
      if (xb == x && (inB = !inB) == false) ++B;
      bool keep = KeepPixel(inA, inB);
      if (keep == kept) continue;
      if (keep) start = x;
      else FRuns.push_back({start, Top, x, Bottom});
      kept = keep;
    }
  }

  std::vector<TRect>& FOut;
  std::size_t FPrevious;
  std::vector<TRect> FOwnRuns;
  // One row's runs.
  std::vector<TRect>& FRuns;
};

// Appends to Out the combination of two banded lists, band by band from
// the top.
template <class Keep>
void CombineBands(TRectIt A, TRectIt AEnd, TRectIt B, TRectIt BEnd, std::vector<TRect>& Out, Keep KeepPixel) {
  TBandWriter writer(Out);
  int y = std::min(A != AEnd ? A->Top : INT_MAX, B != BEnd ? B->Top : INT_MAX);
  while (A != AEnd || B != BEnd) {
    if (A != AEnd && A->Bottom <= y) A = BandEnd(A, AEnd);
    if (B != BEnd && B->Bottom <= y) B = BandEnd(B, BEnd);
    if (A == AEnd && B == BEnd) break;
    bool inA = A != AEnd && A->Top <= y, inB = B != BEnd && B->Top <= y;
    int nextA = A == AEnd ? INT_MAX : inA ? A->Bottom : A->Top;
    int nextB = B == BEnd ? INT_MAX : inB ? B->Bottom : B->Top;
    int next = std::min(nextA, nextB);
    TRectIt aRow = inA ? BandEnd(A, AEnd) : A, bRow = inB ? BandEnd(B, BEnd) : B;
    writer.Write(A, aRow, B, bRow, y, next, KeepPixel);
    y = next;
  }
}

template <class Keep>
void ReplaceAll(std::vector<TRect>& Rects, const std::vector<TRect>& Other, Keep KeepPixel) {
  // Built apart and copied back: a region combined again and again (a DC's
  // clip in effect) keeps its storage instead of growing a new one each time.
  std::vector<TRect> own;
  std::vector<TRect>& out = KeptRects(1, own);
  out.clear();
  CombineBands(Rects.cbegin(), Rects.cend(), Other.begin(), Other.end(), out, KeepPixel);
  Rects.assign(out.begin(), out.end());
}

// Outside the rows Other spans, the union, difference and exclusive-or of a
// region with Other are the region itself: only the bands meeting those rows
// are combined again, with one band on each side that the new ones may merge
// with.
template <class Keep>
void ReplaceRows(std::vector<TRect>& Rects, const std::vector<TRect>& Other, const TRect& OtherBounds,
                 Keep KeepPixel) {
  auto first = PreviousBandStart(Rects, FirstBandBelow(Rects, OtherBounds.Top));
  auto last = std::partition_point(first, Rects.cend(), [&](const TRect& r) { return r.Top < OtherBounds.Bottom; });
  if (last != Rects.cend()) last = BandEnd(last, Rects.cend());
  // The new bands are built apart, and the rows after them move once.
  std::vector<TRect> own;
  std::vector<TRect>& middle = KeptRects(1, own);
  middle.clear();
  CombineBands(first, last, Other.begin(), Other.end(), middle, KeepPixel);
  const auto at = first - Rects.cbegin();
  const auto replaced = last - first, added = std::ptrdiff_t(middle.size());
  if (added > replaced) Rects.insert(Rects.begin() + at + replaced, added - replaced, TRect{});
  else Rects.erase(Rects.begin() + at + added, Rects.begin() + at + replaced);
  std::copy(middle.begin(), middle.end(), Rects.begin() + at);
}

// Taking one rectangle away, in place: only the runs the rectangle covers
// change, so cells taken out of a wide region one by one cost the runs they
// cut, not the rows they cross.
class TRectCutter {
public:
  TRectCutter(std::vector<TRect>& Rects, const TRect& Cut) : FRects(Rects), FCut(Cut) {}

  void Run() {
    std::size_t band = std::size_t(FirstBandBelow(FRects, FCut.Top) - FRects.cbegin());
    std::size_t firstCut = FRects.size(), afterCut = 0;
    while (band < FRects.size() && FRects[band].Top < FCut.Bottom) {
      std::size_t end = BandEndAt(band);
      if (!Overlaps(band, end)) {
        band = end;
        continue;
      }
      if (FRects[band].Top < FCut.Top) {
        band = SplitAt(band, end, FCut.Top);
        end = BandEndAt(band);
      }
      if (FRects[band].Bottom > FCut.Bottom) SplitAt(band, end, FCut.Bottom);
      firstCut = std::min(firstCut, band);
      end = CutRuns(band, end);
      afterCut = end;
      band = end;
    }
    if (firstCut < FRects.size() || afterCut > 0) MergeAround(firstCut, afterCut);
  }

private:
  std::size_t BandEndAt(std::size_t First) const {
    return std::size_t(BandEnd(FRects.cbegin() + std::ptrdiff_t(First), FRects.cend()) - FRects.cbegin());
  }
  // The first run of the band reaching right of the cut's left side.
  std::size_t FirstRunReached(std::size_t First, std::size_t Last) const {
    const auto first = FRects.cbegin() + std::ptrdiff_t(First), last = FRects.cbegin() + std::ptrdiff_t(Last);
    const int left = FCut.Left;
    return std::size_t(std::partition_point(first, last, [left](const TRect& r) { return r.Right <= left; }) -
                       FRects.cbegin());
  }
  bool Overlaps(std::size_t First, std::size_t Last) const {
    std::size_t run = FirstRunReached(First, Last);
    return run < Last && FRects[run].Left < FCut.Right;
  }
  // Splits the band at row Y into two bands of the same runs; answers where
  // the lower one starts.
  std::size_t SplitAt(std::size_t First, std::size_t Last, int Y) {
    const auto count = std::ptrdiff_t(Last - First);
    auto first = FRects.begin() + std::ptrdiff_t(First);
    FRects.insert(first + count, std::size_t(count), TRect{});
    first = FRects.begin() + std::ptrdiff_t(First);
    std::copy(first, first + count, first + count);
    for (auto it = first; it != first + count; ++it) it->Bottom = Y;
    for (auto it = first + count; it != first + 2 * count; ++it) it->Top = Y;
    return Last;
  }
  // Takes the cut's columns out of the band's runs; answers the band's new end.
  std::size_t CutRuns(std::size_t First, std::size_t Last) {
    std::size_t from = FirstRunReached(First, Last), to = from;
    while (to < Last && FRects[to].Left < FCut.Right) ++to;
    TRect pieces[2];
    std::size_t kept = 0;
    const TRect& left = FRects[from];
    const TRect& right = FRects[to - 1];
    if (left.Left < FCut.Left) pieces[kept++] = {left.Left, left.Top, FCut.Left, left.Bottom};
    if (right.Right > FCut.Right) pieces[kept++] = {FCut.Right, right.Top, right.Right, right.Bottom};
    auto at = FRects.begin() + std::ptrdiff_t(from);
    if (kept > to - from) FRects.insert(at, kept - (to - from), TRect{});
    else FRects.erase(at + std::ptrdiff_t(kept), at + std::ptrdiff_t(to - from));
    std::copy(pieces, pieces + kept, FRects.begin() + std::ptrdiff_t(from));
    return Last + kept - (to - from);
  }
  // Joins touching bands of the same runs, from the band before the cut
  // rows to the band after them.
  void MergeAround(std::size_t FirstCut, std::size_t AfterCut) {
    std::size_t band =
        std::size_t(PreviousBandStart(FRects, FRects.cbegin() + std::ptrdiff_t(FirstCut)) - FRects.cbegin());
    std::size_t stop = AfterCut < FRects.size() ? BandEndAt(AfterCut) : FRects.size();
    while (band < stop && band < FRects.size()) {
      std::size_t next = BandEndAt(band);
      if (next >= FRects.size() || next >= stop) return;
      std::size_t nextEnd = BandEndAt(next);
      if (!SameRuns(band, next, nextEnd)) {
        band = next;
        continue;
      }
      for (std::size_t i = band; i < next; ++i) FRects[i].Bottom = FRects[next].Bottom;
      FRects.erase(FRects.begin() + std::ptrdiff_t(next), FRects.begin() + std::ptrdiff_t(nextEnd));
      stop -= nextEnd - next;
    }
  }
  bool SameRuns(std::size_t Band, std::size_t Next, std::size_t NextEnd) const {
    if (FRects[Band].Bottom != FRects[Next].Top || NextEnd - Next != Next - Band) return false;
    return SameColumns(FRects.cbegin() + std::ptrdiff_t(Band), FRects.cbegin() + std::ptrdiff_t(Next), Next - Band);
  }

  std::vector<TRect>& FRects;
  TRect FCut;
};

// Whether taking Other away leaves a region's left and right columns as
// they were: Other lies strictly between them.
bool KeepsSides(const TRect& Bounds, const TRect& Other) {
  return Other.Left > Bounds.Left && Other.Right < Bounds.Right;
}

}  // namespace

std::size_t RegionCombineCount() { return regionCombines; }

std::size_t BandSearchCount() { return bandSearches; }

std::vector<TRect>::const_iterator TRegion::BandsFrom(int Y) const {
  ++bandSearches;
  return FirstBandBelow(FRects, Y);
}

TRect TRegion::BoundingBox() const {
  if (!FBoundsExact) UpdateBounds();
  return FBounds;
}

TRegion::TRegion(const TRect& R) {
  SetRect(R);
}

void TRegion::Clear() {
  FRects.clear();
  FBounds = {};
  FBoundsExact = true;
}

void TRegion::SetRect(const TRect& R) {
  FRects.clear();
  if (!IsRectEmpty(R)) FRects.push_back(R);
  UpdateBounds();
}

bool TRegion::Contains(int X, int Y) const {
  if (!PtInRect(FBounds, {X, Y})) return false;
  for (auto it = BandsFrom(Y); it != FRects.end() && it->Top <= Y; ++it)
    if (X >= it->Left && X < it->Right) return true;
  return false;
}

bool TRegion::Intersects(const TRect& R) const {
  TRect overlap;
  if (!IntersectRect(overlap, FBounds, R)) return false;
  for (auto it = BandsFrom(R.Top); it != FRects.end() && it->Top < R.Bottom; ++it)
    if (IntersectRect(overlap, *it, R)) return true;
  return false;
}

// Touching runs are merged, so R's rows lie in the region when each band
// they cross, with no gap between bands, has one run holding R's columns.
bool TRegion::ContainsRect(const TRect& R) const {
  if (IsRectEmpty(R)) return true;
  int row = R.Top;
  for (auto it = BandsFrom(row); it != FRects.end() && row < R.Bottom;) {
    if (it->Top > row) return false;
    const int top = it->Top;
    bool held = false;
    for (; it != FRects.end() && it->Top == top; ++it) held = held || (it->Left <= R.Left && R.Right <= it->Right);
    if (!held) return false;
    row = std::prev(it)->Bottom;
  }
  return row >= R.Bottom;
}

void TRegion::Union(const TRegion& Other) { Combine(Other, TOp::Or); }

void TRegion::Union(const TRect& R) {
  if (IsRectEmpty(R)) return;
  if (Empty()) return SetRect(R);
  if (ContainsRect(R)) return;
  Union(TRegion(R));
}
void TRegion::Intersect(const TRegion& Other) { Combine(Other, TOp::And); }
void TRegion::Subtract(const TRegion& Other) { Combine(Other, TOp::Diff); }
void TRegion::Xor(const TRegion& Other) { Combine(Other, TOp::Xor); }

void TRegion::Offset(int DX, int DY) {
  for (TRect& r : FRects) OffsetRect(r, DX, DY);
  OffsetRect(FBounds, DX, DY);
}

TRegion TRegion::operator|(const TRegion& Other) const { TRegion r = *this; r.Union(Other); return r; }
TRegion TRegion::operator&(const TRegion& Other) const { TRegion r = *this; r.Intersect(Other); return r; }
TRegion TRegion::operator-(const TRegion& Other) const { TRegion r = *this; r.Subtract(Other); return r; }
TRegion TRegion::operator^(const TRegion& Other) const { TRegion r = *this; r.Xor(Other); return r; }

void TRegion::Combine(const TRegion& Other, TOp Op) {
  if (&Other == this) {
    TRegion copy = Other;
    Combine(copy, Op);
    return;
  }
  // Two rectangles meet in a rectangle: no bands to combine.
  if (Op == TOp::And && IsRect() && Other.IsRect()) {
    TRect overlap;
    if (Empty() || Other.Empty() || !IntersectRect(overlap, FRects.front(), Other.FRects.front())) return Clear();
    return SetRect(overlap);
  }
  // A rectangle holding all of Other meets it in Other: a copy, no bands.
  if (Op == TOp::And && IsRect() && !Empty() && ContainsWhole(FRects.front(), Other.BoundingBox())) {
    FRects = Other.FRects;
    FBounds = Other.FBounds;
    FBoundsExact = Other.FBoundsExact;
    return;
  }
  ++regionCombines;
  // Calls Fn with the pixel rule of Op as a type of its own, so the band
  // combining is compiled for each rule instead of asking at every edge.
  auto withRule = [Op](auto Fn) {
    switch (Op) {
      case TOp::Or: return Fn([](bool a, bool b) { return a || b; });
      case TOp::And: return Fn([](bool a, bool b) { return a && b; });
      case TOp::Diff: return Fn([](bool a, bool b) { return a && !b; });
      case TOp::Xor: return Fn([](bool a, bool b) { return a != b; });
    }
  };
  // This region's box may be loose; Other's is made exact.
  const TRect other = Other.BoundingBox();
  TRect overlap;
  bool apart = !IntersectRect(overlap, FBounds, other);
  if (Op == TOp::And) {
    if (apart) Clear();
    else if (!Other.IsRect() || overlap != FBounds)
      withRule([&](auto Keep) { ReplaceAll(FRects, Other.FRects, Keep); });
    UpdateBounds();
    return;
  }
  if (Other.Empty() || (Op == TOp::Diff && apart)) return;
  if (Empty()) {
    if (Op != TOp::Diff) *this = Other;
    return;
  }
  if (Op == TOp::Diff && Other.IsRect()) return Subtract(other);
  const TRect before = FBounds;
  withRule([&](auto Keep) { ReplaceRows(FRects, Other.FRects, other, Keep); });
  if (FRects.empty()) Clear();
  else if (Op == TOp::Or) UnionRect(FBounds, before, other);
  else if (Op == TOp::Xor) UpdateBounds();
  else BoundsAfterTaking(before, other);
}

void TRegion::Subtract(const TRect& R) {
  TRect overlap;
  if (!IntersectRect(overlap, FBounds, R)) return;
  const TRect before = FBounds;
  TRectCutter(FRects, R).Run();
  if (FRects.empty()) Clear();
  else BoundsAfterTaking(before, R);
}

// Taking rectangles away keeps the sides unless what is taken reaches them;
// the box is made exact when asked for, so cells taken out one by one along
// a side do not each pay a pass over the region.
void TRegion::BoundsAfterTaking(const TRect& Before, const TRect& Taken) {
  FBounds = {Before.Left, FRects.front().Top, Before.Right, FRects.back().Bottom};
  FBoundsExact = FBoundsExact && KeepsSides(Before, Taken);
}

void TRegion::UpdateBounds() const {
  FBounds = {};
  for (const TRect& r : FRects) UnionRect(FBounds, FBounds, r);
  FBoundsExact = true;
}
