// The calculator's buttons: their table, their places for the size the
// control is given, its settings and the engine's reports.
// Unit qvCalc.

#include "editors/calculator/calculator.h"

#include <cstdlib>

#include "platform/core/format_settings.h"
#include "platform/core/numbers.h"
#include "platform/win/bell.h"
#include "platform/win/message_codes.h"
#include "platform/win/paint.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"

IMPLEMENT_ABSTRACT(TCustomqvCalculator, TqvInplacePopupControl, nullptr);

namespace {

// The metrics every size is scaled from.
constexpr int BaseButtonHeight = 22;
constexpr int BaseButtonWidth = 28;
constexpr int BaseGap = 4;
constexpr int BaseFontSize = 8;
constexpr int BaseWidth = 207;
constexpr int BaseHeight = 137;

struct TButtonLook {
  const char* Caption;
  TColor Color;
};

// The decimal point's caption is the locale's separator.
constexpr TButtonLook ButtonLooks[qvCalcButtonCount] = {
    {"Back", clMaroon}, {"CE", clMaroon}, {"C", clMaroon},  {"MC", clRed},  {"MR", clRed},   {"MS", clRed},
    {"M+", clRed},      {"0", clBlue},    {"1", clBlue},    {"2", clBlue},  {"3", clBlue},   {"4", clBlue},
    {"5", clBlue},      {"6", clBlue},    {"7", clBlue},    {"8", clBlue},  {"9", clBlue},   {"+/-", clBlue},
    {"", clBlue},       {"/", clRed},     {"*", clRed},     {"-", clRed},   {"+", clRed},    {"sqrt", clNavy},
    {"%", clNavy},      {"1/x", clNavy},  {"=", clRed}};

// The number block, rows 1 to 4 by columns 0 to 4.
constexpr uint8_t NumberBlock[4][5] = {
    {cbDigit0 + 7, cbDigit0 + 8, cbDigit0 + 9, cbDivide, cbSqrt},
    {cbDigit0 + 4, cbDigit0 + 5, cbDigit0 + 6, cbMultiply, cbPercent},
    {cbDigit0 + 1, cbDigit0 + 2, cbDigit0 + 3, cbSubtract, cbReciprocal},
    {cbDigit0, cbSign, cbDecimal, cbAdd, cbEquals}};

constexpr uint8_t MemoryColumn[4] = {cbMemoryClear, cbMemoryRecall, cbMemoryStore, cbMemoryAdd};

// The button height whose calculator height 5 x BH + 6 gaps comes nearest
// to Height, counting up from the base height.
int FittingButtonHeight(int Height) {
  // Example: Height 137. BH 22 gives 110+24 = 134 (off by 3), BH 23 gives 115+24 = 139 (off by 2),
  // and BH 24 gives 144 (off by 7), so 23 is kept. The search only counts upward, so small heights
  // stay at 22.
  auto distance = [Height](int BH) { return std::abs(5 * BH + 6 * MulDiv(BH, BaseGap, BaseButtonHeight) - Height); };
  int height = BaseButtonHeight;
  while (distance(height + 1) < distance(height)) ++height;
  return height;
}

}  // namespace

// The layout runs before any window exists; FitToClient redoes it once the window is created.
TCustomqvCalculator::TCustomqvCalculator(TComponent* AOwner) : TqvInplacePopupControl(AOwner) {
  SetColor(clBtnFace);
  SetCtl3D(false);
  SetParentColor(false);
  SetTabStop(true);
  SetControlStyle(TControlStyle{csCaptureMouse, csOpaque});
  SetBounds(Left(), Top(), BaseWidth, BaseHeight);
  LayoutButtons();
}

void TCustomqvCalculator::SetAutoFontSize(bool Value) {
  if (FAutoFontSize == Value) return;
  FAutoFontSize = Value;
  Invalidate();
}

void TCustomqvCalculator::SetButtonStyle(TqvButtonStyle Value) {
  if (FButtonStyle == Value) return;
  FButtonStyle = Value;
  Invalidate();
}

