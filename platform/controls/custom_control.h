#pragma once
// TCustomControl: a window control that paints itself on a canvas.

#include "platform/controls/win_control.h"

class TCanvas;

class TCustomControl : public TWinControl {
  DECLARE_CLASS(TCustomControl, TWinControl)
public:
  explicit TCustomControl(TComponent* AOwner);
  ~TCustomControl() override;

  // Draws on the paint DC inside Paint and on a window DC elsewhere.
  TCanvas* Canvas() const { return FCanvas.get(); }
  // The canvas's DC with its font, pen and brush selected, for the
  // platform's drawing routines (DrawText, DrawEdge).
  HDC DrawingHandle();

protected:
  // Draws the control; the canvas is clipped to what needs painting.
  virtual void Paint() {}
  void PaintWindow(HDC DC) override;
  void DestroyWnd() override;

private:
  TOwned<TCanvas> FCanvas;
};
