// The menu loop's keyboard: the deepest open level has the keys; with no
// submenu open on a bar, the bar has them.

#include "platform/controls/menus/menu_bar.h"
#include "platform/controls/menus/menu_item.h"
#include "platform/controls/menus/menu_metrics.h"
#include "platform/controls/menus/menu_tracker.h"
#include "platform/controls/menus/menu_window.h"
#include "platform/controls/shortcuts.h"
#include "platform/win/virtual_keys.h"

namespace {
// The next index from Current by Step that is not a separator, wrapping;
// -1 when every item is one.
int NextSelectable(const std::vector<TMenuItem*>& Items, int Current, int Step) {
  int count = int(Items.size());
  int index = Current;
  for (int tries = 0; tries < count; ++tries) {
    index = index < 0 ? (Step > 0 ? 0 : count - 1) : (index + Step + count) % count;
    if (!Items[size_t(index)]->IsLine()) return index;
  }
  return -1;
}
}  // namespace

void TMenuTracker::KeyDown(WORD Key) {
  switch (Key) {
    case VK_UP: MoveSelection(-1); break;
    case VK_DOWN:
      if (FBar && FLevels.empty()) OpenBarPopup(true);
      else MoveSelection(1);
      break;
    case VK_HOME: MoveSelection(1, true); break;
    case VK_END: MoveSelection(-1, true); break;
    case VK_RIGHT: Right(); break;
    case VK_LEFT: Left(); break;
    case VK_RETURN: Enter(); break;
    case VK_ESCAPE: Escape(); break;
    case VK_MENU:
    case VK_F10: Finish(nullptr); break;
    default: Accelerator(Key); break;
  }
}

// Up and Down in a popup; on a bar without a submenu open, Up does nothing.
void TMenuTracker::MoveSelection(int Step, bool FromEnd) {
  if (FLevels.empty()) {
    if (FBar && FromEnd) SelectBar(Step > 0 ? 0 : int(FBar->Items().size()) - 1, false, false);
    return;
  }
  TMenuWindow& window = *FLevels.back();
  window.Select(NextSelectable(window.Items(), FromEnd ? -1 : window.Selected(), Step));
}

void TMenuTracker::Right() {
  if (!FLevels.empty() && OpensSubmenu(FLevels.back()->SelectedItem())) {
    OpenSubmenu(FLevels.size() - 1, true);
    return;
  }
  if (!FBar) return;
  int count = int(FBar->Items().size());
  SelectBar((FBar->Selected() + 1) % count, !FLevels.empty(), true);
}

void TMenuTracker::Left() {
  if (FLevels.size() > 1) {
    CloseLevelsAfter(FLevels.size() - 1);
    return;
  }
  if (!FBar) return;
  int count = int(FBar->Items().size());
  SelectBar((FBar->Selected() - 1 + count) % count, !FLevels.empty(), true);
}

// One level at a time; a bar stays selected when its submenu closes.
void TMenuTracker::Escape() {
  if (FLevels.size() > 1 || (FBar && FLevels.size() == 1)) {
    CloseLevelsAfter(FLevels.size() - 1);
    if (FBar && FLevels.empty()) FBar->Select(FBar->Selected(), TBarItemLook::Raised);
    return;
  }
  Finish(nullptr);
}

void TMenuTracker::Enter() {
  if (FLevels.empty()) {
    if (FBar && FBar->Selected() >= 0) OpenBarPopup(true);
    return;
  }
  TMenuItem* item = FLevels.back()->SelectedItem();
  if (OpensSubmenu(item)) OpenSubmenu(FLevels.size() - 1, true);
  else if (item && item->Enabled() && !item->IsLine()) Finish(item);
}

// One item with that accelerator acts at once; several take turns.
void TMenuTracker::Accelerator(WORD Key) {
  bool onBar = FLevels.empty();
  if (onBar && !FBar) return;
  std::vector<TMenuItem*> items = onBar ? FBar->Items() : FLevels.back()->Items();
  int current = onBar ? FBar->Selected() : FLevels.back()->Selected();
  std::vector<int> matches;
  for (int i = 0; i < int(items.size()); ++i)
    if (!items[size_t(i)]->IsLine() && IsAccel(Key, items[size_t(i)]->Caption())) matches.push_back(i);
  if (matches.empty()) return;
  int next = matches.front();
  for (int index : matches)
    if (index > current) {
      next = index;
      break;
    }
  if (onBar) {
    SelectBar(next, matches.size() == 1, true);
    return;
  }
  FLevels.back()->Select(next);
  if (matches.size() == 1) Enter();
}
