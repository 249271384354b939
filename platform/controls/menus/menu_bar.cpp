/*
 * Draws a main menu's bar in the form window's non-client area by subclassing the window.
 * WM_NCCALCSIZE takes a strip from the top of the client area, WM_NCPAINT draws the items there,
 * and presses on the bar or SC_KEYMENU hand control to TMenuTracker. A window property holding the
 * bar's address marks the window as taken. Because of it, Attach does not subclass the same window
 * twice, and the destructor restores the procedure only while this bar still holds the window.
 * Item rectangles are laid out left to right from their captions each time they are needed.
 */
#include "platform/controls/menus/menu_bar.h"

#include "platform/controls/menus/main_menu.h"
#include "platform/controls/menus/menu_item.h"
#include "platform/controls/menus/menu_metrics.h"
#include "platform/controls/menus/menu_tracker.h"
#include "platform/gfx/canvas.h"
#include "platform/win/coordinates.h"
#include "platform/win/message_send.h"
#include "platform/win/paint.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"

namespace {
constexpr const char* BarProperty = "TMenuBar";
}

TMenuBar::TMenuBar(TMainMenu* Menu) : FMenu(Menu) {}

TMenuBar::~TMenuBar() {
  // Skips a window that is already destroyed or held by another bar. SWP_FRAMECHANGED makes the
  // window compute its frame again, so the client area gets the strip back.
  if (IsWindow(FWindow) && GetProp(FWindow, BarProperty) == reinterpret_cast<intptr_t>(this)) {
    RemoveProp(FWindow, BarProperty);
    SubclassWindow(FWindow, FFormerProc);
    SetWindowPos(FWindow, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
}

void TMenuBar::Attach(HWND Window, bool Relayout) {
  // Subclassing twice would make FFormerProc the bar's own procedure, so messages would be
  // forwarded back to the bar itself.
  if (!IsWindow(Window) || GetProp(Window, BarProperty) == reinterpret_cast<intptr_t>(this)) return;
  FWindow = Window;
  FSelected = -1;
  SetProp(Window, BarProperty, reinterpret_cast<intptr_t>(this));
  FFormerProc = SubclassWindow(Window, [this](HWND W, UINT M, WPARAM P, LPARAM L) { return WindowProc(W, M, P, L); });
  // The frame change sends WM_NCCALCSIZE, which makes room for the bar; a caller that is already
  // inside a frame computation passes false.
  if (Relayout)
    SetWindowPos(Window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

std::vector<TMenuItem*> TMenuBar::Items() const { return VisibleItems(FMenu->Items()); }

TRect TMenuBar::ItemRect(int Index) const {
  std::vector<TMenuItem*> items = Items();
  int left = FBarRect.Left;
  // Each item is its caption width plus padding on both sides. With a padding of 6 and captions 30
  // and 40 wide, item 1 starts 42 pixels after the bar's left edge and is 52 pixels wide.
  for (int i = 0; i < Index; ++i)
    left += TMenuMetrics::TextWidth(items[size_t(i)]->Caption()) + 2 * TMenuMetrics::BarItemPadding;
  int width = TMenuMetrics::TextWidth(items[size_t(Index)]->Caption()) + 2 * TMenuMetrics::BarItemPadding;
  // The item's bottom stops one pixel short of the bar's bottom edge.
  return Rect(left, FBarRect.Top, left + width, FBarRect.Bottom - 1);
}

TRect TMenuBar::ItemScreenRect(int Index) const {
  TRect r = ItemRect(Index), window;
  GetWindowRect(FWindow, &window);
  // Window coordinates are relative to the window rectangle's top-left corner, so adding that
  // corner gives screen coordinates.
  OffsetRect(r, window.Left, window.Top);
  return r;
}

int TMenuBar::ItemAt(TPoint ScreenPoint) const {
  int count = int(Items().size());
  for (int i = 0; i < count; ++i)
    if (PtInRect(ItemScreenRect(i), ScreenPoint)) return i;
  return -1;
}

bool TMenuBar::Contains(TPoint ScreenPoint) const {
  return IsWindow(FWindow) && PtInRect(FBarRect, ScreenToWindowPoint(FWindow, ScreenPoint));
}

void TMenuBar::Select(int Index, TBarItemLook Look) {
  // Repaints only when the item or its look really changes.
  if (Index == FSelected && Look == FLook) return;
  FSelected = Index;
  FLook = Look;
  Repaint();
}

void TMenuBar::Repaint() {
  if (IsWindowVisible(FWindow)) Paint();
}

// The bar takes a strip of the client area the default layout proposes.
LRESULT TMenuBar::CalcSize(UINT Message, WPARAM WParam, LPARAM LParam) {
  auto* params = RecordOf<WM_NCCALCSIZE>(LParam);
  // On input rgrc[0] is the proposed window rectangle; it is saved before the former procedure
  // turns it into the client rectangle.
  TRect window = params->rgrc[0];
  LRESULT result = CallWindowProc(FFormerProc, FWindow, Message, WParam, LParam);
  TRect& client = params->rgrc[0];
  // The bar is never taller than the proposed client area, and a negative client height counts as
  // 0. With a 20-pixel bar and a 12-pixel client area, the bar takes 12 and the client area is
  // left 0 tall.
  int height = std::min(TMenuMetrics::Measure(nullptr).BarHeight, std::max(client.Height(), 0));
  // The bar rectangle is kept in window coordinates because it is painted through the window DC.
  FBarRect = Rect(client.Left - window.Left, client.Top - window.Top, client.Right - window.Left,
                  client.Top - window.Top + height);
  client.Top += height;
  return result;
}

LRESULT TMenuBar::WindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  // The procedure is read once, so the forwarding at the end uses the procedure that was in place
  // when the message arrived.
  WNDPROC former = FFormerProc;
  switch (Message) {
    case WM_NCCALCSIZE: return CalcSize(Message, WParam, LParam);
    case WM_NCPAINT: {
      // The default frame is painted first and the bar is painted over it.
      LRESULT result = CallWindowProc(former, Window, Message, WParam, LParam);
      Paint();
      return result;
    }
    case WM_NCHITTEST:
      // Answering HTMENU makes presses on the bar arrive as WM_NCLBUTTONDOWN with HTMENU.
      if (Contains(LParamToPoint(LParam))) return HTMENU;
      break;
    case WM_NCLBUTTONDOWN:
      if (WParam != HTMENU) break;
      TMenuTracker::TrackBar(*this, ItemAt(LParamToPoint(LParam)), 0);
      return 0;
    case WM_SYSCOMMAND:
      // The system uses the low four bits of the command, so they are masked off before the
      // comparison.
      if ((WParam & 0xFFF0) != SC_KEYMENU) break;
      // For SC_KEYMENU the LParam holds the character pressed with Alt, or 0 for Alt or F10 alone;
      // tracking starts with no item selected.
      TMenuTracker::TrackBar(*this, -1, WORD(LParam));
      return 0;
    case WM_NCDESTROY:
      // The window is going away, so it is forgotten and the destructor and Repaint leave it
      // alone; the former procedure then finishes the message.
      RemoveProp(Window, BarProperty);
      FWindow = nullptr;
      break;
  }
  return CallWindowProc(former, Window, Message, WParam, LParam);
}

void TMenuBar::Paint() {
  // The window DC covers the non-client area, where FBarRect lies.
  HDC dc = GetWindowDC(FWindow);
  TCanvas canvas;
  canvas.SetHandle(dc);
  canvas.Brush()->SetColor(clMenu);
  canvas.FillRect(FBarRect);
  std::vector<TMenuItem*> items = Items();
  for (int i = 0; i < int(items.size()); ++i) {
    TRect r = ItemRect(i);
    // Items that start past the bar's right edge are not drawn; the bar does not wrap onto a
    // second row.
    if (r.Left >= FBarRect.Right) break;
    DrawBarItem(&canvas, r, items[size_t(i)], i == FSelected ? FLook : TBarItemLook::Normal);
  }
  // The canvas lets go of the DC before the DC is released.
  canvas.SetHandle(nullptr);
  ReleaseDC(FWindow, dc);
}
