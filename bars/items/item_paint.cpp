// Unit qvBar.
#include "bars/items/item_paint.h"

#include "bars/windows/link_window.h"
#include "bars/glyph.h"
#include "bars/items/item_link.h"
#include "bars/items/caption_text.h"
#include "bars/manager/manager.h"
#include "bars/window_helpers.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/color.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/draw_edge.h"
#include "platform/gfx/image_list.h"
#include "platform/gfx/text.h"

namespace {

// Paints text transparently in the look's colours; an embossed text is
// painted twice, the highlight one pixel off.
template <class Paint>
void PaintInCaptionColours(HDC DC, const TqvCaptionLook& Look, Paint PaintAt) {
  // Both settings are put back at the end. TRANSPARENT keeps the offset pass of an embossed text
  // from painting a background box over the other pass.
  int formerMode = SetBkMode(DC, TRANSPARENT);
  COLORREF formerColor = GetTextColor(DC);
  auto paint = [&](int ColorIndex, int Offset) {
    SetTextColor(DC, GetSysColor(ColorIndex));
    PaintAt(Offset);
  };
  if (Look.Enabled) {
    // Only an enabled selected text outside the flat rule takes the highlight text colour; with
    // FlatRule on, a selected text stays in button text.
    paint(Look.Selected && !Look.FlatRule ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT, 0);
  } else if (Look.Selected || Look.FlatRule) {
    paint(COLOR_GRAYTEXT, 0);
  } else {
    // The highlight goes first at offset 1, and the shadow at offset 0 covers most of it, so the
    // highlight shows only one pixel to the right and below.
    paint(COLOR_BTNHIGHLIGHT, 1);
    paint(COLOR_BTNSHADOW, 0);
  }
  SetTextColor(DC, formerColor);
  SetBkMode(DC, formerMode);
}

// Where the accelerator's character stands in the text shown, -1 for none.
int AcceleratorPosition(const std::string& Text) {
  // The position counts shown characters, not string indices. For "Save &As", the '&' at index 5
  // is followed by 'A', so the position is 5, which is 'A' in "Save As". "&&" stands for one shown
  // '&' and sets nothing; with several single ampersands, the last one wins.
  int position = -1, shown = 0;
  for (size_t i = 0; i < Text.size(); ++i, ++shown) {
    // A '&' at the very end has nothing after it, so it counts as an ordinary shown character.
    if (Text[i] != '&' || i + 1 == Text.size()) continue;
    if (Text[i + 1] != '&') position = shown;
    ++i;
  }
  return position;
}

// Draws from-to lines in one colour, each without its end point.
class TLinePainter {
public:
  // The pen is selected for the painter's lifetime, and the destructor puts the former object back
  // before deleting the pen. Copies are deleted so that the pen is deleted only once.
  TLinePainter(HDC DC, COLORREF Color) : FDC(DC), FPen(CreatePen(PS_SOLID, 1, Color)) {
    FFormer = SelectObject(DC, FPen);
  }
  ~TLinePainter() {
    SelectObject(FDC, FFormer);
    DeleteObject(FPen);
  }
  TLinePainter(const TLinePainter&) = delete;
  TLinePainter& operator=(const TLinePainter&) = delete;

