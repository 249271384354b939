#pragma once
// The drag manager: one drag at a time. A drag runs in the ordinary message
// loop: a hidden capture window takes the mouse (a hook may send it
// WM_MOUSEMOVE too) and the key messages the application routes to it, so
// Esc cancels. Until the pointer has moved the threshold the drag is only
// pending; then the target under the pointer is found across controls and
// forms and hears dsDragEnter, dsDragMove and dsDragLeave through CM_DRAG.
// The drag object's cursor shows while the drag is under way, and its drag
// images follow the pointer over targets that display them.

#include "platform/controls/drag_object.h"

class TDragManager {
public:
  // Starts dragging Control (see TControl::BeginDrag).
  void BeginDrag(TControl* Control, bool Immediate, int Threshold);
  // Ends the drag; Drop asks the target under the pointer to take it.
  void DragDone(bool Drop);
  // Moves the drag to a screen point.
  void DragTo(TPoint Pos);

  TControl* DragControl() const { return FDragControl; }
  TDragObject* DragObject() const { return FDragObject; }
  bool Active() const { return FActive; }
  HWND CaptureWindow() const { return FCapture; }

  // Forgets a control that is being destroyed; a drag it takes part in ends.
  void ControlDestroyed(TControl* Control);
  void DragImagesDestroyed(TDragImageList* Images);

private:
  void CaptureWndProc(TMessage& Message);
  bool SendDragMessage(TDragMessage Msg, TControl* Target, TPoint Pos);
  TObject* SourceSeenByTargets() const;
  void ReleaseDragCapture();
  void ShowDragCursor(bool Accepted, TPoint Pos);
  void MoveDragImages(TControl* Target, TPoint Pos);
  void EndDragImages();

  TControl* FDragControl = nullptr;
  TDragObject* FDragObject = nullptr;
  TDragImageList* FDragImages = nullptr;
  bool FOwnsObject = false;
  bool FActive = false;
  TPoint FStartPos;
  int FThreshold = 0;
  HWND FCapture = nullptr;
  HCURSOR FSavedCursor = nullptr;
};

TDragManager& DragManager();
