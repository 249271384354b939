#include "platform/controls/custom_control.h"

#include "platform/controls/control_canvas.h"

IMPLEMENT_ABSTRACT(TCustomControl, TWinControl, nullptr);

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner), FCanvas(new TControlCanvas()) {
  static_cast<TControlCanvas*>(FCanvas)->SetControl(this);
}

TCustomControl::~TCustomControl() { FCanvas->Free(); }

HDC TCustomControl::DrawingHandle() { return static_cast<TControlCanvas*>(FCanvas)->DrawingHandle(); }

// The canvas draws on the paint DC for the time of Paint.
void TCustomControl::PaintWindow(HDC DC) {
  TCanvasPaintScope scope(FCanvas, DC);
  Paint();
}

void TCustomControl::DestroyWnd() {
  static_cast<TControlCanvas*>(FCanvas)->FreeHandle();
  TWinControl::DestroyWnd();
}
