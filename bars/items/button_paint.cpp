// How a button control paints itself on bars and as a submenu line.
// Unit qvBar.
#include "bars/items/button_control.h"
#include "bars/windows/link_window.h"
#include "bars/items/item.h"
#include "bars/items/item_link.h"
#include "bars/items/item_paint.h"
#include "bars/items/caption_text.h"
#include "bars/manager/manager.h"
#include "bars/window_helpers.h"
#include "platform/controls/shortcuts.h"
#include "platform/gfx/color.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/draw_edge.h"
#include "platform/gfx/text.h"
#include "platform/win/coordinates.h"
#include "platform/win/cursor.h"
#include "platform/win/keyboard_state.h"
#include "platform/win/virtual_keys.h"

// While customizing, a press selects or drags the link and never pushes the
// button: a link dragged over would otherwise look pushed whenever it
// repaints, and stay so after an Esc that comes before the release.
bool TqvBarButtonControl::MouseHeldOnButtonPart() const {
  // A press counts only while the left button is down on the selected link of a bar in active
  // mode.
  if (!IsKeyDown(VK_LBUTTON) || !IsSelected() || !BarControl()->IsActiveMode()) return false;
  if (BarControl()->IsCustomizing()) return false;
  TPoint p;
  GetCursorPos(&p);
  ScreenToClient(BarControl()->WindowHandle(), &p);
  TRect part = ItemLink()->ItemRect();
  // The arrow part is cut off, so a press over the arrow never shows the button part pushed.
  if (IsDropDownButton()) part.Right -= GetDropDownArrowWidth();
  return PtInRect(part, p);
}

bool TqvBarButtonControl::ShowsPressed() const {
  bool checked = Button() && Button()->ButtonStyle() == bsChecked;
  // A checked button shows its state through Down, so Pressed alone makes only unchecked buttons
  // look pushed.
  return (MouseHeldOnButtonPart() && !FDropDownMenuOpen) || (Pressed() && !checked);
}

void TqvBarButtonControl::Draw(HDC DC, const TRect& Rect, TqvBarDrawKind Kind) {
  if (IsRectEmpty(Rect)) return;
  TRect r = Rect;
  // A lowered button gets a one-pixel frame, and the rest is drawn one pixel inside it on each
  // side, matching the 2 pixels the size functions add.
  if (Button() && Button()->Lowered()) {
    if (IsFlat()) {
      FrameWithSysColor(DC, r, COLOR_BTNSHADOW);
    } else {
      TRect edge = r;
      DrawEdge(DC, edge, BDR_SUNKENOUTER, BF_RECT);
    }
    InflateRect(r, -1, -1);
  }
  TRect arrow;
  if (IsDropDownButton()) {
    // The arrow is cut from the right of what remains after the lowered frame, and the button part
    // ends where the arrow begins.
    arrow = TRect{r.Right - GetDropDownArrowWidth(), r.Top, r.Right, r.Bottom};
    r.Right = arrow.Left;
  }
  if (Kind == dkSubMenu)
    DrawMenuCommand(DC, r);
  else
    DrawOnBar(DC, r, Kind);
  if (IsDropDownButton()) DrawArrowPart(DC, arrow, Kind);
}

bool TqvBarButtonControl::DrawsPlainMenuLine() const {
  TqvBarButton* button = Button();
  return button && !button->Lowered() && !button->Down() && !Pressed() && !IsDropDownButton() && !HasGlyph();
}

void TqvBarButtonControl::DrawMenuCommand(HDC DC, const TRect& R) {
  bool selected = IsDrawnSelected();
  TqvGlyphCellState state{.Selected = selected, .Down = Button() && Button()->Down(), .Pressed = Pressed()};
  TRect caption = DrawMenuLine(this, DC, R, state);
  if (!GetShortCut()) return;
  TRect shortcut = caption;
  shortcut.Right -= R.Height() + 5;
  TqvItemFontSelection font(DC, this);
  DrawBarCaption(DC, shortcut, ShortCutToText(GetShortCut()), DT_RIGHT,
                 {.Selected = selected, .FlatRule = IsFlat(), .Enabled = GetEnabled()});
}

