#pragma once
// TControlCanvas: a canvas on a control's pixels. During painting it draws
// on the paint DC it is given; outside painting it takes a DC of the
// control's window (a windowless control: its parent's, moved and clipped
// to the control), which goes back after the message that asked for it.

#include "platform/core/weak_ref.h"
#include "platform/gfx/canvas.h"
#include "platform/win/types.h"

class TControl;

class TControlCanvas : public TCanvas {
  DECLARE_CLASS(TControlCanvas, TCanvas)
public:
  TControlCanvas() = default;
  ~TControlCanvas() override;

  TControl* Control() const { return FControl; }
  void SetControl(TControl* Value);
  // Gives back a DC the canvas took itself.
  void FreeHandle();
  // The DC with the font, pen and brush selected.
  HDC DrawingHandle();

protected:
  void CreateHandle() override;

private:
  TControl* FControl = nullptr;
  HDC FDeviceContext = nullptr;
  HWND FWindowHandle = nullptr;
};

// Gives back the DCs that unlocked canvases took outside painting.
void FreeDeviceContexts();

// Points a control's canvas at a paint DC for the life of the scope, also
// when painting raises.
class TCanvasPaintScope {
public:
  TCanvasPaintScope(TCanvas* Canvas, HDC DC);
  ~TCanvasPaintScope();
  TCanvasPaintScope(const TCanvasPaintScope&) = delete;
  TCanvasPaintScope& operator=(const TCanvasPaintScope&) = delete;

private:
  TWeakRef<TCanvas> FCanvas;
};
