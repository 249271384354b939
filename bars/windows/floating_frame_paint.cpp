// A floating bar window's frame: the outer frame, the small caption with
// the bar's name, its close button and the more-buttons mark.
// Unit qvBar.
#include <algorithm>
#include <cstdlib>

#include "bars/windows/bar.h"
#include "bars/windows/bar_window.h"
#include "bars/manager/manager.h"
#include "platform/controls/form.h"
#include "platform/gfx/draw_edge.h"
#include "platform/gfx/font.h"
#include "platform/gfx/frame_control.h"
#include "platform/gfx/text.h"
#include "platform/win/focus.h"
#include "platform/win/theme_fonts.h"

namespace {
constexpr int LeastCaptionTextHeight = 11;

// Each fill makes a solid brush for one colour and deletes it at once, so no GDI object is kept
// between calls.
void FillWith(HDC DC, const TRect& R, COLORREF Color) {
  HBRUSH brush = CreateSolidBrush(Color);
  FillRect(DC, R, brush);
  DeleteObject(brush);
}

void FrameWith(HDC DC, const TRect& R, COLORREF Color) {
  HBRUSH brush = CreateSolidBrush(Color);
  FrameRect(DC, R, brush);
  DeleteObject(brush);
}

// A triangle pointing down, 7 pixels wide and 4 high, centred in R.
void DrawMarkArrow(HDC DC, const TRect& R, COLORREF Color) {
  // Example: a rectangle 0..16 gives left 4; the four rows are 7, 5, 3 and 1 pixels wide, each one
  // pixel further down and in.
  int left = (R.Left + R.Right - 7) / 2, top = (R.Top + R.Bottom - 4) / 2;
  for (int row = 0; row < 4; ++row) FillWith(DC, {left + row, top + row, left + 7 - row, top + row + 1}, Color);
}

// Two diagonals two pixels thick.
void DrawCross(HDC DC, const TRect& R, COLORREF Color) {
  // The cross keeps a 4-pixel margin on each side of the shorter side; each row paints a 2-pixel
  // segment of both diagonals. Example: 16 by 16 gives size 8 starting at 4.
  int size = std::min(R.Width(), R.Height()) - 8;
  int left = (R.Left + R.Right - size) / 2, top = (R.Top + R.Bottom - size) / 2;
  for (int i = 0; i < size; ++i) {
    FillWith(DC, {left + i, top + i, left + i + 2, top + i + 1}, Color);
    FillWith(DC, {left + size - 2 - i, top + i, left + size - i, top + i + 1}, Color);
  }
}

// The flat look's frame button: plain caption colour at rest, a highlight
// frame filled with the selection (hot) or down brush (pressed).
void DrawFlatButtonFace(HDC DC, const TRect& R, int State, HBRUSH Hot, HBRUSH Down) {
  // State 0 is rest, 1 hot; any other value draws with the down brush.
  if (State == 0) return;
  FrameWith(DC, R, GetSysColor(COLOR_HIGHLIGHT));
  TRect inside = R;
  InflateRect(inside, -1, -1);
  FillRect(DC, inside, State == 1 ? Hot : Down);
}
}  // namespace

void TqvBarControl::PaintFloatingBorder(HDC DC) {
  const TRect window{0, 0, Width(), Height()};
  TPoint origin = ClientToScreen(TPoint{0, 0});
  // The client area's rectangle in window coordinates, from the client origin in screen terms less
  // the window's Left and Top; excluding it from the clip keeps the frame fill off the items.
  TRect client = Bounds(origin.X - Left(), origin.Y - Top(), ClientWidth(), ClientHeight());
  ExcludeClipRect(DC, client.Left, client.Top, client.Right, client.Bottom);
  FillRect(DC, window, Brush(bkBackground));
  TRect outer = window;
  if (IsFlat()) {
    // The flat look draws a 1-pixel frame in the manager's frame brush, then a 1-pixel highlight
    // line just inside it.
    FrameRect(DC, outer, BarManager()->FlatBrush(TqvBarManager::fbFrame));
    InflateRect(outer, -1, -1);
    FrameWith(DC, outer, GetSysColor(COLOR_BTNHIGHLIGHT));
  } else {
    DrawEdge(DC, outer, EDGE_RAISED, BF_RECT);
  }
}

