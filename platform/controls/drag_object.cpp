/*
 * Implements the drag objects' answers: the cursor for an accepted or refused point, the images to
 * carry, and how a control's drag ends, with its cancel reported first when refused.
 */
#include "platform/controls/drag_object.h"

#include "platform/core/weak_ref.h"

IMPLEMENT_CLASS_WITH(TDragObject, TObject, nullptr, nullptr, false);
IMPLEMENT_CLASS_WITH(TDragControlObject, TDragObject, nullptr, nullptr, false);
IMPLEMENT_CLASS_WITH(TDragDockObject, TDragControlObject, nullptr, nullptr, false);

TCursor TDragObject::GetDragCursor(bool Accepted, int X, int Y) { return Accepted ? crDrag : crNoDrop; }

TCursor TDragControlObject::GetDragCursor(bool Accepted, int X, int Y) {
  return Accepted ? FControl->DragCursor() : crNoDrop;
}

TDragImageList* TDragControlObject::GetDragImages() { return FControl ? FControl->GetDragImages() : nullptr; }

void TDragControlObject::Finished(TObject* Target, int X, int Y, bool Accepted) {
  // DragCanceled may free the control; the weak reference keeps DoEndDrag from reaching it then.
  TWeakRef watch(FControl);
  if (!Accepted) {
    FControl->DragCanceled();
    Target = nullptr;
  }
  if (watch.Alive()) FControl->DoEndDrag(Target, X, Y);
}
