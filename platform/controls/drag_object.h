#pragma once
// Drag objects: what a drag carries. A control that starts a drag may
// supply its own object in OnStartDrag; otherwise the drag manager makes a
// TDragControlObject for it, and the targets then see the control itself
// as the Source.

#include "platform/controls/control.h"

class TDragImageList;

enum TDragMessage { dmDragEnter, dmDragLeave, dmDragMove, dmDragDrop, dmDragCancel };

// LParam of CM_DRAG.
struct TDragRec {
  TPoint Pos;               // screen coordinates
  TObject* Source = nullptr;
  TControl* Target = nullptr;
};

class TDragObject : public TObject {
  DECLARE_CLASS(TDragObject, TObject)
public:
  // The cursor while the pointer is at screen point (X, Y): crDrag where the
  // target accepts, crNoDrop elsewhere.
  virtual TCursor GetDragCursor(bool Accepted, int X, int Y);
  // The images that follow the pointer; none by default.
  virtual TDragImageList* GetDragImages() { return nullptr; }
  // The drag ended over Target (null when cancelled or refused).
  virtual void Finished(TObject* Target, int X, int Y, bool Accepted) {}

  TControl* DragTarget() const { return FDragTarget; }
  TPoint DragPos() const { return FDragPos; }
  TPoint DragTargetPos() const { return FDragTargetPos; }
  bool Dropped() const { return FDropped; }
  bool Cancelling() const { return FCancelling; }

private:
  friend class TDragManager;

  TControl* FDragTarget = nullptr;
  TPoint FDragPos;
  TPoint FDragTargetPos;
  bool FDropped = false;
  bool FCancelling = false;
};

class TDragControlObject : public TDragObject {
  DECLARE_CLASS(TDragControlObject, TDragObject)
public:
  explicit TDragControlObject(TControl* AControl) : FControl(AControl) {}

  TControl* Control() const { return FControl; }
  // The control's DragCursor where accepted.
  TCursor GetDragCursor(bool Accepted, int X, int Y) override;
  // The control's drag images.
  TDragImageList* GetDragImages() override;
  // Ends the control's drag: DragCanceled when refused, then DoEndDrag.
  void Finished(TObject* Target, int X, int Y, bool Accepted) override;

private:
  friend class TDragManager;
  TControl* FControl;
};

// What a control that docks hands to OnStartDock. The platform starts no
// dock drags of its own: controls that dock (the bars) run their own.
class TDragDockObject : public TDragControlObject {
  DECLARE_CLASS(TDragDockObject, TDragControlObject)
public:
  using TDragControlObject::TDragControlObject;
};
