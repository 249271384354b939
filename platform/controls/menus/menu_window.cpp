/*
 * Holds one open menu level in a popup window of its own class. The constructor measures the
 * visible items once, sizes the window and creates it hidden, and Show places and reveals it.
 * After that the tracker drives it through Select, ItemAt and Contains while the window only
 * paints itself. Item rows are recomputed from the stored heights on each request rather than
 * cached.
 */
#include "platform/controls/menus/menu_window.h"

#include <algorithm>

#include "platform/controls/menus/menu_item.h"
#include "platform/controls/menus/menu_paint.h"
#include "platform/gfx/canvas.h"
#include "platform/win/coordinates.h"
#include "platform/win/metrics.h"
#include "platform/win/paint.h"
#include "platform/win/window.h"
#include "platform/win/window_class.h"
#include "platform/win/window_pos.h"

namespace {
constexpr const char* MenuWindowClass = "MenuWindow";

// The class is registered on first use only. Its procedure is the default one because each window
// is subclassed to its own WindowProc right after creation.
void RegisterMenuWindowClass() {
  WNDCLASS cls;
  if (GetClassInfo(MenuWindowClass, cls)) return;
  cls.style = CS_SAVEBITS;
  cls.lpfnWndProc = DefWindowProc;
  cls.lpszClassName = MenuWindowClass;
  RegisterClass(cls);
}

TRect WorkArea() {
  TRect area;
  SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
  return area;
}
}  // namespace

// The initializers rely on declaration order: FItems and FMetrics are ready before FSize is
// computed from them. The window starts hidden at the origin with its final size.
TMenuWindow::TMenuWindow(TMenuItem* Parent, TCustomImageList* Images, HWND Owner)
    : FParent(Parent), FImages(Images), FItems(VisibleItems(Parent)), FMetrics(TMenuMetrics::Measure(Images)),
      FSize(PopupClientSize(FItems, FMetrics)) {
  RegisterMenuWindowClass();
  FHandle = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, MenuWindowClass, "", WS_POPUP, 0, 0,
                           FSize.cx, FSize.cy, Owner);
  SubclassWindow(FHandle, [this](HWND W, UINT M, WPARAM P, LPARAM L) { return WindowProc(W, M, P, L); });
}

TMenuWindow::~TMenuWindow() { DestroyWindow(FHandle); }

void TMenuWindow::Show(TPoint Origin, const TRect* Opener) {
  TRect area = WorkArea();
  int x = Origin.X, y = Origin.Y;
  // Example: work area right edge 1024, width 200, origin x 900. Without an opener x becomes 824;
  // with an opener whose left is 880, x becomes 680 plus PopupBorder.
  if (x + FSize.cx > area.Right) x = Opener ? Opener->Left - FSize.cx + TMenuMetrics::PopupBorder : area.Right - FSize.cx;
  // A submenu is pushed up to end at the work area's bottom, while a plain popup flips above the
  // point.
  if (y + FSize.cy > area.Bottom) y = Opener ? area.Bottom - FSize.cy : y - FSize.cy;
  // Clamping to the left and top comes last, so a popup larger than the work area keeps its
  // top-left corner on screen.
  x = std::max(x, area.Left);
  y = std::max(y, area.Top);
  SetWindowPos(FHandle, HWND_TOPMOST, x, y, FSize.cx, FSize.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  UpdateWindow(FHandle);
}

void TMenuWindow::Select(int Index) {
  // Both the old and the new row are invalidated; InvalidateItem ignores -1 on either side.
  if (Index == FSelected) return;
  InvalidateItem(FSelected);
  FSelected = Index;
  InvalidateItem(FSelected);
}

TRect TMenuWindow::ItemRect(int Index) const {
  int top = TMenuMetrics::PopupBorder;
  // Rows stack from the top border by adding the heights of all earlier items, so Index must be a
  // valid item index.
  for (int i = 0; i < Index; ++i) top += FMetrics.ItemHeightOf(FItems[size_t(i)]);
  return Rect(TMenuMetrics::PopupBorder, top, FSize.cx - TMenuMetrics::PopupBorder,
              top + FMetrics.ItemHeightOf(FItems[size_t(Index)]));
}

TRect TMenuWindow::ItemScreenRect(int Index) const {
  TRect r = ItemRect(Index);
  MapWindowPoints(FHandle, nullptr, &r);
  return r;
}

int TMenuWindow::ItemAt(TPoint ScreenPoint) const {
  TPoint p = ScreenPoint;
  ScreenToClient(FHandle, &p);
  for (int i = 0; i < int(FItems.size()); ++i)
    if (PtInRect(ItemRect(i), p)) return i;
  return -1;
}

bool TMenuWindow::Contains(TPoint ScreenPoint) const {
  TRect r;
  return GetWindowRect(FHandle, &r) && PtInRect(r, ScreenPoint);
}

void TMenuWindow::InvalidateItem(int Index) {
  if (Index < 0 || Index >= int(FItems.size())) return;
  TRect r = ItemRect(Index);
  InvalidateRect(FHandle, &r, false);
}

LRESULT TMenuWindow::WindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  switch (Message) {
    // A click on the popup must not take the activation from the owner's window.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    // Erasing is skipped; Paint draws the frame across the whole client rectangle.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(); return 0;
    default: return DefWindowProc(Window, Message, WParam, LParam);
  }
}

void TMenuWindow::Paint() {
  PAINTSTRUCT ps;
  BeginPaint(FHandle, &ps);
  TCanvas canvas;
  canvas.SetHandle(ps.hdc);
  DrawPopupFrame(&canvas, Rect(0, 0, FSize.cx, FSize.cy));
  for (int i = 0; i < int(FItems.size()); ++i)
    DrawPopupItem(&canvas, ItemRect(i), FItems[size_t(i)], i == FSelected, FMetrics, FImages);
  // The canvas lets go of the paint DC before EndPaint releases it.
  canvas.SetHandle(nullptr);
  EndPaint(FHandle, &ps);
}
