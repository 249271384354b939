// The more-buttons mark of a bar window: hot under the pointer (with its
// hint), and on a floating window watched by a 50 ms timer, since the
// caption gets no mouse-leave notice of its own.
#include "bars/qvbar_bar_control.h"
#include "bars/qvbar_manager.h"
#include "platform/core/string_table.h"
#include "platform/win/cursor.h"
#include "platform/win/message_send.h"
#include "platform/win/paint.h"
#include "platform/win/timers.h"

namespace {
constexpr UINT MarkTimerInterval = 50;
constexpr int MoreButtonsHint = 39302;
}  // namespace

void TqvBarControl::SetMarkState(int State) {
  if (IsCustomizing() || State == MarkState()) return;
  KillMarkTimer();
  inherited::SetMarkState(State);
  TqvBarManager* manager = BarManager();
  if (State == 1 && manager) {
    manager->UpdateHint(true, LoadStr(MoreButtonsHint));
    manager->ShowHintNow();
    if (!IsDockedBar() && HandleAllocated()) FMarkTimer = SetTimer(HandleOrNull(), MarkTimerId, MarkTimerInterval);
  }
  if (State == 0 && !SelectedControl() && manager) manager->UpdateHint(false, "");
  RepaintMark();
}

void TqvBarControl::KillMarkTimer() {
  if (!FMarkTimer) return;
  if (HandleAllocated()) KillTimer(HandleOrNull(), MarkTimerId);
  FMarkTimer = 0;
}

void TqvBarControl::StopMarkTimer() {
  KillMarkTimer();
  if (MarkState() == 1) SetMarkState(0);
}

TRect TqvBarControl::MarkScreenRect() const {
  TRect mark = GetMarkRect();
  TPoint origin = IsDockedBar() ? ClientToScreen(TPoint{0, 0}) : TPoint{Left(), Top()};
  OffsetRect(mark, origin.X, origin.Y);
  return mark;
}

void TqvBarControl::MarkTimerTick() {
  TPoint cursor;
  GetCursorPos(&cursor);
  if (!Showing() || !PtInRect(MarkScreenRect(), cursor)) StopMarkTimer();
}

void TqvBarControl::RepaintMark() {
  if (!HandleAllocated()) return;
  if (IsDockedBar()) {
    TRect mark = GetMarkRect();
    InvalidateRect(HandleOrNull(), &mark, false);
  } else {
    SendMessage(HandleOrNull(), WM_NCPAINT, 0, 0);
  }
}

// In the enhanced and flat styles the mark turns hot under the pointer.
void TqvBarControl::MouseMoved(TPoint Point) {
  if (FSizingEdit && MouseCapture()) return FollowEditSizing(Point);
  TqvBarManager* manager = BarManager();
  if (!ActiveBarControl() && !IsCustomizing() && manager && manager->Style() != bmsStandard && MarkExists()) {
    bool overMark = PtInRect(MarkScreenRect(), ClientToScreen(Point));
    if (overMark)
      SetMarkState(1);
    else if (MarkState() == 1)
      SetMarkState(0);
    if (!IsBarControlAlive(this)) return;
  }
  inherited::MouseMoved(Point);
}
