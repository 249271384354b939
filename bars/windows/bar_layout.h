#pragma once
// Where a bar window's shown links go in its client area. Measures run along
// the line (x, or y on a left or right dock) and across it. A wrapping
// window (floating, or multi-line) starts rows where the row breaks were
// planned or where a link no longer fits, centres each row across and
// stacks the rows (rightward-growing columns from the right edge on a
// vertical dock). A one-line window stops at the first link that does not
// fit: it and the links after it keep empty rectangles. The last link of
// the collection may be aligned to the centre, the right or the rest of
// the line.
// Unit qvBar.

#include <vector>

#include "bars/types.h"
#include "platform/gfx/geometry.h"

// More-buttons mark: its length at the end of a docked line.
constexpr int BarMarkSize = 11;

struct TqvBarLayoutLink {
  // Given: length along the line and thickness across it, its effective
  // separator and planned row break, and for the collection's last link
  // its alignment and least length.
  int Length = 0;
  int Thickness = 0;
  bool BeginGroup = false;
  bool BreakBefore = false;
  TqvBarItemAlign Align = iaLeft;
  int MinLength = 1;

  // Placed: its rectangle (empty when cut off), the thickness of its row,
  // and whether it ends a row.
  TRect Rect;
  int RowSize = 0;
  bool LastInRow = false;
};

struct TqvBarLine {
  TSize Client;
  bool Vertical = false;
  bool Docked = false;
  bool CanWrap = false;
  bool MarkExists = false;
  int GroupGap = 6;
  // The main menu's caption buttons, empty without: one line keeps their
  // length free at its end; a wrapping window puts them at the end of the
  // last row when they fit there, else on a row of their own.
  TSize CaptionButtons;
};

// Answers the caption buttons' block (empty without buttons).
TRect PlaceBarLinks(std::vector<TqvBarLayoutLink>& Links, const TqvBarLine& Line);

// The length and thickness of Links side by side on one line; Fits is
// false when the line grows beyond MaxLength at any link after the first.
struct TqvLineFit {
  int Length = 0;
  int Thickness = 0;
  bool Fits = true;
};
TqvLineFit FitLinksOnLine(const std::vector<TqvBarLayoutLink>& Links, int MaxLength, int GroupGap);
