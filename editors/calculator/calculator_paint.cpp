// Painting the calculator: each visible button is drawn whole in one
// off-screen bitmap the calculators share and copied out, so a pressed
// button never flickers; what the buttons leave is filled once with the
// control's colour.
// Unit qvCalc.

#include "editors/calculator/calculator.h"

#include "platform/core/units.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/color.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/draw_edge.h"
#include "platform/gfx/frame_control.h"
#include "platform/gfx/text.h"

namespace {

// One bitmap for every calculator, created and freed by the unit's start and finish routines.
TBitmap* ButtonBitmap = nullptr;

void StartCalculatorUnit() { ButtonBitmap = new TBitmap; }

void FinishCalculatorUnit() { FreeAndNil(ButtonBitmap); }

const bool CalculatorUnitRegistered = RegisterUnit({"qvCalc", {"qvCntner"}, StartCalculatorUnit, FinishCalculatorUnit});

// DT_VCENTER works only together with DT_SINGLELINE. DT_NOPREFIX shows "&" as itself rather than
// as an underline.
constexpr unsigned CaptionFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX;

void DrawCaption(HDC DC, TRect R, const std::string& Caption, TColor Color) {
  SetTextColor(DC, ColorToRGB(Color));
  DrawText(DC, Caption, R, CaptionFormat);
}

}  // namespace

TBitmap* CalculatorButtonBitmap() { return ButtonBitmap; }

void TCustomqvCalculator::Paint() {
  HDC dc = Canvas()->Handle();
  // The captions are drawn on the bitmap, so the font set up here is the bitmap canvas's font. It
  // copies the control's font and, with AutoFontSize, takes the computed size.
  TFont* font = ButtonBitmap->Canvas()->Font();
  font->Assign(Font());
  if (FAutoFontSize) {
    font->SetSize(FFontSize);
    // Captions turn bold from size 10.
    font->SetStyle(FFontSize >= 10 ? TFontStyles{fsBold} : TFontStyles{});
  }
  for (uint8_t i = 0; i < qvCalcButtonCount; ++i) {
    const TRect& r = FButtons[i].Bounds;
    // Buttons outside the area being updated are skipped.
    if (!RectVisible(dc, r)) continue;
    PaintButton(dc, i);
    // Clipping each painted button away makes the single fill below cover only the gaps. Without
    // it, the fill would paint over the buttons.
    ExcludeClipRect(dc, r.Left, r.Top, r.Right, r.Bottom);
  }
  HBRUSH face = CreateSolidBrush(ColorToRGB(Color()));
  FillRect(dc, GetClientRect(), face);
  DeleteObject(face);
}

void TCustomqvCalculator::PaintButton(HDC DC, uint8_t Index) {
  const TqvCalcButtonRecord& record = FButtons[Index];
  const TRect& bounds = record.Bounds;
  // The bitmap only grows, to the largest button drawn so far.
  if (ButtonBitmap->Width() < bounds.Width() || ButtonBitmap->Height() < bounds.Height())
    ButtonBitmap->SetSize(std::max(ButtonBitmap->Width(), bounds.Width()),
                          std::max(ButtonBitmap->Height(), bounds.Height()));
  TCanvas* buffer = ButtonBitmap->Canvas();
  HDC bufferDC = buffer->Handle();
  HGDIOBJ former = SelectObject(bufferDC, buffer->Font()->Handle());
  // Each button is drawn at the bitmap's origin and then copied to its own place.
  TRect r = Rect(0, 0, bounds.Width(), bounds.Height());
  PaintButtonFace(bufferDC, r, record, Index == FHotButton);
  PaintCaption(bufferDC, r, record);
  // Only the "=" button carries the focus rectangle, inset by 3 pixels.
  if (Index == cbEquals && FShowFocusRect && Focused()) DrawFocusRect(bufferDC, Rect(3, 3, r.Right - 3, r.Bottom - 3));
  SelectObject(bufferDC, former);
  BitBlt(DC, bounds.Left, bounds.Top, bounds.Width(), bounds.Height(), bufferDC, 0, 0, SRCCOPY);
}

void TCustomqvCalculator::PaintButtonFace(HDC DC, const TRect& R, const TqvCalcButtonRecord& Record, bool Hot) const {
  // A greyed button never looks pressed.
  bool down = Record.Down && !Record.Disabled;
  HBRUSH face = CreateSolidBrush(ColorToRGB(Color()));
  FillRect(DC, R, face);
  DeleteObject(face);
  TRect edge = R;
  switch (FButtonStyle) {
    case bsStandard: DrawFrameControl(DC, R, DFC_BUTTON, DFCS_BUTTONPUSH | (down ? unsigned(DFCS_PUSHED) : 0u)); break;
    case bsFlat: DrawEdge(DC, edge, down ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT); break;
    case bsExtraFlat:
      // Extra-flat buttons show an edge only while hot or pressed.
      if (Hot || down) DrawEdge(DC, edge, down ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
      break;
  }
  if (!FShowButtonFrame) return;
  TRect frame = Rect(R.Left + 3, R.Top + 3, R.Right - 3, R.Bottom - 3);
  // The frame follows the pressed face by 1 pixel.
  if (down) OffsetRect(frame, 1, 1);
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  HGDIOBJ formerPen = SelectObject(DC, pen);
  HGDIOBJ formerBrush = SelectObject(DC, GetStockObject(NULL_BRUSH));
  // The corner diameter is the frame height less 4: a 22-pixel button has a 16-pixel frame and
  // 12-pixel corners.
  int corner = frame.Height() - 4;
  RoundRect(DC, frame.Left, frame.Top, frame.Right, frame.Bottom, corner, corner);
  SelectObject(DC, formerBrush);
  SelectObject(DC, formerPen);
  DeleteObject(pen);
}

void TCustomqvCalculator::PaintCaption(HDC DC, TRect R, const TqvCalcButtonRecord& Record) const {
  InflateRect(R, -2, -2);
  // Inset by 2 pixels, and moved 2 pixels down and right while pressed.
  if (Record.Down && !Record.Disabled) OffsetRect(R, 2, 2);
  int formerMode = SetBkMode(DC, TRANSPARENT);
  // A disabled control gets embossed captions: a highlight copy offset by 1 pixel under a shadow
  // copy. A greyed button alone is only drawn in shadow colour.
  if (!Enabled()) {
    TRect light = R;
    OffsetRect(light, 1, 1);
    DrawCaption(DC, light, Record.Caption, clBtnHighlight);
    DrawCaption(DC, R, Record.Caption, clBtnShadow);
  } else {
    DrawCaption(DC, R, Record.Caption, Record.Disabled ? clBtnShadow : Record.Color);
  }
  SetBkMode(DC, formerMode);
}