void TqvBarControl::PaintFloatingFrame(HDC DC) {
  TqvBarManager* manager = BarManager();
  const bool flat = IsFlat();
  const TqvBarCaptionLayout layout = CaptionLayout();
  PaintFloatingBorder(DC);

  TCustomForm* form = manager ? manager->OwnerForm() : nullptr;
  bool formActive = form && form->HandleAllocated() && GetActiveWindow() == form->Handle();
  // The flat look always uses the inactive caption colours; the others show the active colours
  // only while the owner form is the active window.
  const COLORREF captionColor = GetSysColor(flat || !formActive ? COLOR_INACTIVECAPTION : COLOR_ACTIVECAPTION);
  const COLORREF captionText = GetSysColor(flat || !formActive ? COLOR_INACTIVECAPTIONTEXT : COLOR_CAPTIONTEXT);
  FillWith(DC, layout.Caption, captionColor);

  if (!IsRectEmpty(layout.Close)) {
    if (flat) {
      HBRUSH hot = manager->FlatBrush(TqvBarManager::fbSelected), down = manager->FlatBrush(TqvBarManager::fbPressed);
      DrawFlatButtonFace(DC, layout.Close, CloseButtonState(), hot, down);
      // A hot or pressed cross is drawn in button-text colour on its highlighted face; at rest it
      // uses the caption text colour.
      DrawCross(DC, layout.Close, CloseButtonState() ? GetSysColor(COLOR_BTNTEXT) : captionText);
    } else {
      TRect glyph = layout.Close;
      InflateRect(glyph, -1, -1);
      // The standard close glyph is inset by one pixel and drawn pushed only in state 2.
      DrawFrameControl(DC, glyph, DFC_CAPTION, DFCS_CAPTIONCLOSE | (CloseButtonState() == 2 ? unsigned(DFCS_PUSHED) : 0u));
    }
  }

  LOGFONT log = ThemeFont(TThemeFont::SmallCaption);
  if (manager && !manager->UseSystemFont() && manager->Font()) {
    log.lfFaceName = manager->Font()->Name();
    // lfHeight may be negative or positive, so its absolute value is compared; the height is
    // written negative and never falls under 11 pixels.
    log.lfHeight = -std::max(LeastCaptionTextHeight, std::abs(log.lfHeight));
  }
  // The font lives only for this paint: the former font is selected back before it is deleted.
  HFONT font = CreateFontIndirect(log);
  HGDIOBJ former = SelectObject(DC, font);
  SetBkMode(DC, TRANSPARENT);
  SetTextColor(DC, captionText);
  TRect text = layout.Text;
  // DT_NOPREFIX shows an ampersand literally; DT_END_ELLIPSIS cuts a long name with an ellipsis
  // inside the text rectangle.
  DrawText(DC, Caption(), text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
  SelectObject(DC, former);
  DeleteObject(font);

  if (!IsRectEmpty(layout.Mark)) {
    bool lit = flat && MarkState() != 0;
    // In the flat look a pressed mark is drawn framed and filled with the background brush, and
    // FillQuickJoint gets the mark and the window's position.
    if (flat && MarkState() == 2) {
      FrameRect(DC, layout.Mark, manager->FlatBrush(TqvBarManager::fbFrame));
      TRect inside = layout.Mark;
      InflateRect(inside, -1, -1);
      FillRect(DC, inside, manager->FlatBrush(TqvBarManager::fbBackground));
      FillQuickJoint(DC, layout.Mark, TPoint{Left(), Top()});
    } else if (flat) {
      DrawFlatButtonFace(DC, layout.Mark, MarkState(), Brush(bkSelected), manager->FlatBrush(TqvBarManager::fbBackground));
    }
    // The arrow turns button-text coloured only while a flat mark is hot or pressed; the other
    // looks draw the arrow alone in the caption text colour.
    DrawMarkArrow(DC, layout.Mark, lit ? GetSysColor(COLOR_BTNTEXT) : captionText);
  }
}
