#pragma once
// TScrollingContent: content larger than the window it is seen through. Each
// axis knows the content's extent, the part that shows (its page), the line
// and page steps and the position; the content answers its visible
// rectangle, scrolls by a distance within its extent, and turns the scroll
// bars' codes into positions, the thumb's from the bar's 32-bit track
// position (the message carries only 16 bits). A control keeps its own unit
// (pixels, rows, lines) and applies the positions through its own setters.

#include <optional>

#include "platform/gfx/geometry.h"
#include "platform/win/types.h"

struct TScrollAxis {
  int Content = 0;   // the content's extent
  int Page = 0;      // how much of it shows
  int Line = 1;      // SB_LINEUP and SB_LINEDOWN move this far
  int PageStep = 1;  // SB_PAGEUP and SB_PAGEDOWN move this far
  int Position = 0;  // the first unit that shows, counted from the bar's minimum

  // The last position: the end of the content at the end of the page.
  int Limit() const { return Content > Page ? Content - Page : 0; }
  int Clamped(int Value) const;
  // Where a code of the bar (SB_HORZ or SB_VERT) of Window asks to go,
  // before clamping; none for codes that move nothing, as SB_ENDSCROLL. The
  // thumb's track position counts from the bar's minimum as Position does.
  std::optional<int> Target(int Code, HWND Window, int Bar) const;
};

class TScrollingContent {
public:
  TScrollAxis Horizontal;
  TScrollAxis Vertical;

  TScrollAxis& Axis(int Bar);
  // Moves by the distances, each kept within its axis; answers whether
  // either position changed.
  bool ScrollBy(int DX, int DY);
  // The part of the content that shows, in content coordinates.
  TRect VisibleRect() const;
};