// The border is part of CreateParams, so a change needs a new window, not just a repaint.
void TCustomqvCalculator::SetBorderStyle(TFormBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  RecreateWnd();
}

void TCustomqvCalculator::SetShowButtonFrame(bool Value) {
  if (FShowButtonFrame == Value) return;
  FShowButtonFrame = Value;
  Invalidate();
}

void TCustomqvCalculator::SetShowFocusRect(bool Value) {
  if (FShowFocusRect == Value) return;
  FShowFocusRect = Value;
  Invalidate();
}

// Buttons do not overlap, so the first hit is the only one. Returns cbNone when no button is hit.
uint8_t TCustomqvCalculator::ButtonAtPoint(int X, int Y) const {
  for (uint8_t i = 0; i < qvCalcButtonCount; ++i)
    if (PtInRect(FButtons[i].Bounds, TPoint{X, Y})) return i;
  return cbNone;
}

void TCustomqvCalculator::LayoutButtons() {
  // Assigning from the table resets each button's other members as well. UpdateMemoryButtons at
  // the end sets the memory buttons' disabled state again.
  for (uint8_t i = 0; i < qvCalcButtonCount; ++i) FButtons[i] = {ButtonLooks[i].Caption, ButtonLooks[i].Color};
  FButtons[cbDecimal].Caption = std::string(1, FormatSettings().DecimalSeparator);
  // Row 0 is the top row. Example: height 22 and gap 4 put row 1 at 30.
  auto rowTop = [this](int Row) { return Row * (FButtonHeight + FGapY) + FGapY; };
  for (int row = 1; row <= 4; ++row)
    FButtons[MemoryColumn[row - 1]].Bounds = Rect(FGapX, rowTop(row), FGapX + FButtonWidth, rowTop(row) + FButtonHeight);
  // The block starts after the gap, the memory column, two gaps and 4 extra pixels. Example: width
  // 28 and gap 4 give 44.
  const int blockLeft = FButtonWidth + 2 * FGapX + 4 + FGapX;
  for (int row = 1; row <= 4; ++row)
    for (int column = 0; column < 5; ++column) {
      int left = blockLeft + column * (FButtonWidth + FGapX);
      FButtons[NumberBlock[row - 1][column]].Bounds =
          Rect(left, rowTop(row), left + FButtonWidth, rowTop(row) + FButtonHeight);
    }
  int right = FButtons[cbEquals].Bounds.Right;
  // Right-aligned with "=" and placed from right to left as C, CE, Back. FGapY serves horizontally
  // here because FitToClient makes both gaps equal.
  for (uint8_t button : {cbClear, cbCancelEntry, cbBack}) {
    FButtons[button].Bounds = Rect(right - FWideButtonWidth, rowTop(0), right, rowTop(0) + FButtonHeight);
    right -= FWideButtonWidth + FGapY;
  }
  // Every button is up again, so no press or key refers to one.
  FHotButton = FMousePressed = FKeyPressed = cbNone;
  FTracking = false;
  Reset();
  UpdateMemoryButtons();
}

// The largest calculator the client area holds, kept in proportion; the
// client area then takes exactly its size.
void TCustomqvCalculator::FitToClient() {
  TRect client = GetClientRect();
  // Limited by the client height and by the width kept in the base proportion. Example: a 414x300
  // client gives min(300, 274) = 274.
  int height = std::min(client.Height(), MulDiv(client.Width(), BaseHeight, BaseWidth));
  FButtonHeight = FittingButtonHeight(height);
  FButtonWidth = MulDiv(FButtonHeight, BaseButtonWidth, BaseButtonHeight);
  FGapX = FGapY = MulDiv(FButtonHeight, BaseGap, BaseButtonHeight);
  // The wide top-row buttons are 1.7 times the normal width.
  FWideButtonWidth = MulDiv(FButtonWidth, 17, 10);
  FFontSize = MulDiv(FButtonHeight, BaseFontSize, BaseButtonHeight);
  LayoutButtons();
  // FFitting stops the WM_SIZE caused by SetClientSize from running FitToClient again.
  FFitting = true;
  // Six columns and eight gaps: the block's right edge plus one closing gap. With width 28 and gap
  // 4, the right edge is 200 and the width is 204.
  SetClientSize(6 * FButtonWidth + 8 * FGapX + 4, 5 * FButtonHeight + 6 * FGapY);
  FFitting = false;
  Invalidate();
}

