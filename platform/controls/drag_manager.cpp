/*
 * Runs a drag as one process-wide TDragManager. BeginDrag asks the source for a drag object, or
 * makes a TDragControlObject it owns, then captures the mouse in a hidden window. That window's
 * CaptureWndProc turns moves into DragTo, and button-up, Escape or lost capture into DragDone.
 * DragTo activates only once the pointer has moved FThreshold pixels. It then follows the control
 * under the pointer, sends it enter, move and leave messages, and updates the cursor and drag
 * images. DragDone and ControlDestroyed clear the manager's state before notifying anyone, since
 * the handlers they call may end or start a drag themselves.
 */
#include "platform/controls/drag_manager.h"

#include <cstdlib>

#include "platform/controls/drag_image_list.h"
#include "platform/controls/screen.h"
#include "platform/controls/utility_window.h"
#include "platform/controls/win_control.h"
#include "platform/core/weak_ref.h"
#include "platform/win/coordinates.h"
#include "platform/win/cursor.h"
#include "platform/win/focus.h"
#include "platform/win/metrics.h"
#include "platform/win/virtual_keys.h"

TDragManager& DragManager() {
  static TDragManager manager;
  return manager;
}

void TDragManager::BeginDrag(TControl* Control, bool Immediate, int Threshold) {
  // Ignored while a drag is already running.
  if (FDragControl) return;
  // The press that starts the drag is over: the control forgets it.
  Control->SetControlState(Control->ControlState() - csLButtonDown - csClicked);
  Control->SetMouseCapture(false);
  // A negative threshold takes the system's drag distance.
  if (Threshold < 0) Threshold = GetSystemMetrics(SM_CXDRAG);
  // Set before DoStartDrag so that ControlDestroyed, or a handler cancelling the drag, can clear
  // it, which the check after the call detects.
  FDragControl = Control;
  TDragObject* object = nullptr;
  TWeakRef watch(Control);
  Control->DoStartDrag(object);
  if (!watch.Alive() || FDragControl != Control) {
    FDragControl = nullptr;
    return;
  }
  // The manager owns and frees the object only when the source supplied none.
  FOwnsObject = object == nullptr;
  FDragObject = object ? object : new TDragControlObject(Control);
  FDragObject->FDragTarget = nullptr;
  GetCursorPos(&FStartPos);
  FDragObject->FDragPos = FStartPos;
  FSavedCursor = GetCursor();
  // A zero threshold makes the DragTo call at the start activate at once, since abs(0) >= 0.
  FThreshold = Immediate ? 0 : Threshold;
  FActive = false;
  FCapture = AllocateHWnd([this](TMessage& Message) { CaptureWndProc(Message); });
  SetCapture(FCapture);
  if (Immediate) DragTo(FStartPos);
}

void TDragManager::CaptureWndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_MOUSEMOVE: {
      TPoint p = LParamToPoint(Message.LParam);
      ClientToScreen(FCapture, &p);
      DragTo(p);
      break;
    }
    case WM_CAPTURECHANGED:
      // LParam names the window gaining capture; losing capture to any other window cancels the
      // drag.
      if (HandleFromParam<HWND>(uintptr_t(Message.LParam)) != FCapture) DragDone(false);
      break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: DragDone(true); break;
    case CN_KEYDOWN:
      if (Message.WParam == VK_ESCAPE) {
        // A Result of 1 marks Escape as handled.
        Message.Result = 1;
        DragDone(false);
      }
      break;
  }
}

TObject* TDragManager::SourceSeenByTargets() const {
  // Targets see the source control itself when the manager made the object, and the source's own
  // object otherwise.
  if (FOwnsObject) return static_cast<TDragControlObject*>(FDragObject)->Control();
  return FDragObject;
}

bool TDragManager::SendDragMessage(TDragMessage Msg, TControl* Target, TPoint Pos) {
  TDragRec record{Pos, SourceSeenByTargets(), Target};
  // A non-zero answer from the target means it accepts.
  return Target->Perform(CM_DRAG, WPARAM(Msg), PackRecord<CM_DRAG>(&record)) != 0;
}

void TDragManager::DragTo(TPoint Pos) {
  if (!FDragObject) return;
  // With start (100, 100) and threshold 4, the point (103, 102) has not moved yet and (104, 100)
  // has. Once the drag is active, the distance is no longer checked.
  bool moved = std::abs(FStartPos.X - Pos.X) >= FThreshold || std::abs(FStartPos.Y - Pos.Y) >= FThreshold;
  if (!FActive && !moved) return;
  if (!FActive) {
    FActive = true;
    // The images are fetched once, when the drag activates.
    FDragImages = FDragObject->GetDragImages();
  }
  TControl* target = FindDragTarget(Pos, false);
  if (target != FDragObject->FDragTarget) {
    if (FDragObject->FDragTarget) SendDragMessage(dmDragLeave, FDragObject->FDragTarget, FDragObject->FDragPos);
    // A leave or enter handler may have ended the drag, which clears FDragObject.
    if (!FDragObject) return;
    FDragObject->FDragTarget = target;
    FDragObject->FDragPos = Pos;
    if (target) SendDragMessage(dmDragEnter, target, Pos);
    if (!FDragObject) return;
  }
  FDragObject->FDragPos = Pos;
  bool accepted = false;
  if (TControl* current = FDragObject->FDragTarget) {
    // Client coordinates of the pointer within the current target.
    FDragObject->FDragTargetPos = current->ScreenToClient(Pos);
    accepted = SendDragMessage(dmDragMove, current, Pos);
  }
  if (!FDragObject) return;
  ShowDragCursor(accepted, Pos);
  MoveDragImages(FDragObject->FDragTarget, Pos);
}

