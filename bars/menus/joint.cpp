// Unit qvBar.
#include "bars/menus/joint.h"

TRect JointLine(const TRect& Window, const TRect& Parent, bool Offset) {
  if (IsRectEmpty(Parent)) return TRect{};
  TRect line;
  // Sideways when the window's left edge meets the item's right edge or its right edge meets the
  // item's left; otherwise the window sits above or below the item.
  if (Window.Left == Parent.Right || Window.Right == Parent.Left) {
    // A submenu opened sideways.
    bool right = Window.Left == Parent.Right;
    // The window's column next to the item: Left when it opens to the right, Right - 1 when it
    // opens to the left.
    int x = right ? Window.Left : Window.Right - 1;
    line = TRect{x, Parent.Top + 1, x + 1, Parent.Bottom - 1};
    if (Offset) OffsetRect(line, right ? -1 : 1, 0);
  } else {
    bool below = Window.Top == Parent.Bottom;
    int y = below ? Window.Top : Window.Bottom - 1;
    line = TRect{Parent.Left + 1, y, Parent.Right - 1, y + 1};
    if (Offset) OffsetRect(line, 0, below ? -1 : 1);
  }
  // For example, a window opening right at Left 100 has x 100, which becomes window column 0.
  if (!Offset) OffsetRect(line, -Window.Left, -Window.Top);
  return line;
}
