// Unit qvBar.
#include "bars/items/button_control.h"

#include <algorithm>

#include "bars/windows/link_window.h"
#include "bars/items/item.h"
#include "bars/items/item_link.h"
#include "bars/items/caption_text.h"
#include "bars/manager/manager.h"
#include "bars/window_helpers.h"
#include "platform/controls/shortcuts.h"
#include "platform/core/weak_ref.h"
#include "platform/win/coordinates.h"
#include "platform/win/cursor.h"
#include "platform/win/keyboard_state.h"
#include "platform/win/virtual_keys.h"

// Null when the control has no item or its item is not a button.
TqvBarButton* TqvBarButtonControl::Button() const {
  TqvBarItem* item = Item();
  return item ? item->AsButton() : nullptr;
}

bool TqvBarButtonControl::IsDropDownButton() const { return Button() && Button()->ButtonStyle() == bsDropDown; }

TqvBarPaintStyle TqvBarButtonControl::EffectivePaintStyle() const {
  TqvBarPaintStyle style = ItemLink()->PaintStyle();
  // For example, a psStandard link without a glyph on a bar is sized and drawn as psCaption; in a
  // submenu it stays psStandard.
  if (!InSubMenu() && style == psStandard && !HasGlyph()) return psCaption;
  return style;
}

bool TqvBarButtonControl::ShowsCaptionOnBar() const {
  TqvBarPaintStyle style = EffectivePaintStyle();
  return style == psCaption || style == psCaptionGlyph;
}

// A control whose item is not a button unclicks after doing.
bool TqvBarButtonControl::UnclickAfterDoing() const { return !Button() || Button()->UnclickAfterDoing(); }

void TqvBarButtonControl::GlyphChanged() {
  // psStandard sizing depends on whether there is a glyph (see EffectivePaintStyle), so the bar is
  // rebuilt; the other styles only need a repaint.
  if (ItemLink()->PaintStyle() == psStandard)
    RebuildBar();
  else
    Repaint();
}

bool TqvBarButtonControl::CursorOverArrowPart() const {
  // True only while the left button is held and the pointer is inside the item within the arrow
  // width of its right edge. With Right 100 and an arrow 11 wide, x must be at least 89.
  if (!GetEnabled() || !IsKeyDown(VK_LBUTTON)) return false;
  TPoint p;
  GetCursorPos(&p);
  ScreenToClient(BarControl()->WindowHandle(), &p);
  const TRect& r = ItemLink()->ItemRect();
  return PtInRect(r, p) && p.X >= r.Right - GetDropDownArrowWidth();
}

void TqvBarButtonControl::ControlActivate(bool ByMouse) {
  // A mouse press on the arrow of a drop-down button opens the menu. Otherwise the control
  // repaints on bars, and in submenus only for drop-down buttons.
  if (IsDropDownButton() && ByMouse && CursorOverArrowPart())
    ShowDropDownMenu(true);
  else if (!InSubMenu() || IsDropDownButton())
    Repaint();
}

TPoint TqvBarButtonControl::DropDownMenuPoint() const {
  const TRect& r = ItemLink()->ItemRect();
  // On a horizontal bar the menu point is the link's bottom-left corner. Elsewhere it is the
  // top-right corner, raised 2 pixels when flat and 3 when not, except on a flat bar, where it is
  // not raised.
  if (!InSubMenu() && !BarControl()->IsVertical()) return {r.Left, r.Bottom};
  bool raised = InSubMenu() || !IsFlat();
  return {r.Right, r.Top - (raised ? (IsFlat() ? 2 : 3) : 0)};
}

void TqvBarButtonControl::ShowDropDownMenu(bool ByMouse) {
  TqvBarButton* button = Button();
  if (FDropDownMenuOpen || !GetEnabled() || !button || !button->DropDownEnabled() || !button->HasDropDownMenu())
    return;
  // The flag is set before the popup so a second request is ignored and TracksPress turns false
  // while the menu is up.
  FDropDownMenuOpen = true;
  if (!IsActive()) DropDown(true);
  Repaint();
  TPoint p = DropDownMenuPoint();
  ClientToScreen(BarControl()->WindowHandle(), &p);
  TWeakRef self(this);
  // PopupDropDownMenu can free this control, so self is checked before the repaint that follows.
  button->PopupDropDownMenu(this, p.X, p.Y, ByMouse);
  if (self && IsFlat()) Repaint();
}

void TqvBarButtonControl::DropDownMenuClosed() {
  FDropDownMenuOpen = false;
  // Drop-down mode is cleared only on a bar, and only while its window still exists.
  if (!InSubMenu() && WindowAlive()) BarControl()->SetDropDownMode(false);
  Repaint();
}

