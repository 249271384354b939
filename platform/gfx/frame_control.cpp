/*
 * Paints the classic frame-control pictures with plain drawing calls. DrawFrameControl checks the
 * context and rectangle, then dispatches on Type to one painter per kind; each painter picks a
 * picture from the low bits of State and answers false for one it does not know. Push, caption and
 * scroll buttons share DrawButtonFrame, which draws the edge and face and returns the inner
 * rectangle for the glyph. Glyphs are pixel art mapped to system colours by PaintArt, and arrows
 * are triangles of one-pixel rectangles. Pushed pictures shift their glyph one pixel down and
 * right, and inactive ones draw it embossed.
 */
#include "platform/gfx/frame_control.h"

#include <algorithm>
#include <initializer_list>

#include "platform/gfx/draw_edge.h"

namespace {

using TArt = std::initializer_list<const char*>;

// Pixel art: each letter stands for a system colour, '.' leaves the pixel.
COLORREF ArtColor(char Letter, COLORREF Ink) {
  // 'x', 'w' and any other unlisted letter take Ink, so the same art can be painted in any colour.
  switch (Letter) {
    case 's': return GetSysColor(COLOR_BTNSHADOW);
    case 'h': return GetSysColor(COLOR_BTNHIGHLIGHT);
    case 'd': return GetSysColor(COLOR_3DDKSHADOW);
    case 'l': return GetSysColor(COLOR_3DLIGHT);
    default: return Ink;
  }
}

void PaintArt(HDC DC, int X, int Y, TArt Rows, COLORREF Ink) {
  int y = Y;
  for (const char* row : Rows) {
    for (int x = 0; row[x]; ++x)
      if (row[x] != '.') SetPixelV(DC, X + x, y, ArtColor(row[x], Ink));
    ++y;
  }
}

TSize ArtSize(TArt Rows) {
  int width = 0;
  // Width is the longest row, for example 7 for the check mark; height is the row count.
  for (const char* row : Rows) width = std::max(width, int(std::char_traits<char>::length(row)));
  return {width, int(Rows.size())};
}

TPoint Centred(const TRect& R, TSize Size) {
  // Integer halving leaves an odd spare pixel on the right or bottom: a 7-wide glyph in a 16-wide
  // rectangle starts 4 pixels in and leaves 5 after it.
  return {R.Left + (R.Width() - Size.cx) / 2, R.Top + (R.Height() - Size.cy) / 2};
}

// A glyph in Ink, or embossed (highlight below right, shadow on top) when inactive.
void PaintGlyph(HDC DC, const TRect& R, TArt Glyph, unsigned State, COLORREF Ink) {
  TPoint at = Centred(R, ArtSize(Glyph));
  if (State & DFCS_PUSHED) at = {at.X + 1, at.Y + 1};
  // The highlight copy one pixel down and right goes first, so the shadow-coloured glyph covers
  // all but its lower-right fringe.
  if (State & DFCS_INACTIVE) {
    PaintArt(DC, at.X + 1, at.Y + 1, Glyph, GetSysColor(COLOR_BTNHIGHLIGHT));
    Ink = GetSysColor(COLOR_BTNSHADOW);
  }
  PaintArt(DC, at.X, at.Y, Glyph, Ink);
}

void FillSys(HDC DC, const TRect& R, int ColorIndex) { FillRect(DC, R, GetSysColorBrush(ColorIndex)); }

// The checked look of a push button: a face dithered with the highlight.
void FillDithered(HDC DC, const TRect& R) {
  COLORREF face = GetSysColor(COLOR_BTNFACE), light = GetSysColor(COLOR_BTNHIGHLIGHT);
  for (int y = R.Top; y < R.Bottom; ++y)
    for (int x = R.Left; x < R.Right; ++x) SetPixelV(DC, x, y, (x + y) % 2 ? face : light);
}

// The face under push buttons, caption buttons and scroll arrows.
TRect DrawButtonFrame(HDC DC, const TRect& R, unsigned State) {
  TRect inside = R;
  // Mono wins over flat when both bits are set.
  unsigned look = (State & DFCS_MONO) ? unsigned(BF_MONO) : (State & DFCS_FLAT) ? unsigned(BF_FLAT) : 0u;
  // Both pushed and checked sink the edge; only raised edges get BF_SOFT.
  bool sunken = State & (DFCS_PUSHED | DFCS_CHECKED);
  DrawEdge(DC, inside, sunken ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST | (sunken ? 0u : unsigned(BF_SOFT)) | look);
  // Pushed overrides checked for the fill, so a pressed checked button shows a plain face.
  if ((State & DFCS_CHECKED) && !(State & DFCS_PUSHED)) FillDithered(DC, inside);
  else FillSys(DC, inside, (State & DFCS_MONO) ? COLOR_WINDOW : COLOR_BTNFACE);
  // BF_ADJUST has shrunk inside to the area within the edge.
  return inside;
}

const TArt kCheckMark = {"......x", ".....xx", "x...xxx", "xx.xxx.", "xxxxx..", ".xxx...", "..x...."};

void DrawCheckBox(HDC DC, const TRect& R, unsigned State) {
  // The box is 13 pixels square, or smaller when R is: a 10 x 20 rectangle gives a 10-pixel box.
  int side = std::min({CheckBoxGlyphSize, R.Width(), R.Height()});
  TPoint at = Centred(R, {side, side});
  TRect box = Bounds(at.X, at.Y, side, side);
  if (State & (DFCS_FLAT | DFCS_MONO)) {
    FrameRect(DC, box, GetSysColorBrush((State & DFCS_MONO) ? COLOR_WINDOWFRAME : COLOR_BTNSHADOW));
    InflateRect(box, -1, -1);
  } else {
    DrawEdge(DC, box, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  }
  bool grey = State & (DFCS_PUSHED | DFCS_INACTIVE);
  // A checked three-state box shows as indeterminate: a face-coloured fill with a shadow-coloured
  // mark.
  bool mixed = (State & DFCS_BUTTON3STATE) && (State & DFCS_CHECKED);
  FillSys(DC, box, grey || mixed ? COLOR_BTNFACE : COLOR_WINDOW);
  if (!(State & DFCS_CHECKED)) return;
  int ink = (State & DFCS_INACTIVE) || mixed ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT;
  TPoint mark = Centred(box, ArtSize(kCheckMark));
  PaintArt(DC, mark.X, mark.Y, kCheckMark, GetSysColor(ink));
}

// Outer ring shadow/highlight, inner ring dark shadow/light, 'w' the face.
const TArt kRadio = {"....ssss....", "..ssddddss..", ".sddwwwwdlh.", ".sdwwwwwwlh.",
                     "sdwwwwwwwwlh", "sdwwwwwwwwlh", "sdwwwwwwwwlh", "sdwwwwwwwwlh",
                     ".sdwwwwwwlh.", ".sllwwwwllh.", "..hhllllhh..", "....hhhh...."};
const TArt kRadioDot = {".xx.", "xxxx", "xxxx", ".xx."};

void DrawRadio(HDC DC, const TRect& R, unsigned State) {
  TPoint at = Centred(R, ArtSize(kRadio));
  bool grey = State & (DFCS_PUSHED | DFCS_INACTIVE);
  COLORREF face = GetSysColor(grey ? COLOR_BTNFACE : COLOR_WINDOW);
  // The face colour reaches the 'w' pixels as Ink. The radio keeps its 12 x 12 art whatever R's
  // size, and the 4 x 4 dot at offset 4 fills its middle four rows and columns.
  PaintArt(DC, at.X, at.Y, kRadio, face);
  if (State & DFCS_CHECKED)
    PaintArt(DC, at.X + 4, at.Y + 4, kRadioDot, GetSysColor((State & DFCS_INACTIVE) ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT));
}

bool DrawButton(HDC DC, const TRect& R, unsigned State) {
  // Button pictures are 0, 4, 8 and 0x10, so the low five bits pick one; the state bits lie above
  // them.
  switch (State & 0x1F) {
    case DFCS_BUTTONPUSH: DrawButtonFrame(DC, R, State); return true;
    case DFCS_BUTTONCHECK:
    case DFCS_BUTTON3STATE: DrawCheckBox(DC, R, State); return true;
    case DFCS_BUTTONRADIO: DrawRadio(DC, R, State); return true;
    default: return false;
  }
}

const TArt kClose = {"xx....xx", ".xx..xx.", "..xxxx..", "...xx...", "..xxxx..", ".xx..xx.", "xx....xx"};
const TArt kMinimise = {"......", "......", "......", "......", "......", "......", "xxxxxx", "xxxxxx"};
const TArt kMaximise = {"xxxxxxxxx", "xxxxxxxxx", "x.......x", "x.......x", "x.......x",
                        "x.......x", "x.......x", "x.......x", "xxxxxxxxx"};
const TArt kRestore = {"...xxxxxx", "...xxxxxx", "...x....x", "xxxxxx..x", "xxxxxx..x",
                       "x....xxxx", "x....x...", "x....x...", "xxxxxx..."};
const TArt kHelp = {"..xxxx..", ".xx..xx.", ".....xx.", "....xx..", "...xx...", "...xx...", "........",
                    "...xx...", "...xx..."};

bool DrawCaptionButton(HDC DC, const TRect& R, unsigned State) {
  const TArt* glyph = nullptr;
  switch (State & 0xFF) {
    case DFCS_CAPTIONCLOSE: glyph = &kClose; break;
    case DFCS_CAPTIONMIN: glyph = &kMinimise; break;
    case DFCS_CAPTIONMAX: glyph = &kMaximise; break;
    case DFCS_CAPTIONRESTORE: glyph = &kRestore; break;
    case DFCS_CAPTIONHELP: glyph = &kHelp; break;
    default: return false;
  }
  // Checked is cleared, so a caption button is never dithered and sinks only while pushed.
  TRect face = DrawButtonFrame(DC, R, State & ~DFCS_CHECKED);
  PaintGlyph(DC, face, *glyph, State, GetSysColor(COLOR_BTNTEXT));
  return true;
}

enum class TDirection { Up, Down, Left, Right };

// A filled triangle Height pixels deep with a base of 2 * Height - 1.
void PaintArrow(HDC DC, TPoint Tip, int Height, TDirection Direction, COLORREF Color) {
  HBRUSH brush = CreateSolidBrush(Color);
  // Row i spans 2i + 1 pixels across the tip's axis: Height 4 gives rows of 1, 3, 5 and 7 pixels.
  for (int i = 0; i < Height; ++i) {
    TRect line;
    switch (Direction) {
      case TDirection::Up: line = Rect(Tip.X - i, Tip.Y + i, Tip.X + i + 1, Tip.Y + i + 1); break;
      case TDirection::Down: line = Rect(Tip.X - i, Tip.Y - i, Tip.X + i + 1, Tip.Y - i + 1); break;
      case TDirection::Left: line = Rect(Tip.X + i, Tip.Y - i, Tip.X + i + 1, Tip.Y + i + 1); break;
      case TDirection::Right: line = Rect(Tip.X - i, Tip.Y - i, Tip.X - i + 1, Tip.Y + i + 1); break;
    }
    FillRect(DC, line, brush);
  }
  DeleteObject(brush);
}

TPoint ArrowTip(const TRect& R, int Height, TDirection Direction) {
  // For a 16-pixel square the centre is 7 and Height is 4. An upward tip goes at 5 with its base
  // at 8; a downward tip goes at 8 with its base at 5.
  int cx = R.Left + (R.Width() - 1) / 2, cy = R.Top + (R.Height() - 1) / 2;
  int half = Height / 2;
  switch (Direction) {
    case TDirection::Up: return {cx, cy - half};
    case TDirection::Down: return {cx, cy - half + Height - 1};
    case TDirection::Left: return {cx - half, cy};
    case TDirection::Right: return {cx - half + Height - 1, cy};
  }
  return {cx, cy};
}

void DrawArrow(HDC DC, const TRect& R, TDirection Direction, unsigned State, COLORREF Ink) {
  // Depth is a rounded quarter of the shorter side, at least 2: 16 pixels gives (16 + 1) / 4 = 4.
  int height = std::max(2, (std::min(R.Width(), R.Height()) + 1) / 4);
  TPoint tip = ArrowTip(R, height, Direction);
  if (State & DFCS_PUSHED) tip = {tip.X + 1, tip.Y + 1};
  if (State & DFCS_INACTIVE) {
    PaintArrow(DC, {tip.X + 1, tip.Y + 1}, height, Direction, GetSysColor(COLOR_BTNHIGHLIGHT));
    Ink = GetSysColor(COLOR_BTNSHADOW);
  }
  PaintArrow(DC, tip, height, Direction, Ink);
}

// Three ridges running from the bottom edge to the right edge.
void DrawSizeGrip(HDC DC, const TRect& R) {
  FillSys(DC, R, COLOR_BTNFACE);
  int side = std::min(R.Width(), R.Height());
  // Diagonals run at each distance from the corner pixel below 12 and below the side. Multiples of
  // 4 stay face-coloured, so distances 1-3, 5-7 and 9-11 form three ridges, each two shadow lines
  // and a highlight.
  for (int distance = 1; distance < std::min(side, 12); ++distance) {
    int phase = distance % 4;
    if (phase == 0) continue;
    COLORREF color = GetSysColor(phase == 3 ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);
    for (int i = 0; i <= distance; ++i) SetPixelV(DC, R.Right - 1 - i, R.Bottom - 1 - (distance - i), color);
  }
}

bool DrawScrollButton(HDC DC, const TRect& R, unsigned State) {
  TDirection direction;
  switch (State & 0xFF) {
    case DFCS_SCROLLUP: direction = TDirection::Up; break;
    case DFCS_SCROLLDOWN:
    case DFCS_SCROLLCOMBOBOX: direction = TDirection::Down; break;
    case DFCS_SCROLLLEFT: direction = TDirection::Left; break;
    case DFCS_SCROLLRIGHT: direction = TDirection::Right; break;
    case DFCS_SCROLLSIZEGRIP: DrawSizeGrip(DC, R); return true;
    default: return false;
  }
  // A pressed arrow shows a flat frame, as the classic scroll bar does.
  unsigned frame = (State & DFCS_PUSHED) ? (State & ~DFCS_PUSHED) | DFCS_FLAT : State;
  TRect face = DrawButtonFrame(DC, R, frame & ~DFCS_CHECKED);
  // The arrow gets the original State, so a pressed arrow keeps its one-pixel shift over its flat
  // frame.
  DrawArrow(DC, face, direction, State, GetSysColor(COLOR_BTNTEXT));
  return true;
}

const TArt kMenuBullet = {".xxx.", "xxxxx", "xxxxx", "xxxxx", ".xxx."};

bool DrawMenuMark(HDC DC, const TRect& R, unsigned State) {
  HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  switch (State & 0xFF) {
    case DFCS_MENUCHECK:
      FillRect(DC, R, white);
      // State 0 ignores pushed and inactive, so marks are always plain black.
      PaintGlyph(DC, R, kCheckMark, 0, RGB(0, 0, 0));
      return true;
    case DFCS_MENUBULLET:
      FillRect(DC, R, white);
      PaintGlyph(DC, R, kMenuBullet, 0, RGB(0, 0, 0));
      return true;
    case DFCS_MENUARROW:
      FillRect(DC, R, white);
      DrawArrow(DC, R, TDirection::Right, 0, RGB(0, 0, 0));
      return true;
    default: return false;
  }
}

}  // namespace

bool DrawFrameControl(HDC DC, const TRect& R, unsigned Type, unsigned State) {
  // An empty rectangle, or a DC the handle lookup does not find, draws nothing and answers false.
  if (!ObjectOf(DC) || IsRectEmpty(R)) return false;
  switch (Type) {
    case DFC_BUTTON: return DrawButton(DC, R, State);
    case DFC_CAPTION: return DrawCaptionButton(DC, R, State);
    case DFC_SCROLL: return DrawScrollButton(DC, R, State);
    case DFC_MENU: return DrawMenuMark(DC, R, State);
    default: return false;
  }
}
