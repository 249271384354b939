// The submenu's detach strip (above the lines when a Detachable sub item
// opened it): its hot state under the pointer with the mouse-leave
// restart and the hint, the press that fires the sub item's OnDetaching,
// and the drag loop that floats the sub item's DetachingBar at the cursor,
// reopens the submenu when dragged back and gives up on Esc.
// Unit qvBar.
#include "bars/windows/bar.h"
#include "bars/windows/floating_caption.h"
#include "bars/docking/dockable_window.h"
#include "bars/items/item.h"
#include "bars/items/item_link.h"
#include "bars/manager/manager.h"
#include "bars/windows/mouse_tracking.h"
#include "bars/menus/submenu_window.h"
#include "bars/items/sub_item_control.h"
#include "platform/controls/win_control.h"
#include "platform/core/string_table.h"
#include "platform/core/weak_ref.h"
#include "platform/win/cursor.h"
#include "platform/win/focus.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/metrics.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_pos.h"

namespace {

constexpr int DetachStripHint = 39305;
// How far the pointer leaves the strip before the bar tears off.
constexpr int TearOffReach = 15;
// The torn-off bar first shows this far left of the pointer.
constexpr int TornOffGrabX = 100;

TPoint CursorPos() {
  TPoint point;
  GetCursorPos(&point);
  return point;
}

// Where a bar stood before the drag, so an aborted drag puts it back.
struct TBarPlace {
  explicit TBarPlace(const TqvBar* Bar)
      : Visible(Bar->Visible()),
        Style(Bar->DockingStyle()),
        Dock(Bar->DockControl()),
        FloatLeft(Bar->FloatLeft()),
        FloatTop(Bar->FloatTop()) {}

  void Restore(TqvBar* Bar) const {
    Bar->SetVisible(false);
    Bar->SetFloatLeft(FloatLeft);
    Bar->SetFloatTop(FloatTop);
    if (Dock)
      Bar->SetDockControl(Dock);
    else
      Bar->SetDockingStyle(Style);
    Bar->SetVisible(Visible);
  }

  bool Visible;
  TqvBarDockingStyle Style;
  TqvBarDockControl* Dock;
  int FloatLeft;
  int FloatTop;
};

// The drag runs apart from the submenu: tearing off closes the submenu,
// which frees the window the press came to.
class TDetachDrag {
public:
  TDetachDrag(TqvBarSubItemControl* Opener, TqvBar* Bar, const TRect& Strip)
      : FOpener(Opener),
        FOpenerLink(Opener->ItemLink()),
        FCaptureWindow(Opener->BarControl()),
        FManager(Opener->BarControl()->BarManager()),
        FBar(Bar),
        FFormerPlace(Bar),
        FReach(Strip),
        FLastPoint(CursorPos()) {
    InflateRect(FReach, TearOffReach, TearOffReach);
  }

  void Run() {
    FManager->SetDetaching(true);
    HWND capture = FCaptureWindow->Handle();
    SetCapture(capture);
    RunLoop(capture);
    if (FCaptureWindow && GetCapture() == capture) ReleaseCapture();
    Finish();
    if (FManager) FManager->SetDetaching(false);
  }

private:
  void RunLoop(HWND CaptureWindow) {
    MSG message;
    while (GetCapture() == CaptureWindow) {
      if (!GetMessage(&message, nullptr, 0, 0)) {
        PostQuitMessage(int(message.wParam));
        return;
      }
      if (!HandleMessage(message)) return;
    }
  }

  // False ends the drag.
  bool HandleMessage(MSG& Message) {
    if (Message.message == WM_KEYDOWN && Message.wParam == VK_ESCAPE) {
      GiveUp();
      return false;
    }
    if (IsKeyMessage(Message.message)) return true;
    if (Message.message == WM_LBUTTONUP) {
      FReleased = true;
      return false;
    }
    if (Message.message == WM_MOUSEMOVE) return FollowPointer();
    TranslateMessage(&Message);
    DispatchMessage(&Message);
    return true;
  }

  bool FollowPointer() {
    TPoint point = CursorPos();
    if (point == FLastPoint) return true;
    FLastPoint = point;
    bool withinReach = PtInRect(FReach, point);
    if (!FDetached) {
      if (!withinReach) TearOff(point);
      return true;
    }
    if (withinReach) {
      GiveUp();
      return false;
    }
    if (FBar) FBar->FloatAt(CaptionMiddleAt(point));
    return true;
  }

  void TearOff(TPoint Point) {
    if (FOpener) FOpener->CloseUp(true);
    if (!FBar) return;
    FBar->FloatAt({Point.X - TornOffGrabX, Point.Y - GetSystemMetrics(SM_CYSMCAPTION) / 2});
    FDetached = true;
  }

  // The window's top-left corner that puts the middle of its caption on
  // the pointer.
  TPoint CaptionMiddleAt(TPoint Point) const {
    TWinControl* window = FBar->Control() ? FBar->Control()->Window() : nullptr;
    if (!window) return Point;
    TRect caption = FloatingCaptionLayout({window->Width(), window->Height()}, false, false, false).Caption;
    return {Point.X - window->Width() / 2, Point.Y - (caption.Top + caption.Bottom) / 2};
  }

