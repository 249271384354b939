/*
 * Draws two stacked scroll arrows and turns a left press on either half into repeated clicks.
 * MouseDown records the pressed half, clicks once and starts a timer. WMTimer re-arms that timer
 * at the shorter pause and clicks only while the pointer is over the pressed half, which MouseMove
 * tracks in FPressedInside. StopRepeat ends the press on mouse up, on capture loss and on
 * destruction.
 */
#include "platform/controls/stdctrls/spin_button.h"

#include "platform/core/weak_ref.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/frame_control.h"
#include "platform/win/timers.h"

IMPLEMENT_COMPONENT(TSpinButton, TCustomControl, nullptr);

namespace {
// Timer id shared by MouseDown, WMTimer and StopRepeat; WMTimer ignores timer messages with any
// other id.
constexpr uintptr_t RepeatTimer = 1;
}

TSpinButton::TSpinButton(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle({csCaptureMouse, csOpaque});
  SetBounds(0, 0, 15, 21);
}

TSpinButton::~TSpinButton() { StopRepeat(); }

// With the default height 21, half is 10: rows 0 to 9 are the up arrow and rows 10 to 20 the down
// arrow, as in PartAt.
TRect TSpinButton::PartRect(TPart Part) const {
  int half = Height() / 2;
  return Part == TPart::Up ? TRect{0, 0, Width(), half} : TRect{0, half, Width(), Height()};
}

TSpinButton::TPart TSpinButton::PartAt(int X, int Y) const {
  if (X < 0 || X >= Width() || Y < 0 || Y >= Height()) return TPart::None;
  return Y < Height() / 2 ? TPart::Up : TPart::Down;
}

void TSpinButton::Paint() {
  for (TPart part : {TPart::Up, TPart::Down}) {
    unsigned state = part == TPart::Up ? DFCS_SCROLLUP : DFCS_SCROLLDOWN;
    // A pressed arrow looks pushed only while the pointer is still over it.
    if (FPressed == part && FPressedInside) state |= DFCS_PUSHED;
    if (!Enabled()) state |= DFCS_INACTIVE;
    DrawFrameControl(Canvas()->Handle(), PartRect(part), DFC_SCROLL, state);
  }
}

void TSpinButton::ClickPart(TPart Part) {
  TNotifyEvent& event = Part == TPart::Up ? OnUpClick : OnDownClick;
  if (event) event(this);
}

void TSpinButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !Enabled()) return;
  FPressed = PartAt(X, Y);
  if (FPressed == TPart::None) return;
  FPressedInside = true;
  Invalidate();
  // The click handler may destroy this control or end the press (a capture change runs
  // StopRepeat), so the timer starts only if both survive.
  TWeakRef watch(this);
  ClickPart(FPressed);
  if (watch.Alive() && FPressed != TPart::None) SetTimer(Handle(), RepeatTimer, InitialRepeatPause);
}

void TSpinButton::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  if (FPressed == TPart::None) return;
  bool inside = PartAt(X, Y) == FPressed;
  if (inside == FPressedInside) return;
  FPressedInside = inside;
  Invalidate();
}

void TSpinButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) StopRepeat();
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TSpinButton::StopRepeat() {
  // The handle test lets the destructor run when no window was ever made.
  if (HandleAllocated()) KillTimer(HandleOrNull(), RepeatTimer);
  if (FPressed == TPart::None) return;
  FPressed = TPart::None;
  Invalidate();
}

void TSpinButton::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_TIMER: WMTimer(Message); return;
    case WM_CAPTURECHANGED:
      StopRepeat();
      TCustomControl::Dispatch(Message);
      return;
    default: TCustomControl::Dispatch(Message);
  }
}

// Repeats only while the pointer stays on the pressed arrow.
void TSpinButton::WMTimer(TMessage& Message) {
  if (Message.WParam != RepeatTimer || FPressed == TPart::None) return;
  // Setting the same timer id again replaces the 400 ms first pause with the 100 ms repeat pause.
  SetTimer(Handle(), RepeatTimer, RepeatPause);
  if (FPressedInside) ClickPart(FPressed);
}
