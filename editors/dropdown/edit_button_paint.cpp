// The drop-down editors' buttons as the class-level painting draws them:
// the button list, the content rectangle they narrow, their layout inside
// the border, and each button in its style, hot, pressed or disabled.
// Unit qvExEdtr.

#include "editors/dropdown/dropdown_editor.h"

#include "editors/framework/drawing.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/draw_edge.h"
#include "platform/win/metrics.h"

// Post-increment answers the slot just filled, so the first button gets 0. With eight buttons
// already present the call returns -1 and changes nothing.
int TqvDropDownEditViewData::AddButton(const TqvEditButtonViewInfo& Button) {
  if (ButtonCount >= MaxEditButtons) return -1;
  Buttons[ButtonCount] = Button;
  return ButtonCount++;
}

std::unique_ptr<TqvEditViewData> TqvDropDownEditClass::CreateViewData() const {
  return std::make_unique<TqvDropDownEditViewData>();
}

// The count is reset on every call, so repeated layouts never pile up buttons. Hidden buttons
// leave the list empty, and the content rectangle keeps its full width.
void TqvDropDownEditClass::CalcButtons(TqvEditViewData& ViewData) const {
  auto& data = static_cast<TqvDropDownEditViewData&>(ViewData);
  data.ButtonCount = 0;
  if (data.ButtonsHidden) return;
  TqvEditButtonViewInfo button;
  button.Glyph = data.Glyph;
  button.Kind = data.Glyph ? bkGlyph : bkDown;
  button.Width = GetButtonWidth(data, button);
  data.AddButton(button);
}

namespace {
bool IsThinStyle(TqvEditButtonViewStyle Style) { return Style == btsFlat || Style == btsSimple; }
}  // namespace

// A usable glyph sets the width: its pixels plus 2, plus 1 more in the thin styles or 2 more in
// bts3D. A 16-pixel glyph gives 20 in 3D and 19 when flat. A glyph of width 0 falls back to the
// scroll-bar width, which is one pixel narrower in the thin styles.
int TqvDropDownEditClass::GetButtonWidth(const TqvDropDownEditViewData& ViewData,
                                         const TqvEditButtonViewInfo& Button) const {
  if (Button.Kind == bkGlyph && Button.Glyph && Button.Glyph->Width() > 0) {
    int width = Button.Glyph->Width() + 2;
    if (IsThinStyle(ViewData.ButtonStyle)) width += 1;
    if (ViewData.ButtonStyle == bts3D) width += 2;
    return width;
  }
  int width = GetSystemMetrics(SM_CXVSCROLL);
  return IsThinStyle(ViewData.ButtonStyle) ? width - 1 : width;
}

// The base class must run first so ContentRect exists. Each button then narrows the content on its
// own side: two right buttons of 17 and 20 move Right in by 37.
void TqvDropDownEditClass::CalculateViewInfo(TqvEditViewData& ViewData, bool AutoHeight,
                                             TqvEditViewInfo& Info) const {
  TqvInplaceTextEditClass::CalculateViewInfo(ViewData, AutoHeight, Info);
  CalcButtons(ViewData);
  auto& data = static_cast<TqvDropDownEditViewData&>(ViewData);
  for (int i = 0; i < data.ButtonCount; ++i) {
    if (data.Buttons[i].LeftAligned) Info.ContentRect.Left += data.Buttons[i].Width;
    else Info.ContentRect.Right -= data.Buttons[i].Width;
  }
}

// With an inner right edge of 100 and right-aligned buttons 0 (17 wide) and 1 (20 wide), button 1
// gets 80..100 and button 0 gets 63..80. Slots past ButtonCount stay empty rectangles.
std::array<TRect, MaxEditButtons> TqvDropDownEditClass::ButtonRects(const TqvEditViewInfo& Info,
                                                                    const TqvDropDownEditViewData& ViewData) {
  std::array<TRect, MaxEditButtons> rects{};
  TRect area = Info.BorderRect;
  AdjustRectForBorder(area, Info, false);
  for (int i = ViewData.ButtonCount - 1; i >= 0; --i) {
    const TqvEditButtonViewInfo& button = ViewData.Buttons[i];
    if (button.LeftAligned) {
      rects[i] = Rect(area.Left, area.Top, area.Left + button.Width, area.Bottom);
      area.Left += button.Width;
    } else {
      rects[i] = Rect(area.Right - button.Width, area.Top, area.Right, area.Bottom);
      area.Right -= button.Width;
    }
  }
  return rects;
}