void TqvBarButtonControl::ControlClick(bool ByMouse) {
  // Clicks are ignored while this control's menu is open.
  if (FDropDownMenuOpen) return;
  // A checked button toggles Down before the menus close and the inherited click runs.
  if (Button() && Button()->ButtonStyle() == bsChecked) Button()->SetDown(!Button()->Down());
  CloseUp(true);
  if (InSubMenu()) PlayBarSound(bsMenuCommand);
  TqvBarItemControl::ControlClick(ByMouse);
}

bool TqvBarButtonControl::IsDrawnSelected() const {
  return (IsSelected() && !BarControl()->IsCustomizing()) || Pressed();
}

void TqvBarButtonControl::KeyDown(WORD Key) {
  // ShowDropDownMenu itself returns when the button is disabled, has no menu or its drop-down is
  // off.
  if (Key == VK_UP || Key == VK_RIGHT || Key == VK_DOWN) ShowDropDownMenu(false);
}

bool TqvBarButtonControl::WantsKey(WORD Key) const {
  if (!IsDropDownButton()) return false;
  // In a submenu only Right opens the menu; on a bar Up and Down do.
  return InSubMenu() ? Key == VK_RIGHT : Key == VK_UP || Key == VK_DOWN;
}

int TqvBarButtonControl::GetDropDownArrowWidth() const {
  // Integer division: ItemHeight 20 gives 20 / 4 = 5, times 3 is 15, plus 1 is 16.
  if (InSubMenu()) return BarControl()->ItemHeight() / 4 * 3 + 1;
  return BarManager()->ArrowWidth();
}

int TqvBarButtonControl::CalcGlyphButtonSize() const {
  TqvBarManager* manager = BarManager();
  int size;
  if (InSubMenu())
    size = BarControl()->ItemHeight() + (IsFlat() ? 2 : 0);
  else if (ShowsCaptionOnBar())
    size = std::max(BarControl()->ItemHeight(), OnRotatedBar() ? manager->ButtonWidth() : manager->ButtonHeight());
  else
    size = manager->ButtonHeight();
  // A lowered button gains 2 pixels for the one-pixel frame that Draw puts on each side.
  return size + (Button() && Button()->Lowered() ? 2 : 0);
}

int TqvBarButtonControl::CalcCaptionButtonSize() const {
  TqvBarManager* manager = BarManager();
  int text = BarTextWidth(BarControl(), GetCaption());
  int size;
  if (InSubMenu()) {
    int itemHeight = BarControl()->ItemHeight();
    // Text plus two item heights plus 6. With text 40 and item height 20 that is 86; a shortcut 30
    // wide adds 30 + 20 - 6 = 44, giving 130, and a flat look adds 9.
    size = text + 2 * itemHeight + 6;
    if (GetShortCut()) size += BarTextWidth(BarControl(), ShortCutToText(GetShortCut())) + itemHeight - 6;
    if (IsFlat()) size += 9;
  } else if (EffectivePaintStyle() == psCaption) {
    // The caption gets the font's point size as margin, and DrawOnBar indents the text by half of
    // it. For 8 points that is 8 extra pixels, with the text 4 pixels in.
    size = text + BarFontPoints(BarControl());
  } else if (EffectivePaintStyle() == psCaptionGlyph) {
    size = text + (OnRotatedBar() ? manager->ButtonHeight() : manager->ButtonWidth()) + 4;
  } else {
    size = manager->ButtonWidth();
  }
  return size + (Button() && Button()->Lowered() ? 2 : 0);
}

int TqvBarButtonControl::GetDefaultHeight() const {
  // On a rotated bar that shows a caption, the caption size runs along the height and the glyph
  // size across the width.
  return OnRotatedBar() && ShowsCaptionOnBar() ? CalcCaptionButtonSize() : CalcGlyphButtonSize();
}

int TqvBarButtonControl::GetDefaultWidth() const {
  int width = OnRotatedBar() && ShowsCaptionOnBar() ? CalcGlyphButtonSize() : CalcCaptionButtonSize();
  // Only bars add the arrow part to the width; a submenu line keeps the width from
  // CalcCaptionButtonSize.
  if (IsDropDownButton() && !InSubMenu()) width += GetDropDownArrowWidth();
  return width;
}

bool TqvBarButtonControl::ClosesMenusOnClick() const {
  // On a bar a click always closes menus; in a submenu a button's CloseSubMenuOnClick decides.
  return !InSubMenu() || !Button() || Button()->CloseSubMenuOnClick();
}
