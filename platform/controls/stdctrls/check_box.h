#pragma once
// TCheckBox: a box that is checked, unchecked or (with AllowGrayed) grayed,
// with its caption beside it. Clicking or Space moves to the next state:
// unchecked, checked, then grayed when allowed.

#include "platform/controls/edit.h"
#include "platform/controls/stdctrls/button_control.h"

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

extern const TEnumInfo CheckBoxStateInfo;

class TCustomCheckBox : public TButtonControl {
  DECLARE_CLASS(TCustomCheckBox, TButtonControl)
public:
  explicit TCustomCheckBox(TComponent* AOwner);

  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }
  TCheckBoxState State() const { return FState; }
  void SetState(TCheckBoxState Value);
  bool Checked() const { return FState == cbChecked; }
  void SetChecked(bool Value) { SetState(Value ? cbChecked : cbUnchecked); }
  // taLeftJustify puts the caption left of the box.
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);

protected:
  // The next state a click gives.
  virtual void Toggle();
  void Click() override;
  void Paint() override;

private:
  TCheckBoxState FState = cbUnchecked;
  bool FAllowGrayed = false;
  TAlignment FAlignment = taRightJustify;
};

class TCheckBox : public TCustomCheckBox {
  DECLARE_CLASS(TCheckBox, TCustomCheckBox)
public:
  explicit TCheckBox(TComponent* AOwner) : TCustomCheckBox(AOwner) {}
};

// Draws a check mark button with its caption as check boxes and radio
// buttons look; answers the rectangle the caption took.
TRect PaintCheckCaption(TCustomControl* Control, unsigned FrameState, bool Focused, TAlignment Alignment,
                        bool WordWrap);
