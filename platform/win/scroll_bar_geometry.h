#pragma once
// Where the arrows, the track and the thumb of a window scroll bar lie, along
// the bar's axis in window coordinates. For the layer's own use.

#include "platform/win/window_record.h"

struct TScrollBarGeometry {
  TRect Bar;
  bool Vertical = true;
  int ArrowSize = 0;
  int TrackStart = 0;
  int TrackEnd = 0;
  int ThumbStart = 0;
  int ThumbLength = 0;  // 0: no thumb
};

// The largest position the bar can take: Max less all but one of a page.
int MaxScrollPos(const TScrollBarState& State);
TScrollBarGeometry ScrollBarGeometry(const TRect& Bar, bool Vertical, const TScrollBarState& State, int Pos);
TScrollPart ScrollPartAt(const TScrollBarGeometry& G, TPoint WindowPoint);
// The position a thumb starting at ThumbStart stands for.
int ScrollPosForThumb(const TScrollBarGeometry& G, const TScrollBarState& State, int ThumbStart);
TRect ScrollPartRect(const TScrollBarGeometry& G, TScrollPart Part);
