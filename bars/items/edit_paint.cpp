// How an edit control paints its caption part, frame and interior.
// Unit qvBar.
#include "bars/windows/link_window.h"
#include "bars/items/edit_control.h"
#include "bars/items/edit_item.h"
#include "bars/items/item_paint.h"
#include "platform/gfx/color.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/draw_edge.h"
#include "platform/gfx/text.h"

namespace {

// Draws the edit frame and shrinks R to the interior: by 1 pixel on flat bars, by 2 otherwise. A
// selected flat edit gets a highlight frame and a selected raised one a sunken edge. A flat edit
// in a submenu or disabled gets a shadow frame, and any other a frame in the bar's background
// brush.
void DrawEditFrame(const TqvBarEditControl* Control, HDC DC, TRect& R, bool Selected) {
  bool flat = Control->IsFlat(), enabled = Control->GetEnabled();
  HBRUSH background = Control->BarControl()->Brush(TCustomqvBarControl::bkBackground);
  if (Selected && flat) {
    FrameWithSysColor(DC, R, COLOR_HIGHLIGHT);
  } else if (Selected) {
    TRect edge = R;
    // The edge is drawn on a copy, so R shrinks only by the two insets below.
    DrawEdge(DC, edge, EDGE_SUNKEN, BF_RECT);
  } else if (flat && (Control->InSubMenu() || !enabled)) {
    FrameWithSysColor(DC, R, COLOR_BTNSHADOW);
  } else {
    FrameRect(DC, R, background);
  }
  InflateRect(R, -1, -1);
  if (flat) return;
  // The second ring on raised bars is drawn only when not selected, because the sunken edge
  // already fills both pixels. It uses the background brush when enabled and the button highlight
  // when disabled.
  if (!Selected) FrameRect(DC, R, enabled ? background : GetSysColorBrush(COLOR_BTNHIGHLIGHT));
  InflateRect(R, -1, -1);
}

void DrawInteriorText(const TqvBarEditControl* Control, HDC DC, const TRect& R) {
  bool enabled = Control->GetEnabled();
  HBRUSH background = Control->BarControl()->Brush(TCustomqvBarControl::bkBackground);
  // The interior is filled with the window color when enabled and with the bar's background when
  // disabled.
  FillRect(DC, R, enabled ? GetSysColorBrush(COLOR_WINDOW) : background);
  // A disabled edit on a raised bar shows no text, only the fill.
  if (!enabled && !Control->IsFlat()) return;
  TRect text = R;
  text.Left += 2;
  text.Right -= 2;
  if (Control->IsFlat()) text.Top += 2;
  TqvItemFontSelection font(DC, Control);
  int formerMode = SetBkMode(DC, TRANSPARENT);
  COLORREF formerColor = SetTextColor(DC, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  // The region is ANDed with the current clip between SaveDC and RestoreDC, so the former clip
  // comes back afterwards; the region itself is deleted after the restore.
  HRGN clip = CreateRectRgnIndirect(R);
  int saved = SaveDC(DC);
  ExtSelectClipRgn(DC, clip, RGN_AND);
  // CurrentText gives the text of a focused edit window, else the item's Text.
  DrawText(DC, Control->Edit()->CurrentText(Control->ItemLink()), text, DT_SINGLELINE | DT_NOPREFIX);
  RestoreDC(DC, saved);
  DeleteObject(clip);
  SetTextColor(DC, formerColor);
  SetBkMode(DC, formerMode);
}

}  // namespace

void TqvBarEditControl::Draw(HDC DC, const TRect& R, TqvBarDrawKind Kind) {
  // When focused, the edit window covers the interior, so only the caption and frame are painted.
  if (IsRectEmpty(R)) return;
  TRect interior = DrawCaptionAndFrame(DC, R, Kind);
  if (!Focused()) DrawInterior(DC, interior);
}

void TqvBarEditControl::DrawInterior(HDC DC, const TRect& R) { DrawInteriorText(this, DC, R); }

TRect TqvBarEditControl::DrawCaptionAndFrame(HDC DC, const TRect& R, TqvBarDrawKind Kind) {
  bool selected = IsDrawnSelected();
  bool selectedInSubMenu = selected && Kind == dkSubMenu;
  // The caption part takes CaptionPartWidth pixels from the left: with R from 10 to 160 and a
  // width of 50, the caption spans 10 to 60 and the edit frame 60 to 160.
  TRect caption{R.Left, R.Top, R.Left + CaptionPartWidth(), R.Bottom};
  if (!IsRectEmpty(caption)) {
    // The selected brush is used only for a selected edit drawn in a submenu; on a bar the caption
    // part keeps the background.
    FillRect(DC, caption, BarControl()->Brush(selectedInSubMenu ? TCustomqvBarControl::bkSelected
                                                                : TCustomqvBarControl::bkBackground));
    if (IsFlat() && selectedInSubMenu) FrameWithSysColor(DC, caption, COLOR_HIGHLIGHT);
    TRect text = caption;
    // Right-aligned text stops 3 pixels before the edit frame.
    text.Right -= 3;
    TqvItemFontSelection font(DC, this);
    DrawBarCaption(DC, text, GetCaption(), DT_RIGHT | DT_NOCLIP,
                   {.Selected = Kind == dkSubMenu && selected, .FlatRule = Kind == dkSubMenu && IsFlat(),
                    .Enabled = GetEnabled()});
  }
  TRect edit{caption.Right, R.Top, R.Right, R.Bottom};
  DrawEditFrame(this, DC, edit, selected);
  // The edit rectangle is updated only while enabled; a disabled control keeps the rectangle it
  // had before.
  if (GetEnabled()) SetEditRect(EditPart(edit));
  return edit;
}