  // The bar goes back first: a dock that grows to take it back closes
  // the open menus.
  void GiveUp() {
    PutBarBack();
    if (TqvBarSubItemControl* opener = Opener()) opener->DropDown(true);
  }

  // A bar window that unlocks after a dock's relayout makes its controls
  // anew; the opener's link finds its new control.
  TqvBarSubItemControl* Opener() const {
    if (FOpener) return FOpener.Get();
    TqvBarItemLink* link = FOpenerLink.Get();
    return link ? dynamic_cast<TqvBarSubItemControl*>(link->Control()) : nullptr;
  }

  void PutBarBack() {
    if (FDetached && FBar) FFormerPlace.Restore(FBar.Get());
    FDetached = false;
  }

  // A bar let go outside the reach stays and the menus close; a drag
  // that lost the capture puts it back.
  void Finish() {
    if (!FDetached) return;
    if (!FReleased) {
      PutBarBack();
      return;
    }
    if (TCustomqvBarControl* active = ActiveBarControl()) active->HideAll();
  }

  // A message dispatched during the drag may free the opener, its window,
  // the bar, or the form with its manager.
  TWeakRef<TqvBarSubItemControl> FOpener;
  TWeakRef<TqvBarItemLink> FOpenerLink;
  TWeakRef<TCustomqvBarControl> FCaptureWindow;
  TWeakRef<TqvBarManager> FManager;
  TWeakRef<TqvBar> FBar;
  TBarPlace FFormerPlace;
  TRect FReach;
  TPoint FLastPoint;
  bool FDetached = false;
  bool FReleased = false;
};

}  // namespace

TRect TqvBarSubMenuControl::DetachStripWindowRect() const {
  return TRect{1, 1, Width() - 1, 1 + DetachStripHeight()};
}

TRect TqvBarSubMenuControl::DetachStripScreenRect() const {
  TRect window;
  GetWindowRect(WindowHandle(), &window);
  TRect strip = DetachStripWindowRect();
  OffsetRect(strip, window.Left, window.Top);
  return strip;
}

bool TqvBarSubMenuControl::OverDetachStrip(TPoint Point) const {
  return HasDetachStrip() && HandleAllocated() && PtInRect(DetachStripScreenRect(), ClientToScreen(Point));
}

// Leaving the strip for the lines counts as leaving it: the tracking's
// leave notice clears the hot state.
void TqvBarSubMenuControl::DetachStripMouseMove(TPoint Point) {
  TWeakRef self(this);
  bool over = OverDetachStrip(Point);
  if (FStripHot && !over) StopMouseTracking(Handle());
  if (!self || FStripHot || !over || IsCustomizing() || GetCapture()) return;
  MakeStripHot();
}

// Stopping the tracking delivers its leave notice at once; tracking again
// brings the next one when the pointer quits the window.
void TqvBarSubMenuControl::MakeStripHot() {
  TWeakRef self(this);
  StopMouseTracking(Handle());
  if (!self) return;
  FStripHot = true;
  PaintNonClient();
  StartMouseTracking(Handle());
  if (TqvBarManager* manager = BarManager()) manager->UpdateHint(true, LoadStr(DetachStripHint));
}

void TqvBarSubMenuControl::DetachStripMouseLeft() {
  if (!FStripHot) return;
  FStripHot = false;
  PaintNonClient();
  TqvBarManager* manager = BarManager();
  if (manager && !SelectedControl()) manager->UpdateHint(false, "");
}

TqvBar* TqvBarSubMenuControl::DetachingBarToDrag() const {
  TCustomqvBarSubItem* item = FSubItemControl ? FSubItemControl->SubItem() : nullptr;
  TqvBarManager* manager = BarManager();
  if (!item || !manager || item->DetachingBar() < 0 || item->DetachingBar() >= manager->Bars()->Count())
    return nullptr;
  TqvBar* bar = manager->Bars()->Items(item->DetachingBar());
  // A hidden bar has no window, so it is never the root.
  TCustomqvBarControl* root = RootBarControl(FSubItemControl->BarControl());
  bool isRoot = root && !root->IsSubMenu() && bar->Control() && bar->Control()->Window() == root;
  return isRoot ? nullptr : bar;
}

void TqvBarSubMenuControl::DetachStripPressed() {
  TWeakRef self(this);
  TqvBarSubItemControl* opener = FSubItemControl;
  if (!opener || !opener->SubItem()) return;
  TWeakRef openerRef(opener);
  opener->SubItem()->DoDetaching();
  if (!self || !openerRef || !opener->BarControl()) return;
  TqvBar* bar = DetachingBarToDrag();
  if (!bar || !HandleAllocated()) return;
  // This window may be gone once the drag starts.
  TDetachDrag(opener, bar, DetachStripScreenRect()).Run();
}
