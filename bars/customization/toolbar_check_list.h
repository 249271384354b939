#pragma once
// The customization dialog's toolbar list: one row per bar (its caption,
// the bar as the row's object) with a check cell at the left that shows
// whether the bar is visible, drawn inactive for a bar the user may not
// hide.
// Unit qvBarCustForm.

#include "bars/customization/dialog_form.h"
#include "platform/controls/stdctrls/list_box.h"

class TqvBarCustomizingForm::TCheckListBox : public TCustomListBox {
public:
  explicit TCheckListBox(TqvBarCustomizingForm* Dialog);

  TqvBar* Bars(int Row) const;
  int IndexOfBar(TqvBar* Bar) const;
  TqvBar* SelectedBar() const { return ItemIndex() >= 0 ? Bars(ItemIndex()) : nullptr; }
  // The check cell: a square as wide as the row is high.
  TRect CheckRect(int Row) const;
  void InvalidateRow(int Row);

protected:
  void DrawItem(int Index, TRect Rect, TOwnerDrawState State) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void KeyDown(WORD& Key, TShiftState Shift) override;

private:
  TqvBarCustomizingForm* FDialog;
};