// The base border is painted first, and the buttons are then drawn over the area inside it. A
// button is drawn pressed only while it is also hot, so a press dragged off the button draws it
// raised.
void TqvDropDownEditClass::PaintBorder(HDC DC, const TqvEditViewInfo& Info, TqvEditViewData& ViewData) const {
  TqvInplaceTextEditClass::PaintBorder(DC, Info, ViewData);
  auto& data = static_cast<TqvDropDownEditViewData&>(ViewData);
  std::array<TRect, MaxEditButtons> rects = ButtonRects(Info, data);
  for (int i = data.ButtonCount - 1; i >= 0; --i) {
    bool hot = i == data.HotButton;
    DrawEditButton(DC, rects[i], data.Buttons[i], hot && i == data.PressedButton, data.ButtonsTransparent, hot, data);
  }
}

// --- one button -----------------------------------------------------------------

namespace {

// Symbol is the arrow or ellipsis colour, which DrawButtonFrame may change for btsHotFlat. Brush
// is the background handed to glyph drawing.
struct TButtonLook {
  COLORREF Symbol;
  HBRUSH Brush;
};

// Fills a one-pixel column at R's left and clips it away from what follows.
void ExcludeLeftColumn(HDC DC, const TRect& R, HBRUSH Brush) {
  TRect column = Rect(R.Left, R.Top, R.Left + 1, R.Bottom);
  FillRect(DC, column, Brush);
  ExcludeClipRect(DC, column.Left, column.Top, column.Right, column.Bottom);
}

// Draws the frame of the style and leaves R as the content's rectangle.
void DrawButtonFrame(HDC DC, TRect& R, TqvEditButtonViewStyle Style, bool Pressed, bool Transparent, bool Hot,
                     bool Glyph, const TqvDropDownEditViewData& ViewData, TButtonLook& Look) {
  // Transparent buttons and glyph buttons skip the edge's face fill.
  unsigned middle = Transparent || Glyph ? 0u : unsigned(BF_MIDDLE);
  HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
  switch (Style) {
    case bts3D:
      // Each DrawEdge call uses BF_ADJUST, so R shrinks past every edge it draws.
      if (Pressed) {
        DrawEdge(DC, R, BDR_RAISEDINNER, BF_RIGHT | BF_BOTTOM | BF_ADJUST | middle);
        DrawEdge(DC, R, BDR_SUNKENOUTER, BF_LEFT | BF_TOP | BF_ADJUST);
      } else {
        DrawEdge(DC, R, EDGE_RAISED, BF_RECT | BF_ADJUST | middle);
      }
      break;
    case btsFlat:
      // The filled column is clipped out, so later fills and edges cannot cover it before
      // RestoreDC.
      if (!Transparent) ExcludeLeftColumn(DC, R, face);
      DrawEdge(DC, R, Pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT | BF_ADJUST | middle);
      break;
    case btsSimple:
      if (!Transparent) FrameRect(DC, R, ViewData.Brush);
      InflateRect(R, -1, -1);
      // Transparent simple buttons keep only the one-pixel inset.
      if (Transparent) break;
      ExcludeLeftColumn(DC, R, ViewData.Brush);
      if (!Glyph) FillRect(DC, R, Look.Brush);
      break;
    default:  // btsHotFlat
      FrameRect(DC, R, GetSysColorBrush(COLOR_BTNSHADOW));
      InflateRect(R, -1, -1);
      // A hot or pressed opaque button gets window-coloured symbols over its dark fill. A
      // transparent one gets shadow symbols when only hot and keeps the text colour when pressed.
      if (Hot || Pressed) {
        if (!Transparent) Look.Symbol = GetSysColor(COLOR_WINDOW);
        else if (!Pressed) Look.Symbol = GetSysColor(COLOR_BTNSHADOW);
      }
      if (Transparent || Glyph) break;
      HBRUSH fill = face;
      // A disabled button always keeps the face colour.
      if (ViewData.IsEnabled && Pressed) fill = GetSysColorBrush(COLOR_BTNTEXT);
      else if (ViewData.IsEnabled && Hot) fill = GetSysColorBrush(COLOR_BTNSHADOW);
      FillRect(DC, R, fill);
      break;
  }
}

void FillSquare(HDC DC, int X, int Y, int Size, HBRUSH Brush) { FillRect(DC, Rect(X, Y, X + Size, Y + Size), Brush); }

void DrawEllipsis(HDC DC, const TRect& R, int ButtonWidth, HBRUSH Brush, int Shift) {
  // Three dots of 1 or 2 pixels are spaced two dots apart. If R spans 0..20 and the dot is 2, x is
  // 9 and the dots sit at 5, 9 and 13. Odd heights are lifted by one pixel.
  int dot = ButtonWidth >= 16 ? 2 : 1;
  int x = (R.Left + R.Right - dot) / 2 + Shift;
  int y = (R.Top + R.Bottom - dot / 2) / 2 - (R.Height() % 2) + Shift;
  for (int offset : {-2 * dot, 0, 2 * dot}) FillSquare(DC, x + offset, y, dot, Brush);
}

// A filled triangle pointing down, drawn row by row.
void DrawDownArrow(HDC DC, const TRect& R, HBRUSH Brush, int Shift) {
  // The width is forced odd so the tip is a single pixel. If R is 16 wide, the width becomes 9,
  // and the rows are 9, 7, 5, 3 and 1 pixels wide.
  int width = R.Width() / 2;
  if (width % 2 == 0) ++width;
  int x = (R.Left + R.Right - width) / 2 + Shift;
  int y = (R.Top + R.Bottom - width / 2) / 2 - (R.Height() % 2) + Shift;
  for (int row = 0; row <= width / 2; ++row)
    FillRect(DC, Rect(x + row, y + row, x + width - row, y + row + 1), Brush);
}

void DrawSymbol(HDC DC, const TRect& R, TqvEditButtonKind Kind, int ButtonWidth, HBRUSH Brush, int Shift) {
  if (Kind == bkEllipsis) DrawEllipsis(DC, R, ButtonWidth, Brush, Shift);
  else DrawDownArrow(DC, R, Brush, Shift);
}

void DrawGlyph(HDC DC, const TRect& R, TBitmap* Glyph, HBRUSH Brush, bool MoveOddRemainder) {
  int width = Glyph->Width(), height = Glyph->Height();
  // Integer division leans the glyph left. If R is 19 wide and the glyph is 16, x is Left+1, and
  // the flag moves it to Left+2.
  int x = R.Left + (R.Width() - width) / 2;
  if (MoveOddRemainder && (R.Width() - width) % 2 != 0) ++x;
  int y = R.Top + (R.Height() - height) / 2;
  DrawTransparentBitmap(DC, Brush, R, Glyph, Bounds(x, y, width, height));
}

}  // namespace

