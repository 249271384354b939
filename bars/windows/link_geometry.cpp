// Unit qvBar.
#include "bars/windows/link_geometry.h"

namespace {
int AlongStart(const TRect& R, bool Vertical) { return Vertical ? R.Top : R.Left; }

// Cut-off links have empty rectangles and are skipped; -1 means no placed link before Index.
int PreviousPlaced(const std::vector<TqvPlacedLink>& Links, int Index) {
  for (int i = Index - 1; i >= 0; --i)
    if (!IsRectEmpty(Links[size_t(i)].Rect)) return i;
  return -1;
}

int NextPlaced(const std::vector<TqvPlacedLink>& Links, int Index) {
  for (int i = Index + 1; i < int(Links.size()); ++i)
    if (!IsRectEmpty(Links[size_t(i)].Rect)) return i;
  return -1;
}

// An empty rectangle never contains a point, so a link or separator without room is never hit.
bool Contains(const TRect& R, TPoint P) { return !IsRectEmpty(R) && PtInRect(R, P); }

bool InFirstHalf(const TRect& R, TPoint P, bool Vertical) {
  return Vertical ? P.Y < (R.Top + R.Bottom) / 2 : P.X < (R.Left + R.Right) / 2;
}

// A point beside no link: the row whose band across holds it decides.
TqvDropPos FindRowEnd(const std::vector<TqvPlacedLink>& Links, TPoint Point, bool Vertical) {
  TqvDropPos pos;
  pos.Vertical = Vertical;
  for (int i = 0; i < int(Links.size()); ++i) {
    const TqvPlacedLink& link = Links[size_t(i)];
    // Only customizable, placed links that end their row are checked; the point must lie across
    // within that row's band.
    if (!link.Customizable || IsRectEmpty(link.Rect) || !EndsRow(Links, i, Vertical)) continue;
    TRect r = RowItemRect(link, Vertical);
    int across = Vertical ? Point.X : Point.Y;
    if (across < (Vertical ? r.Left : r.Top) || across >= (Vertical ? r.Right : r.Bottom)) continue;
    int along = Vertical ? Point.Y : Point.X;
    // Beyond the row's last link the drop goes after it. Before it, Before is set, but Index is
    // set only for a centred or right-aligned link; otherwise it stays -1.
    if (along >= (Vertical ? r.Bottom : r.Right)) {
      pos.Index = i;
    } else if (along < AlongStart(r, Vertical)) {
      pos.Before = true;
      if (link.Align == iaCenter || link.Align == iaRight) pos.Index = i;
    }
    // The first row whose band holds the point decides, even when it yields no target.
    return pos;
  }
  return pos;
}
}  // namespace

TRect RowItemRect(const TqvPlacedLink& Link, bool Vertical) {
  TRect r = Link.Rect;
  // An empty link or a row size of 0 or less leaves the rectangle as laid out.
  if (IsRectEmpty(r) || Link.RowSize <= 0) return r;
  if (Vertical) {
    // Example: a link 16 wide in a row 24 thick moves left by 4 and becomes 24 wide, centred on
    // the link.
    r.Left -= (Link.RowSize - r.Width()) / 2;
    r.Right = r.Left + Link.RowSize;
  } else {
    r.Top -= (Link.RowSize - r.Height()) / 2;
    r.Bottom = r.Top + Link.RowSize;
  }
  return r;
}

bool OpensRow(const std::vector<TqvPlacedLink>& Links, int Index, bool Vertical) {
  int previous = PreviousPlaced(Links, Index);
  if (previous < 0 || IsRectEmpty(Links[size_t(Index)].Rect)) return false;
  // Less than or equal: a link starting at the same place along as the previous one opens a new
  // row.
  return AlongStart(Links[size_t(Index)].Rect, Vertical) <= AlongStart(Links[size_t(previous)].Rect, Vertical);
}

bool EndsRow(const std::vector<TqvPlacedLink>& Links, int Index, bool Vertical) {
  if (IsRectEmpty(Links[size_t(Index)].Rect)) return false;
  int next = NextPlaced(Links, Index);
  // A placed link ends its row when no placed link follows or the next placed one opens a row.
  return next < 0 || OpensRow(Links, next, Vertical);
}

TRect SeparatorRect(const std::vector<TqvPlacedLink>& Links, int Index, const TqvLinkGeometry& Geometry) {
  const TqvPlacedLink& link = Links[size_t(Index)];
  // The first placed link never shows a separator, even when it begins a group.
  if (!link.BeginGroup || IsRectEmpty(link.Rect) || PreviousPlaced(Links, Index) < 0) return TRect{};
  const bool vertical = Geometry.Vertical;
  const int gap = Geometry.GroupGap;
  TRect r = RowItemRect(link, vertical);
  // A separator before a new row runs across the whole client line minus MarkRoom, in the gap
  // above the row (or right of the new column on a vertical dock).
  if (OpensRow(Links, Index, vertical)) {
    // Rows stack downwards; columns of a vertical dock grow leftwards.
    if (vertical) return TRect{r.Right, 0, r.Right + gap, Geometry.Client.cy - Geometry.MarkRoom};
    return TRect{0, r.Top - gap, Geometry.Client.cx - Geometry.MarkRoom, r.Top};
  }
  // Inside a row the separator fills the gap before the link along the line, as thick as the row.
  if (vertical) return TRect{r.Left, r.Top - gap, r.Right, r.Top};
  return TRect{r.Left - gap, r.Top, r.Left, r.Bottom};
}

TqvDropPos FindDropPos(const std::vector<TqvPlacedLink>& Links, TPoint Point, const TqvLinkGeometry& Geometry) {
  for (int i = 0; i < int(Links.size()); ++i) {
    const TqvPlacedLink& link = Links[size_t(i)];
    if (!link.Customizable) continue;
    TRect item = RowItemRect(link, Geometry.Vertical);
    TRect separator = SeparatorRect(Links, i, Geometry);
    if (!Contains(item, Point) && !Contains(separator, Point)) continue;
    TqvDropPos pos;
    pos.Index = i;
    pos.Vertical = Geometry.Vertical;
    pos.OutsideItem = !Contains(item, Point);
    TRect half = item;
    if (pos.OutsideItem) {
      // A point in the separator but above the item lies in the gap before a new row, so its
      // halves are taken as upper and lower.
      if (Point.Y < item.Top) pos.Vertical = true;
      half = separator;
    }
    pos.Before = InFirstHalf(half, Point, pos.Vertical);
    return pos;
  }
  // When no link or separator holds the point, the row bands decide.
  return FindRowEnd(Links, Point, Geometry.Vertical);
}