  void Line(TPoint From, TPoint To) {
    // LineTo leaves out the end point, so lines that meet at a point do not paint it twice.
    MoveToEx(FDC, From.X, From.Y, nullptr);
    LineTo(FDC, To.X, To.Y);
  }
  void Polyline(const TPoint (&Points)[3]) { ::Polyline(FDC, Points, 3); }

private:
  HDC FDC;
  HPEN FPen;
  HGDIOBJ FFormer;
};

// X and Y are the top left of the mark's box, and every offset in Rows is a multiple of U.
struct TCheckMark {
  int X, Y, U;
  // Rows of the tick, numbered on from Row.
  void Rows(HDC DC, COLORREF Color, int& Row, int Count) const {
    TLinePainter painter(DC, Color);
    // Each pass draws the tick one pixel lower. Row is advanced through the reference, so
    // successive calls stack their rows under the previous ones. With U=1 and Row=0, the points
    // are (X+1,Y+2), (X+3,Y+4) and (X+8,Y-1).
    for (int i = 0; i < Count; ++i, ++Row)
      painter.Polyline({{X + U, Y + Row + 2 * U}, {X + 3 * U, Y + Row + 4 * U}, {X + 8 * U, Y + Row - U}});
  }
};

// True only when the button face colour is exactly black.
bool FaceIsBlack() { return GetSysColor(COLOR_BTNFACE) == 0; }

TSize GlyphSize(const TqvBarItemControl* Control, TqvBarDrawKind Kind) {
  TSize size;
  // A non-empty glyph bitmap wins over the image list's size.
  if (TBitmap* glyph = Control->GetGlyph(); glyph && !glyph->Empty())
    size = {glyph->Width(), glyph->Height()};
  else if (TCustomImageList* images = Control->GetImages())
    size = {images->Width(), images->Height()};
  // On bars, large icons double the size, so 16x16 becomes 32x32; submenu lines keep the plain
  // size.
  if (Kind != dkSubMenu && Control->BarManager() && Control->BarManager()->LargeIcons()) size = {size.cx * 2, size.cy * 2};
  return size;
}

void FrameGlyphCell(TqvBarItemControl* Control, HDC DC, const TRect& Cell, TqvBarDrawKind Kind,
                    const TqvGlyphCellState& State, bool GlyphDrawn, TSize Glyph, HBRUSH Brush) {
  bool inSubMenu = Kind == dkSubMenu;
  bool flat = Control->IsFlat();
  // A cell is framed when it is down, when it is selected on a bar, or when it is selected in a
  // submenu with a glyph and the style is not flat.
  bool framed = State.Down || (State.Selected && !inSubMenu) || (State.Selected && inSubMenu && GlyphDrawn && !flat);
  if (!framed) {
    // A cell without a glyph is all its brush already.
    if (GlyphDrawn && Cell.Width() >= Glyph.cx + 2 && Cell.Height() >= Glyph.cy + 2) FrameRect(DC, Cell, Brush);
    return;
  }
  TRect r = Cell;
  // Outside the flat style, the edge is sunken when down or pressed and raised otherwise. A flat
  // down control with its menu open gets a frame joined to that menu.
  if (!flat)
    DrawEdge(DC, r, State.Down || State.Pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
  else if (State.Down && State.OpensMenu)
    Control->BarControl()->DrawJoinedFrame(DC, Control, Cell);
  else
    FrameWithSysColor(DC, Cell, COLOR_HIGHLIGHT);
}

// Fills R unless it shows Brush already: parts of a line painted on the
// line's ground cost no fill of their own.
void FillOverGround(HDC DC, const TRect& R, HBRUSH Brush, HBRUSH Ground) {
  // A null Ground never equals a real brush, so without a known ground the rectangle is always
  // filled.
  if (Brush != Ground) FillRect(DC, R, Brush);
}

struct TLineGround {
  // Cell is the brush the glyph cell already shows, and Gap is the brush the strip after it
  // already shows.
  HBRUSH Cell, Gap;  // null where the ground is of two brushes
};

// Lays a menu line in its caption's brush, inside the highlight frame of a
// selected flat line; a plain flat line is laid, frame included, in the
// column's brush up to Column and in the caption's past it. Its parts then
// fill only where they differ from the ground they stand on.
TLineGround LayLineGround(HDC DC, const TRect& Line, int Column, bool Flat, bool Selected, HBRUSH Caption,
                          HBRUSH ColumnBrush) {
  if (Flat && !Selected) {
    int split = Line.Left + Column;
    // The column part runs from the line's left edge to split, and the caption brush fills the
    // rest.
    FillRect(DC, TRect{Line.Left, Line.Top, split, Line.Bottom}, ColumnBrush);
    FillRect(DC, TRect{split, Line.Top, Line.Right, Line.Bottom}, Caption);
    return {ColumnBrush, nullptr};  // the gap straddles the split
  }
  TRect inside = Line;
  if (Flat) {
    // The highlight frame takes the outer pixel, so the caption brush fills only the inside.
    FrameWithSysColor(DC, Line, COLOR_HIGHLIGHT);
    InflateRect(inside, -1, -1);
  }
  FillRect(DC, inside, Caption);
  return {Caption, Caption};
}

}  // namespace

// GetSysColorBrush returns a system brush, which is used here and never deleted.
void FrameWithSysColor(HDC DC, const TRect& R, int ColorIndex) { FrameRect(DC, R, GetSysColorBrush(ColorIndex)); }

TqvItemFontSelection::TqvItemFontSelection(HDC DC, const TqvBarItemControl* Control) : FDC(DC) {
  // Without an item font, FFormer stays null and the destructor restores nothing.
  if (HFONT font = Control->BarControl()->ItemFont()) FFormer = SelectObject(DC, font);
}

TqvItemFontSelection::~TqvItemFontSelection() {
  if (FFormer) SelectObject(FDC, FFormer);
}

void DrawBarCaption(HDC DC, const TRect& R, const std::string& Text, unsigned Align, const TqvCaptionLook& Look) {
  unsigned format = DT_SINGLELINE | DT_VCENTER | Align;
  PaintInCaptionColours(DC, Look, [&](int Offset) {
    TRect r = R;
    // Each pass works on its own copy of R, so the embossed highlight pass moves one pixel right
    // and down without changing R.
    OffsetRect(r, Offset, Offset);
    DrawText(DC, Text, r, format);
  });
}

void DrawRotatedBarCaption(const TqvBarItemControl* Control, HDC DC, const TRect& R, const std::string& Text,
                           const TqvCaptionLook& Look) {
  LOGFONT log{};
  // Without an item font, the LOGFONT stays all zero apart from the escapement.
  if (HFONT font = Control->BarControl()->ItemFont()) GetObject(font, log);
  // lfEscapement is in tenths of a degree, so -900 turns the text 90 degrees clockwise.
  log.lfEscapement = -900;
  HFONT rotated = CreateFontIndirect(log);
  HGDIOBJ former = SelectObject(DC, rotated);
  TEXTMETRIC metrics{};
  // The metrics come from the rotated font now selected, so tmHeight is the text's thickness
  // across the bar.
  GetTextMetrics(DC, metrics);
  std::string shown = StripAmpersands(Text);
  // Turned clockwise, the text's top faces right and runs downwards.
  TPoint origin{R.Left + (R.Width() + metrics.tmHeight) / 2, R.Top};
  // The position is taken from the text with its ampersands, but it indexes shown, the stripped
  // text.
  int accelerator = AcceleratorPosition(Text);
  PaintInCaptionColours(DC, Look, [&](int Offset) {
    TextOut(DC, origin.X + Offset, origin.Y + Offset, shown);
    if (accelerator < 0) return;
    TSize before, character;
    GetTextExtentPoint32(DC, std::string_view(shown).substr(0, size_t(accelerator)), before);
    GetTextExtentPoint32(DC, std::string_view(shown).substr(size_t(accelerator), 1), character);
    // In the rotated font, cx measures along the text, which runs downwards, so before.cx is the
    // underline's distance below origin.Y. x lies two pixels inside the text's lower edge, which
    // faces left.
    int x = origin.X - metrics.tmHeight + 2 + Offset, y = origin.Y + before.cx + Offset;
    // The pen takes the colour PaintInCaptionColours has just set, so each embossed pass
    // underlines in its own colour.
    TLinePainter underline(DC, GetTextColor(DC));
    underline.Line({x, y}, {x, y + character.cx});
  });
  // The former font goes back into the DC before the rotated one is deleted.
  SelectObject(DC, former);
  DeleteObject(rotated);
}

void DrawCheckMark(HDC DC, const TRect& Cell, int FontPoints, bool Enabled, bool Flat) {
  // u doubles every offset of the mark for fonts of 16 points and more.
  int u = FontPoints < 16 ? 1 : 2;
  // The box is 9u wide and 7u high. For Cell 0..20 by 0..18 with u=1, the box starts at X=5 and
  // Y=5.
  TCheckMark box{(Cell.Left + Cell.Right - 9 * u) / 2, (Cell.Top + Cell.Bottom - 7 * u) / 2, u};
  const int x = box.X, y = box.Y;
  // The ink is white on a black face and black otherwise; the contrast colour is the opposite.
  COLORREF ink = FaceIsBlack() ? RGB(255, 255, 255) : RGB(0, 0, 0);
  COLORREF contrast = FaceIsBlack() ? RGB(0, 0, 0) : RGB(255, 255, 255);
  // A disabled mark starts one row lower.
  int row = Enabled ? 0 : 1;
  if (!Enabled) {
    // A disabled mark is 2u shadow rows. The flat style stops there; otherwise u pairs of
    // highlight lines follow, each pair one pixel higher.
    box.Rows(DC, GetSysColor(COLOR_BTNSHADOW), row, 2 * u);
    if (Flat) return;
    TLinePainter highlight(DC, GetSysColor(COLOR_BTNHIGHLIGHT));
    for (int k = 0; k < u; ++k) {
      highlight.Line({x + 3 * u + 1, y + 7 * u - k - 1}, {x + 9 * u, y + u - k});
      highlight.Line({x + 4 * u, y + 7 * u - k}, {x + 9 * u, y + 2 * u - k});
    }
    return;
  }
  if (Flat) {
    box.Rows(DC, ink, row, 2 * u);
    return;
  }
  // Row carries on across these calls: with u=1, the grey row is row 0, the ink rows are 1 and 2,
  // and the contrast row is 3.
  box.Rows(DC, RGB(192, 192, 192), row, u);
  box.Rows(DC, ink, row, 2 * u);
  box.Rows(DC, contrast, row, u);
  TLinePainter edges(DC, contrast);
  // The two contrast verticals close the tick's left end and its right tip.
  edges.Line({x + u - 1, y + 2 * u + 1}, {x + u - 1, y + 6 * u - 1});
  edges.Line({x + 8 * u, y - u + 2}, {x + 8 * u, y + 3 * u});
}

HBRUSH GlyphCellBrush(const TqvBarItemControl* Control, TqvBarDrawKind Kind, const TqvGlyphCellState& State,
                      bool GlyphDrawn) {
  TCustomqvBarControl* window = Control->BarControl();
  bool inSubMenu = Kind == dkSubMenu;
  if (Control->IsFlat()) {
    // Under the flat style, a selected control that is down or pressed comes first; bkOpenMenu is
    // used only when it is down with its menu open.
    if (State.Selected && (State.Down || State.Pressed))
      return window->Brush(State.Down && State.OpensMenu ? TCustomqvBarControl::bkOpenMenu : TCustomqvBarControl::bkDown);
    if (State.Selected) return window->Brush(TCustomqvBarControl::bkSelected);
    if (State.Down) return window->Brush(TCustomqvBarControl::bkChecked);
    if (inSubMenu) return Control->BarManager()->FlatBrush(TqvBarManager::fbBackground);
    return window->Brush(TCustomqvBarControl::bkBackground);
  }
  // Outside the flat style, a disabled down control falls through to the item background.
  if (State.Down && Control->GetEnabled())
    return window->Brush(State.Selected ? TCustomqvBarControl::bkDown : TCustomqvBarControl::bkChecked);
  // Only a selected submenu line without a glyph takes the selection brush; with a glyph, the
  // frame shows the selection.
  if (State.Selected && inSubMenu && !GlyphDrawn) return window->Brush(TCustomqvBarControl::bkSelected);
  return window->ItemBackground(Control);
}

void DrawGlyphCell(TqvBarItemControl* Control, HDC DC, const TRect& Cell, const TRect& GlyphArea,
                   TqvBarDrawKind Kind, const TqvGlyphCellState& State, HBRUSH Ground) {
  // An empty GlyphArea counts as no glyph even for a control that has one.
  bool glyphDrawn = Control->HasGlyph() && !IsRectEmpty(GlyphArea);
  bool flat = Control->IsFlat();
  HBRUSH brush = GlyphCellBrush(Control, Kind, State, glyphDrawn);
  TSize size = glyphDrawn ? GlyphSize(Control, Kind) : TSize{};
  if (glyphDrawn) {
    // The glyph is centred in GlyphArea: an area from 0 to 24 with a 16-pixel glyph gives left =
    // 4.
    int left = (GlyphArea.Left + GlyphArea.Right - size.cx) / 2, top = (GlyphArea.Top + GlyphArea.Bottom - size.cy) / 2;
    // Outside the flat style, down and pressed each push the glyph one pixel down and right, two
    // pixels at most.
    int shift = flat ? 0 : int(State.Down) + int(State.Pressed);
    TRect glyph{left + shift, top + shift, left + shift + size.cx, top + shift + size.cy};
    TqvBarGlyphState look{.Pressed = State.Pressed,
                          .Down = State.Down,
                          .Selected = State.Selected,
                          .Flat = flat,
                          .Enabled = Control->GetEnabled()};
    // Without a manager, fuchsia is the image background colour.
    TColor background = Control->BarManager() ? Control->BarManager()->ImageListBkColor() : clFuchsia;
    DrawBarGlyph(DC, brush, Cell, glyph, background, look, Control->GetImageIndex(), Control->GetImages(),
                 Control->GetGlyph());
  } else {
    FillOverGround(DC, Cell, brush, Ground);
    // Only a down submenu line without a glyph shows the check mark, which is centred in
    // GlyphArea.
    if (State.Down && Kind == dkSubMenu)
      DrawCheckMark(DC, GlyphArea, BarFontPoints(Control->BarControl()), Control->GetEnabled(), flat);
  }
  // The frame comes last, so it lies over the fill and the glyph.
  FrameGlyphCell(Control, DC, Cell, Kind, State, glyphDrawn, size, brush);
}

TRect DrawMenuLine(TqvBarItemControl* Control, HDC DC, const TRect& Line, const TqvGlyphCellState& State) {
  TCustomqvBarControl* window = Control->BarControl();
  HBRUSH background = window->ItemBackground(Control);
  HBRUSH selection = window->Brush(TCustomqvBarControl::bkSelected);
  HBRUSH menuBackground = Control->BarManager()->FlatBrush(TqvBarManager::fbBackground);
  bool flat = Control->IsFlat();
  TRect r = Line;
  // The glyph column is as wide as the line is high, plus one pixel.
  int column = r.Height() + 1;
  TLineGround ground =
      LayLineGround(DC, r, column, flat, State.Selected, State.Selected ? selection : background, menuBackground);
  if (flat) {
    InflateRect(r, -1, -1);
    // Under the flat style, the frame's pixel comes off both the rectangle and the column. For a
    // height of 20, split is at Left+21, the cell ends at Left+20, and the 2-pixel gap spans the
    // split, so its ground is null.
    column -= 1;
  }
  TRect cell{r.Left, r.Top, r.Left + column - 1, r.Bottom};
  DrawGlyphCell(Control, DC, cell, cell, dkSubMenu, State, ground.Cell);
  int gap = flat ? 2 : 1;
  TRect between{cell.Right, r.Top, cell.Right + gap, r.Bottom};
  // A selected gap takes the selection brush under the flat style. Outside it, the gap does so
  // only in the case where GlyphCellBrush also gave the cell the selection brush: no glyph and not
  // down.
  bool gapSelected = State.Selected && (flat || (!Control->HasGlyph() && !State.Down));
  FillOverGround(DC, between, gapSelected ? selection : flat ? menuBackground : background, ground.Gap);
  TRect caption{between.Right, r.Top, r.Right, r.Bottom};
  TRect text = caption;
  text.Left += flat ? 8 : 2;
  // The font stays selected until the function returns, after the caption is drawn.
  TqvItemFontSelection font(DC, Control);
  DrawBarCaption(DC, text, Control->GetCaption(), DT_LEFT,
                 {.Selected = State.Selected, .FlatRule = flat, .Enabled = Control->GetEnabled()});
  // The caption area returned does not include the text's indent.
  return caption;
}