void TCustomqvCalculator::UpdateMemoryButtons() {
  // A memory of zero counts as empty, which disables MC and MR.
  bool empty = Memory() == 0;
  for (uint8_t button : {cbMemoryClear, cbMemoryRecall}) {
    // Only buttons whose state changes are repainted.
    if (FButtons[button].Disabled == empty) continue;
    FButtons[button].Disabled = empty;
    InvalidateButton(button);
  }
}

void TCustomqvCalculator::InvalidateButton(uint8_t Index) {
  // Ignores cbNone and any index out of range, as well as a control without a window.
  if (Index < qvCalcButtonCount && HandleAllocated()) InvalidateRect(HandleOrNull(), &FButtons[Index].Bounds, false);
}

// --- the engine's reports ----------------------------------------------------------

void TCustomqvCalculator::ButtonClicking(uint8_t& Button) {
  // The handler receives Button by reference and may replace it.
  if (OnButtonClick) OnButtonClick(this, Button);
}

void TCustomqvCalculator::DisplayChanged() {
  if (OnDisplayChange) OnDisplayChange(this);
}

void TCustomqvCalculator::Beep() { MessageBeep(0); }

void TCustomqvCalculator::ErrorShown() {
  if (OnError) OnError(this);
}

void TCustomqvCalculator::ResultShown() {
  if (OnResult) OnResult(this);
}

void TCustomqvCalculator::MemoryChanged() { UpdateMemoryButtons(); }

// --- window ----------------------------------------------------------------------

void TCustomqvCalculator::CreateParams(TCreateParams& Params) {
  TqvInplacePopupControl::CreateParams(Params);
  Params.Style |= WS_CLIPCHILDREN | WS_TABSTOP;
  // Without double clicks, quick presses arrive as separate clicks.
  Params.WindowClass.style &= ~CS_DBLCLKS;
  // A popup has no border. Otherwise bsSingle gives a sunken client edge with Ctl3D and a plain
  // border without it.
  if (PopupMode()) {
    Params.Style &= ~WS_BORDER;
  } else if (FBorderStyle == bsSingle) {
    if (Ctl3D()) Params.ExStyle |= WS_EX_CLIENTEDGE;
    else Params.Style |= WS_BORDER;
  }
}

void TCustomqvCalculator::CreateWnd() {
  TqvInplacePopupControl::CreateWnd();
  // Fitting waits until the window exists, when the client size is known.
  FitToClient();
}

void TCustomqvCalculator::CMFontChanged(TMessage& Message) {
  TqvInplacePopupControl::CMFontChanged(Message);
  Invalidate();
}

void TCustomqvCalculator::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    // Arrow keys stay with the control inside dialogs.
    case WM_GETDLGCODE: Message.Result = DLGC_WANTARROWS; return;
    case WM_SIZE:
      TqvInplacePopupControl::Dispatch(Message);
      if (!FFitting) FitToClient();
      return;
    case WM_SETFOCUS:
      TqvInplacePopupControl::Dispatch(Message);
      // The "=" button is repainted on each focus change, since its look depends on the focus.
      InvalidateButton(cbEquals);
      return;
    case WM_KILLFOCUS:
      // The held key's release goes elsewhere.
      ReleaseKeyButton();
      TqvInplacePopupControl::Dispatch(Message);
      InvalidateButton(cbEquals);
      return;
  }
  TqvInplacePopupControl::Dispatch(Message);
}
