// Unit qvBarCustForm.
#include "bars/customization/toolbar_check_list.h"

#include "bars/windows/bar.h"
#include "platform/controls/stdctrls/canvas_text.h"
#include "platform/core/weak_ref.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/frame_control.h"
#include "platform/gfx/text.h"
#include "platform/win/paint.h"
#include "platform/win/virtual_keys.h"

TqvBarCustomizingForm::TCheckListBox::TCheckListBox(TqvBarCustomizingForm* Dialog)
    : TCustomListBox(Dialog), FDialog(Dialog) {
  // Every row has the same height and is drawn by DrawItem.
  SetStyle(lbOwnerDrawFixed);
}

TqvBar* TqvBarCustomizingForm::TCheckListBox::Bars(int Row) const {
  return static_cast<TqvBar*>(Items()->Objects(Row));
}

int TqvBarCustomizingForm::TCheckListBox::IndexOfBar(TqvBar* Bar) const { return Items()->IndexOfObject(Bar); }

TRect TqvBarCustomizingForm::TCheckListBox::CheckRect(int Row) const {
  TRect r = ItemRect(Row);
  // A row at left 0 with height 18 gives a check cell from 0 to 18.
  r.Right = r.Left + r.Height();
  return r;
}

void TqvBarCustomizingForm::TCheckListBox::InvalidateRow(int Row) {
  if (Row < 0 || !HandleAllocated()) return;
  TRect r = ItemRect(Row);
  // No background erase: DrawItem fills the whole row itself.
  InvalidateRect(Handle(), &r, false);
}

void TqvBarCustomizingForm::TCheckListBox::DrawItem(int Index, TRect Rect, TOwnerDrawState State) {
  TRect check = Rect;
  check.Right = check.Left + Rect.Height();
  TRect text = Rect;
  text.Left = check.Right;
  // The text part takes the current brush, the selection colour on a selected row, while the check
  // cell always takes the control's colour; the brush is restored for later drawing.
  Canvas()->FillRect(text);
  TColor face = Canvas()->Brush()->Color();
  Canvas()->Brush()->SetColor(Color());
  Canvas()->FillRect(check);
  Canvas()->Brush()->SetColor(face);
  TqvBar* bar = Bars(Index);
  unsigned look = DFCS_BUTTONCHECK;
  if (bar->Visible()) look |= DFCS_CHECKED;
  if (!bar->CanUserHide()) look |= DFCS_INACTIVE;
  TRect frame = check;
  // The box sits one pixel inside the cell.
  InflateRect(frame, -1, -1);
  DrawFrameControl(Canvas()->Handle(), frame, DFC_BUTTON, look);
  text.Left += 2;
  DrawCanvasText(Canvas(), Items()->Strings(Index), text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

// A press in the check cell or a double click on a row switches the bar;
// a double click inside the cell counts as one press there.
void TqvBarCustomizingForm::TCheckListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TWeakRef watch(this);
  TCustomListBox::MouseDown(Button, Shift, X, Y);
  // The base handler may free the list, so the weak reference is checked first.
  if (!watch.Alive() || Button != mbLeft) return;
  // Passing true gives -1 for a point below the last row.
  int row = ItemAtPos({X, Y}, true);
  if (row < 0) return;
  bool inCheck = PtInRect(CheckRect(row), {X, Y});
  if (inCheck || Shift.Contains(ssDouble)) FDialog->ToggleBar(row);
}

void TqvBarCustomizingForm::TCheckListBox::KeyDown(WORD& Key, TShiftState Shift) {
  if (Key == VK_SPACE && ItemIndex() >= 0) {
    FDialog->ToggleBar(ItemIndex());
    // Zeroing the key keeps the base from handling the space as well.
    Key = 0;
    return;
  }
  TCustomListBox::KeyDown(Key, Shift);
}
