#pragma once
// Moving a bar with the mouse: a modal loop holding the capture moves the
// bar's window between the docks and floating. A floating window that
// reaches a dock waits there the manager's WaitForDockingTime before it
// docks, so a quick pass over a dock leaves it floating.
// Unit qvBar.

#include "bars/types.h"
#include "platform/gfx/geometry.h"
#include "platform/win/types.h"

class TqvBars;
class TqvDockableBarWindow;

class TqvBarDrag {
public:
  explicit TqvBarDrag(TqvBars* Bars) : FBars(Bars) {}
  ~TqvBarDrag();
  TqvBarDrag(const TqvBarDrag&) = delete;
  TqvBarDrag& operator=(const TqvBarDrag&) = delete;

  bool Active() const { return FWindow != nullptr; }
  TqvDockableBarWindow* Window() const { return FWindow; }
  TqvBarDockingStyle StartStyle() const { return FStartStyle; }
  // Added to the pointer so that a docked bar keeps its row at the start.
  TPoint DragOffset() const { return FDragOffset; }
  // The pointer from the window's top-left corner when the drag started.
  TPoint GrabOffset() const { return FGrabOffset; }

  // Runs the drag of Window until the button goes up, Esc is pressed or
  // the capture is lost. A bar that may dock nowhere and float nowhere does
  // not move.
  void TrackBarDrag(TqvDockableBarWindow* Window);
  // Puts the dragged window where the pointer at Point takes it.
  void MoveDraggedBar(TPoint Point);

private:
  // The dock and style a window dragged to Point goes to; null to float.
  TqvDockControl* FindDockTarget(TPoint Point) const;
  void StartWaitForDocking();
  void StopWaitForDocking();
  void WaitedForDocking();
  void RunLoop(HWND CaptureWindow);
  void MoveToPointer();
  void Float(TPoint Point);
  void Finish();

  TqvBars* FBars;
  TqvDockableBarWindow* FWindow = nullptr;
  HWND FCaptureWindow = nullptr;
  TqvBarDockingStyle FStartStyle = dsNone;
  TPoint FDragOffset;
  TPoint FGrabOffset;
  TPoint FLastPoint{-100000, -100000};
  uintptr_t FWaitTimer = 0;
  bool FTimerRedock = false;
};
