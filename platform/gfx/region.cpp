#include "platform/gfx/region.h"

#include <algorithm>

namespace {

using Spans = std::vector<std::pair<int, int>>;

// The runs of a banded rectangle list inside the band starting at row Y.
Spans SpansAt(const std::vector<TRect>& rects, int y) {
  Spans spans;
  for (const TRect& r : rects) {
    if (r.Top > y) break;
    if (y < r.Bottom) spans.emplace_back(r.Left, r.Right);
  }
  return spans;
}

bool Inside(const Spans& spans, int x) {
  for (auto [l, r] : spans)
    if (x >= l && x < r) return true;
  return false;
}

template <class Keep>
Spans CombineSpans(const Spans& a, const Spans& b, Keep keep) {
  std::vector<int> xs;
  for (auto [l, r] : a) xs.insert(xs.end(), {l, r});
  for (auto [l, r] : b) xs.insert(xs.end(), {l, r});
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  Spans out;
  for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
    int x = xs[i];
    if (!keep(Inside(a, x), Inside(b, x))) continue;
    if (!out.empty() && out.back().second == x) out.back().second = xs[i + 1];
    else out.emplace_back(x, xs[i + 1]);
  }
  return out;
}

void AppendBand(std::vector<TRect>& rects, const Spans& spans, int top, int bottom) {
  if (spans.empty()) return;
  // Merge with the previous band when it touches and has the same runs.
  auto bandStart = rects.end();
  if (!rects.empty() && rects.back().Bottom == top) {
    int prevTop = rects.back().Top;
    bandStart = std::find_if(rects.begin(), rects.end(), [&](const TRect& r) { return r.Top == prevTop; });
    bool same = std::size_t(rects.end() - bandStart) == spans.size();
    for (std::size_t i = 0; same && i < spans.size(); ++i)
      same = bandStart[i].Left == spans[i].first && bandStart[i].Right == spans[i].second;
    if (same) {
      for (auto it = bandStart; it != rects.end(); ++it) it->Bottom = bottom;
      return;
    }
  }
  for (auto [l, r] : spans) rects.push_back({l, top, r, bottom});
}

}  // namespace

TRegion::TRegion(const TRect& R) {
  SetRect(R);
}

void TRegion::Clear() {
  FRects.clear();
  FBounds = {};
}

void TRegion::SetRect(const TRect& R) {
  FRects.clear();
  if (!IsRectEmpty(R)) FRects.push_back(R);
  UpdateBounds();
}

bool TRegion::Contains(int X, int Y) const {
  if (!PtInRect(FBounds, {X, Y})) return false;
  for (const TRect& r : FRects)
    if (PtInRect(r, {X, Y})) return true;
  return false;
}

bool TRegion::Intersects(const TRect& R) const {
  TRect overlap;
  for (const TRect& r : FRects)
    if (IntersectRect(overlap, r, R)) return true;
  return false;
}

bool TRegion::ContainsRect(const TRect& R) const {
  if (IsRectEmpty(R)) return true;
  TRegion rest(R);
  rest.Subtract(*this);
  return rest.Empty();
}

void TRegion::Union(const TRegion& Other) { Combine(Other, TOp::Or); }
void TRegion::Intersect(const TRegion& Other) { Combine(Other, TOp::And); }
void TRegion::Subtract(const TRegion& Other) { Combine(Other, TOp::Diff); }
void TRegion::Xor(const TRegion& Other) { Combine(Other, TOp::Xor); }

void TRegion::Offset(int DX, int DY) {
  for (TRect& r : FRects) OffsetRect(r, DX, DY);
  UpdateBounds();
}

TRegion TRegion::operator|(const TRegion& Other) const { TRegion r = *this; r.Union(Other); return r; }
TRegion TRegion::operator&(const TRegion& Other) const { TRegion r = *this; r.Intersect(Other); return r; }
TRegion TRegion::operator-(const TRegion& Other) const { TRegion r = *this; r.Subtract(Other); return r; }
TRegion TRegion::operator^(const TRegion& Other) const { TRegion r = *this; r.Xor(Other); return r; }

void TRegion::Combine(const TRegion& Other, TOp Op) {
  auto keep = [Op](bool a, bool b) {
    switch (Op) {
      case TOp::Or: return a || b;
      case TOp::And: return a && b;
      case TOp::Diff: return a && !b;
      case TOp::Xor: return a != b;
    }
    return false;
  };
  std::vector<int> ys;
  for (const TRect& r : FRects) ys.insert(ys.end(), {r.Top, r.Bottom});
  for (const TRect& r : Other.FRects) ys.insert(ys.end(), {r.Top, r.Bottom});
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  std::vector<TRect> out;
  for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
    Spans spans = CombineSpans(SpansAt(FRects, ys[i]), SpansAt(Other.FRects, ys[i]), keep);
    AppendBand(out, spans, ys[i], ys[i + 1]);
  }
  FRects = std::move(out);
  UpdateBounds();
}

void TRegion::UpdateBounds() {
  FBounds = {};
  for (const TRect& r : FRects) UnionRect(FBounds, FBounds, r);
}
