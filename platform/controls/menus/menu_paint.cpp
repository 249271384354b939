/*
 * Draws the classic look of popup rows, popup frames and bar items onto a canvas. A popup row is
 * filled in the selection or menu colour, then gets its gutter (list image, else the item's
 * bitmap, then the check), caption, right-aligned shortcut and submenu arrow, placed by the
 * TMenuMetrics columns. Marks go through DrawMark, which recolours the platform's mask pixel by
 * pixel with the row's ink.
 */
#include "platform/controls/menus/menu_paint.h"

#include "platform/controls/menus/menu_item.h"
#include "platform/controls/menus/menu_metrics.h"
#include "platform/controls/shortcuts.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/draw_edge.h"
#include "platform/gfx/frame_control.h"
#include "platform/gfx/image_list.h"
#include "platform/gfx/text.h"
#include "platform/win/metrics.h"

namespace {
// The platform draws menu marks as black-on-white masks; the black pixels
// take the colour of the text beside them.
void DrawMark(TCanvas* Canvas, const TRect& R, unsigned Mark, TColor Color) {
  // The mask is drawn into a scratch bitmap as large as R; only its black pixels are copied, so
  // the row background shows through elsewhere.
  TBitmap mask;
  mask.SetSize(R.Width(), R.Height());
  TRect local = Rect(0, 0, R.Width(), R.Height());
  DrawFrameControl(mask.Canvas()->Handle(), local, DFC_MENU, Mark);
  for (int y = 0; y < local.Bottom; ++y)
    for (int x = 0; x < local.Right; ++x)
      if (ColorToRGB(mask.Canvas()->Pixels(x, y)) == 0) Canvas->SetPixels(R.Left + x, R.Top + y, Color);
}

void DrawItemText(TCanvas* Canvas, const std::string& Text, TRect R, unsigned Format, bool Enabled, bool Selected) {
  HDC dc = Canvas->Handle();
  SetBkMode(dc, TRANSPARENT);
  // Disabled text uses the embossed look only when unselected; disabled and selected is drawn gray
  // on the highlight.
  if (!Enabled && !Selected) {
    DrawDisabledText(dc, Text, R, Format);
    return;
  }
  SetTextColor(dc, ColorToRGB(!Enabled ? clGrayText : Selected ? clHighlightText : clMenuText));
  DrawText(dc, Text, R, Format);
}

void DrawGutter(TCanvas* Canvas, const TRect& Gutter, TMenuItem* Item, TCustomImageList* Images, TColor Ink) {
  // An index outside the list falls back to the item's bitmap.
  bool image = Images && Item->ImageIndex() >= 0 && Item->ImageIndex() < Images->Count();
  if (image) {
    Images->Draw(Canvas, Gutter.Left + (Gutter.Width() - Images->Width()) / 2,
                 Gutter.Top + (Gutter.Height() - Images->Height()) / 2, Item->ImageIndex(), Item->Enabled());
  } else if (Item->HasBitmap()) {
    TBitmap* bitmap = Item->Bitmap();
    Canvas->Draw(Gutter.Left + (Gutter.Width() - bitmap->Width()) / 2,
                 Gutter.Top + (Gutter.Height() - bitmap->Height()) / 2, bitmap);
  }
  if (!Item->Checked()) return;
  // With an image or bitmap, a checked item gets a sunken frame round the gutter instead of a
  // mark.
  if (image || Item->HasBitmap()) {
    TRect frame = Gutter;
    InflateRect(frame, -1, -1);
    DrawEdge(Canvas->Handle(), frame, BDR_SUNKENOUTER, BF_RECT);
    return;
  }
  int size = GetSystemMetrics(SM_CXMENUCHECK);
  TRect mark = Bounds(Gutter.Left + (Gutter.Width() - size) / 2, Gutter.Top + (Gutter.Height() - size) / 2, size, size);
  // Radio items get a bullet, others a check, in the row's ink.
  DrawMark(Canvas, mark, Item->RadioItem() ? DFCS_MENUBULLET : DFCS_MENUCHECK, Ink);
}

void DrawSeparator(TCanvas* Canvas, const TRect& R) {
  // A two-pixel band at the row's vertical middle, inset one pixel at each side.
  TRect line = Rect(R.Left + 1, R.Top + R.Height() / 2 - 1, R.Right - 1, R.Top + R.Height() / 2 + 1);
  DrawEdge(Canvas->Handle(), line, EDGE_ETCHED, BF_TOP);
}
}  // namespace

void DrawPopupFrame(TCanvas* Canvas, const TRect& R) {
  Canvas->Brush()->SetColor(clMenu);
  Canvas->FillRect(R);
  TRect frame = R;
  DrawEdge(Canvas->Handle(), frame, EDGE_RAISED, BF_RECT);
}

void DrawPopupItem(TCanvas* Canvas, const TRect& R, TMenuItem* Item, bool Selected, const TMenuMetrics& Metrics,
                   TCustomImageList* Images) {
  Canvas->Brush()->SetColor(Selected ? clHighlight : clMenu);
  Canvas->FillRect(R);
  if (Item->IsLine()) {
    DrawSeparator(Canvas, R);
    return;
  }
  TColor ink = !Item->Enabled() ? clGrayText : Selected ? clHighlightText : clMenuText;
  DrawGutter(Canvas, Rect(R.Left, R.Top, R.Left + Metrics.GutterWidth, R.Bottom), Item, Images, ink);
  Canvas->SetFont(MenuFont());
  // Bold for the default item, matching the bold width PopupClientSize measured for it.
  if (Item->Default()) Canvas->Font()->SetStyle({fsBold});
  // The text column ends before the arrow column, and the shortcut is right-aligned in the same
  // rect.
  TRect text = Rect(R.Left + Metrics.GutterWidth + TMenuMetrics::TextGap, R.Top,
                    R.Right - TMenuMetrics::ArrowWidth, R.Bottom);
  DrawItemText(Canvas, Item->Caption(), text, DT_LEFT | DT_VCENTER | DT_SINGLELINE, Item->Enabled(), Selected);
  std::string shortcut = ShortCutToText(Item->ShortCut());
  if (!shortcut.empty())
    DrawItemText(Canvas, shortcut, text, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, Item->Enabled(),
                 Selected);
  // The arrow follows any children, visible or not.
  if (Item->Count() > 0) {
    int size = GetSystemMetrics(SM_CXMENUCHECK);
    TRect arrow = Bounds(R.Right - TMenuMetrics::ArrowWidth + (TMenuMetrics::ArrowWidth - size) / 2,
                         R.Top + (R.Height() - size) / 2, size, size);
    DrawMark(Canvas, arrow, DFCS_MENUARROW, ink);
  }
}

void DrawBarItem(TCanvas* Canvas, const TRect& R, TMenuItem* Item, TBarItemLook Look) {
  Canvas->Brush()->SetColor(clMenu);
  Canvas->FillRect(R);
  TRect frame = R;
  if (Look == TBarItemLook::Raised) DrawEdge(Canvas->Handle(), frame, BDR_RAISEDINNER, BF_RECT);
  if (Look == TBarItemLook::Sunken) DrawEdge(Canvas->Handle(), frame, BDR_SUNKENOUTER, BF_RECT);
  Canvas->SetFont(MenuFont());
  TRect text = R;
  // Sunken text shifts one pixel right and down for a pressed look; bar text never takes the
  // highlight colour.
  if (Look == TBarItemLook::Sunken) OffsetRect(text, 1, 1);
  DrawItemText(Canvas, Item->Caption(), text, DT_CENTER | DT_VCENTER | DT_SINGLELINE, Item->Enabled(), false);
}
