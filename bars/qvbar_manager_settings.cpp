// The manager's answer to the desktop's colour, display and font changes,
// and to bar windows lost with the window they stood on.
#include "bars/qvbar_manager.h"

#include "bars/qvbar_bar.h"
#include "bars/qvbar_dockable.h"
#include "bars/qvbar_unit.h"
#include "platform/controls/control_messages.h"
#include "platform/controls/win_control.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_queue.h"

namespace {
constexpr UINT WM_QVBAR_SHOWAGAIN = WM_USER + 2;
}  // namespace

void TqvBarManager::SettingsWndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_SYSCOLORCHANGE:
      UpdateScreenBitsPerPixel();
      CreateCheckeredBrush();
      RefreshFlatBrushes();
      return;
    case WM_DISPLAYCHANGE:
      UpdateScreenBitsPerPixel();
      CreateCheckeredBrush();
      return;
    case WM_SETTINGCHANGE:
      if (Message.WParam == SPI_SETNONCLIENTMETRICS) SystemFontChanged();
      return;
    case WM_QVBAR_SHOWAGAIN: ShowBarsAgain(); return;
  }
}

void TqvBarManager::ShowBarAgainLater(TqvBar* Bar) {
  if (FBarsToShowAgain.empty() && FSettingsWindow) PostMessage(FSettingsWindow, WM_QVBAR_SHOWAGAIN, 0, 0);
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
