// Unit qvBar.
#include "bars/docking/bar_drag.h"

#include <utility>
#include <vector>

#include "bars/windows/bar.h"
#include "bars/docking/bar_dock_control.h"
#include "bars/docking/dock_control.h"
#include "bars/docking/dock_target.h"
#include "bars/docking/dockable_window.h"
#include "bars/items/item_link.h"
#include "bars/manager/manager.h"
#include "platform/controls/form.h"
#include "platform/win/cursor.h"
#include "platform/win/focus.h"
#include "platform/win/keyboard_state.h"
#include "platform/win/message_queue.h"
#include "platform/win/timers.h"
#include "platform/win/virtual_keys.h"

namespace {

// All five styles; a bar whose NotDocking covers all of them cannot be dragged.
constexpr TqvBarDockingStyles EveryStyle{dsNone, dsLeft, dsTop, dsRight, dsBottom};

// Sign 1 adds By, -1 subtracts it.
TPoint Offset(TPoint Point, TPoint By, int Sign) { return {Point.X + Sign * By.X, Point.Y + Sign * By.Y}; }

// A parentless window's Left and Top are already screen coordinates.
TPoint ScreenTopLeft(TWinControl* Window) {
  TPoint topLeft{Window->Left(), Window->Top()};
  return Window->Parent() ? Window->Parent()->ClientToScreen(topLeft) : topLeft;
}

TPoint CursorPos() {
  TPoint point;
  GetCursorPos(&point);
  return point;
}

}  // namespace

TqvBarDrag::~TqvBarDrag() { StopWaitForDocking(); }

void TqvBarDrag::TrackBarDrag(TqvDockableBarWindow* Window) {
  TqvBar* bar = Window->Bar();
  TqvBarManager* manager = bar->BarManager();
  // A drag already running, or a bar with no manager, returns at once.
  if (!manager || Active() || (bar->NotDocking() * EveryStyle) == EveryStyle) return;
  TqvDockControl* dock = Window->DockControl();
  FWindow = Window;
  Window->SetDragging(true);
  const TPoint cursor = CursorPos();
  FLastPoint = cursor;
  FStartStyle = Window->DockingStyle();
  FDragOffset = {};
  FGrabOffset = {};
  if (dock) {
    // The docked position in screen coordinates, taken before the bar leaves the dock.
    TPoint asked = dock->ClientToScreen({bar->DockedLeft(), bar->DockedTop()});
    dock->RemoveBarControl(Window, false);
    // With the bar out, the dock tells where it would go on its row; the gap to the cursor across
    // the dock becomes FDragOffset, e.g. target Y 100 and cursor Y 108 on a horizontal dock give
    // -8. The bar then goes back to its former spot.
    TPoint target = dock->InsertionPointForRow(bar->Row(), bar->OneOnRow(), cursor);
    (dock->IsVertical() ? FDragOffset.X : FDragOffset.Y) =
        dock->IsVertical() ? target.X - cursor.X : target.Y - cursor.Y;
    TqvBarWindowLock lock(Window);
    dock->InsertBarControl(Window, asked, false);
  }
  // The cursor's distance from the window's top-left corner.
  FGrabOffset = Offset(cursor, ScreenTopLeft(Window->Window()), -1);
  // While customizing the dialog holds the capture: the form it disabled
  // would never hear the mouse.
  FCaptureWindow = manager->DragCaptureWindow();
  SetCapture(FCaptureWindow);
  // Finish runs on both exits; an exception is rethrown after it.
  try {
    RunLoop(FCaptureWindow);
  } catch (...) {
    Finish();
    throw;
  }
  Finish();
}

