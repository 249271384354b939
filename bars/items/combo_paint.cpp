// How combo controls paint: the edit part as an edit control does, the
// drop-down button at the right end, and a string combo's chosen string.
// Unit qvBar.
#include <algorithm>

#include "bars/items/combo_control.h"
#include "bars/items/combo_item.h"
#include "bars/windows/link_window.h"
#include "bars/items/item_paint.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/color.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/draw_edge.h"
#include "platform/gfx/font.h"

namespace {

COLORREF BrushColor(HBRUSH Brush) {
  LOGBRUSH log{};
  GetObject(Brush, log);
  return log.lbColor;
}

// A downward triangle of one colour.
void FillTriangle(HDC DC, const TPoint (&Points)[3], COLORREF Color) {
  HPEN pen = CreatePen(PS_SOLID, 1, Color);
  HBRUSH brush = CreateSolidBrush(Color);
  HGDIOBJ formerPen = SelectObject(DC, pen);
  HGDIOBJ formerBrush = SelectObject(DC, brush);
  Polygon(DC, Points, 3);
  SelectObject(DC, formerBrush);
  SelectObject(DC, formerPen);
  DeleteObject(brush);
  DeleteObject(pen);
}

}  // namespace

void TCustomqvBarComboControl::Draw(HDC DC, const TRect& R, TqvBarDrawKind Kind) {
  if (IsRectEmpty(R)) return;
  TRect interior = DrawCaptionAndFrame(DC, R, Kind);
  TRect button{std::max(interior.Left, interior.Right - ButtonWidth()), interior.Top, interior.Right,
               interior.Bottom};
  DrawButton(DC, button);
  TRect text = interior;
  text.Right = std::max(text.Left, button.Left - 1);
  if (!GetEnabled() || !Focused() || !Combo()->ShowEditor()) DrawInterior(DC, text);
}

// Flat and selected: a highlight frame around the button. Otherwise a raised
// edge (sunken while down) when selected, else a frame in the line brush,
// and a column of it left of the button.
void TCustomqvBarComboControl::DrawButton(HDC DC, const TRect& Button) {
  bool selected = IsDrawnSelected(), enabled = GetEnabled(), flat = IsFlat();
  HBRUSH background = BarControl()->Brush(TCustomqvBarControl::bkBackground);
  HBRUSH state = background;
  if (flat && FDroppedDown) state = BarControl()->Brush(TCustomqvBarControl::bkDown);
  else if (flat && selected) state = BarControl()->Brush(TCustomqvBarControl::bkSelected);
  TRect arrow = Button;
  if (flat && selected) {
    TRect outer = Button;
    InflateRect(outer, 1, 1);
    FrameWithSysColor(DC, outer, COLOR_HIGHLIGHT);
    FillRect(DC, Button, state);
  } else {
    TRect inside = Button;
    InflateRect(inside, -1, -1);
    FillRect(DC, inside, state);
    HBRUSH line = background;
    if (selected && enabled) {
      TRect edge = Button;
      DrawEdge(DC, edge, FDroppedDown ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    } else {
      if (enabled) line = GetSysColorBrush(COLOR_BTNHIGHLIGHT);
      FrameRect(DC, Button, line);
    }
    FillRect(DC, TRect{Button.Left - 1, Button.Top, Button.Left, Button.Bottom}, line);
    if (FDroppedDown) OffsetRect(arrow, 1, 1);
  }
  DrawArrow(DC, arrow);
}

// Half the button wide (made odd), centred; disabled arrows are embossed
// outside the flat look.
void TCustomqvBarComboControl::DrawArrow(HDC DC, const TRect& Button) {
  int w = Button.Width() / 2;
  if (w % 2 == 0) ++w;
  int x = (Button.Left + Button.Right - w) / 2;
  int y = (Button.Top + Button.Bottom - w / 2) / 2;
  auto triangle = [&](int dx, int dy, COLORREF Color) {
    const TPoint points[3] = {{x + dx, y + dy}, {x + w - 1 + dx, y + dy}, {x + w / 2 + dx, y + w / 2 + dy}};
    FillTriangle(DC, points, Color);
  };
  if (GetEnabled()) {
    triangle(0, 0, GetSysColor(COLOR_BTNTEXT));
    return;
  }
  if (!IsFlat()) triangle(1, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
  triangle(0, 0, GetSysColor(COLOR_BTNSHADOW));
}

// Window text on the window colour when enabled; grey on the bar's
// background when disabled in the flat look, just the background otherwise.
void TqvBarComboControl::DrawInterior(HDC DC, const TRect& R) {
  bool enabled = GetEnabled();
  HBRUSH background = BarControl()->Brush(TCustomqvBarControl::bkBackground);
  if (!enabled && !IsFlat()) {
    FillRect(DC, R, background);
    return;
  }
  TCanvas canvas;
  canvas.SetHandle(DC);
  if (HFONT font = BarControl()->ItemFont()) canvas.Font()->SetHandle(font);
  canvas.Font()->SetColor(enabled ? clWindowText : clGrayText);
  canvas.Brush()->SetColor(enabled ? clWindow : TColor(BrushColor(background)));
  int saved = SaveDC(DC);
  IntersectClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
  StringCombo()->DrawOnBar(&canvas, R, Focused() ? FItemIndex : StringCombo()->ItemIndex());
  RestoreDC(DC, saved);
  canvas.SetHandle(nullptr);
}
