#pragma once
// TGraphicControl: a control without a window. Its parent paints it in the
// parent's WM_PAINT and passes it the mouse messages over its bounds.

#include "platform/controls/control.h"

class TCanvas;

class TGraphicControl : public TControl {
  DECLARE_CLASS(TGraphicControl, TControl)
public:
  explicit TGraphicControl(TComponent* AOwner);
  ~TGraphicControl() override;

  TCanvas* Canvas() const { return FCanvas.get(); }
  void Dispatch(TMessage& Message) override;

protected:
  virtual void Paint() {}
  virtual void WMPaint(TMessage& Message);

private:
  TOwned<TCanvas> FCanvas;
};
