// Unit qvBar.
#include "bars/hint.h"

#include "bars/windows/link_window.h"
#include "bars/items/item.h"
#include "bars/items/item_control.h"
#include "bars/items/item_link.h"
#include "bars/manager/manager.h"
#include "bars/window_helpers.h"
#include "platform/controls/application.h"
#include "platform/core/actions.h"
#include "platform/core/weak_ref.h"
#include "platform/controls/hint_window.h"
#include "platform/controls/screen.h"
#include "platform/controls/shortcuts.h"
#include "platform/gfx/font.h"
#include "platform/win/cursor.h"
#include "platform/win/timers.h"
#include "platform/win/window.h"

namespace {

// These are milliseconds: the wait before a first hint, the span after a hint hides within which
// the next one shows at once, and how long a hint stays up.
constexpr UINT ShowDelay = 1000;
constexpr UINT QuickHintSpan = 400;
constexpr UINT HideDelay = 10000;

// One state serves every manager in the process. Manager is the one the pending hint timer fires
// for, and ExplicitText is the last text passed to UpdateHint.
struct THintState {
  TOwned<TqvBarHintWindow> Window;
  uintptr_t HintTimer = 0;
  uintptr_t QuickHintTimer = 0;
  bool QuickHint = false;
  TqvBarManager* Manager = nullptr;
  std::string ExplicitText;
};

// Never destroyed: the last manager, which frees the window, may go with a
// form freed at exit, after static destructors ran.
THintState& State() {
  static THintState& state = *new THintState;
  return state;
}

void StopTimer(uintptr_t& Timer) {
  if (Timer) KillTimer(nullptr, Timer);
  // Zero marks no timer, so stopping twice does nothing.
  Timer = 0;
}

void StartHintTimer(TqvBarManager* Manager, UINT Delay, void (*Fire)(TqvBarManager*)) {
  THintState& state = State();
  // Only one show or hide timer is pending at any time; starting one drops the other.
  StopTimer(state.HintTimer);
  state.Manager = Manager;
  // The callback stops its own timer, so it fires once. It reads the current Manager rather than
  // the one captured here, so a Release that cleared Manager also stops the firing.
  state.HintTimer = SetTimer(nullptr, 0, Delay, [Fire](HWND, UINT, uintptr_t, DWORD) {
    THintState& current = State();
    StopTimer(current.HintTimer);
    if (current.Manager && !current.Manager->IsDestroying()) Fire(current.Manager);
  });
}

bool IsHintVisible() { return State().Window && State().Window->HintShowing(); }

void HideHintWindow() {
  if (IsHintVisible()) State().Window->HideHint();
}

// The selected control when the hint may show for it: its window has no menu open.
TqvBarItemControl* HintControl(TqvBarManager* Manager) {
  TqvBarItemControl* control = Manager->SelectedItemControl();
  if (!control || !control->ItemLink()) return nullptr;
  TCustomqvBarControl* window = control->ItemLink()->BarControl();
  return window && window->IsActiveMode() ? nullptr : control;
}

}  // namespace

// --- the window ----------------------------------------------------------------

IMPLEMENT_COMPONENT(TqvBarHintWindow, THintWindow, nullptr);

TqvBarHintWindow::TqvBarHintWindow(TComponent* AOwner) : THintWindow(AOwner) { SetFrame(hfRaisedEdge); }

void TqvBarHintWindow::ActivateHintAt(TPoint Point, const std::string& Text, TqvBarManager* Manager) {
  Font()->Assign(Manager->UseSystemFont() ? Screen->HintFont() : Manager->Font());
  TRect work = GetWorkArea(Point);
  TRect r = HintBoundsAt(Point, work.Width(), Text);
  // Near the bottom the hint stands above the pointer, and its bottom edge
  // is not moved further.
  if (r.Bottom > work.Bottom) OffsetRect(r, 0, -50);
  ShowHintInside(r, Text, Rect(work.Left, work.Top, work.Right, std::max(work.Bottom, r.Bottom)));
}

// --- the process's hint state --------------------------------------------------

