// The submenu's scroll areas: the top line while scrolled and the last
// fitting line while more follow. Hovering one starts the 80 ms scroll
// timer (id 1), which moves the top index a line at a time while the
// pointer stays there; leaving stops it and delivers a move. A new
// selection is scrolled into view.
// Unit qvBar.
#include "bars/items/item_control.h"
#include "bars/items/item_link.h"
#include "bars/manager/manager.h"
#include "bars/menus/submenu_window.h"
#include "platform/controls/form.h"
#include "platform/win/cursor.h"
#include "platform/win/message_queue.h"
#include "platform/win/message_send.h"
#include "platform/win/timers.h"

namespace {
// -1 over the top scroll area, 1 over the bottom one, 0 elsewhere.
int ScrollDirectionAt(const TqvBarSubMenuControl& Menu, TPoint Point) {
  if (Menu.TopScrollIndex() >= 0 && PtInRect(Menu.TopScrollRect(), Point)) return -1;
  if (Menu.BottomScrollIndex() >= 0 && PtInRect(Menu.BottomScrollRect(), Point)) return 1;
  return 0;
}
}  // namespace

bool TqvBarSubMenuControl::ScrollAreaMouseMove(TPoint Point) {
  if (ScrollDirectionAt(*this, Point) == 0) {
    KillScrollTimer();
    return false;
  }
  if (!FScrollTimer && HandleAllocated()) FScrollTimer = SetTimer(Handle(), ScrollTimerId, ScrollInterval);
  return true;
}

void TqvBarSubMenuControl::ScrollTimerFired() {
  TPoint cursor;
  GetCursorPos(&cursor);
  CalcItemRects();
  if (int step = ScrollDirectionAt(*this, ScreenToClient(cursor))) {
    SetTopIndex(FTopIndex + step);
    CalcItemRects();
    return;
  }
  KillScrollTimer();
  LastMousePos = {-1, -1};
  TqvBarManager* manager = BarManager();
  TCustomForm* form = manager ? manager->OwnerForm() : nullptr;
  // A link drag reads its moves from the queue; anything else hears it now.
  if (manager && manager->DragLink() && form && form->HandleAllocated())
    PostMessage(form->Handle(), WM_MOUSEMOVE, 0, PointToLParam(form->ScreenToClient(cursor)));
  else
    SendMessage(Handle(), WM_MOUSEMOVE, 0, PointToLParam(ScreenToClient(cursor)));
}

void TqvBarSubMenuControl::KillScrollTimer() {
  if (!FScrollTimer) return;
  if (HandleAllocated()) KillTimer(Handle(), ScrollTimerId);
  FScrollTimer = 0;
}

void TqvBarSubMenuControl::ScrollToSelected(TqvBarItemControl* Control) {
  if (!Control || !Control->ItemLink() || !HandleAllocated()) return;
  int index = Control->ItemLink()->ShownIndex();
  if (index < 0) return;
  CalcItemRects();
  if (FTopIndex > 0 && index <= FTopIndex) {
    SetTopIndex(index - 1);
    CalcItemRects();
    return;
  }
  while (BottomScrollIndex() >= 0 && index >= BottomScrollIndex() && FTopIndex < index) {
    SetTopIndex(FTopIndex + 1);
    CalcItemRects();
  }
}
