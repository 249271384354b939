#pragma once
// TCheckListBox: a list box with a check box before each item. Clicking a
// box or pressing Space toggles the item's box (through grayed when
// AllowGrayed) and fires OnClickCheck.

#include "platform/controls/stdctrls/list_box.h"

class TCheckListBox : public TCustomListBox {
  DECLARE_CLASS(TCheckListBox, TCustomListBox)
public:
  explicit TCheckListBox(TComponent* AOwner);

  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }
  bool Checked(int Index) const { return State(Index) == cbChecked; }
  void SetChecked(int Index, bool Value) { SetState(Index, Value ? cbChecked : cbUnchecked); }
  TCheckBoxState State(int Index) const;
  void SetState(int Index, TCheckBoxState Value);
  bool ItemEnabled(int Index) const;
  void SetItemEnabled(int Index, bool Value);

  TNotifyEvent OnClickCheck;

protected:
  virtual void ClickCheck();
  void PaintRow(int Index, TRect Rect) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void KeyPress(char32_t& Key) override;

private:
  void ToggleState(int Index);

  bool FAllowGrayed = false;
};
