// How the command list draws a row: the item as the manager's style shows
// it, with its glyph, caption and the marks of its kind.
// Unit qvBarCustForm.

#include "bars/items/combo_item.h"
#include "bars/customization/commands_list.h"
#include "bars/items/container_item.h"
#include "bars/items/edit_item.h"
#include "bars/glyph.h"
#include "bars/items/item.h"
#include "bars/manager/manager.h"
#include "bars/window_helpers.h"
#include "platform/controls/stdctrls/canvas_text.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/color.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/draw_edge.h"
#include "platform/gfx/image_list.h"
#include "platform/gfx/text.h"

namespace {

// Width of the glyph column in non-flat styles; flat styles use a square as tall as the row.
constexpr int GlyphBoxWidth = 23;
constexpr int DropDownPartWidth = 13;
constexpr int ComboButtonWidth = 12;

bool HasImage(TqvBarItem* Item, TqvBarManager* Manager) {
  // A non-empty glyph of the item's own takes precedence. Otherwise the image index must fall in
  // [0, Count) of the manager's list.
  if (Item->Glyph() && !Item->Glyph()->Empty()) return true;
  TCustomImageList* images = Manager->Images();
  return images && Item->ImageIndex() >= 0 && Item->ImageIndex() < images->Count();
}

// A container item whose own link stays out of menus stands for a list.
std::string RowCaption(TqvBarItem* Item) {
  std::string caption = StripAmpersands(Item->Caption());
  auto* container = dynamic_cast<TCustomqvBarContainerItem*>(Item);
  // For example, a hidden-link container captioned "&File" shows as "(File)".
  return container && container->HideOwnLink() ? "(" + caption + ")" : caption;
}

bool ShowsSubMenuMark(TqvBarItem* Item) {
  // A container shows the submenu mark only when its own link is not hidden; any other item shows
  // it only if it is a sub item.
  if (auto* container = dynamic_cast<TCustomqvBarContainerItem*>(Item)) return !container->HideOwnLink();
  return dynamic_cast<TCustomqvBarSubItem*>(Item) != nullptr;
}

void DrawSubMenuMark(TCanvas* Canvas, const TRect& Rect) {
  // In a 22-pixel row, y runs from 8 to 14, and the triangle points right to x+3 at y 11, 10
  // pixels in from the right edge.
  int x = Rect.Right - 10;
  int y = (Rect.Top + Rect.Bottom) / 2 - 3;
  Canvas->Brush()->SetColor(Canvas->Font()->Color());
  Canvas->Pen()->SetColor(Canvas->Font()->Color());
  Canvas->Polygon({{x, y}, {x, y + 6}, {x + 3, y + 3}});
}

// A sample edit box to the right of the caption; combos add their button.
void DrawEditSample(TCanvas* Canvas, TRect Rect, bool Flat, bool Combo) {
  // Starts two fifths of the way in: for a width of 200 the box runs from Left+80 to Right-4,
  // which is 116 pixels. Below 20 pixels wide, nothing is drawn.
  TRect box{Rect.Left + (Rect.Width() * 2) / 5, Rect.Top + 2, Rect.Right - 4, Rect.Bottom - 2};
  if (box.Width() < 20) return;
  HDC dc = Canvas->Handle();
  if (Flat) {
    FrameRect(dc, box, GetSysColorBrush(COLOR_BTNSHADOW));
    // The flat frame is 1 pixel wide, so the box shrinks by 1 before the fill; BF_ADJUST shrinks
    // the box the same way for the sunken edge.
    InflateRect(box, -1, -1);
  } else {
    DrawEdge(dc, box, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  }
  FillRect(dc, box, GetSysColorBrush(COLOR_WINDOW));
  if (!Combo) return;
  // The combo button is the rightmost 12 pixels of the box left after the edge.
  TRect button{box.Right - ComboButtonWidth, box.Top, box.Right, box.Bottom};
  if (Flat) FillRect(dc, button, GetSysColorBrush(COLOR_BTNFACE));
  else DrawEdge(dc, button, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
  DrawArrow(dc, button, true, Flat, false, true);
}

}  // namespace

void TqvBarCustomizingForm::TCommandsListBox::DrawCommand(TqvBarItem* Item, TRect Rect, bool Selected) {
  TqvBarManager* manager = FDialog->BarManager();
  bool flat = manager->IsFlat();
  bool standard = manager->Style() == bmsStandard;
  HDC dc = Canvas()->Handle();
  Canvas()->SetFont(Font());
  // Selected rows in non-flat styles use highlight text; flat styles keep button text over the
  // manager's selection brush.
  Canvas()->Font()->SetColor(Selected && !flat ? clHighlightText : clBtnText);
  HBRUSH background = flat ? GetSysColorBrush(COLOR_WINDOW) : GetSysColorBrush(COLOR_BTNFACE);
  if (Selected) background = flat ? manager->FlatBrush(TqvBarManager::fbSelected) : GetSysColorBrush(COLOR_HIGHLIGHT);
  FillRect(dc, Rect, background);
  if (Selected && flat) FrameRect(dc, Rect, manager->FlatBrush(TqvBarManager::fbFrame));

  TRect text = Rect;
  if (dynamic_cast<TqvBarEdit*>(Item)) {
    // Edits get no glyph column: the caption starts 4 pixels in, and the sample box takes the
    // right part of the row.
    text.Left += 4;
    DrawEditSample(Canvas(), Rect, flat, dynamic_cast<TCustomqvBarCombo*>(Item) != nullptr);
  } else {
    // With the 22-pixel RowHeight, the flat glyph box is 22 wide; other styles use 23.
    int boxWidth = flat ? Rect.Height() : GlyphBoxWidth;
    TRect glyphBox{Rect.Left, Rect.Top, Rect.Left + boxWidth, Rect.Bottom};
    if (HasImage(Item, manager)) {
      TRect glyph{0, 0, manager->GlyphSize(), manager->GlyphSize()};
      // The glyph is centred in its box: a 16-pixel glyph in a 22-pixel box is offset 3 pixels
      // each way.
      OffsetRect(glyph, glyphBox.Left + (glyphBox.Width() - glyph.Width()) / 2,
                 glyphBox.Top + (glyphBox.Height() - glyph.Height()) / 2);
      TqvBarGlyphState state;
      state.Flat = flat;
      DrawBarGlyph(dc, background, glyphBox, glyph, clBtnFace, state, Item->ImageIndex(), manager->Images(),
                   Item->Glyph());
      if (Selected && standard) DrawEdge(dc, glyphBox, BDR_RAISEDINNER, BF_RECT);
    }
    // Text starts 24 pixels in, or 26 in the standard style, whether or not a glyph was drawn.
    text.Left += 24 + (standard ? 2 : 0);
    auto* button = dynamic_cast<TqvBarButton*>(Item);
    if (button && button->ButtonStyle() == bsDropDown) {
      // The drop-down part is 13 pixels wide at the right, inset by 1 pixel; the caption stops at
      // its left edge.
      TRect arrow{Rect.Right - DropDownPartWidth, Rect.Top + 1, Rect.Right - 1, Rect.Bottom - 1};
      if (flat) FrameRect(dc, arrow, GetSysColorBrush(COLOR_BTNSHADOW));
      else DrawEdge(dc, arrow, BDR_RAISEDINNER, BF_RECT);
      DrawArrow(dc, arrow, true, flat, Selected, true);
      text.Right = arrow.Left;
    } else if (ShowsSubMenuMark(Item)) {
      DrawSubMenuMark(Canvas(), Rect);
      // Keeps 12 pixels at the right for the submenu mark.
      text.Right -= 12;
    }
  }
  // A clear brush keeps the text from painting over the background or glyph; the solid style is
  // restored afterwards.
  Canvas()->Brush()->SetStyle(bsClear);
  DrawCanvasText(Canvas(), RowCaption(Item), text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  Canvas()->Brush()->SetStyle(bsSolid);
}