void DrawEditButton(HDC DC, TRect R, const TqvEditButtonViewInfo& Button, bool Pressed, bool Transparent, bool Hot,
                    const TqvDropDownEditViewData& ViewData) {
  TButtonLook look{GetSysColor(COLOR_BTNTEXT), Transparent ? ViewData.Brush : GetSysColorBrush(COLOR_BTNFACE)};
  TqvEditButtonViewStyle style = ViewData.ButtonStyle;
  // A hot or pressed btsSimple button is drawn as btsFlat.
  if (style == btsSimple && (Hot || Pressed)) style = btsFlat;
  bool glyph = Button.Kind == bkGlyph && Button.Glyph;
  // The thin styles count one extra pixel for the ellipsis dot size, so a 15-pixel flat button
  // still gets 2-pixel dots.
  int buttonWidth = R.Width() + (IsThinStyle(style) ? 1 : 0);
  // Restoring the saved DC undoes the clip exclusions the frame made.
  int saved = SaveDC(DC);
  if (Transparent && !glyph) FillRect(DC, R, ViewData.Brush);
  DrawButtonFrame(DC, R, style, Pressed, Transparent, Hot, glyph, ViewData, look);
  // Pressed content shifts 2 pixels for 3D glyphs and 1 pixel otherwise. btsHotFlat shows a press
  // only through its fill colour.
  if (Pressed && style != btsHotFlat) OffsetRect(R, glyph && style == bts3D ? 2 : 1, glyph && style == bts3D ? 2 : 1);
  if (glyph) {
    DrawGlyph(DC, R, Button.Glyph, look.Brush, Pressed && IsThinStyle(style));
  } else if (ViewData.IsEnabled) {
    // The brush is made for this one symbol and deleted straight after.
    HBRUSH symbol = CreateSolidBrush(look.Symbol);
    DrawSymbol(DC, R, Button.Kind, buttonWidth, symbol, 0);
    DeleteObject(symbol);
  } else {
    // A highlight copy offset by one pixel, with the shadow drawn on top, gives the disabled
    // symbol an embossed look.
    DrawSymbol(DC, R, Button.Kind, buttonWidth, GetSysColorBrush(COLOR_BTNHIGHLIGHT), 1);
    DrawSymbol(DC, R, Button.Kind, buttonWidth, GetSysColorBrush(COLOR_BTNSHADOW), 0);
  }
  RestoreDC(DC, saved);
}
