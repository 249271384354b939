// The spin editor's keys, wheel, button presses and repeat timer.
// Unit qvExEdtr.

#include "editors/numbers/spin_editor.h"
#include "platform/controls/text_edit/edit_messages.h"
#include "platform/core/format_settings.h"
#include "platform/win/bell.h"
#include "platform/win/coordinates.h"
#include "platform/win/cursor.h"
#include "platform/win/focus.h"
#include "platform/win/keyboard_state.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_send.h"
#include "platform/win/paint.h"
#include "platform/win/timers.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"

namespace {

constexpr UINT FirstRepeatDelay = 400;
constexpr UINT RepeatInterval = 100;

uint8_t ButtonOfKey(WORD Key) { return Key == VK_UP ? sbUp : sbDown; }

}  // namespace

// --- buttons ---------------------------------------------------------------------------------

// The buttons stand in the frame: marking it, with no client pixels, lets
// the next paint draw them once however often their state changed since.
// When a paint of the client is due, that paint marks the frame if the
// buttons then differ from what it shows, so a step pressed and let go
// between two paints leaves the frame alone.
void TqvInplaceSpinEdit::RepaintButtons() {
  if (HandleAllocated() && !GetUpdateRect(HandleOrNull(), nullptr, false)) RepaintButtonsIfChanged();
}

void TqvInplaceSpinEdit::RepaintButtonsIfChanged() {
  if (ButtonsLook() != FDrawnButtons) MarkFrameForButtons();
}

void TqvInplaceSpinEdit::MarkFrameForButtons() {
  TRect noClientPixels;
  RedrawWindow(HandleOrNull(), &noClientPixels, nullptr, RDW_INVALIDATE | RDW_FRAME);
}

void TqvInplaceSpinEdit::SetHotButton(uint8_t Value) {
  if (Value == FHotButton) return;
  FHotButton = Value;
  RepaintButtons();
}

void TqvInplaceSpinEdit::SetHotState(bool Value) {
  TqvInplaceMaskEdit::SetHotState(Value);
  if (!Value) SetHotButton(sbNone);
}

// The button under a screen point, by the same rectangles that paint them.
uint8_t TqvInplaceSpinEdit::ButtonAt(TPoint ScreenPoint) {
  if (!HandleAllocated()) return sbNone;
  TPoint p = ScreenToWindowPoint(HandleOrNull(), ScreenPoint);
  std::unique_ptr<TqvEditViewData> data = BuildViewData();
  TqvEditViewInfo info;
  EditorClass().CalculateViewInfo(*data, false, info);
  TRect column = TqvInplaceSpinEditClass::ButtonColumn(info, *data);
  if (column.Width() <= 0 || !PtInRect(column, p)) return sbNone;
  return p.Y < (column.Top + column.Bottom) / 2 ? sbUp : sbDown;
}

void TqvInplaceSpinEdit::StopSpin() {
  if (FPressedButton == sbNone) return;
  FPressedButton = sbNone;
  FHotButton = sbNone;
  if (HandleAllocated() && GetCapture() == HandleOrNull()) ReleaseCapture();
  RepaintButtons();
}

void TqvInplaceSpinEdit::StartRepeat(UINT Milliseconds) {
  SetTimer(HandleOrNull(), SpinRepeatTimerId, Milliseconds);
  FRepeatTimer = true;
}

void TqvInplaceSpinEdit::StopRepeat() {
  if (HandleAllocated()) KillTimer(HandleOrNull(), SpinRepeatTimerId);
  FRepeatTimer = false;
}

// --- keys ------------------------------------------------------------------------------------

void TqvInplaceSpinEdit::KeyDown(WORD& Key, TShiftState Shift) {
  if (!FEditorEnabled && IsTextChangingKey(Key, Shift)) {
    Key = 0;
    return;
  }
  bool stepKey = Key == VK_UP || Key == VK_DOWN;
  if (stepKey && (!FUseCtrlIncrement || Shift.Contains(ssCtrl))) {
    StepWithKey(Key);
    Key = 0;
    return;
  }
  TqvInplaceMaskEdit::KeyDown(Key, Shift);
}

// The buttons are marked after the step, whose new text already asks for
// a paint that draws them only if they still show pressed then.
void TqvInplaceSpinEdit::StepWithKey(WORD Key) {
  FPressedButton = FHotButton = ButtonOfKey(Key);
  if (HandleAllocated() && GetCapture() == HandleOrNull()) ReleaseCapture();
  if (Spin()) RepaintButtons();
}

void TqvInplaceSpinEdit::KeyPress(char32_t& Key) {
  if (Key == ',' || Key == '.') Key = char32_t(static_cast<unsigned char>(FormatSettings().DecimalSeparator));
  if ((Key == '\b' || Key >= 32) && !IsValidChar(Key)) {
    Key = 0;
    MessageBeep(0);
    return;
  }
  TqvInplaceMaskEdit::KeyPress(Key);
}

void TqvInplaceSpinEdit::KeyUp(WORD& Key, TShiftState Shift) {
  if (Key == VK_UP || Key == VK_DOWN) StopSpin();
  TqvInplaceMaskEdit::KeyUp(Key, Shift);
}

