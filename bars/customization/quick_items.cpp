// Unit qvBar.
#include "bars/customization/quick_items.h"

#include "bars/windows/link_window.h"
#include "bars/items/item_link.h"
#include "bars/items/item_paint.h"
#include "bars/items/caption_text.h"
#include "bars/manager/manager.h"
#include "platform/core/weak_ref.h"
#include "platform/gfx/color.h"
#include "platform/gfx/draw_edge.h"

IMPLEMENT_COMPONENT(TqvBarQuickCustItem, TqvBarButton, nullptr);
IMPLEMENT_COMPONENT(TqvBarQuickCustExtButton, TqvBarButton, nullptr);

TqvBarQuickCustItem::TqvBarQuickCustItem(TComponent* AOwner) : TqvBarButton(AOwner) {}

// The new line points at this item, and its Data holds Target, which TargetLink reads back.
TqvBarItemLink* TqvBarQuickCustItem::AddLinkFor(TqvBarItemLinks* Links, TqvBarItemLink* Target) {
  TqvBarItemLink* link = Links->Add();
  link->SetItem(this);
  link->SetData(Target);
  return link;
}

// Data is checked against FTargetLinks, so this gives null when the bar link has left that
// collection, when Data is null, or when SetTargetLinks was never called.
TqvBarItemLink* TqvBarQuickCustItem::TargetLink(const TqvBarItemLink* Link) const {
  auto* target = Link ? static_cast<TqvBarItemLink*>(Link->Data()) : nullptr;
  if (!target || !FTargetLinks || FTargetLinks->IndexOfLink(target) < 0) return nullptr;
  return target;
}

void TqvBarQuickCustItem::DirectClick() {
  // The clicked link is read before the inherited click, which may free this item; the weak ref
  // shows afterwards whether the item still exists.
  TqvBarItemLink* clicked = ClickedLink();
  TWeakRef self(this);
  inherited::DirectClick();
  if (!self) return;
  // This flips the bar link: a visible one becomes hidden, and a hidden one becomes visible.
  if (TqvBarItemLink* target = TargetLink(clicked)) target->SetVisible(!target->Visible());
}

TqvBarQuickCustExtButton::TqvBarQuickCustExtButton(TComponent* AOwner) : TqvBarButton(AOwner) {}

// --- the check line ----------------------------------------------------------

TqvBarItemLink* TqvBarQuickCustItemControl::TargetLink() const {
  // This is null when the control's item is not a check-line item.
  auto* item = dynamic_cast<TqvBarQuickCustItem*>(Item());
  return item ? item->TargetLink(ItemLink()) : nullptr;
}

std::string TqvBarQuickCustItemControl::GetCaption() const {
  TqvBarItemLink* target = TargetLink();
  // This getter and the ones below fall back to empty, null, -1 or 0 once the bar link is gone, so
  // a stale line draws blank.
  return target ? target->Caption() : std::string();
}

TBitmap* TqvBarQuickCustItemControl::GetGlyph() const {
  TqvBarItemLink* target = TargetLink();
  return target ? target->Glyph() : nullptr;
}

int TqvBarQuickCustItemControl::GetImageIndex() const {
  TqvBarItemLink* target = TargetLink();
  // -1 stands for no image.
  return target && target->Item() ? target->Item()->ImageIndex() : -1;
}

TCustomImageList* TqvBarQuickCustItemControl::GetImages() const {
  TqvBarItemLink* target = TargetLink();
  TqvBarManager* manager = target && target->Item() ? target->Item()->BarManager() : nullptr;
  // The image list comes from the target item's manager, not from this control's.
  return manager ? manager->Images() : nullptr;
}

std::string TqvBarQuickCustItemControl::GetHint() const {
  TqvBarItemLink* target = TargetLink();
  return target && target->Item() ? target->Item()->Hint() : std::string();
}

uint16_t TqvBarQuickCustItemControl::GetShortCut() const {
  TqvBarItemLink* target = TargetLink();
  return target && target->Item() ? target->Item()->ShortCut() : 0;
}

int TqvBarQuickCustItemControl::GetDefaultWidth() const {
  // The default width grows by the check square's width.
  return TqvBarButtonControl::GetDefaultWidth() + CalcGlyphButtonSize();
}

void TqvBarQuickCustItemControl::ControlClick(bool ByMouse) {
  // The inherited click can free this control; if it survives, the repaint shows the check
  // square's new state.
  TWeakRef self(this);
  TqvBarButtonControl::ControlClick(ByMouse);
  if (self) Repaint();
}

