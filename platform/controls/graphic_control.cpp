/*
 * Gives a windowless control a canvas bound to itself and answers WM_PAINT by calling Paint on the
 * DC passed in WParam; other messages go to TControl.
 */
#include "platform/controls/graphic_control.h"

#include "platform/controls/control_canvas.h"

IMPLEMENT_ABSTRACT(TGraphicControl, TControl, nullptr);

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner), FCanvas(new TControlCanvas()) {
  static_cast<TControlCanvas*>(FCanvas.get())->SetControl(this);
}

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::Dispatch(TMessage& Message) {
  if (Message.Msg == WM_PAINT) {
    WMPaint(Message);
    return;
  }
  TControl::Dispatch(Message);
}

// The parent hands over its paint DC, already moved to this control.
void TGraphicControl::WMPaint(TMessage& Message) {
  // A zero WParam carries no DC, so nothing is drawn.
  if (!Message.WParam) return;
  TCanvasPaintScope scope(FCanvas.get(), reinterpret_cast<HDC>(Message.WParam));
  Paint();
}
