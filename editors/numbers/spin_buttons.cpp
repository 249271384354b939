// Unit qvExEdtr.
#include "editors/numbers/spin_buttons.h"

#include <algorithm>

#include "platform/gfx/color.h"
#include "platform/gfx/draw_edge.h"
#include "platform/win/metrics.h"

namespace {

constexpr int MinSpinButtonWidth = 13;

struct TSpinButtonState {
  bool Hot = false;
  bool Pressed = false;
  TqvEditButtonViewStyle Style = bts3D;
};

// Pressed counts only while the same button is also hot, so a press dragged off the button draws
// it raised. The default look draws as 3D, and the simple look draws flat while hot or pressed.
TSpinButtonState StateOf(const TqvSpinEditViewData& ViewData, uint8_t Button) {
  TSpinButtonState state;
  state.Hot = ViewData.HotButton == Button;
  state.Pressed = ViewData.PressedButton == Button && state.Hot;
  state.Style = ViewData.ButtonStyle == btsDefault ? bts3D : ViewData.ButtonStyle;
  if (state.Style == btsSimple && (state.Hot || state.Pressed)) state.Style = btsFlat;
  return state;
}

HBRUSH FaceBrush(const TqvSpinEditViewData& ViewData) {
  // Transparent buttons take the cell's brush; otherwise they use the system button face.
  return ViewData.ButtonsTransparent ? ViewData.Brush : GetSysColorBrush(COLOR_BTNFACE);
}

// Whether the button's face is left as the cell shows it.
bool KeepsFace(const TqvSpinEditViewData& ViewData) { return ViewData.IsTransparent || ViewData.ButtonsTransparent; }

void PaintFace3D(HDC DC, TRect& R, const TqvSpinEditViewData& ViewData, const TSpinButtonState& State) {
  // Transparent buttons get their edges drawn without a filled middle.
  unsigned middle = ViewData.ButtonsTransparent ? 0u : unsigned(BF_MIDDLE);
  if (State.Pressed) {
    // BF_ADJUST shrinks R after the first edge, so the sunken edge on the left and top is drawn
    // inside the raised one.
    DrawEdge(DC, R, BDR_RAISEDINNER, BF_RIGHT | BF_BOTTOM | BF_ADJUST);
    DrawEdge(DC, R, BDR_SUNKENOUTER, BF_LEFT | BF_TOP | BF_ADJUST | middle);
  } else {
    DrawEdge(DC, R, EDGE_RAISED, BF_RECT | BF_ADJUST | middle);
  }
}

void PaintFaceFlat(HDC DC, TRect& R, const TqvSpinEditViewData& ViewData, const TSpinButtonState& State) {
  if (!KeepsFace(ViewData)) FillRect(DC, R, FaceBrush(ViewData));
  // R is left as the area inside the edge. The arrow is placed from the uncut button rectangle,
  // not from R.
  DrawEdge(DC, R, State.Pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
}

void PaintFaceSimple(HDC DC, TRect& R, const TqvSpinEditViewData& ViewData) {
  if (!KeepsFace(ViewData)) FrameRect(DC, R, ViewData.Brush);
  InflateRect(R, -1, -1);
  if (!KeepsFace(ViewData)) FillRect(DC, R, FaceBrush(ViewData));
}

// The shadow frame is drawn in every state. An enabled pressed button is filled with the text
// colour and a hot one with the shadow colour, which is why ArrowColor then picks the window
// colour.
void PaintFaceHotFlat(HDC DC, TRect& R, const TqvSpinEditViewData& ViewData, const TSpinButtonState& State) {
  FrameRect(DC, R, GetSysColorBrush(COLOR_BTNSHADOW));
  InflateRect(R, -1, -1);
  if (KeepsFace(ViewData)) return;
  HBRUSH fill = FaceBrush(ViewData);
  if (ViewData.IsEnabled && State.Pressed)
    fill = GetSysColorBrush(COLOR_BTNTEXT);
  else if (ViewData.IsEnabled && State.Hot)
    fill = GetSysColorBrush(COLOR_BTNSHADOW);
  FillRect(DC, R, fill);
}

void PaintFace(HDC DC, TRect& R, const TqvSpinEditViewData& ViewData, const TSpinButtonState& State) {
  switch (State.Style) {
    case btsFlat: return PaintFaceFlat(DC, R, ViewData, State);
    case btsSimple: return PaintFaceSimple(DC, R, ViewData);
    case btsHotFlat: return PaintFaceHotFlat(DC, R, ViewData, State);
    default: return PaintFace3D(DC, R, ViewData, State);
  }
}

int ArrowColor(const TqvSpinEditViewData& ViewData, const TSpinButtonState& State) {
  if (State.Style != btsHotFlat || !(State.Hot || State.Pressed)) return COLOR_BTNTEXT;
  if (!ViewData.ButtonsTransparent) return COLOR_WINDOW;
  return State.Pressed ? COLOR_BTNTEXT : COLOR_BTNSHADOW;
}

// A filled triangle W wide (odd) and W / 2 + 1 high, drawn row by row so
// every look shows the same pixels.
void PaintTriangle(HDC DC, int Left, int Top, int W, bool Up, int Color) {
  HBRUSH brush = GetSysColorBrush(Color);
  // Example: W = 7 gives 4 rows. With Up, row 0 is inset 3 and one pixel wide, and row 3 is inset
  // 0 and 7 pixels wide.
  int height = W / 2 + 1;
  for (int row = 0; row < height; ++row) {
    int inset = Up ? height - 1 - row : row;
    FillRect(DC, Rect(Left + inset, Top + row, Left + W - inset, Top + row + 1), brush);
  }
}

void PaintArrow(HDC DC, const TRect& Button, bool Up, const TqvSpinEditViewData& ViewData,
                const TSpinButtonState& State) {
  // Example: a 17-pixel button gives w = 15 / 2 = 7, which is already odd. A 14-pixel button gives
  // 6, made 7.
  int w = (Button.Width() - 2) / 2;
  if (w % 2 == 0) ++w;
  int left = Button.Left + (Button.Width() - w) / 2;
  int top = Button.Top + (Button.Height() - (w / 2 + 1)) / 2;
  // A pressed button shifts its arrow one pixel down and right. The hot flat look shows its press
  // by the fill instead.
  if (State.Pressed && State.Style != btsHotFlat) {
    ++left;
    ++top;
  }
  if (ViewData.IsEnabled) return PaintTriangle(DC, left, top, w, Up, ArrowColor(ViewData, State));
  // Disabled, the arrow is drawn twice: a highlight copy one pixel down and right, then the shadow
  // arrow over it.
  PaintTriangle(DC, left + 1, top + 1, w, Up, COLOR_BTNHIGHLIGHT);
  PaintTriangle(DC, left, top, w, Up, COLOR_BTNSHADOW);
}

void PaintSpinButton(HDC DC, const TRect& Button, uint8_t Which, const TqvSpinEditViewData& ViewData) {
  TSpinButtonState state = StateOf(ViewData, Which);
  // The flat and simple looks leave transparent faces unfilled, so on an opaque cell the cell
  // colour is laid down first.
  if (ViewData.ButtonsTransparent && !ViewData.IsTransparent) FillRect(DC, Button, ViewData.Brush);
  // The face painters shrink their rectangle, so they get a copy and the arrow keeps the full
  // button.
  TRect face = Button;
  PaintFace(DC, face, ViewData, state);
  PaintArrow(DC, Button, Which == sbUp, ViewData, state);
}

}  // namespace

int SpinButtonWidth(const TqvEditViewData& ViewData) {
  // Only spin view data carries buttons; any other view data gets width 0.
  auto spin = dynamic_cast<const TqvSpinEditViewData*>(&ViewData);
  if (!spin || !spin->ShowButton) return 0;
  int width = GetSystemMetrics(SM_CXVSCROLL);
  // Example: a scroll bar width of 18 becomes 17, while 12 becomes 11 and is then raised to 13.
  if (width % 2 == 0) --width;
  width = std::max(width, MinSpinButtonWidth);
  return ViewData.ButtonStyle == btsFlat || ViewData.ButtonStyle == btsSimple ? width - 1 : width;
}

void PaintSpinButtons(HDC DC, const TRect& Column, const TqvSpinEditViewData& ViewData) {
  // Integer division gives an odd height's extra row to the down button. Example: Top 0 and Bottom
  // 21 give middle 10, so up has 10 rows and down has 11.
  int middle = (Column.Top + Column.Bottom) / 2;
  PaintSpinButton(DC, Rect(Column.Left, Column.Top, Column.Right, middle), sbUp, ViewData);
  PaintSpinButton(DC, Rect(Column.Left, middle, Column.Right, Column.Bottom), sbDown, ViewData);
}
