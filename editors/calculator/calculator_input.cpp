// The calculator's keys, mouse and clipboard. A key runs its button once
// while it is held, except Back, which follows the keyboard's auto-repeat.
// Unit qvCalc.

#include "editors/calculator/calculator.h"

#include "platform/core/format_settings.h"
#include "platform/win/clipboard.h"
#include "platform/win/focus.h"
#include "platform/win/paint.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"

namespace {

bool IsExactly(TShiftState Shift, TShiftStateItem Key) {
  // Only Shift, Alt and Ctrl are compared. Shift+Ctrl+Insert, for example, matches neither one-key
  // test.
  TShiftState keys = Shift * TShiftState{ssShift, ssAlt, ssCtrl};
  return keys == TShiftState{Key};
}

// These are keys that give no character or that need Ctrl. Digits and operators come as characters
// through KeyPress.
uint8_t KeyDownButton(WORD Key, TShiftState Shift) {
  bool ctrl = Shift.Contains(ssCtrl);
  switch (Key) {
    case VK_RETURN: return cbEquals;
    case VK_ESCAPE: return cbClear;
    case VK_DELETE: return cbCancelEntry;
    case VK_F9: return cbSign;
    // Ctrl+C maps to no button, so copying, which KeyPress does from character 3, doesn't also
    // clear.
    case 'C': return ctrl ? cbNone : cbClear;
    case 'R': return ctrl ? cbMemoryRecall : cbReciprocal;
    case 'L': return ctrl ? cbMemoryClear : cbNone;
    case 'M': return ctrl ? cbMemoryStore : cbNone;
    case 'P': return ctrl ? cbMemoryAdd : cbNone;
    default: return cbNone;
  }
}

uint8_t CharButton(char32_t Key) {
  if (Key >= '0' && Key <= '9') return uint8_t(cbDigit0 + (Key - '0'));
  // The separator follows the locale, so on a locale using "," the comma types the decimal point.
  if (Key == char32_t(FormatSettings().DecimalSeparator)) return cbDecimal;
  switch (Key) {
    case '\b': return cbBack;
    case '%': return cbPercent;
    case '*': return cbMultiply;
    case '+': return cbAdd;
    case '-': return cbSubtract;
    case '/': return cbDivide;
    case '=': return cbEquals;
    case '@': return cbSqrt;
    default: return cbNone;
  }
}

// The control characters that Ctrl+C and Ctrl+V produce in KeyPress.
constexpr char32_t CtrlC = 3;
constexpr char32_t CtrlV = 22;

}  // namespace

// Copies the display text as shown, which includes an error text in the error state.
void TCustomqvCalculator::Copy() { SetClipboardText(GetDisplay()); }

void TCustomqvCalculator::PasteFromClipboard() {
  // A clipboard without text is ignored.
  if (IsClipboardFormatAvailable(CF_TEXT)) Paste(GetClipboardText());
}

// --- keys ---------------------------------------------------------------------------

void TCustomqvCalculator::KeyDown(WORD& Key, TShiftState Shift) {
  TqvInplacePopupControl::KeyDown(Key, Shift);
  if (Key == VK_INSERT && IsExactly(Shift, ssShift)) return PasteFromClipboard();
  if (Key == VK_INSERT && IsExactly(Shift, ssCtrl)) return Copy();
  uint8_t button = KeyDownButton(Key, Shift);
  // Auto-repeated key-downs give the same index, and PressKeyButton ignores them.
  if (button != cbNone) PressKeyButton(button, false);
}

void TCustomqvCalculator::KeyPress(char32_t& Key) {
  TqvInplacePopupControl::KeyPress(Key);
  if (Key == CtrlV) return PasteFromClipboard();
  if (Key == CtrlC) return Copy();
  uint8_t button = CharButton(Key);
  // Only Backspace repeats: holding it removes one character per auto-repeat.
  if (button != cbNone) PressKeyButton(button, button == cbBack);
}

void TCustomqvCalculator::KeyUp(WORD& Key, TShiftState Shift) {
  TqvInplacePopupControl::KeyUp(Key, Shift);
  // Releasing any key lifts the keyboard-pressed button, even one pressed by a different key.
  ReleaseKeyButton();
}

void TCustomqvCalculator::PressKeyButton(uint8_t Index, bool Repeats) {
  if (Index == FKeyPressed) {
    if (Repeats) ButtonClick(Index);
    return;
  }
  // A different key first lifts the previous one, so at most one button shows as pressed by the
  // keyboard.
  ReleaseKeyButton();
  FKeyPressed = Index;
  SetButtonDown(Index, true);
  // Paints the pressed look before the operation runs.
  if (HandleAllocated()) UpdateWindow(HandleOrNull());
  ButtonClick(Index);
}

void TCustomqvCalculator::ReleaseKeyButton() {
  if (FKeyPressed == cbNone) return;
  SetButtonDown(FKeyPressed, false);
  FKeyPressed = cbNone;
}

void TCustomqvCalculator::SetButtonDown(uint8_t Index, bool Down) {
  // An unchanged state causes no repaint.
  if (FButtons[Index].Down == Down) return;
  FButtons[Index].Down = Down;
  InvalidateButton(Index);
}

// --- mouse --------------------------------------------------------------------------

void TCustomqvCalculator::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // Focus is taken before the base handling unless suppressed. A control that sits on no form
  // takes focus as well.
  if (!FClickFocusSuppressed && (CanFocus() || !GetParentForm(this)) && HandleAllocated())
    ::SetFocus(HandleOrNull());
  TqvInplacePopupControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  uint8_t pressed = ButtonAtPoint(X, Y);
  // A greyed button takes no press.
  if (pressed == cbNone || FButtons[pressed].Disabled) return;
  FMousePressed = pressed;
  FTracking = true;
  SetButtonDown(pressed, true);
}

void TCustomqvCalculator::MouseMove(TShiftState Shift, int X, int Y) {
  TqvInplacePopupControl::MouseMove(Shift, X, Y);
  uint8_t under = ButtonAtPoint(X, Y);
  if (FButtonStyle == bsExtraFlat) SetHotButton(under);
  // While tracking, the pressed button shows as down only while the pointer is over it.
  if (FTracking) SetButtonDown(FMousePressed, under == FMousePressed);
}

void TCustomqvCalculator::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TqvInplacePopupControl::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft || !FTracking) return;
  uint8_t pressed = FMousePressed;
  FTracking = false;
  FMousePressed = cbNone;
  SetButtonDown(pressed, false);
  // The click runs only if the button is released over the same button it was pressed on. Dragging
  // off cancels it.
  if (ButtonAtPoint(X, Y) == pressed) ButtonClick(pressed);
}

void TCustomqvCalculator::CMMouseLeave(TMessage& Message) {
  TqvInplacePopupControl::CMMouseLeave(Message);
  // Leaving the control clears the hot look of extra-flat buttons.
  SetHotButton(cbNone);
}

void TCustomqvCalculator::SetHotButton(uint8_t Index) {
  if (FHotButton == Index) return;
  // Both the old and the new hot button are repainted.
  InvalidateButton(FHotButton);
  FHotButton = Index;
  InvalidateButton(FHotButton);
}
