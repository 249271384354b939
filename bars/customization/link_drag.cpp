// Dragging a link while customizing: the loop that owns the capture. Ctrl
// pressed or released is seen at once, without a move; Esc or a lost
// capture ends the drag with nothing dropped.
// Unit qvBar.
#include "bars/customization/link_drag.h"

#include "bars/items/item_control.h"
#include "bars/items/item_link.h"
#include "bars/manager/manager.h"
#include "platform/controls/screen.h"
#include "platform/win/cursor.h"
#include "platform/win/focus.h"
#include "platform/win/keyboard_state.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_queue.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"

void TqvBarManager::DragItem(TqvBarItem* Item, TqvBarItemLink* Link) {
  // A drag already under way blocks a second one, because Run sets FDraggingItem for the whole
  // drag.
  if (!Item || FDraggingItem) return;
  // The temporary runs the entire drag, including the drop, before this call returns.
  TqvBarItemDrag(this, Item, Link).Run();
}

TqvBarItemDrag::TqvBarItemDrag(TqvBarManager* Manager, TqvBarItem* Item, TqvBarItemLink* Link)
    : FManager(Manager), FItem(Item), FLink(Link) {}

TPoint TqvBarItemDrag::CursorPos() const {
  TPoint point;
  GetCursorPos(&point);
  return point;
}

// This is null once the manager's drag link is no longer FLink, so later steps stop touching the
// dragged link.
TqvBarItemLink* TqvBarItemDrag::Source() const { return FLink && FManager->DragLink() == FLink ? FLink : nullptr; }

void TqvBarItemDrag::Run() {
  FManager->SetDraggedItem(FItem);
  FManager->SetDragLink(FLink);
  FManager->FDraggingItem = true;
  if (FLink && FLink->BarControl()) {
    // Example: a press at client point (30,5) on a link whose rect starts at (20,2) gives a grab
    // offset of (10,3). The group drag measures its distance after removing this offset.
    TPoint inWindow = FLink->BarControl()->ScreenToClient(FManager->TakeDragPressPoint(CursorPos()));
    FGrabOffset = {inWindow.X - FLink->ItemRect().Left, inWindow.Y - FLink->ItemRect().Top};
  }
  // The starting Ctrl state lets the first Ctrl key message be judged as a change or a repeat.
  FCtrlDown = IsKeyDown(VK_CONTROL);
  FSavedCursor = Screen ? Screen->Cursor() : crDefault;
  HWND capture = FManager->DragCaptureWindow();
  SetCapture(capture);
  try {
    RunLoop(capture);
  } catch (...) {
    FReleased = false;
    Finish();
    throw;
  }
  Finish();
}

void TqvBarItemDrag::RunLoop(HWND CaptureWindow) {
  MSG message;
  // The loop runs only while this window holds the capture, so a lost capture ends the drag as Esc
  // does.
  while (GetCapture() == CaptureWindow) {
    if (!GetMessage(&message, nullptr, 0, 0)) {
      // The quit message is posted again so the outer message loop also ends.
      PostQuitMessage(int(message.wParam));
      return;
    }
    const UINT msg = message.message;
    if ((msg == WM_KEYDOWN || msg == WM_KEYUP) && message.wParam == VK_CONTROL) {
      const bool down = msg == WM_KEYDOWN;
      // An auto-repeated key-down while Ctrl is already held gives FCtrlToggled false.
      FCtrlToggled = down != FCtrlDown;
      FCtrlDown = down;
      PointerMoved();
    } else if (IsKeyMessage(msg)) {
      // Other keys are swallowed and not dispatched. Esc returns with FReleased still false.
      if (msg == WM_KEYDOWN && message.wParam == VK_ESCAPE) return;
    } else if (msg == WM_LBUTTONUP) {
      FReleased = true;
      return;
    } else if (msg == WM_MOUSEMOVE) {
      PointerMoved();
    } else {
      TranslateMessage(&message);
      DispatchMessage(&message);
    }
  }
}

void TqvBarItemDrag::Finish() {
  EraseMark();
  // The capture is released only if the drag window still holds it.
  if (GetCapture() && GetCapture() == FManager->DragCaptureWindow()) ReleaseCapture();
  if (Screen) Screen->SetCursor(FSavedCursor);
  if (HWND parked = FManager->ParkedWindow()) {
    FManager->SetParkedWindow(nullptr);
    if (IsWindow(parked)) DestroyWindow(parked);
  }
  // The flag is cleared before the drop. A drop happens only after a release that followed a move,
  // so a click without moving changes nothing.
  FManager->FDraggingItem = false;
  if (FReleased && FMoved) Drop();
  FManager->SetDraggedItem(nullptr);
  if (TqvBarItemLink* source = Source()) {
    FManager->SetDragLink(nullptr);
    if (source->Control()) source->Control()->Repaint();
  }
  // The customizing frame goes back to the selected link.
  if (TqvBarItemControl* selected = FManager->SelectedItemControl()) selected->Repaint();
}
