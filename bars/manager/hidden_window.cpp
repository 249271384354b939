// The manager's hidden window: it brings back bar windows lost with the
// window they stood on, once that window is back.
// Unit qvBar.
#include "bars/manager/manager.h"

#include "bars/windows/bar.h"
#include "bars/docking/dockable_window.h"
#include "platform/controls/control_messages.h"
#include "platform/controls/win_control.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_queue.h"

namespace {
constexpr UINT WM_QVBAR_SHOWAGAIN = WM_USER + 2;
}  // namespace

void TqvBarManager::ShowAgainWndProc(TMessage& Message) {
  if (Message.Msg == WM_QVBAR_SHOWAGAIN) ShowBarsAgain();
}

void TqvBarManager::ShowBarAgainLater(TqvBar* Bar) {
  if (FBarsToShowAgain.empty() && FShowAgainWindow) PostMessage(FShowAgainWindow, WM_QVBAR_SHOWAGAIN, 0, 0);
  FBarsToShowAgain.push_back(Bar);
}

// A bar still listed, visible and without a window handle gets a new window.
void TqvBarManager::ShowBarsAgain() {
  std::vector<TqvBar*> bars;
  bars.swap(FBarsToShowAgain);
  for (TqvBar* bar : bars) {
    bool listed = false;
    for (int i = 0; i < Bars()->Count() && !listed; ++i) listed = Bars()->Items(i) == bar;
    if (!listed || !bar->Visible()) continue;
    TqvDockableBarWindow* control = bar->Control();
    if (control && control->Window()->HandleAllocated()) continue;
    bar->SetVisible(false);
    bar->SetVisible(true);
  }
}
