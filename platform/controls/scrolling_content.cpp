/*
 * Keeps each axis's scroll position and turns scroll bar codes into target positions, leaving the
 * clamping to the caller.
 */
#include "platform/controls/scrolling_content.h"

#include <algorithm>

#include "platform/win/message_codes.h"
#include "platform/win/scroll_bar.h"

// Positions run from 0 to Limit inclusive.
int TScrollAxis::Clamped(int Value) const { return std::clamp(Value, 0, Limit()); }

std::optional<int> TScrollAxis::Target(int Code, HWND Window, int Bar) const {
  switch (Code) {
    // Line and page steps may go below 0 or past Limit here; Clamped or ScrollBy keeps them in
    // range.
    case SB_LINEUP: return Position - Line;
    case SB_LINEDOWN: return Position + Line;
    case SB_PAGEUP: return Position - PageStep;
    case SB_PAGEDOWN: return Position + PageStep;
    case SB_TOP: return 0;
    case SB_BOTTOM: return Limit();
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
      SCROLLINFO info;
      info.fMask = SIF_TRACKPOS | SIF_RANGE;
      GetScrollInfo(Window, Bar, &info);
      // The thumb position is made relative to the bar's minimum: with a range starting at 10 and
      // the thumb at 25, the target is 15.
      return info.nTrackPos - info.nMin;
    }
    // Other codes, such as the end of a scroll, give no target.
    default: return std::nullopt;
  }
}

// Any bar value other than SB_HORZ selects the vertical axis.
TScrollAxis& TScrollingContent::Axis(int Bar) { return Bar == SB_HORZ ? Horizontal : Vertical; }

bool TScrollingContent::ScrollBy(int DX, int DY) {
  int x = Horizontal.Clamped(Horizontal.Position + DX), y = Vertical.Clamped(Vertical.Position + DY);
  // Answers false when clamping leaves both positions unchanged, for example when scrolling up by
  // 10 from position 0.
  if (x == Horizontal.Position && y == Vertical.Position) return false;
  Horizontal.Position = x;
  Vertical.Position = y;
  return true;
}

TRect TScrollingContent::VisibleRect() const {
  return {Horizontal.Position, Vertical.Position, Horizontal.Position + Horizontal.Page,
          Vertical.Position + Vertical.Page};
}
