// The bar unit's helpers for windows, sounds and simple painting.
// Unit qvBar.
#include "bars/window_helpers.h"

#include <algorithm>

#include "platform/core/numbers.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/color.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/font.h"
#include "platform/os/sound.h"
#include "platform/win/coordinates.h"
#include "platform/win/monitors.h"
#include "platform/win/theme_fonts.h"
#include "platform/win/window.h"

TRect GetWorkArea(TPoint Point) { return WorkAreaAt(Point); }

// Returns null when no window is under the point. The walk starts at the root ancestor of the
// window found there and converts the point to each window's client coordinates in turn. Only
// invisible children are skipped, so a disabled child at the point can be the result.
HWND DeepWindowFromPoint(TPoint Point) {
  HWND window = WindowFromPoint(Point);
  window = window ? GetAncestor(window, GA_ROOT) : nullptr;
  while (window) {
    TPoint client = Point;
    ScreenToClient(window, &client);
    HWND child = ChildWindowFromPointEx(window, client, CWP_SKIPINVISIBLE);
    // ChildWindowFromPointEx gives the window itself when the point is inside it but over no
    // child, which ends the walk at the deepest window.
    if (!child || child == window) break;
    window = child;
  }
  return window;
}

void PlayBarSound(TqvBarSound Sound) {
  // bsMenuPopup plays the MenuPopup alias and any other value plays MenuCommand. SND_NOSTOP keeps
  // a sound that is already playing from being cut off.
  PlaySound(Sound == bsMenuPopup ? "MenuPopup" : "MenuCommand", SND_ALIAS | SND_ASYNC | SND_NODEFAULT | SND_NOSTOP);
}

void CreateBarFontHandle(const TFont* Font, HFONT& Handle, bool Scaled) {
  if (Handle) DeleteObject(Handle);
  LOGFONT description = Font->Description();
  // A negative lfHeight is a character height. For example, -9 becomes -11, -14 stays -14, and any
  // positive cell height also becomes -11 because it is at least -10.
  if (Scaled) {
    // A cell height, or a character height below 11 pixels, is too small.
    description.lfHeight = ThemeFont(TThemeFont::IconTitle).lfHeight;
    if (description.lfHeight >= -10) description.lfHeight = -11;
  }
  Handle = CreateFontIndirect(description);
}

// Makes an independent font from the handle's LOGFONT; the caller owns the new handle and must
// delete it.
HFONT CopyFontHandle(HFONT Font) {
  LOGFONT description;
  GetObject(Font, description);
  return CreateFontIndirect(description);
}

// For example, "&File" gives "File", "A&&B" gives "A&B", and "Save&" keeps its last "&" as
// "Save&".
std::string StripAmpersands(const std::string& Text) {
  std::string result;
  for (size_t i = 0; i < Text.size(); ++i) {
    if (Text[i] != '&' || i + 1 == Text.size()) {
      result += Text[i];
      continue;
    }
    if (Text[i + 1] == '&') result += Text[++i];
  }
  return result;
}

void FillGradient(TCanvas* Canvas, const TRect& R, int StartRed, int EndRed, int StartGreen, int EndGreen,
                  int StartBlue, int EndBlue) {
  int height = R.Height();
  for (int band = 0; band < 256; ++band) {
    // MulDiv rounds, so when R is shorter than 256 rows many bands are empty. For a height of 100,
    // band 0 spans rows 0 to 0 and is skipped, while band 1 covers row 0.
    TRect r{R.Left, R.Top + MulDiv(band, height, 256), R.Right, R.Top + MulDiv(band + 1, height, 256)};
    if (IsRectEmpty(r)) continue;
    // Band b takes the start plus b/255 of the difference, so band 0 is exactly the start colour
    // and band 255 exactly the end colour. The canvas brush keeps the last colour afterwards.
    Canvas->Brush()->SetColor(RGB(StartRed + MulDiv(band, EndRed - StartRed, 255),
                                  StartGreen + MulDiv(band, EndGreen - StartGreen, 255),
                                  StartBlue + MulDiv(band, EndBlue - StartBlue, 255)));
    Canvas->FillRect(r);
  }
}

int ArrowSizeFor(const TRect& R, bool Down) {
  int extent = Down ? R.Width() - 8 : R.Height() - 6;
  // For even extents this is extent/2 - 1 and for odd ones (extent + 1)/2. For example, a
  // drop-down 16 wide has an extent of 8 and a size of 3, and one 19 wide has an extent of 11 and
  // a size of 6. Tiny or negative extents fall to the minimum of 3.
  int size = (extent - 1) / 2 + (extent % 2 != 0 ? 1 : 0);
  return std::max(size, 3);
}

void DrawArrow(HDC DC, const TRect& R, bool Down, bool Flat, bool Selected, bool Enabled) {
  // DrawArrow takes Selected before Enabled while DrawArrowEx takes Enabled before Selected; the
  // call passes them across in DrawArrowEx's order.
  DrawArrowEx(DC, R, Down, Flat, Enabled, Selected, ArrowSizeFor(R, Down));
}

void DrawArrowEx(HDC DC, const TRect& R, bool Down, bool Flat, bool Enabled, bool Selected, int Size) {
  // A disabled arrow is shadow-coloured even when selected.
  COLORREF color = GetSysColor(!Enabled ? COLOR_BTNSHADOW : Selected ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
  // The long edge is 2 * Size - 1 pixels, the point Size - 1 away.
  TPoint base, point;
  // along runs down the long edge and across points from that edge toward the tip.
  TPoint along = Down ? TPoint{1, 0} : TPoint{0, 1};
  TPoint across = Down ? TPoint{0, 1} : TPoint{1, 0};
  // For example, with Down, R from (0,0) to (16,16) and Size 4, base is (4,6), end is (10,6) and
  // point is (7,9): a 7-pixel edge with its tip 3 pixels below.
  if (Down)
    base = {(R.Left + R.Right - 2 * Size + 1) / 2, (R.Top + R.Bottom - Size) / 2};
  else
    base = {(R.Left + R.Right - Size) / 2, (R.Top + R.Bottom - 2 * Size + 1) / 2};
  point = {base.X + along.X * (Size - 1) + across.X * (Size - 1), base.Y + along.Y * (Size - 1) + across.Y * (Size - 1)};
  TPoint end{base.X + along.X * (2 * Size - 2), base.Y + along.Y * (2 * Size - 2)};
  const TPoint triangle[] = {base, end, point};
  HPEN pen = CreatePen(PS_SOLID, 1, color);
  HBRUSH brush = CreateSolidBrush(color);
  HGDIOBJ oldPen = SelectObject(DC, pen);
  HGDIOBJ oldBrush = SelectObject(DC, brush);
  Polygon(DC, triangle, 3);
  if (!Enabled && !Flat) {
    // Embossed: a highlight along the lower right edge, one pixel off.
    HPEN highlight = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    SelectObject(DC, highlight);
    // The start and end are pushed by across with its components swapped. For the Down example the
    // highlight runs from (8,9) to (11,7), just right of the lower right edge.
    MoveToEx(DC, point.X + across.Y, point.Y + across.X, nullptr);
    LineTo(DC, end.X + across.Y + across.X, end.Y + across.X + across.Y);
    // The arrow pen goes back in before the highlight pen is deleted, so no deleted pen stays
    // selected in the DC.
    SelectObject(DC, pen);
    DeleteObject(highlight);
  }
  // The DC's former pen and brush are restored before the ones made here are deleted.
  SelectObject(DC, oldPen);
  SelectObject(DC, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}
