/*
 * Gives bar and submenu windows a shared base that the item links talk to. Each window adds itself
 * to a process-wide list when built and leaves it when destroyed, so IsBarControlAlive can check a
 * pointer after a call that may have freed windows. Most other answers come from the bar manager
 * reached through the window's links, with fallbacks when there is none: not customizing, not
 * flat, no item font.
 */
#include "bars/qvbar_control.h"

#include <algorithm>
#include <vector>

#include "bars/qvbar_item_link.h"
#include "bars/qvbar_manager.h"
#include "bars/qvbar_unit.h"
#include "platform/gfx/color.h"
#include "platform/gfx/text.h"
#include "platform/win/message_queue.h"

namespace {
// A function-local static, so the list exists before the first control registers, whatever the
// order of static initialisation.
std::vector<const TCustomqvBarControl*>& LiveBarControls() {
  static std::vector<const TCustomqvBarControl*> controls;
  return controls;
}
}  // namespace

TCustomqvBarControl::TCustomqvBarControl() { LiveBarControls().push_back(this); }

TCustomqvBarControl::~TCustomqvBarControl() { std::erase(LiveBarControls(), this); }

bool IsBarControlAlive(const TCustomqvBarControl* Control) {
  auto& controls = LiveBarControls();
  return Control && std::find(controls.begin(), controls.end(), Control) != controls.end();
}

TqvBarManager* TCustomqvBarControl::BarManager() const { return ItemLinks() ? ItemLinks()->BarManager() : nullptr; }

bool TCustomqvBarControl::IsCustomizing() const { return BarManager() && BarManager()->IsCustomizing(); }

bool TCustomqvBarControl::FlatItems() const { return BarManager() && BarManager()->IsFlat(); }

HFONT TCustomqvBarControl::ItemFont() const { return BarManager() ? BarManager()->MenuFontHandle() : nullptr; }

// The text line of the item font with three pixels above and below.
int TCustomqvBarControl::ItemHeight() const {
  // Measures on a screen DC, with the stock GUI font when the manager gives no font; e.g. tmHeight
  // 13 gives 19.
  HDC dc = CreateScreenDC();
  HGDIOBJ former = SelectObject(dc, ItemFont() ? HGDIOBJ(ItemFont()) : GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRIC metrics{};
  GetTextMetrics(dc, metrics);
  SelectObject(dc, former);
  DeleteDC(dc);
  return metrics.tmHeight + 6;
}

// A flat manager answers with its flat brushes, except that the background stays the button face;
// the classic answers are the highlight for selected, the checkered brush for checked and the
// button face for the rest.
HBRUSH TCustomqvBarControl::Brush(TBrushKind Kind) const {
  TqvBarManager* manager = BarManager();
  if (manager && manager->IsFlat()) {
    switch (Kind) {
      case bkBackground: return GetSysColorBrush(COLOR_BTNFACE);
      case bkSelected: return manager->FlatBrush(TqvBarManager::fbSelected);
      case bkDown: return manager->FlatBrush(TqvBarManager::fbPressed);
      case bkChecked: return manager->FlatBrush(TqvBarManager::fbChecked);
      case bkOpenMenu: return manager->FlatBrush(TqvBarManager::fbBackground);
    }
  }
  switch (Kind) {
    case bkSelected: return GetSysColorBrush(COLOR_HIGHLIGHT);
    case bkChecked: return CheckeredBrush();
    default: return GetSysColorBrush(COLOR_BTNFACE);
  }
}

void TCustomqvBarControl::RebuildBar() {
  // Posting defers the rebuild to the message loop; without a window handle the request is
  // dropped.
  if (HWND window = WindowHandle()) PostMessage(window, WM_QVBAR_REBUILD, 0, 0);
}

// The control is ignored: the frame is one pixel of button shadow around R.
void TCustomqvBarControl::DrawJoinedFrame(HDC DC, TqvBarItemControl*, const TRect& R) {
  FrameRect(DC, R, GetSysColorBrush(COLOR_BTNSHADOW));
}
