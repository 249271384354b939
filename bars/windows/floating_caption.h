#pragma once
// The caption of a floating bar window and where a point falls on its
// frame: one layout in window coordinates serves the hit testing, the
// mark's place and the painting.
// Unit qvBar.

#include "platform/gfx/geometry.h"

struct TqvBarCaptionLayout {
  TRect Caption;
  // Empty when the user may not close the bar.
  TRect Close;
  // Empty when the bar shows no mark.
  TRect Mark;
  TRect Text;
};

// The flat look puts the mark at the caption's right end, left of the close
// button; the other looks at its left end, 13 pixels wide.
TqvBarCaptionLayout FloatingCaptionLayout(TSize Window, bool Flat, bool CloseShown, bool MarkShown);

enum class TqvFloatingPart { Outside, LeftEdge, TopEdge, RightEdge, BottomEdge, Close, Mark, Caption, Client };

// The sizing frame has edges only: a corner sizes along the edge whose
// frame holds the point. Whatever lies between caption, frame and client
// area counts as caption.
TqvFloatingPart FloatingPartAt(const TqvBarCaptionLayout& Layout, TSize Window, const TRect& Client, TPoint Point);
