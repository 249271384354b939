#pragma once
// TSpinButton: an up and a down arrow button stacked in one control. A press
// clicks at once and, held, repeats after a pause. It never takes the focus:
// the control it serves keeps it.

#include "platform/controls/custom_control.h"

class TSpinButton : public TCustomControl {
  DECLARE_CLASS(TSpinButton, TCustomControl)
public:
  explicit TSpinButton(TComponent* AOwner);
  ~TSpinButton() override;

  // Milliseconds before the first repeat, and between repeats.
  static constexpr unsigned InitialRepeatPause = 400;
  static constexpr unsigned RepeatPause = 100;

  void Dispatch(TMessage& Message) override;

  TNotifyEvent OnUpClick;
  TNotifyEvent OnDownClick;

protected:
  enum class TPart { None, Up, Down };

  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  virtual void WMTimer(TMessage& Message);

private:
  TPart PartAt(int X, int Y) const;
  TRect PartRect(TPart Part) const;
  void ClickPart(TPart Part);
  void StopRepeat();

  TPart FPressed = TPart::None;
  bool FPressedInside = false;
};
