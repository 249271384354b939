// The looks of window scroll bars. Regular: raised arrow buttons with a
// triangle, a track in the scroll-bar colour and a raised thumb. Encarta:
// the same boxes with thin edges. Flat: boxes framed in the shadow colour.
// A pressed arrow is drawn sunk with its triangle pushed one pixel, a
// pressed page area dark.

#include "platform/gfx/draw_edge.h"
#include "platform/win/flat_scroll_bar.h"
#include "platform/win/nonclient.h"
#include "platform/win/paint.h"
#include "platform/win/scroll_bar.h"
#include "platform/win/scroll_bar_geometry.h"
#include "platform/win/window_geometry.h"
#include "platform/win/window_system.h"

namespace {
void Fill(HDC DC, const TRect& R, int SysColor) { FillRect(DC, R, GetSysColorBrush(SysColor)); }

void FlatBox(HDC DC, const TRect& R) {
  Fill(DC, R, COLOR_BTNFACE);
  FrameRect(DC, R, GetSysColorBrush(COLOR_BTNSHADOW));
}

// Regular boxes are raised, encarta ones have thin edges; a pressed box is
// sunk, a pressed regular one flat.
void Box(HDC DC, TRect R, int Look, bool Pressed) {
  if (Pressed && Look == FSB_REGULAR_MODE) return FlatBox(DC, R);
  if (Pressed) {
    DrawEdge(DC, R, BDR_SUNKENOUTER, BF_RECT | BF_MIDDLE);
    return;
  }
  switch (Look) {
    case FSB_ENCARTA_MODE: DrawEdge(DC, R, BDR_RAISEDINNER, BF_RECT | BF_MIDDLE); return;
    case FSB_FLAT_MODE: return FlatBox(DC, R);
    default: DrawEdge(DC, R, EDGE_RAISED, BF_RECT | BF_MIDDLE); return;
  }
}

// A small solid triangle pointing up (Dir 0), down (1), left (2) or right (3).
void Arrow(HDC DC, const TRect& R, int Dir, bool Enabled, bool Pressed) {
  int shift = Pressed ? 1 : 0;
  int cx = (R.Left + R.Right) / 2 + shift, cy = (R.Top + R.Bottom) / 2 + shift;
  int colour = Enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT;
  for (int i = 0; i < 4; ++i) {
    int tip = i - 2;
    if (Dir <= 1) {
      int y = Dir == 0 ? cy + tip : cy - tip;
      Fill(DC, {cx - i, y, cx + i + 1, y + 1}, colour);
    } else {
      int x = Dir == 2 ? cx + tip : cx - tip;
      Fill(DC, {x, cy - i, x + 1, cy + i + 1}, colour);
    }
  }
}

void PaintBar(HDC DC, const TRect& Bar, bool Vertical, const TScrollBarState& State) {
  if (IsRectEmpty(Bar)) return;
  int pos = State.Tracking ? State.TrackPos : State.Pos;
  TScrollBarGeometry g = ScrollBarGeometry(Bar, Vertical, State, pos);
  bool upEnabled = !(State.Arrows & ESB_DISABLE_LTUP);
  bool downEnabled = !(State.Arrows & ESB_DISABLE_RTDN);
  TRect up = ScrollPartRect(g, TScrollPart::LineUp);
  TRect down = ScrollPartRect(g, TScrollPart::LineDown);
  bool upPressed = State.Pressed == TScrollPart::LineUp, downPressed = State.Pressed == TScrollPart::LineDown;
  Box(DC, up, State.Look, upPressed);
  Box(DC, down, State.Look, downPressed);
  Arrow(DC, up, Vertical ? 0 : 2, upEnabled, upPressed);
  Arrow(DC, down, Vertical ? 1 : 3, downEnabled, downPressed);
  TRect track = Vertical ? TRect{Bar.Left, g.TrackStart, Bar.Right, g.TrackEnd}
                         : TRect{g.TrackStart, Bar.Top, g.TrackEnd, Bar.Bottom};
  Fill(DC, track, COLOR_SCROLLBAR);
  if (State.Pressed == TScrollPart::PageUp || State.Pressed == TScrollPart::PageDown)
    Fill(DC, ScrollPartRect(g, State.Pressed), COLOR_3DDKSHADOW);
  if (g.ThumbLength && (upEnabled || downEnabled)) Box(DC, ScrollPartRect(g, TScrollPart::Thumb), State.Look, false);
}

TScrollBarState::TDrawn DrawnLook(const TScrollBarState& State, const TRect& Box) {
  return {State.Min, State.Max, State.Page, State.Tracking ? State.TrackPos : State.Pos,
          State.Arrows, State.Pressed, State.Look, Box};
}

void PaintAndNote(HDC DC, const TRect& Box, bool Vertical, TScrollBarState& State) {
  PaintBar(DC, Box, Vertical, State);
  State.Drawn = DrawnLook(State, Box);
}
}  // namespace

void PaintWindowScrollBars(HWND Window, HDC DC, const TNonClientLayout& Layout) {
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec || !DC) return;
  PaintAndNote(DC, Layout.VertBar, true, rec->VertBar);
  PaintAndNote(DC, Layout.HorzBar, false, rec->HorzBar);
}

void RedrawWindowScrollBar(HWND Window, int Bar) {
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec || (Bar != SB_HORZ && Bar != SB_VERT) || !IsShownOnScreen(Window) || !rec->RedrawEnabled) return;
  TNonClientLayout layout = WindowNonClientLayout(*rec);
  const bool vertical = Bar == SB_VERT;
  const TRect& box = vertical ? layout.VertBar : layout.HorzBar;
  TScrollBarState& state = vertical ? rec->VertBar : rec->HorzBar;
  if (state.Drawn == DrawnLook(state, box)) return;
  HDC dc = GetWindowDC(Window);
  PaintAndNote(dc, box, vertical, state);
  ReleaseDC(Window, dc);
}
