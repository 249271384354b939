// Unit qvBarCustForm.
#include "bars/customization/checkable_button.h"

#include "bars/menus/popup_menu.h"
#include "platform/controls/form.h"
#include "platform/core/weak_ref.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/draw_edge.h"
#include "platform/gfx/text.h"
#include "platform/win/cursor.h"
#include "platform/win/keyboard_state.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"

IMPLEMENT_COMPONENT(TCheckableButton, TGraphicControl, nullptr);

TCheckableButton::TCheckableButton(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetControlStyle(ControlStyle() - csCaptureMouse);
}

void TCheckableButton::SetDropDownMenu(TqvBarPopupMenu* Value) {
  // Setting the same menu again returns early, so the free notification is not registered twice.
  if (Value == FDropDownMenu) return;
  // Registering with the new menu makes Notification clear the pointer if that menu is freed
  // first.
  if (FDropDownMenu) FDropDownMenu->RemoveFreeNotification(this);
  FDropDownMenu = Value;
  if (Value) Value->FreeNotification(this);
}

void TCheckableButton::Notification(TComponent* AComponent, TOperation Operation) {
  TGraphicControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FDropDownMenu) FDropDownMenu = nullptr;
}

void TCheckableButton::SetDown(bool Value) {
  if (Value == FDown) return;
  FDown = Value;
  Repaint();
  // Coming up, or going down with no menu, only repaints.
  if (!FDown || !FDropDownMenu) return;
  // Waiting for the release and the popup both run the message loop, which may free this button;
  // watch is checked after each.
  TWeakRef watch(this);
  TakePressRelease();
  if (!watch.Alive()) return;
  const TPoint below = ClientToScreen({0, Height()});
  // The menu flips above the button when it does not fit below it.
  FDropDownMenu->PopupEx(below.X, below.Y, TRect{}, true, Height(), 0);
  if (watch.Alive()) MenuClosed();
}

// A menu with no bar above it closes on a left release outside it, so the
// release of the press that set the button down must not reach it.
void TCheckableButton::TakePressRelease() {
  MSG message;
  // Removes the pending left release. It stops early if the left button is already up (a
  // non-negative key state) or if WaitMessage fails.
  while (!PeekMessage(&message, nullptr, WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE)) {
    if (GetAsyncKeyState(VK_LBUTTON) >= 0 || !WaitMessage()) return;
  }
}

void TCheckableButton::MenuClosed() {
  TPoint cursor;
  GetCursorPos(&cursor);
  // The cursor is converted to client coordinates, so only a press still held over this button
  // sets the flag.
  FIgnoreNextPress = GetAsyncKeyState(VK_LBUTTON) < 0 && PtInRect(ClientRect(), ScreenToClient(cursor));
  // FDown is false after this, so SetDown only repaints and opens no menu.
  SetDown(false);
}

void TCheckableButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  if (FIgnoreNextPress) {
    FIgnoreNextPress = false;
    return;
  }
  // If the button is already down, SetDown returns at once, so a second press does not open the
  // menu again.
  SetDown(true);
}

bool TCheckableButton::FormActive() const {
  TCustomForm* form = GetParentForm(this);
  return form && form->Active();
}

void TCheckableButton::Paint() {
  TRect r = ClientRect();
  Canvas()->Brush()->SetColor(clBtnFace);
  Canvas()->Brush()->SetStyle(bsSolid);
  Canvas()->FillRect(r);
  TRect edge = r;
  // Sunken while down; the raised hover edge shows only while the pointer is over the button and
  // its form is active.
  if (FDown)
    DrawEdge(Canvas()->Handle(), edge, BDR_SUNKENOUTER, BF_RECT);
  else if (FMouseInControl && FormActive())
    DrawEdge(Canvas()->Handle(), edge, BDR_RAISEDINNER, BF_RECT);
  // The caption moves 1 pixel right and down while the button is down, which makes it look
  // pressed.
  if (FDown) OffsetRect(r, 1, 1);
  Canvas()->SetFont(Font());
  Canvas()->Font()->SetColor(clBtnText);
  Canvas()->Brush()->SetStyle(bsClear);
  DrawText(Canvas()->Handle(), Caption(), r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void TCheckableButton::CMMouseEnter(TMessage& Message) {
  TGraphicControl::CMMouseEnter(Message);
  FMouseInControl = true;
  Repaint();
}

void TCheckableButton::CMMouseLeave(TMessage& Message) {
  TGraphicControl::CMMouseLeave(Message);
  FMouseInControl = false;
  Repaint();
}