// The square as wide as the line is high, then the line as a button draws
// it; selected in the flat look, one highlight frame holds both.
void TqvBarQuickCustItemControl::Draw(HDC DC, const TRect& R, TqvBarDrawKind Kind) {
  // The square's side equals the line height; for R from 0 to 200 wide and 22 high, the square
  // covers 0–22 and the button draws in 22–200.
  const int side = R.Height();
  TRect square{R.Left, R.Top, R.Left + side, R.Bottom};
  DrawCheckSquare(DC, square);
  TqvBarButtonControl::Draw(DC, TRect{square.Right, R.Top, R.Right, R.Bottom}, Kind);
  if (!IsFlat() || !IsDrawnSelected()) return;
  // A 2-pixel strip, inset 1 pixel top and bottom, fills the seam in the selection colour so the
  // frame encloses both parts as one.
  FillRect(DC, TRect{square.Right, R.Top + 1, square.Right + 2, R.Bottom - 1},
           BarControl()->Brush(TCustomqvBarControl::bkSelected));
  FrameWithSysColor(DC, R, COLOR_HIGHLIGHT);
}

void TqvBarQuickCustItemControl::DrawCheckSquare(HDC DC, const TRect& Square) {
  TqvBarItemLink* target = TargetLink();
  // Checked means the bar link is visible; a line whose target is gone draws unchecked.
  const bool checked = target && target->Visible();
  const bool flat = IsFlat();
  TRect cell = Square;
  if (flat) {
    // In the flat look, an unselected square gets a background-coloured frame, and the cell then
    // shrinks by 1 pixel on each side whether selected or not.
    if (!IsDrawnSelected()) FrameRect(DC, cell, BarManager()->FlatBrush(TqvBarManager::fbBackground));
    InflateRect(cell, -1, -1);
  }
  // A checked line fills its cell in the pressed state.
  FillRect(DC, cell, GlyphCellBrush(this, dkSubMenu, {.Down = checked}, false));
  if (!checked) return;
  if (flat) {
    FrameWithSysColor(DC, cell, COLOR_HIGHLIGHT);
  } else {
    TRect edge = cell;
    DrawEdge(DC, edge, BDR_SUNKENOUTER, BF_RECT);
  }
  // The mark is sized from the bar's font points and follows the enabled state.
  DrawCheckMark(DC, cell, BarFontPoints(BarControl()), GetEnabled(), flat);
}

// --- the commands below the list -------------------------------------------

int TqvBarQuickCustExtButtonControl::GetGlyphColumnWidth() const {
  // The glyph column grows by the check column so these commands line up with the check lines.
  return TqvBarButtonControl::GetGlyphColumnWidth() + CalcGlyphButtonSize();
}

int TqvBarQuickCustExtButtonControl::CalcCaptionButtonSize() const {
  // The caption part grows by the same check column width.
  return TqvBarButtonControl::CalcCaptionButtonSize() + CalcGlyphButtonSize();
}

// The check column stays empty: the selection colour when selected, else
// the menu's background; the line as a button draws it beside it.
void TqvBarQuickCustExtButtonControl::Draw(HDC DC, const TRect& R, TqvBarDrawKind Kind) {
  const bool selected = IsDrawnSelected(), flat = IsFlat();
  // This column is as wide as the check square on the check lines, since both come from
  // CalcGlyphButtonSize.
  TRect column{R.Left, R.Top, R.Left + CalcGlyphButtonSize(), R.Bottom};
  HBRUSH fill = selected ? BarControl()->Brush(TCustomqvBarControl::bkSelected)
                : flat   ? BarManager()->FlatBrush(TqvBarManager::fbBackground)
                         : GetSysColorBrush(COLOR_BTNFACE);
  FillRect(DC, column, fill);
  TqvBarButtonControl::Draw(DC, TRect{column.Right, R.Top, R.Right, R.Bottom}, Kind);
  if (!flat || !selected) return;
  // Here the seam strip is 1 pixel wide, where the check line's is 2.
  FillRect(DC, TRect{column.Right, R.Top + 1, column.Right + 1, R.Bottom - 1},
           BarControl()->Brush(TCustomqvBarControl::bkSelected));
  FrameWithSysColor(DC, R, COLOR_HIGHLIGHT);
}
