/*
 * Draws the two drag cursors in code. A 32-pixel-square surface gets the arrow at its top-left,
 * then one or more small pages are stacked below and to its right, and the surface becomes a
 * cursor whose hot spot is the arrow's tip. DragCursorPicture builds each cursor once, on first
 * request, and keeps the handle from then on.
 */
#include "platform/controls/drag_cursors.h"

#include <array>
#include <string_view>

#include "platform/gfx/surface.h"
#include "platform/win/cursor.h"

namespace {
constexpr uint32_t Black = 0xFF000000;
constexpr uint32_t White = 0xFFFFFFFF;
constexpr int PictureSize = 32;
constexpr int PageWidth = 11;
constexpr int PageHeight = 9;

// '#' black, 'o' white; the tip is the hot spot at the top-left corner.
constexpr std::array<std::string_view, 17> Arrow{
    "#",        "##",        "#o#",       "#oo#",     "#ooo#",    "#oooo#",
    "#ooooo#",  "#oooooo#",  "#ooooooo#", "#oooooooo#", "#ooooo#####", "#oo#oo#",
    "#o# #oo#", "##  #oo#",  "#    #oo#", "     #oo#", "      ##",
};

void DrawArrow(TSurface& Image) {
  for (int y = 0; y < int(Arrow.size()); ++y)
    for (int x = 0; x < int(Arrow[size_t(y)].size()); ++x) {
      char c = Arrow[size_t(y)][size_t(x)];
      if (c == '#') Image.SetPixel(x, y, Black);
      if (c == 'o') Image.SetPixel(x, y, White);
    }
}

// A small page with two lines of writing, its top-left corner at (X, Y).
void DrawPage(TSurface& Image, int X, int Y) {
  Image.FillRect({X, Y, X + PageWidth, Y + PageHeight}, Black);
  Image.FillRect({X + 1, Y + 1, X + PageWidth - 1, Y + PageHeight - 1}, White);
  Image.FillRect({X + 2, Y + 3, X + PageWidth - 2, Y + 4}, Black);
  Image.FillRect({X + 2, Y + 5, X + PageWidth - 4, Y + 6}, Black);
}

HCURSOR MakeCursor(int Pages) {
  TSurface image(PictureSize, PictureSize, 0);
  DrawArrow(image);
  // Pages are drawn from the last to the first, so page 0, drawn last, lies on top. With three
  // pages the corners are (14, 12), (11, 15) and (8, 18).
  for (int page = Pages - 1; page >= 0; --page) DrawPage(image, 8 + 3 * page, 18 - 3 * page);
  return CreateCursor({0, 0}, image);
}
}  // namespace

HCURSOR DragCursorPicture(TCursor Cursor) {
  if (Cursor == crDrag) {
    // A function-local static, made on the first crDrag request and reused after that.
    static HCURSOR drag = MakeCursor(1);
    return drag;
  }
  if (Cursor == crMultiDrag) {
    static HCURSOR multiDrag = MakeCursor(3);
    return multiDrag;
  }
  return nullptr;
}
