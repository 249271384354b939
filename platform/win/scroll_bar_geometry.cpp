/*
 * Maps a scroll bar's state to pixel geometry and back, along the bar's axis in window
 * coordinates. ScrollBarGeometry splits the bar into two arrows and the track between them, then
 * sizes and places the thumb from page and position. ScrollPartAt and ScrollPartRect answer hit
 * tests and part rectangles from that result. ScrollPosForThumb inverts the thumb placement.
 */
#include "platform/win/scroll_bar_geometry.h"

#include <algorithm>

namespace {
constexpr int MinThumbLength = 8;

int AlongAxis(const TScrollBarGeometry& G, TPoint P) { return G.Vertical ? P.Y : P.X; }

TRect Span(const TScrollBarGeometry& G, int Start, int End) {
  if (G.Vertical) return {G.Bar.Left, Start, G.Bar.Right, End};
  return {Start, G.Bar.Top, End, G.Bar.Bottom};
}
}  // namespace

int MaxScrollPos(const TScrollBarState& State) {
  // For example, Min 0, Max 99 and Page 10 give 90. Page 0 or 1 gives Max, and a page wider than
  // the range gives Min.
  return std::max(State.Min, State.Max - std::max(State.Page - 1, 0));
}

TScrollBarGeometry ScrollBarGeometry(const TRect& Bar, bool Vertical, const TScrollBarState& State, int Pos) {
  TScrollBarGeometry g;
  g.Bar = Bar;
  g.Vertical = Vertical;
  int length = Vertical ? Bar.Height() : Bar.Width();
  int start = Vertical ? Bar.Top : Bar.Left;
  // Arrows are as long as the bar is thick but take at most half its length each, so a short bar
  // is all arrows with an empty track.
  g.ArrowSize = std::min(Vertical ? Bar.Width() : Bar.Height(), length / 2);
  g.TrackStart = start + g.ArrowSize;
  g.TrackEnd = start + length - g.ArrowSize;
  int track = g.TrackEnd - g.TrackStart;
  int range = State.Max - State.Min + 1;
  // The thumb gets the page's share of the track, at least MinThumbLength, with the product taken
  // in 64 bits. For example, track 100, range 200 and page 50 give 25. With no page the thumb is
  // arrow-sized.
  int thumb = State.Page > 0 ? std::max(int(int64_t(track) * State.Page / std::max(range, 1)), MinThumbLength)
                             : g.ArrowSize;
  // A thumb that fills the track, or a range of a single value, leaves ThumbLength 0, which means
  // no thumb and no page areas.
  if (thumb >= track || State.Max <= State.Min) return g;
  g.ThumbLength = thumb;
  int maxPos = MaxScrollPos(State);
  // The position is scaled linearly over the free travel. For example, track 100, thumb 25, Min 0,
  // maxPos 150 and Pos 60 give 60*75/150 = 30.
  int offset = maxPos > State.Min
                   ? int(int64_t(std::clamp(Pos, State.Min, maxPos) - State.Min) * (track - thumb) / (maxPos - State.Min))
                   : 0;
  g.ThumbStart = g.TrackStart + offset;
  return g;
}

TScrollPart ScrollPartAt(const TScrollBarGeometry& G, TPoint WindowPoint) {
  if (!PtInRect(G.Bar, WindowPoint)) return TScrollPart::None;
  int at = AlongAxis(G, WindowPoint);
  if (at < G.TrackStart) return TScrollPart::LineUp;
  // TrackEnd itself belongs to the down arrow, since the track is half-open.
  if (at >= G.TrackEnd) return TScrollPart::LineDown;
  if (G.ThumbLength == 0) return TScrollPart::None;
  if (at < G.ThumbStart) return TScrollPart::PageUp;
  if (at >= G.ThumbStart + G.ThumbLength) return TScrollPart::PageDown;
  return TScrollPart::Thumb;
}

int ScrollPosForThumb(const TScrollBarGeometry& G, const TScrollBarState& State, int ThumbStart) {
  int travel = G.TrackEnd - G.TrackStart - G.ThumbLength;
  int maxPos = MaxScrollPos(State);
  if (travel <= 0) return State.Min;
  int offset = std::clamp(ThumbStart - G.TrackStart, 0, travel);
  // Adding travel/2 rounds to the nearest position, inverting the offset above. For example,
  // travel 75, maxPos 150 and offset 30 give (4500+37)/75 = 60.
  return State.Min + int((int64_t(offset) * (maxPos - State.Min) + travel / 2) / travel);
}

TRect ScrollPartRect(const TScrollBarGeometry& G, TScrollPart Part) {
  int barStart = G.Vertical ? G.Bar.Top : G.Bar.Left;
  int barEnd = G.Vertical ? G.Bar.Bottom : G.Bar.Right;
  switch (Part) {
    case TScrollPart::LineUp: return Span(G, barStart, G.TrackStart);
    case TScrollPart::LineDown: return Span(G, G.TrackEnd, barEnd);
    // Without a thumb the whole track counts as page-up and page-down is empty.
    case TScrollPart::PageUp: return Span(G, G.TrackStart, G.ThumbLength ? G.ThumbStart : G.TrackEnd);
    case TScrollPart::PageDown: return G.ThumbLength ? Span(G, G.ThumbStart + G.ThumbLength, G.TrackEnd) : TRect{};
    case TScrollPart::Thumb: return G.ThumbLength ? Span(G, G.ThumbStart, G.ThumbStart + G.ThumbLength) : TRect{};
    default: return {};
  }
}
