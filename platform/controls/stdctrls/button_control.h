#pragma once
// TButtonControl: what push buttons, check boxes and radio buttons share.
// A left press (or Space held down) shows the button pushed; releasing it
// over the button (or releasing Space) clicks. The accelerator of the
// caption focuses and clicks it.

#include "platform/controls/custom_control.h"

class TButtonControl : public TCustomControl {
  DECLARE_CLASS(TButtonControl, TCustomControl)
public:
  explicit TButtonControl(TComponent* AOwner);

  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  void Dispatch(TMessage& Message) override;

protected:
  // Shown pushed: pressed and, with the mouse, still over the button.
  bool Pushed() const { return FPushed; }
  void SetPushed(bool Value);
  // Whether the focus rectangle should show: focused and not disabled.
  bool ShowsFocus();
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void KeyDown(WORD& Key, TShiftState Shift) override;
  void KeyUp(WORD& Key, TShiftState Shift) override;
  void WMSetFocus(TMessage& Message) override;
  void WMKillFocus(TMessage& Message) override;
  void CMEnabledChanged(TMessage& Message) override;
  void CMDialogChar(TMessage& Message) override;
  virtual void CMTextChanged(TMessage& Message);
  virtual void WMGetDlgCode(TMessage& Message);

private:
  bool FWordWrap = false;
  bool FPushed = false;
  bool FMouseDown = false;
  bool FSpaceDown = false;
};
