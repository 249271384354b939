// Unit qvBar.
#include "bars/windows/floating_caption.h"

#include <algorithm>

#include "platform/win/metrics.h"

namespace {
constexpr int StandardMarkWidth = 13;
constexpr int TextIndent = 2;
constexpr int TextAfterMark = 3;
}  // namespace

TqvBarCaptionLayout FloatingCaptionLayout(TSize Window, bool Flat, bool CloseShown, bool MarkShown) {
  const int frameX = GetSystemMetrics(SM_CXFRAME), frameY = GetSystemMetrics(SM_CYFRAME);
  TqvBarCaptionLayout layout;
  TRect& caption = layout.Caption;
  // The caption lies between the side frames, one small-caption height tall below the top frame;
  // the max keeps Right at least Left when the window is narrower than two frames.
  caption = {frameX, frameY, std::max(frameX, Window.cx - frameX), frameY + GetSystemMetrics(SM_CYSMCAPTION)};
  const int side = caption.Height();
  // The close button is a square as wide as the caption is tall, at its right end, clamped so it
  // never starts left of the caption.
  if (CloseShown) layout.Close = {std::max(caption.Left, caption.Right - side), caption.Top, caption.Right, caption.Bottom};
  if (MarkShown) {
    if (Flat) {
      // The flat mark ends one pixel left of the close button, or at the caption's end when there
      // is no close button.
      int right = CloseShown ? std::max(caption.Left, layout.Close.Left - 1) : caption.Right;
      layout.Mark = {std::max(caption.Left, right - side), caption.Top, right, caption.Bottom};
    } else {
      layout.Mark = {caption.Left, caption.Top, std::min(caption.Left + StandardMarkWidth, caption.Right), caption.Bottom};
    }
  }
  TRect& text = layout.Text;
  text = caption;
  // Example: frameX 4 and a standard mark at 4..17 put the text at 20; without that mark the text
  // starts at 6.
  text.Left = MarkShown && !Flat ? layout.Mark.Right + TextAfterMark : caption.Left + TextIndent;
  if (MarkShown && Flat)
    text.Right = layout.Mark.Left;
  else if (CloseShown)
    text.Right = layout.Close.Left;
  // Clamping keeps the text rectangle from having a negative width when the buttons fill the
  // caption.
  text.Right = std::max(text.Left, text.Right);
  return layout;
}

TqvFloatingPart FloatingPartAt(const TqvBarCaptionLayout& Layout, TSize Window, const TRect& Client, TPoint Point) {
  const int frameX = GetSystemMetrics(SM_CXFRAME), frameY = GetSystemMetrics(SM_CYFRAME);
  if (!PtInRect(TRect{0, 0, Window.cx, Window.cy}, Point)) return TqvFloatingPart::Outside;
  // The frame bands are tested before the buttons, and top and bottom before left and right, so a
  // corner point reports the horizontal edge.
  if (Point.Y < frameY) return TqvFloatingPart::TopEdge;
  if (Point.Y >= Window.cy - frameY) return TqvFloatingPart::BottomEdge;
  if (Point.X < frameX) return TqvFloatingPart::LeftEdge;
  if (Point.X >= Window.cx - frameX) return TqvFloatingPart::RightEdge;
  if (PtInRect(Layout.Close, Point)) return TqvFloatingPart::Close;
  if (PtInRect(Layout.Mark, Point)) return TqvFloatingPart::Mark;
  if (PtInRect(Client, Point)) return TqvFloatingPart::Client;
  // Points not in any frame band, button or the client rectangle fall on the caption.
  return TqvFloatingPart::Caption;
}
