/*
 * Turns mouse and Space presses into clicks for the button classes. A left press captures the
 * mouse and shows the button pushed, mouse moves update the pushed look, and a release inside the
 * client rect clicks; Space down and up do the same without the mouse. FMouseDown and FSpaceDown
 * record which press is under way, and losing the focus clears both along with the capture.
 */
#include "platform/controls/stdctrls/button_control.h"

#include "platform/controls/shortcuts.h"
#include "platform/core/weak_ref.h"
#include "platform/win/message_codes.h"
#include "platform/win/virtual_keys.h"

IMPLEMENT_ABSTRACT(TButtonControl, TCustomControl, nullptr);

TButtonControl::TButtonControl(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle({csSetCaption, csDoubleClicks, csOpaque});
  SetTabStop(true);
}

void TButtonControl::SetWordWrap(bool Value) {
  if (FWordWrap == Value) return;
  FWordWrap = Value;
  Invalidate();
}

void TButtonControl::SetPushed(bool Value) {
  if (FPushed == Value) return;
  FPushed = Value;
  Invalidate();
}

bool TButtonControl::ShowsFocus() { return Enabled() && HandleAllocated() && Focused(); }

void TButtonControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TWeakRef watch(this);
  if (Button == mbLeft && CanFocus() && !Focused()) SetFocus();
  // SetFocus can run handlers that free the button, and the weak reference stops the press if that
  // happens.
  if (!watch.Alive()) return;
  if (Button == mbLeft) {
    FMouseDown = true;
    SetMouseCapture(true);
    SetPushed(true);
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TButtonControl::MouseMove(TShiftState Shift, int X, int Y) {
  // While the left button is held, dragging off the button lifts it and dragging back pushes it
  // again.
  if (FMouseDown) SetPushed(PtInRect(ClientRect(), {X, Y}));
  TCustomControl::MouseMove(Shift, X, Y);
}

void TButtonControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TWeakRef watch(this);
  if (Button == mbLeft && FMouseDown) {
    FMouseDown = false;
    SetMouseCapture(false);
    // A release outside the client rect ends the press and the capture without a click.
    bool inside = PtInRect(ClientRect(), {X, Y});
    SetPushed(false);
    if (inside) Click();
  }
  // Click may free the button, so the base handler runs only while the button is still alive.
  if (watch.Alive()) TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TButtonControl::KeyDown(WORD& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  // Space is ignored while a mouse press is under way, and repeated key-down messages set the same
  // state again.
  if (Key != VK_SPACE || FMouseDown) return;
  FSpaceDown = true;
  SetPushed(true);
}

void TButtonControl::KeyUp(WORD& Key, TShiftState Shift) {
  TCustomControl::KeyUp(Key, Shift);
  // Only a Space press that this control saw go down produces a click when it is released.
  if (Key != VK_SPACE || !FSpaceDown) return;
  FSpaceDown = false;
  SetPushed(false);
  Click();
}

void TButtonControl::WMSetFocus(TMessage& Message) {
  TCustomControl::WMSetFocus(Message);
  Invalidate();
}

// A press in progress is abandoned with the focus.
void TButtonControl::WMKillFocus(TMessage& Message) {
  FSpaceDown = false;
  if (FMouseDown) {
    FMouseDown = false;
    SetMouseCapture(false);
  }
  SetPushed(false);
  TCustomControl::WMKillFocus(Message);
  Invalidate();
}

void TButtonControl::CMEnabledChanged(TMessage& Message) {
  TCustomControl::CMEnabledChanged(Message);
  Invalidate();
}

void TButtonControl::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CM_TEXTCHANGED: CMTextChanged(Message); return;
    case WM_GETDLGCODE: WMGetDlgCode(Message); return;
    default: TCustomControl::Dispatch(Message);
  }
}

void TButtonControl::CMDialogChar(TMessage& Message) {
  // An accelerator that does not match, or a button that cannot take the focus, leaves Result
  // unchanged.
  if (!IsAccel(WORD(Message.WParam), Caption()) || !CanFocus()) return;
  TWeakRef watch(this);
  SetFocus();
  // Clicks only if the button survived SetFocus and actually holds the focus.
  if (watch.Alive() && Focused()) Click();
  Message.Result = 1;
}

void TButtonControl::CMTextChanged(TMessage&) { Invalidate(); }

// Returning 0 asks the dialog manager for none of the keys a control may claim for itself.
void TButtonControl::WMGetDlgCode(TMessage& Message) { Message.Result = 0; }
