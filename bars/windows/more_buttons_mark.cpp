// The more-buttons mark of a bar window: hot under the pointer (with its
// hint), and on a floating window watched by a 50 ms timer, since the
// caption gets no mouse-leave notice of its own; open, with the quick
// customization window beside it.
// Unit qvBar.
#include <utility>

#include "bars/windows/bar_window.h"
#include "bars/manager/manager.h"
#include "bars/customization/quick_window.h"
#include "bars/window_helpers.h"
#include "platform/controls/form.h"
#include "platform/core/string_table.h"
#include "platform/win/cursor.h"
#include "platform/win/message_send.h"
#include "platform/win/paint.h"
#include "platform/win/timers.h"
#include "platform/win/window.h"

namespace {
constexpr UINT MarkTimerInterval = 50;
constexpr int MoreButtonsHint = 39302;
}  // namespace

// While customizing the mark does not change, but an open one still closes.
void TqvBarControl::SetMarkState(int State) {
  if (State == MarkState() || (IsCustomizing() && MarkState() != 2)) return;
  KillMarkTimer();
  const bool wasOpen = MarkState() == 2;
  inherited::SetMarkState(State);
  if (wasOpen) FreeQuickControl();
  if (State == 2) ShowQuickControl();
  TqvBarManager* manager = BarManager();
  if (State == 1 && manager) {
    manager->UpdateHint(true, LoadStr(MoreButtonsHint));
    manager->ShowHintNow();
    if (!IsDockedBar() && HandleAllocated()) FMarkTimer = SetTimer(HandleOrNull(), MarkTimerId, MarkTimerInterval);
  }
  if (State == 0 && !SelectedControl() && manager) manager->UpdateHint(false, "");
  RepaintMark();
}

void TqvBarControl::ShowQuickControl() {
  TqvBarManager* manager = BarManager();
  if (!manager) return;
  FQuickControl = new TqvBarQuickControl(manager, this);
  FQuickControl->CalcPopupPosition(MarkScreenRect());
  PlayBarSound(bsMenuPopup);
}

void TqvBarControl::FreeQuickControl() {
  if (TqvBarQuickControl* window = std::exchange(FQuickControl, nullptr)) window->Close();
}

void TqvBarControl::QuickControlGone(const TqvBarQuickControl* Window) {
  if (Window != FQuickControl) return;
  FQuickControl = nullptr;
  inherited::SetMarkState(0);
  RepaintMark();
}

bool TqvBarControl::PressesMark(TPoint Point) const {
  TqvBarManager* manager = BarManager();
  if (!manager || manager->Style() == bmsStandard || IsCustomizing() || !MarkExists()) return false;
  return PtInRect(MarkScreenRect(), ClientToScreen(Point));
}

void TqvBarControl::ToggleQuickCustomization() {
  if (std::exchange(FMarkPressTaken, false)) return;
  SetMarkState(MarkState() == 2 ? 1 : 2);
}

void TqvBarControl::FillQuickJoint(HDC DC, const TRect& Mark, TPoint DCOrigin) const {
  TqvBarManager* manager = BarManager();
  if (!FQuickControl || !manager || !IsFlat()) return;
  TRect joint = FQuickControl->JointRect(true);
  OffsetRect(joint, -DCOrigin.X, -DCOrigin.Y);
  TRect strip;
  if (IntersectRect(strip, joint, Mark)) FillRect(DC, strip, manager->FlatBrush(TqvBarManager::fbBackground));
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

// In the enhanced and flat styles the mark turns hot under the pointer. A
// modal dialog disables the form: its bars take no hover meanwhile.
void TqvBarControl::MouseMoved(TPoint Point) {
  TWeakRef self(this);
  if (FSizingEdit && MouseCapture()) return FollowEditSizing(Point);
  TCustomForm* form = BarManager() ? BarManager()->OwnerForm() : nullptr;
  if (form && form->HandleAllocated() && !IsWindowEnabled(form->Handle()) && !IsCustomizing()) return;
  TqvBarManager* manager = BarManager();
  if (!ActiveBarControl() && !IsCustomizing() && manager && manager->Style() != bmsStandard && MarkExists()) {
    bool overMark = PtInRect(MarkScreenRect(), ClientToScreen(Point));
    if (overMark && MarkState() == 0)
      SetMarkState(1);
    else if (!overMark && MarkState() == 1)
      SetMarkState(0);
    if (!self) return;
  }
  inherited::MouseMoved(Point);
}
