// How sub item and container item controls paint themselves.
// Unit qvBar.
#include "bars/items/container_item_control.h"
#include "bars/windows/link_window.h"
#include "bars/items/item.h"
#include "bars/items/item_paint.h"
#include "bars/manager/manager.h"
#include "bars/items/sub_item_control.h"
#include "bars/window_helpers.h"
#include "platform/gfx/text.h"

void TqvBarSubItemControl::Draw(HDC DC, const TRect& R, TqvBarDrawKind Kind) {
  // An empty rectangle paints nothing.
  if (IsRectEmpty(R)) return;
  bool open = GetSubMenuControl() != nullptr;
  bool selected = IsDrawnSelected();
  bool flat = IsFlat();
  if (Kind == dkSubMenu) {
    DrawMenuLine(this, DC, R, {.Selected = selected});
    // The submenu arrow sits in a square as wide as the line is high, at its right end.
    TRect arrow{R.Right - R.Height(), R.Top, R.Right, R.Bottom};
    DrawArrowEx(DC, arrow, false, flat, GetEnabled(), selected, BarControl()->GapSize());
    return;
  }
  bool rotated = Kind == dkRotated;
  TqvBarManager* manager = BarManager();
  TRect glyphArea;
  if (HasGlyph())
    glyphArea = rotated ? TRect{R.Left, R.Top, R.Right, R.Top + manager->ButtonHeight()}
                        : TRect{R.Left, R.Top, R.Left + manager->ButtonWidth(), R.Bottom};
  // An open submenu counts as both down and opening a menu, so under the flat style the cell gets
  // the frame joined to its menu.
  DrawGlyphCell(this, DC, R, glyphArea, Kind, {.Selected = selected, .Down = open, .OpensMenu = open});
  bool mainMenu = BarControl()->IsMainMenu();
  int arrowRoom = mainMenu ? 0 : BarControl()->ItemHeight() / 2;
  TRect text = R;
  int start = HasGlyph() ? (rotated ? manager->ButtonHeight() : manager->ButtonWidth()) : CaptionMargin();
  (rotated ? text.Top : text.Left) += start;
  (rotated ? text.Bottom : text.Right) -= arrowRoom;
  // Outside the flat style, an open control's caption moves one pixel, like its glyph.
  if (open && !flat) OffsetRect(text, 1, 1);
  // A bar caption never takes the highlight text colour.
  TqvCaptionLook look{.Selected = false, .FlatRule = flat, .Enabled = GetEnabled()};
  if (SubItem() && SubItem()->ShowCaption()) {
    if (rotated) {
      DrawRotatedBarCaption(this, DC, text, GetCaption(), look);
    } else {
      TqvItemFontSelection font(DC, this);
      DrawBarCaption(DC, text, GetCaption(), DT_LEFT | DT_NOCLIP, look);
    }
  }
  if (mainMenu) return;
  TRect arrow = rotated ? TRect{R.Left, R.Bottom - arrowRoom, R.Right, R.Bottom}
                        : TRect{R.Right - arrowRoom, R.Top, R.Right, R.Bottom};
  // The arrow fills the strip left at the end of the run.
  DrawArrowEx(DC, arrow, !rotated, flat, GetEnabled(), selected, BarControl()->GapSize() - 1);
}

void TqvBarContainerItemControl::Draw(HDC DC, const TRect& R, TqvBarDrawKind Kind) {
  // A container line has no arrow and is drawn in a plain state.
  if (Kind == dkSubMenu)
    DrawMenuLine(this, DC, R, {});
  else
    TqvBarSubItemControl::Draw(DC, R, Kind);
}