namespace TqvBarHints {

void Acquire() {
  // The window is made on the first Acquire and shared from then on.
  if (!State().Window) State().Window.reset(new TqvBarHintWindow(nullptr));
}

void Release(TqvBarManager* Manager) {
  THintState& state = State();
  // Only the manager that started the pending timer loses its timer and the showing hint.
  if (state.Manager == Manager) {
    StopTimer(state.HintTimer);
    HideHintWindow();
    state.Manager = nullptr;
  }
  // The window and the quick-hint state go only once the manager list is empty.
  if (TqvBarManagerList::Count() > 0) return;
  StopTimer(state.HintTimer);
  StopTimer(state.QuickHintTimer);
  state.QuickHint = false;
  state.Window.reset();
}

TqvBarHintWindow* Window() { return State().Window.get(); }

}  // namespace TqvBarHints

// --- the manager's side --------------------------------------------------------

void TqvBarManager::UpdateHint(bool Show, const std::string& Text) {
  if (IsCustomizing() || !FShowHint) return;
  THintState& state = State();
  state.ExplicitText = Text;
  // There is something to show when a control may have its hint or when text was passed.
  bool showing = Show && (HintControl(this) || !Text.empty());
  StopTimer(state.HintTimer);
  if (showing) {
    // A hint still up, or one hidden less than QuickHintSpan ago, lets the next hint show without
    // ShowDelay.
    if (IsHintVisible() || state.QuickHint)
      ShowHintNow();
    else
      StartHintTimer(this, ShowDelay, [](TqvBarManager* manager) { manager->ShowHintNow(); });
    return;
  }
  if (!IsHintVisible()) return;
  HideHintWindow();
  // Hiding with Show false ends at once. Only moving on to something without a hint while Show
  // holds opens the quick-hint span.
  if (!Show) return;
  StopTimer(state.QuickHintTimer);
  state.QuickHint = true;
  state.QuickHintTimer = SetTimer(nullptr, 0, QuickHintSpan, [](HWND, UINT, uintptr_t, DWORD) {
    StopTimer(State().QuickHintTimer);
    State().QuickHint = false;
  });
}

void TqvBarManager::ShowHintNow() {
  THintState& state = State();
  TqvBarItemControl* control = HintControl(this);
  bool hasText = !state.ExplicitText.empty();
  if (!control && !hasText) return;
  TPoint cursor;
  GetCursorPos(&cursor);
  // A control's own hint shows only while the pointer is still over that control; explicit text
  // shows wherever the pointer is.
  if (!hasText && control->ItemLink()->BarControl()->ItemControlAtScreenPoint(cursor) != control) return;
  TqvBarItem* item = hasText ? nullptr : control->ItemLink()->Item();
  std::string text = hasText ? state.ExplicitText : GetShortHint(item->Hint());
  auto* action = item ? dynamic_cast<TCustomAction*>(item->Action()) : nullptr;
  if (action) {
    // DoHint may free the manager or the control, or change the selection. In any of these cases
    // the hint is dropped.
    TWeakRef<TqvBarManager> self(this);
    TWeakRef<TqvBarItemControl> selected(control);
    const bool canShow = action->DoHint(text);
    if (!self || !selected || HintControl(this) != control) return;
    if (!canShow) return UpdateHint(false, "");
  }
  // Empty text hides the hint. So does a disabled item's hint, unless hints for disabled items are
  // on.
  if (text.empty() || !(hasText || item->Enabled() || FShowHintForDisabledItems)) return UpdateHint(false, "");
  if (item && (FShowShortCutInHint || (Application && Application->HintShortCuts())) && item->ShortCut() != 0)
    text += " (" + ShortCutToText(item->ShortCut()) + ")";
  // The hint stands 20 pixels below the pointer.
  TqvBarHints::Window()->ActivateHintAt(TPoint{cursor.X, cursor.Y + 20}, text, this);
  // This timer replaces any pending one and hides the hint after HideDelay.
  StartHintTimer(this, HideDelay, [](TqvBarManager* manager) { manager->UpdateHint(false, ""); });
}
