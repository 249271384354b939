/*
 * Lends a control's canvas a device context on demand. CreateHandle takes a window DC, which for a
 * windowless control is the parent's, shifted and clipped. It records the canvas in a process-wide
 * list. FreeHandle releases the DC and removes the canvas from that list. FreeDeviceContexts walks
 * the list. TCanvasPaintScope swaps in a paint DC under the canvas's lock.
 */
#include "platform/controls/control_canvas.h"

#include <algorithm>
#include <vector>

#include "platform/controls/win_control.h"
#include "platform/win/paint.h"

IMPLEMENT_CLASS_WITH(TControlCanvas, TCanvas, nullptr, nullptr, false);

namespace {
std::vector<TControlCanvas*>& CanvasesWithDC() {
  static std::vector<TControlCanvas*> list;
  return list;
}
}  // namespace

TControlCanvas::~TControlCanvas() { FreeHandle(); }

void TControlCanvas::SetControl(TControl* Value) {
  if (FControl == Value) return;
  // The old DC belongs to the old control's window, so it is released before the control changes.
  FreeHandle();
  FControl = Value;
}

void TControlCanvas::CreateHandle() {
  if (!FControl) throw EInvalidOperation("Canvas does not allow drawing");
  TPoint offset;
  TWinControl* window = dynamic_cast<TWinControl*>(FControl);
  if (!window) {
    window = FControl->Parent();
    if (!window) throw EInvalidOperation("Control '" + FControl->Name() + "' has no parent window");
    offset = {FControl->Left(), FControl->Top()};
  }
  FWindowHandle = window->Handle();
  FDeviceContext = GetDC(FWindowHandle);
  if (!FDeviceContext) throw EOutOfResources("Out of system resources");
  // For a windowless control at (10, 20) sized 50 by 30, drawing at (0, 0) lands at (10, 20) in
  // the parent and is clipped to 50 by 30.
  if (offset.X || offset.Y || window != FControl) {
    SetViewportOrgEx(FDeviceContext, offset.X, offset.Y, nullptr);
    IntersectClipRect(FDeviceContext, 0, 0, FControl->Width(), FControl->Height());
  }
  CanvasesWithDC().push_back(this);
  SetHandle(FDeviceContext);
}

HDC TControlCanvas::DrawingHandle() {
  RequiredState({csHandleValid, csFontValid, csPenValid, csBrushValid});
  return Handle();
}

void TControlCanvas::FreeHandle() {
  if (!FDeviceContext) return;
  HDC dc = FDeviceContext;
  // The field is cleared before the release, so a repeated call returns at once.
  FDeviceContext = nullptr;
  SetHandle(nullptr);
  ReleaseDC(FWindowHandle, dc);
  auto& list = CanvasesWithDC();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void FreeDeviceContexts() {
  auto& list = CanvasesWithDC();
  // Walks backwards and rechecks the bound, because FreeHandle removes entries from the list.
  for (size_t i = list.size(); i-- > 0;) {
    if (i >= list.size()) continue;
    TControlCanvas* canvas = list[i];
    // A canvas that cannot be locked is skipped and keeps its DC.
    if (!canvas->TryLock()) continue;
    canvas->FreeHandle();
    canvas->Unlock();
  }
}

TCanvasPaintScope::TCanvasPaintScope(TCanvas* Canvas, HDC DC) : FCanvas(Canvas) {
  // A window DC taken earlier goes back before the paint DC replaces it.
  static_cast<TControlCanvas*>(Canvas)->FreeHandle();
  Canvas->Lock();
  Canvas->SetHandle(DC);
}

// Paint may have freed the control, and its canvas with it.
TCanvasPaintScope::~TCanvasPaintScope() {
  TCanvas* canvas = FCanvas.Get();
  if (!canvas) return;
  canvas->SetHandle(nullptr);
  canvas->Unlock();
}
