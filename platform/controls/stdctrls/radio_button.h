#pragma once
// TRadioButton: one choice of a group: checking it unchecks the other radio
// buttons of its parent. Only the checked one is a tab stop; the arrow keys
// move through the group and check the button they reach.

#include "platform/controls/stdctrls/check_box.h"

class TRadioButton : public TButtonControl {
  DECLARE_CLASS(TRadioButton, TButtonControl)
public:
  explicit TRadioButton(TComponent* AOwner);

  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);

protected:
  void Click() override;
  void Paint() override;
  void WMSetFocus(TMessage& Message) override;
  void WMGetDlgCode(TMessage& Message) override;

private:
  void UncheckSiblings();

  bool FChecked = false;
  TAlignment FAlignment = taRightJustify;
};
