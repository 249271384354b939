#pragma once
// TRegion: a set of pixels kept as disjoint rectangles in bands (rows of
// equal Top and Bottom, sorted by Top then Left, touching neighbours merged),
// so that equal sets have equal rectangle lists.

#include <vector>

#include "platform/gfx/geometry.h"

class TRegion {
public:
  TRegion() = default;
  explicit TRegion(const TRect& R);

  bool Empty() const { return FRects.empty(); }
  const std::vector<TRect>& Rects() const { return FRects; }
  TRect BoundingBox() const;
  // True when the region is one rectangle (or empty).
  bool IsRect() const { return FRects.size() <= 1; }

  bool Contains(int X, int Y) const;
  bool Contains(TPoint P) const { return Contains(P.X, P.Y); }
  // Whether any pixel of R is in the region.
  bool Intersects(const TRect& R) const;
  // Whether every pixel of R is in the region.
  bool ContainsRect(const TRect& R) const;

  void Clear();
  void SetRect(const TRect& R);
  void Union(const TRegion& Other);
  // In place when R adds nothing or the region was empty: no region is
  // made for R then.
  void Union(const TRect& R);
  void Intersect(const TRegion& Other);
  void Intersect(const TRect& R) { Intersect(TRegion(R)); }
  void Subtract(const TRegion& Other);
  // In place, with no region made for R: costs the runs R cuts.
  void Subtract(const TRect& R);
  void Xor(const TRegion& Other);
  void Offset(int DX, int DY);

  TRegion operator|(const TRegion& Other) const;
  TRegion operator&(const TRegion& Other) const;
  TRegion operator-(const TRegion& Other) const;
  TRegion operator^(const TRegion& Other) const;
  bool operator==(const TRegion& Other) const { return FRects == Other.FRects; }

  // Calls Fn(Left, Right) for every run of row Y inside the region, in order.
  template <class F>
  void ForEachSpan(int Y, F&& Fn) const {
    // One rectangle, the usual clip, needs no search for its band.
    if (FRects.size() == 1) {
      if (Y >= FRects[0].Top && Y < FRects[0].Bottom) Fn(FRects[0].Left, FRects[0].Right);
      return;
    }
    for (auto it = BandsFrom(Y); it != FRects.end() && it->Top <= Y; ++it) Fn(it->Left, it->Right);
  }
  // The first rectangle of the first band reaching below row Y, found by
  // halving: a search from here visits only the rows it needs.
  std::vector<TRect>::const_iterator BandsFrom(int Y) const;

private:
  enum class TOp { Or, And, Diff, Xor };
  void Combine(const TRegion& Other, TOp Op);
  void BoundsAfterTaking(const TRect& Before, const TRect& Taken);
  void UpdateBounds() const;

  std::vector<TRect> FRects;
  // Holds every rectangle; the smallest such box once FBoundsExact.
  mutable TRect FBounds;
  mutable bool FBoundsExact = true;
};