void TqvBarButtonControl::DrawOnBar(HDC DC, const TRect& Part, TqvBarDrawKind Kind) {
  TqvBarManager* manager = BarManager();
  bool flat = IsFlat(), rotated = Kind == dkRotated;
  bool down = Button() && Button()->Down();
  bool pressed = ShowsPressed();
  bool selected = IsDrawnSelected();
  TqvBarPaintStyle style = EffectivePaintStyle();
  TRect glyphArea;
  // psCaption has no glyph area. Otherwise the glyph takes the top ButtonHeight pixels on a
  // rotated bar and the left ButtonWidth pixels elsewhere.
  if (style != psCaption)
    glyphArea = rotated ? TRect{Part.Left, Part.Top, Part.Right, Part.Top + manager->ButtonHeight()}
                        : TRect{Part.Left, Part.Top, Part.Left + manager->ButtonWidth(), Part.Bottom};
  TqvGlyphCellState state{.Selected = selected, .Down = down, .Pressed = pressed, .OpensMenu = FDropDownMenuOpen};
  DrawGlyphCell(this, DC, Part, glyphArea, Kind, state);
  // Only the caption styles draw text after the glyph cell.
  if (style != psCaption && style != psCaptionGlyph) return;
  TRect text = Part;
  // psCaption text starts half the font's points in, and psCaptionGlyph text starts past the glyph
  // area.
  int offset = style == psCaption ? BarFontPoints(BarControl()) / 2
                                  : (rotated ? manager->ButtonHeight() : manager->ButtonWidth());
  (rotated ? text.Top : text.Left) += offset;
  // A raised button that is down or pushed moves its text one pixel right and down.
  if (!flat && (down || pressed)) OffsetRect(text, 1, 1);
  // A flat button draws its caption in selected colors when pushed, or when down and selected.
  bool shownSelected = flat && (pressed || (down && selected));
  TqvCaptionLook look{.Selected = shownSelected, .FlatRule = flat && !shownSelected, .Enabled = GetEnabled()};
  if (rotated)
    DrawRotatedBarCaption(this, DC, text, GetCaption(), look);
  else {
    TqvItemFontSelection font(DC, this);
    DrawBarCaption(DC, text, GetCaption(), DT_LEFT | DT_NOCLIP, look);
  }
}

void TqvBarButtonControl::DrawArrowPart(HDC DC, TRect Arrow, TqvBarDrawKind Kind) {
  bool flat = IsFlat(), inSubMenu = Kind == dkSubMenu;
  bool selected = IsDrawnSelected();
  // The arrow is drawn enabled only when both the control and the button's drop-down are enabled.
  bool enabled = GetEnabled() && Button()->DropDownEnabled();
  HBRUSH state = GlyphCellBrush(this, Kind, {.Selected = selected, .Pressed = FDropDownMenuOpen}, true);
  if (!flat) {
    FillRect(DC, Arrow, state);
    TRect edge = Arrow;
    if (selected)
      DrawEdge(DC, edge, FDropDownMenuOpen ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    else if (inSubMenu)
      DrawEdge(DC, edge, EDGE_ETCHED, BF_LEFT);
  } else {
    // On a flat bar the arrow reaches one pixel further left, over the button part's edge.
    if (!inSubMenu) Arrow.Left -= 1;
    // A flat arrow on a bar with its menu open gets neither frame nor fill.
    if (inSubMenu || !FDropDownMenuOpen) {
      HBRUSH frame = selected    ? GetSysColorBrush(COLOR_HIGHLIGHT)
                     : inSubMenu ? GetSysColorBrush(COLOR_BTNSHADOW)
                                 : BarControl()->Brush(TCustomqvBarControl::bkBackground);
      FrameRect(DC, Arrow, frame);
      TRect inside = Arrow;
      InflateRect(inside, -1, -1);
      FillRect(DC, inside, state);
    }
  }
  // The arrow glyph shifts one pixel right and down only for an open menu in a raised look, and on
  // a bar only when the arrow is wider than 9 pixels.
  bool moved = FDropDownMenuOpen && !flat && (inSubMenu || Arrow.Width() > 9);
  if (moved) OffsetRect(Arrow, 1, 1);
  if (inSubMenu)
    DrawArrowEx(DC, Arrow, false, flat, enabled, selected, BarControl()->GapSize());
  else
    DrawArrow(DC, Arrow, true, flat, selected, enabled);
}
