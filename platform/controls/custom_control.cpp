/*
 * Gives a window control a canvas of its own, created with the control and bound to it. The canvas
 * is lent the paint DC during Paint and otherwise takes a window DC.
 */
#include "platform/controls/custom_control.h"

#include "platform/controls/control_canvas.h"

IMPLEMENT_ABSTRACT(TCustomControl, TWinControl, nullptr);

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner), FCanvas(new TControlCanvas()) {
  static_cast<TControlCanvas*>(FCanvas.get())->SetControl(this);
}

TCustomControl::~TCustomControl() = default;

HDC TCustomControl::DrawingHandle() { return static_cast<TControlCanvas*>(FCanvas.get())->DrawingHandle(); }

// The canvas draws on the paint DC for the time of Paint.
void TCustomControl::PaintWindow(HDC DC) {
  TCanvasPaintScope scope(FCanvas.get(), DC);
  Paint();
}

void TCustomControl::DestroyWnd() {
  // The canvas's window DC is released while the window it came from still exists.
  static_cast<TControlCanvas*>(FCanvas.get())->FreeHandle();
  TWinControl::DestroyWnd();
}
