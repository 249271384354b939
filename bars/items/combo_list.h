#pragma once
// TqvBarDropDownListBox: the list a string combo drops under its link. A
// top-level, topmost tool window that is never activated: the combo's edit
// keeps the focus and hands the list its keys, and the list draws its
// selection as focused. Its rows are the combo's to measure and draw. The
// press that opens it may be dragged into it and released over an item.
// Unit qvBar.

#include "platform/controls/stdctrls/list_box.h"

class TqvBarCustomCombo;

class TqvBarDropDownListBox : public TCustomListBox {
  DECLARE_CLASS(TqvBarDropDownListBox, TCustomListBox)
public:
  explicit TqvBarDropDownListBox(TqvBarCustomCombo* ACombo);

  TqvBarCustomCombo* Combo() const { return FCombo; }
  // True while the button that opened the list is still held.
  bool Tracking() const { return FTracking; }
  // Takes the mouse when the primary button is down, so a drag from the
  // combo's button reaches the list.
  void StartTracking();
  void StopTracking();

  bool CanFocus() const override { return false; }
  void Dispatch(TMessage& Message) override;

protected:
  void CreateParams(TCreateParams& Params) override;
  void DrawItem(int Index, TRect Rect, TOwnerDrawState State) override;
  void MeasureItem(int Index, int& Height) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void KeyDown(WORD& Key, TShiftState Shift) override;
  void Click() override;

private:
  void WMNCPaint(TMessage& Message);
  void Accept();

  TqvBarCustomCombo* FCombo;
  bool FTracking = false;
};
