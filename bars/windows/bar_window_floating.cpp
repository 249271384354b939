// The floating bar window's rules: its size snaps to whole rows of links
// while the user sizes it, and it never goes wholly out of reach.
// Unit qvBar.
#include "bars/windows/bar.h"
#include "bars/windows/bar_window.h"
#include "bars/window_helpers.h"
#include "platform/win/cursor.h"
#include "platform/win/message_codes.h"
#include "platform/win/window_pos.h"

namespace {
constexpr int LargestFloatingSize = 30000;
constexpr int LowestFloatingTop = -15;

// A window wholly beside the work area comes back to its edge.
void KeepReachable(int& X, int& Y, int Width, int Height, const TRect& Work) {
  if (X + Width <= Work.Left) X = Work.Left;
  if (Y + Height <= Work.Top) Y = Work.Top;
  if (X >= Work.Right) X = Work.Right - Width;
  if (Y >= Work.Bottom) Y = Work.Bottom - Height;
}
}  // namespace

// A side edge fixes the width to whole links and the height to match; a
// top or bottom edge the height; a corner changes nothing.
void TqvBarControl::SnapSizingRect(int Edge, TRect& Rect) {
  int frameWidth = Width() - ClientWidth(), frameHeight = Height() - ClientHeight();
  bool sideEdge = Edge == WMSZ_LEFT || Edge == WMSZ_RIGHT;
  bool endEdge = Edge == WMSZ_TOP || Edge == WMSZ_BOTTOM;
  if (!sideEdge && !endEdge) {
    Rect = BoundsRect();
  } else {
    TSize client = sideEdge ? CalcSizeForWidth(dsNone, Rect.Width() - frameWidth)
                            : CalcSizeForHeight(dsNone, Rect.Height() - frameHeight);
    int width = client.cx + frameWidth, height = client.cy + frameHeight;
    if (Edge == WMSZ_LEFT)
      Rect.Left = Rect.Right - width;
    else
      Rect.Right = Rect.Left + width;
    if (Edge == WMSZ_TOP)
      Rect.Top = Rect.Bottom - height;
    else
      Rect.Bottom = Rect.Top + height;
  }
  if (Rect.Top < LowestFloatingTop) OffsetRect(Rect, 0, LowestFloatingTop - Rect.Top);
}

bool TqvBarControl::HandleFloatingMessage(TMessage& Message) {
  switch (Message.Msg) {
    case WM_GETMINMAXINFO: {
      MINMAXINFO* info = RecordOf<WM_GETMINMAXINFO>(Message.LParam);
      info->ptMinTrackSize = TPoint{10, 10};
      info->ptMaxSize = info->ptMaxPosition = info->ptMaxTrackSize = TPoint{LargestFloatingSize, LargestFloatingSize};
      return true;
    }
    case WM_SIZING:
      SnapSizingRect(int(Message.WParam), *RecordOf<WM_SIZING>(Message.LParam));
      Message.Result = 1;
      return true;
    case WM_WINDOWPOSCHANGING: {
      inherited::WndProc(Message);
      WINDOWPOS* pos = RecordOf<WM_WINDOWPOSCHANGING>(Message.LParam);
      if ((pos->flags & SWP_NOMOVE) && (pos->flags & SWP_NOSIZE)) return true;
      TPoint cursor;
      GetCursorPos(&cursor);
      int width = pos->flags & SWP_NOSIZE ? Width() : pos->cx;
      int height = pos->flags & SWP_NOSIZE ? Height() : pos->cy;
      if (pos->flags & SWP_NOMOVE) {
        pos->x = Left();
        pos->y = Top();
      }
      int x = pos->x, y = pos->y;
      KeepReachable(x, y, width, height, GetWorkArea(cursor));
      if (x != pos->x || y != pos->y) {
        pos->x = x;
        pos->y = y;
        pos->flags &= ~UINT(SWP_NOMOVE);
      }
      return true;
    }
    default: return false;
  }
}