// Keys other than Ctrl and Esc are kept from the form while the bar moves.
void TqvBarDrag::RunLoop(HWND CaptureWindow) {
  MSG message;
  // The loop also ends when the capture is lost or the drag has ended.
  while (GetCapture() == CaptureWindow && Active()) {
    if (!GetMessage(&message, nullptr, 0, 0)) {
      // WM_QUIT is posted again so the application's own loop still sees it.
      PostQuitMessage(int(message.wParam));
      return;
    }
    switch (message.message) {
      case WM_KEYDOWN:
      case WM_KEYUP:
        // Esc ends the drag with the bar where it now is.
        if (message.wParam == VK_ESCAPE) return;
        if (message.wParam == VK_CONTROL) {
          // An impossible last point keeps MoveToPointer from skipping the unchanged cursor, so
          // the target is sought again with the new Ctrl state.
          FLastPoint = {-100000, -100000};
          MoveToPointer();
        }
        break;
      case WM_MOUSEMOVE: MoveToPointer(); break;
      case WM_LBUTTONUP: return;
      default:
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
  }
}

void TqvBarDrag::MoveToPointer() {
  TPoint point = CursorPos();
  if (point == FLastPoint) return;
  FLastPoint = point;
  MoveDraggedBar(Offset(point, FDragOffset, 1));
}

void TqvBarDrag::Finish() {
  StopWaitForDocking();
  TqvDockableBarWindow* window = FWindow;
  // Capture is released only if still held by the window the drag set; FCaptureWindow is cleared
  // in every case.
  if (GetCapture() && GetCapture() == std::exchange(FCaptureWindow, nullptr)) ReleaseCapture();
  window->SetDragging(false);
  if (TqvDockControl* dock = window->DockControl()) dock->SaveBarPositions();
  FWindow = nullptr;
  window->StorePosition();
}

TqvDockControl* TqvBarDrag::FindDockTarget(TPoint Point) const {
  TqvBar* bar = FWindow->Bar();
  TqvBarManager* manager = bar->BarManager();
  std::vector<TqvDockCandidate> candidates;
  std::vector<TqvDockControl*> docks;
  // Manager docks come first, then placed docks; candidates and docks share indexes, so the found
  // index maps back to its dock.
  for (TqvBarDockingStyle style : {dsLeft, dsTop, dsRight, dsBottom})
    if (TqvDockControl* dock = FBars->ManagerDock(style)) docks.push_back(dock);
  docks.insert(docks.end(), FBars->PlacedDocks().begin(), FBars->PlacedDocks().end());
  for (TqvDockControl* dock : docks) {
    TqvDockCandidate candidate;
    candidate.Style = dock->DockingStyle();
    TPoint origin = dock->ClientToScreen({0, 0});
    candidate.ScreenBounds = Bounds(origin.X, origin.Y, dock->Width(), dock->Height());
    candidate.Accepts = dock->Visible() && dock->Enabled() && dock->CanDockBar(bar) &&
                        manager->CanDock(bar, candidate.Style, dock);
    candidates.push_back(candidate);
  }
  int found = ::FindDockTarget(candidates, Point, FDragOffset, IsKeyDown(VK_CONTROL));
  return found < 0 ? nullptr : docks[size_t(found)];
}

void TqvBarDrag::MoveDraggedBar(TPoint Point) {
  TqvBar* bar = FWindow->Bar();
  TqvBarManager* manager = bar->BarManager();
  TqvDockControl* target = FindDockTarget(Point);
  // If the manager refuses the target's style, or floating when there is none, the bar stays where
  // it is.
  if (!manager->CanDock(bar, target ? target->DockingStyle() : dsNone, target)) return;
  // A floating bar reaching a dock keeps floating until the wait timer fires; that move runs with
  // FTimerRedock set and may dock.
  if (target && !FWindow->DockControl() && !FTimerRedock) {
    StartWaitForDocking();
    target = nullptr;
  }
  // A floating bar follows the raw pointer, so the dock offset is taken back out.
  if (!target) Point = Offset(Point, FDragOffset, -1);
  TqvDockControl* current = FWindow->DockControl();
  // The same dock, or floating on, only moves the window.
  if (target == current) {
    if (current)
      current->MoveBarControl(FWindow, Point);
    else
      Float(Point);
    return;
  }
  TWinControl* window = FWindow->Window();
  // The window stays hidden while it changes dock and shows again at the end.
  window->Hide();
  if (current) {
    current->RemoveBarControl(FWindow, true);
    bar->ItemLinks()->SetRecentItemCount(-1);
  }
  if (target) {
    {
      TqvBarWindowLock lock(FWindow);
      FWindow->Redock(target);
    }
    target->InsertBarControl(FWindow, Point, true);
  } else {
    TqvBarWindowLock lock(FWindow);
    FWindow->Redock(nullptr);
    TSize size = FWindow->FloatingSize();
    // The floating window gets the floating size plus the floating frame.
    window->SetBounds(window->Left(), window->Top(), size.cx + bar->FrameSizeHorz(dsNone),
                      size.cy + bar->FrameSizeVert(dsNone));
    Float(Point);
  }
  window->Show();
  // The bar's own dock state follows the window's new place.
  bar->MoveToDock(FWindow->DockingStyle(), FWindow->DockControl());
}

// A floating window keeps the point it is held by under the pointer.
void TqvBarDrag::Float(TPoint Point) {
  TWinControl* window = FWindow->Window();
  TPoint topLeft = Offset(Point, FWindow->GrabOffset(dsNone), -1);
  window->SetBounds(topLeft.X, topLeft.Y, window->Width(), window->Height());
}

void TqvBarDrag::StartWaitForDocking() {
  TqvBarManager* manager = FBars->BarManager();
  // WaitedForDocking stops the timer, so it fires once, after WaitForDockingTime milliseconds.
  FWaitTimer = SetTimer(nullptr, FWaitTimer, UINT(manager->WaitForDockingTime()),
                        [this](HWND, UINT, uintptr_t, DWORD) { WaitedForDocking(); });
}

void TqvBarDrag::StopWaitForDocking() {
  if (FWaitTimer) KillTimer(nullptr, FWaitTimer);
  FWaitTimer = 0;
}

void TqvBarDrag::WaitedForDocking() {
  StopWaitForDocking();
  // The drag may have ended before the timer fired.
  if (!Active()) return;
  // FTimerRedock is set only for this one move and cleared on both exits.
  FTimerRedock = true;
  try {
    MoveDraggedBar(Offset(CursorPos(), FDragOffset, 1));
  } catch (...) {
    FTimerRedock = false;
    throw;
  }
  FTimerRedock = false;
}
