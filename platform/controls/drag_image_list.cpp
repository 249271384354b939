/*
 * Shows a drag image as a topmost popup window that follows the pointer. BeginDrag creates the
 * window and ImageRegion shapes it to the opaque pixels of image FDragIndex. DragMove moves it
 * through PlaceWindow so the hot spot stays under the pointer, and EndDrag destroys it. The window
 * finds its list through a window property set right after creation, which is how
 * DragImageWindowProc paints it. Dragging means FWindow is non-null, and every operation except
 * BeginDrag and SetDragImage does nothing while it is null.
 */
#include "platform/controls/drag_image_list.h"

#include "platform/controls/drag_manager.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/image_strip.h"
#include "platform/win/message_codes.h"
#include "platform/win/paint.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"
#include "platform/win/window_class.h"
#include "platform/win/window_pos.h"
#include "platform/win/window_region.h"

// Declared ahead because RegisterWindowClass stores it before its definition.
LRESULT DragImageWindowProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam);

IMPLEMENT_CLASS_WITH(TDragImageList, TCustomImageList, nullptr, nullptr, false);

namespace {
constexpr const char* WindowClassName = "TDragImageWindow";
constexpr const char* ListProperty = "TDragImageList";

// Registering again is refused and changes nothing.
void RegisterWindowClass() {
  WNDCLASS cls;
  cls.lpfnWndProc = DragImageWindowProc;
  cls.lpszClassName = WindowClassName;
  RegisterClass(cls);
}
}  // namespace

// The image window paints the drag image and lets the pointer through to
// the targets below it.
LRESULT DragImageWindowProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
  // Null before SetProp and after RemoveProp; painting is skipped then.
  auto* list = reinterpret_cast<TDragImageList*>(GetProp(Window, ListProperty));
  switch (Msg) {
    // HTTRANSPARENT passes pointer hit tests to the window beneath, so the image never takes the
    // pointer from the drop targets.
    case WM_NCHITTEST: return HTTRANSPARENT;
    // The background is not erased; WM_PAINT draws the image over the shaped window.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(Window, &paint);
      if (list) list->PaintImage(dc);
      EndPaint(Window, &paint);
      return 0;
    }
  }
  return DefWindowProc(Window, Msg, WParam, LParam);
}

TDragImageList::TDragImageList(TComponent* AOwner) : TCustomImageList(AOwner) {}

// A control may free its list while the drag still shows it.
TDragImageList::~TDragImageList() {
  EndDrag();
  DragManager().DragImagesDestroyed(this);
}

bool TDragImageList::SetDragImage(int Index, int HotSpotX, int HotSpotY) {
  if (Index < 0 || Index >= Count()) return false;
  FDragIndex = Index;
  FHotSpot = {HotSpotX, HotSpotY};
  // During a drag the window is reshaped for the new image, moved for the new hot spot and
  // invalidated, because SetWindowRgn is told not to redraw.
  if (Dragging()) {
    SetWindowRgn(FWindow, ImageRegion(), false);
    PlaceWindow(SWP_NOZORDER);
    InvalidateRect(FWindow, nullptr, false);
  }
  return true;
}

bool TDragImageList::BeginDrag(int X, int Y) {
  // FDragIndex is never negative, since SetDragImage rejects negative indices and it starts at 0.
  // This check therefore catches an empty list or images removed since.
  if (FDragIndex >= Count()) return false;
  // Ending any previous drag first makes a second BeginDrag replace the window instead of leaking
  // it.
  EndDrag();
  RegisterWindowClass();
  FWindow = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TRANSPARENT, WindowClassName,
                           "", WS_POPUP, 0, 0, Width(), Height(), nullptr);
  if (!FWindow) return false;
  // Set before the window is shown so its first WM_PAINT finds the list.
  SetProp(FWindow, ListProperty, reinterpret_cast<intptr_t>(this));
  SetWindowRgn(FWindow, ImageRegion(), false);
  FPos = {X, Y};
  PlaceWindow(SWP_SHOWWINDOW);
  return true;
}

bool TDragImageList::DragMove(int X, int Y) {
  if (!Dragging()) return false;
  FPos = {X, Y};
  PlaceWindow(SWP_NOZORDER);
  return true;
}

bool TDragImageList::EndDrag() {
  if (!Dragging()) return false;
  HWND window = FWindow;
  // FWindow is cleared before destruction so Dragging is already false while the window goes away.
  FWindow = nullptr;
  RemoveProp(window, ListProperty);
  DestroyWindow(window);
  return true;
}

void TDragImageList::HideDragImage() {
  if (!Dragging()) return;
  PlaceWindow(SWP_NOZORDER | SWP_HIDEWINDOW);
}

void TDragImageList::ShowDragImage() {
  if (!Dragging()) return;
  PlaceWindow(SWP_SHOWWINDOW);
}

// The hot spot sits at the pointer; shown, the image goes above everything.
void TDragImageList::PlaceWindow(UINT Flags) {
  // With the pointer at (100, 200) and hot spot (8, 8), the window goes to (92, 192). SWP_NOSIZE
  // keeps the size set at creation.
  SetWindowPos(FWindow, HWND_TOPMOST, FPos.X - FHotSpot.X, FPos.Y - FHotSpot.Y, 0, 0,
               SWP_NOACTIVATE | SWP_NOSIZE | Flags);
}

void TDragImageList::PaintImage(HDC DC) {
  TCanvas canvas;
  // The canvas only borrows the paint DC and detaches from it before EndPaint releases it.
  canvas.SetHandle(DC);
  Draw(&canvas, 0, 0, FDragIndex);
  canvas.SetHandle(nullptr);
}

// The window takes the shape of the image's opaque pixels, so what lies
// around the picture stays visible.
HRGN TDragImageList::ImageRegion() {
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  HIMAGELIST strip = Handle();
  for (int y = 0; y < Height(); ++y) {
    for (int x = 0; x < Width();) {
      if (strip->IsTransparent(FDragIndex, x, y)) {
        ++x;
        continue;
      }
      int start = x;
      while (x < Width() && !strip->IsTransparent(FDragIndex, x, y)) ++x;
      HRGN span = CreateRectRgn(start, y, x, y + 1);
      CombineRgn(region, region, span, RGN_OR);
      DeleteObject(span);
    }
  }
  return region;
}
