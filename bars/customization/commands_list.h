#pragma once
// The customization dialog's command list: one 22-pixel row per command of
// the selected category (its caption, the item as the row's object), drawn
// the way the manager's style draws the item. A press on the selected row
// that turns into a drag carries the command onto a bar.
// Unit qvBarCustForm.

#include "bars/customization/dialog_form.h"
#include "platform/controls/stdctrls/list_box.h"

class TqvBarCustomizingForm::TCommandsListBox : public TCustomListBox {
public:
  static constexpr int RowHeight = 22;

  explicit TCommandsListBox(TqvBarCustomizingForm* Dialog);

  TqvBarItem* Commands(int Row) const;
  int IndexOfCommand(TqvBarItem* Item) const;
  // The list's background follows the manager's style.
  void ApplyStyle();

protected:
  void MeasureItem(int Index, int& Height) override;
  void PaintRow(int Index, TRect Rect) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void WMSetFocus(TMessage& Message) override;
  void Dispatch(TMessage& Message) override;

private:
  void DrawCommand(TqvBarItem* Item, TRect Rect, bool Selected);
  void RightPress(int X, int Y);

  TqvBarCustomizingForm* FDialog;
};