void TqvInplaceSpinEdit::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TqvInplaceMaskEdit::MouseUp(Button, Shift, X, Y);
  StopSpin();
}

// --- the activating click and the wheel ---------------------------------------------------------

// The click that activated the editor lands on its buttons as a
// non-client press, so a click on a button of an idle cell already steps.
void TqvInplaceSpinEdit::MouseDownAfterActivation(int X, int Y) {
  TCustomqvContainer* container = GetContainer();
  if (!container || !HandleAllocated()) return;
  TPoint screen = container->ClientToScreen(Point(X, Y));
  ReleaseCapture();
  LRESULT hit = SendMessage(HandleOrNull(), WM_NCHITTEST, 0, PointToLParam(screen));
  SendMessage(HandleOrNull(), WM_NCLBUTTONDOWN, WPARAM(hit), PointToLParam(screen));
}

void TqvInplaceSpinEdit::WheelStep(int Delta) {
  uint8_t former = FPressedButton;
  FPressedButton = Delta > 0 ? sbUp : sbDown;
  if (Spin()) FPressedButton = former;
}

// --- non-client presses and the repeat timer -------------------------------------------------------

void TqvInplaceSpinEdit::HitTest(TMessage& Message) {
  TqvInplaceMaskEdit::Dispatch(Message);
  uint8_t candidate = ButtonAt(LParamToPoint(Message.LParam));
  if (candidate == sbNone || (GetCapture() != nullptr && FPressedButton == sbNone)) {
    SetHotButton(sbNone);
    return;
  }
  SetHotButton(FPressedButton != sbNone && candidate != FPressedButton ? sbNone : candidate);
  Message.Result = HTBORDER;
}

void TqvInplaceSpinEdit::ButtonDown() {
  if (FHotButton != sbNone) {
    FPressedButton = FHotButton;
    SetCapture(HandleOrNull());
    RepaintButtons();
    if (!Spin()) return;
    if (FRepeatTimer)
      StopRepeat();
    else
      StartRepeat(FirstRepeatDelay);
  }
  if (CanFocus()) SetFocus();
}

void TqvInplaceSpinEdit::DoubleClick(TMessage& Message) {
  TqvInplaceMaskEdit::Dispatch(Message);
  StopSpin();
  StopRepeat();
  SendMessage(HandleOrNull(), WM_NCLBUTTONDOWN, Message.WParam, Message.LParam);
  SendMessage(HandleOrNull(), WM_NCLBUTTONUP, Message.WParam, Message.LParam);
}

// Steps only while the mouse is over the pressed button; off it the timer
// keeps running, so the steps go on when it comes back.
void TqvInplaceSpinEdit::RepeatTick() {
  StopRepeat();
  if (FPressedButton == sbNone || GetCapture() != HandleOrNull()) return;
  TPoint cursor;
  GetCursorPos(&cursor);
  bool over = ButtonAt(cursor) == FPressedButton;
  FHotButton = over ? FPressedButton : sbNone;
  if (over && !Spin()) return;
  StartRepeat(RepeatInterval);
}

// --- dispatch ------------------------------------------------------------------------------------

void TqvInplaceSpinEdit::Dispatch(TMessage& Message) {
  if (HandleSpinMessage(Message)) return;
  TqvInplaceMaskEdit::Dispatch(Message);
}

// Answers whether the message was handled here in full.
bool TqvInplaceSpinEdit::HandleSpinMessage(TMessage& Message) {
  switch (Message.Msg) {
    case WM_PAINT: RepaintButtonsIfChanged(); return false;
    case WM_NCPAINT:
      TqvInplaceMaskEdit::Dispatch(Message);
      FDrawnButtons = ButtonsLook();
      return true;
    case WM_NCHITTEST: HitTest(Message); return true;
    case WM_NCLBUTTONDOWN:
      TqvInplaceMaskEdit::Dispatch(Message);
      ButtonDown();
      return true;
    case WM_NCLBUTTONDBLCLK: DoubleClick(Message); return true;
    case WM_TIMER:
      if (Message.WParam != SpinRepeatTimerId) return false;
      RepeatTick();
      return true;
    case WM_LBUTTONUP:
    case WM_CANCELMODE:
    case WM_CAPTURECHANGED:
      TqvInplaceMaskEdit::Dispatch(Message);
      StopSpin();
      return true;
    case WM_CLEAR:
    case WM_CUT:
    case WM_PASTE: return !FEditorEnabled;
    case WM_KILLFOCUS:
      TqvInplaceMaskEdit::Dispatch(Message);
      if (IsKeyDown(VK_UP) || IsKeyDown(VK_DOWN)) StopSpin();
      return true;
    case WM_MOUSEWHEEL: WheelStep(GET_WHEEL_DELTA_WPARAM(Message.WParam)); return true;
    default: return false;
  }
}

// Up and Down never reach the text window, so its caret stays.
void TqvInplaceSpinEdit::DefaultHandler(TMessage& Message) {
  if (Message.Msg == WM_KEYDOWN && (Message.WParam == VK_UP || Message.WParam == VK_DOWN)) return;
  TqvInplaceMaskEdit::DefaultHandler(Message);
}
