// Unit qvBarCustForm.
#include "bars/customization/commands_list.h"

#include "bars/items/item.h"
#include "bars/manager/manager.h"
#include "bars/menus/popup_menu.h"
#include "platform/controls/control_messages.h"
#include "platform/controls/form_designer.h"
#include "platform/core/weak_ref.h"
#include "platform/gfx/canvas.h"
#include "platform/win/cursor.h"
#include "platform/win/messages.h"
#include "platform/win/mouse_tracking.h"
#include "platform/win/window.h"

TqvBarCustomizingForm::TCommandsListBox::TCommandsListBox(TqvBarCustomizingForm* Dialog)
    : TCustomListBox(Dialog), FDialog(Dialog) {
  // The drag of a command takes the capture itself.
  SetControlStyle(ControlStyle() - csCaptureMouse + csOpaque);
  // Variable owner-draw makes the list call MeasureItem for each row, which gives every row
  // RowHeight.
  SetStyle(lbOwnerDrawVariable);
}

TqvBarItem* TqvBarCustomizingForm::TCommandsListBox::Commands(int Row) const {
  return static_cast<TqvBarItem*>(Items()->Objects(Row));
}

int TqvBarCustomizingForm::TCommandsListBox::IndexOfCommand(TqvBarItem* Item) const {
  return Items()->IndexOfObject(Item);
}

void TqvBarCustomizingForm::TCommandsListBox::ApplyStyle() {
  TqvBarManager* manager = FDialog->BarManager();
  // With no manager, or a style that is not flat, the list uses the button-face colour.
  SetColor(manager && manager->IsFlat() ? clWindow : clBtnFace);
}

void TqvBarCustomizingForm::TCommandsListBox::MeasureItem(int, int& Height) { Height = RowHeight; }

void TqvBarCustomizingForm::TCommandsListBox::PaintRow(int Index, TRect Rect) {
  bool selected = Selected(Index);
  DrawCommand(Commands(Index), Rect, selected);
  bool flat = FDialog->BarManager() && FDialog->BarManager()->IsFlat();
  // The focus rectangle is drawn only in non-flat styles; flat styles frame the selected row in
  // DrawCommand instead.
  if (Index == ItemIndex() && Focused() && !flat) Canvas()->DrawFocusRect(Rect);
}

void TqvBarCustomizingForm::TCommandsListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbRight) {
    RightPress(X, Y);
    return;
  }
  TWeakRef watch(this);
  // At design time a double-click opens the row's command in the designer. The press never reaches
  // the base handler, so no drag can start from it.
  if (Button == mbLeft && Shift.Contains(ssDouble)) {
    int row = ItemAtPos({X, Y}, true);
    if (row >= 0 && FDialog->Designing()) FDialog->Designer()->Edit(Commands(row));
    return;
  }
  TCustomListBox::MouseDown(Button, Shift, X, Y);
  // The base handler can run events that free the list, so the weak reference is checked first.
  if (!watch.Alive() || Button != mbLeft) return;
  int row = ItemAtPos({X, Y}, true);
  // After the base handler, a drag starts only from a row that is now selected.
  if (row < 0 || !Selected(row)) return;
  TPoint screen = ClientToScreen({X, Y});
  // DragDetect waits until the mouse moves past the drag threshold (true) or the button is
  // released (false).
  if (HandleAllocated() && DragDetect(Handle(), screen) && watch.Alive())
    FDialog->BarManager()->DragItem(Commands(row), nullptr);
}

void TqvBarCustomizingForm::TCommandsListBox::RightPress(int X, int Y) {
  TWeakRef watch(this);
  // The list takes focus, selects the row under the cursor and raises Click, so the dialog updates
  // as for a left selection before the menu appears.
  if (CanFocus()) SetFocus();
  if (!watch.Alive()) return;
  int row = ItemAtPos({X, Y}, true);
  if (row >= 0) SetItemIndex(row);
  Click();
  // The command menu is offered only at design time.
  if (!watch.Alive() || !FDialog->Designing()) return;
  TPoint cursor;
  GetCursorPos(&cursor);
  FDialog->CommandsPopup->Popup(cursor.X, cursor.Y);
}

void TqvBarCustomizingForm::TCommandsListBox::WMSetFocus(TMessage& Message) {
  TCustomListBox::WMSetFocus(Message);
  // When the list gains focus with no current row, the first row becomes current so the keyboard
  // has a place to start; an empty list is left alone.
  if (ItemIndex() >= 0 || Items()->Count() == 0) return;
  SetItemIndex(0);
  Click();
}

void TqvBarCustomizingForm::TCommandsListBox::Dispatch(TMessage& Message) {
  // Mouse activation arrives before the press, so the row under the cursor becomes current before
  // the list is activated.
  if (Message.Msg == WM_MOUSEACTIVATE) {
    TPoint p;
    GetCursorPos(&p);
    int row = ItemAtPos(ScreenToClient(p), true);
    if (row >= 0) SetItemIndex(row);
  }
  TCustomListBox::Dispatch(Message);
}