void TDragManager::ShowDragCursor(bool Accepted, TPoint Pos) {
  TCursor cursor = FDragObject->GetDragCursor(Accepted, Pos.X, Pos.Y);
  // Screen may be null, and the cursor is then left as it is.
  if (Screen) SetCursor(Screen->Cursors(cursor));
}

// The images show over no control and over controls that display them.
void TDragManager::MoveDragImages(TControl* Target, TPoint Pos) {
  if (!FDragImages) return;
  if (Target && !Target->ControlStyle().Contains(csDisplayDragImage)) FDragImages->EndDrag();
  else if (FDragImages->Dragging()) FDragImages->DragMove(Pos.X, Pos.Y);
  else FDragImages->BeginDrag(Pos.X, Pos.Y);
}

void TDragManager::EndDragImages() {
  TDragImageList* images = FDragImages;
  // Cleared before EndDrag so nothing reached from EndDrag acts on the list again.
  FDragImages = nullptr;
  if (images) images->EndDrag();
}

void TDragManager::DragImagesDestroyed(TDragImageList* Images) {
  // Called by the list's destructor so the manager never touches a freed list.
  if (FDragImages == Images) FDragImages = nullptr;
}

void TDragManager::ReleaseDragCapture() {
  HWND capture = FCapture;
  FCapture = nullptr;
  // Capture is released only if the hidden window still holds it.
  if (GetCapture() == capture) ReleaseCapture();
  DeallocateHWnd(capture);
}

// The order is the class library's: the target hears leave (answering
// whether it takes the drop) and then drop, the source ends its drag last.
void TDragManager::DragDone(bool Drop) {
  // Releasing capture sends WM_CAPTURECHANGED, which re-enters DragDone(false). FCancelling makes
  // that nested call return at once.
  if (!FDragObject || FDragObject->FCancelling) return;
  TDragObject* object = FDragObject;
  bool owned = FOwnsObject;
  object->FCancelling = true;
  object->FDropped = Drop;
  EndDragImages();
  ReleaseDragCapture();
  TControl* target = object->FDragTarget;
  TPoint targetPos = target ? target->ScreenToClient(object->FDragPos) : object->FDragPos;
  // Leave is sent only if the drag became active and has a target. Drop is tested last, so a
  // cancel still sends leave. Acceptance needs both the target's yes and a drop.
  bool accepted = FActive && target && SendDragMessage(dmDragLeave, target, object->FDragPos) && Drop;
  SetCursor(FSavedCursor);
  TObject* source = SourceSeenByTargets();
  // Cleared before the drop and Finished so their handlers may start a new drag.
  FDragControl = nullptr;
  FDragObject = nullptr;
  FActive = false;
  // Read again because the target may have been destroyed during leave, and ControlDestroyed
  // clears FDragTarget.
  target = object->FDragTarget;
  if (target) {
    TDragRec record{accepted ? object->FDragPos : TPoint{}, source, target};
    target->Perform(CM_DRAG, accepted ? dmDragDrop : dmDragCancel, PackRecord<CM_DRAG>(&record));
  }
  // Finished receives client coordinates only for an accepted drop, and (0, 0) otherwise.
  if (!accepted) targetPos = {};
  object->FCancelling = false;
  object->Finished(accepted ? target : nullptr, targetPos.X, targetPos.Y, accepted);
  if (owned) object->Free();
}

// Before the drag object exists, during DoStartDrag, only FDragControl is cleared, and BeginDrag's
// check then abandons the drag.
void TDragManager::ControlDestroyed(TControl* Control) {
  if (!FDragObject) {
    if (FDragControl == Control) FDragControl = nullptr;
    return;
  }
  // A destroyed target is forgotten so no further messages go to it.
  if (FDragObject->FDragTarget == Control) FDragObject->FDragTarget = nullptr;
  if (FDragControl != Control) return;
  // The source is going: the drag ends without it hearing of it.
  if (FOwnsObject) static_cast<TDragControlObject*>(FDragObject)->FControl = nullptr;
  TDragObject* object = FDragObject;
  bool owned = FOwnsObject;
  FDragObject = nullptr;
  FDragControl = nullptr;
  FActive = false;
  EndDragImages();
  ReleaseDragCapture();
  SetCursor(FSavedCursor);
  if (owned) object->Free();
}
