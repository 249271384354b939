// The classic look of window scroll bars: raised arrow buttons with a
// triangle, a track in the scroll-bar colour and a raised thumb.

#include "platform/win/nonclient.h"
#include "platform/win/scroll_bar.h"
#include "platform/win/scroll_bar_geometry.h"
#include "platform/win/window_system.h"

namespace {
void Fill(HDC DC, const TRect& R, int SysColor) { FillRect(DC, R, GetSysColorBrush(SysColor)); }

void RaisedBox(HDC DC, const TRect& R) {
  Fill(DC, R, COLOR_BTNFACE);
  Fill(DC, {R.Left, R.Top, R.Right - 1, R.Top + 1}, COLOR_3DLIGHT);
  Fill(DC, {R.Left, R.Top, R.Left + 1, R.Bottom - 1}, COLOR_3DLIGHT);
  Fill(DC, {R.Left + 1, R.Top + 1, R.Right - 2, R.Top + 2}, COLOR_BTNHIGHLIGHT);
  Fill(DC, {R.Left + 1, R.Top + 1, R.Left + 2, R.Bottom - 2}, COLOR_BTNHIGHLIGHT);
  Fill(DC, {R.Left, R.Bottom - 1, R.Right, R.Bottom}, COLOR_3DDKSHADOW);
  Fill(DC, {R.Right - 1, R.Top, R.Right, R.Bottom}, COLOR_3DDKSHADOW);
  Fill(DC, {R.Left + 1, R.Bottom - 2, R.Right - 1, R.Bottom - 1}, COLOR_BTNSHADOW);
  Fill(DC, {R.Right - 2, R.Top + 1, R.Right - 1, R.Bottom - 1}, COLOR_BTNSHADOW);
}

// A small solid triangle pointing up (Dir 0), down (1), left (2) or right (3).
void Arrow(HDC DC, const TRect& R, int Dir, bool Enabled) {
  int cx = (R.Left + R.Right) / 2, cy = (R.Top + R.Bottom) / 2;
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
  RaisedBox(DC, up);
  RaisedBox(DC, down);
  Arrow(DC, up, Vertical ? 0 : 2, upEnabled);
  Arrow(DC, down, Vertical ? 1 : 3, downEnabled);
  TRect track = Vertical ? TRect{Bar.Left, g.TrackStart, Bar.Right, g.TrackEnd}
                         : TRect{g.TrackStart, Bar.Top, g.TrackEnd, Bar.Bottom};
  Fill(DC, track, COLOR_SCROLLBAR);
  if (g.ThumbLength && (upEnabled || downEnabled)) RaisedBox(DC, ScrollPartRect(g, TScrollPart::Thumb));
}
}  // namespace

void PaintWindowScrollBars(HWND Window, HDC DC, const TNonClientLayout& Layout) {
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec || !DC) return;
  PaintBar(DC, Layout.VertBar, true, rec->VertBar);
  PaintBar(DC, Layout.HorzBar, false, rec->HorzBar);
}
