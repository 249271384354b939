// The menu loop: levels, mouse and the messages it takes for itself.

#include <algorithm>

#include "platform/controls/menus/main_menu.h"
#include "platform/controls/menus/menu_bar.h"
#include "platform/controls/menus/menu_item.h"
#include "platform/controls/menus/menu_metrics.h"
#include "platform/controls/menus/menu_tracker.h"
#include "platform/controls/menus/menu_window.h"
#include "platform/win/coordinates.h"
#include "platform/win/focus.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/timers.h"
#include "platform/win/window.h"

namespace {
// Set on a menu window's handle; Take recognises WM_TIMER with this id as the hover delay.
constexpr uintptr_t HoverTimerId = 1;
// The one running tracker, set by the constructor and cleared by the destructor; Active() reads it
// so TrackPopup, TrackBar and the key hook back off during a loop.
TMenuTracker* ActiveTracker = nullptr;

// Left and right buttons, client and non-client; Take swallows other button releases as plain
// mouse messages.
bool IsButtonUp(UINT Message) {
  switch (Message) {
    case WM_LBUTTONUP: case WM_RBUTTONUP: case WM_NCLBUTTONUP: case WM_NCRBUTTONUP: return true;
    default: return false;
  }
}

// Client mouse messages carry client coordinates, non-client ones the screen's.
TPoint ScreenPointOf(const MSG& Message) {
  TPoint p = LParamToPoint(Message.lParam);
  // Client messages are converted, so every handler compares in screen coordinates.
  if (IsClientMouseMessage(Message.message)) ClientToScreen(Message.hwnd, &p);
  return p;
}
}  // namespace

TMenuTracker::TMenuTracker(TMenuBar* Bar, TCustomImageList* Images, HWND Owner)
    : FBar(Bar), FImages(Images), FOwner(Owner) {
  ActiveTracker = this;
}

// Popup windows are destroyed first; capture is released only if this tracker still holds it, the
// bar item returns to normal, and only then does Active() turn false.
TMenuTracker::~TMenuTracker() {
  FLevels.clear();
  if (FCapture && GetCapture() == FCapture) ReleaseCapture();
  if (FBar) FBar->Select(-1, TBarItemLook::Normal);
  ActiveTracker = nullptr;
}

bool TMenuTracker::Active() { return ActiveTracker != nullptr; }

TMenuItem* TMenuTracker::TrackPopup(TMenuItem* Root, TCustomImageList* Images, HWND Owner, TPoint At,
                                    TPopupAlignment Alignment) {
  // Null when another loop runs or the root has no visible items.
  if (Active() || VisibleItems(Root).empty()) return nullptr;
  TMenuTracker tracker(nullptr, Images, Owner);
  auto window = std::make_unique<TMenuWindow>(Root, Images, Owner);
  int width = window->Size().cx;
  // With a width of 120 and At.X of 200, paRight shows the popup from 80 and paCenter from 140.
  if (Alignment == paRight) At.X -= width;
  if (Alignment == paCenter) At.X -= width / 2;
  window->Show(At);
  tracker.FLevels.push_back(std::move(window));
  // The result is the chosen item or null; the tracker's destructor closes the popup before the
  // caller sees it.
  return tracker.Run(tracker.FLevels.front()->Handle());
}

void TMenuTracker::TrackBar(TMenuBar& Bar, int Index, WORD Accelerator) {
  if (Active() || Bar.Items().empty()) return;
  TMainMenu* menu = Bar.Menu();
  TMenuItem* chosen = nullptr;
  {
    TMenuTracker tracker(&Bar, menu->Images(), Bar.Window());
    // A given Index selects and opens that top item; an accelerator chooses by letter; otherwise
    // the first item is only selected.
    if (Index >= 0) tracker.SelectBar(Index, true, false);
    else if (Accelerator) tracker.Accelerator(Accelerator);
    else tracker.SelectBar(0, false, false);
    // An accelerator that matched nothing leaves no selection, so no loop is run.
    if (!tracker.FDone && Bar.Selected() < 0) return;
    // A top item without a submenu may already have finished while being selected, and then the
    // loop is skipped.
    chosen = tracker.FDone ? tracker.FChosen : tracker.Run(Bar.Window());
  }
  // Click runs after the tracker's scope has ended, so capture is released and Active() is false
  // when the handler runs.
  if (chosen) chosen->Click();
}

TMenuItem* TMenuTracker::Run(HWND CaptureWindow) {
  FCapture = CaptureWindow;
  // Capture sends the mouse here even outside the menu windows, so outside clicks can close the
  // menu.
  SetCapture(FCapture);
  while (!FDone) {
    MSG message;
    // Messages are removed one by one; WaitMessage idles the loop until the next one arrives.
    if (!PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
      WaitMessage();
      continue;
    }
    if (message.message == WM_QUIT) {
      // The quit is posted again so the outer loop still ends, and this loop returns null.
      PostQuitMessage(int(message.wParam));
      break;
    }
    // Messages the menu does not take, such as painting, are dispatched as usual.
    if (!Take(message)) {
      TranslateMessage(&message);
      DispatchMessage(&message);
    }
    // Another window taking capture ends the loop without a choice.
    if (GetCapture() != FCapture) break;
  }
  return FDone ? FChosen : nullptr;
}

void TMenuTracker::Finish(TMenuItem* Chosen) {
  // Only records the result; Run stops at its next check of FDone.
  FDone = true;
  FChosen = Chosen;
}

// Keys and the mouse belong to the menu; so does its own hover timer.
bool TMenuTracker::Take(const MSG& Message) {
  // Key-downs are handled, other key messages swallowed; moves, presses and releases are handled
  // in screen coordinates, other mouse messages swallowed; everything else goes back to Run.
  UINT m = Message.message;
  if (m == WM_KEYDOWN || m == WM_SYSKEYDOWN) KeyDown(WORD(Message.wParam));
  else if (IsKeyMessage(m)) return true;
  else if (m == WM_MOUSEMOVE || m == WM_NCMOUSEMOVE) MouseMove(ScreenPointOf(Message));
  else if (IsButtonDownMessage(m)) ButtonDown(ScreenPointOf(Message));
  else if (IsButtonUp(m)) ButtonUp(ScreenPointOf(Message));
  else if (IsClientMouseMessage(m) || IsNonClientMouseMessage(m)) return true;
  else if (m == WM_TIMER && Message.wParam == HoverTimerId) HoverTimer(Message.hwnd);
  else return false;
  return true;
}

// --- mouse ---------------------------------------------------------------------------

int TMenuTracker::LevelAt(TPoint P) const {
  // Searched from the deepest level up, because a submenu may overlap its parent and must win
  // there.
  for (int level = int(FLevels.size()) - 1; level >= 0; --level)
    if (FLevels[size_t(level)]->Contains(P)) return level;
  return -1;
}

void TMenuTracker::MouseMove(TPoint P) {
  int level = LevelAt(P);
  if (level < 0) {
    // With a bar popup open, hovering another top item switches to it; without a popup open, bar
    // hovering does nothing.
    if (FBar && !FLevels.empty()) {
      int index = FBar->ItemAt(P);
      if (index >= 0 && index != FBar->Selected()) SelectBar(index, true, false);
    } else if (!FLevels.empty() && !FBar) {
      // In a popup without a bar, leaving every window clears the deepest selection.
      FLevels.back()->Select(-1);
    }
    return;
  }
  TMenuWindow& window = *FLevels[size_t(level)];
  int index = window.ItemAt(P);
  // Moving within the same item neither closes levels nor restarts the timer.
  if (index == window.Selected()) return;
  CloseLevelsAfter(size_t(level) + 1);
  window.Select(index);
  // A submenu opens only after SubmenuDelay, through HoverTimer; leaving the item cancels it.
  if (OpensSubmenu(window.SelectedItem())) SetTimer(window.Handle(), HoverTimerId, SubmenuDelay);
  else KillTimer(window.Handle(), HoverTimerId);
}

void TMenuTracker::HoverTimer(HWND Window) {
  // One-shot: the timer is killed before acting.
  KillTimer(Window, HoverTimerId);
  for (size_t level = 0; level < FLevels.size(); ++level) {
    if (FLevels[level]->Handle() != Window) continue;
    bool open = level + 1 < FLevels.size();
    // Opens only if nothing deeper is open yet and the selection still opens a submenu.
    if (!open && OpensSubmenu(FLevels[level]->SelectedItem())) OpenSubmenu(level, false);
    return;
  }
}

void TMenuTracker::ButtonDown(TPoint P) {
  int level = LevelAt(P);
  if (level >= 0) {
    TMenuWindow& window = *FLevels[size_t(level)];
    window.Select(window.ItemAt(P));
    CloseLevelsAfter(size_t(level) + 1);
    // A press on a submenu item opens it at once, without the hover delay.
    if (OpensSubmenu(window.SelectedItem())) OpenSubmenu(size_t(level), false);
    return;
  }
  int index = FBar ? FBar->ItemAt(P) : -1;
  // A press outside everything, or on the top item whose popup is open, closes with no choice; a
  // press on another top item opens that one.
  if (index < 0 || (index == FBar->Selected() && !FLevels.empty())) {
    Finish(nullptr);
    return;
  }
  SelectBar(index, true, false);
}

void TMenuTracker::ButtonUp(TPoint P) {
  int level = LevelAt(P);
  if (level < 0) return;
  TMenuItem* item = FLevels[size_t(level)]->SelectedItem();
  // Only enabled, non-separator items with no visible children are chosen; releasing over a
  // submenu item or outside does nothing.
  if (item && item->Enabled() && !item->IsLine() && VisibleItems(item).empty()) Finish(item);
}

// --- levels --------------------------------------------------------------------------

bool TMenuTracker::OpensSubmenu(const TMenuItem* Item) {
  // Disabled items never open, and items whose children are all hidden count as commands.
  return Item && Item->Enabled() && !VisibleItems(Item).empty();
}

void TMenuTracker::OpenSubmenu(size_t Level, bool SelectFirst) {
  CloseLevelsAfter(Level + 1);
  TMenuWindow& parent = *FLevels[Level];
  TRect opener = parent.ItemScreenRect(parent.Selected());
  auto window = std::make_unique<TMenuWindow>(parent.SelectedItem(), FImages, FOwner);
  // Placed right of the opening item, raised by the popup border so its first item lines up with
  // the opener.
  window->Show({opener.Right, opener.Top - TMenuMetrics::PopupBorder}, &opener);
  if (SelectFirst) SelectFirstIn(*window);
  FLevels.push_back(std::move(window));
}

// Keeps the first Count levels; 0 closes every popup, and each popped window is destroyed.
void TMenuTracker::CloseLevelsAfter(size_t Count) {
  while (FLevels.size() > Count) FLevels.pop_back();
}

// The first item that is not a separator; when all are separators, the selection stays as it was.
void TMenuTracker::SelectFirstIn(TMenuWindow& Window) {
  const auto& items = Window.Items();
  for (int i = 0; i < int(items.size()); ++i)
    if (!items[size_t(i)]->IsLine()) {
      Window.Select(i);
      return;
    }
}

// A top item without a submenu is a command of its own, chosen when opened.
void TMenuTracker::SelectBar(int Index, bool Open, bool SelectFirst) {
  CloseLevelsAfter(0);
  // Sunken when its popup opens, Raised when only selected.
  FBar->Select(Index, Open ? TBarItemLook::Sunken : TBarItemLook::Raised);
  if (Open) OpenBarPopup(SelectFirst);
}

void TMenuTracker::OpenBarPopup(bool SelectFirst) {
  CloseLevelsAfter(0);
  int index = FBar->Selected();
  TMenuItem* item = FBar->Items()[size_t(index)];
  // A top item with no visible children is itself the command: chosen if enabled, otherwise
  // nothing happens.
  if (VisibleItems(item).empty()) {
    if (item->Enabled()) Finish(item);
    return;
  }
  // A disabled top item with a submenu stays selected but never opens.
  if (!item->Enabled()) return;
  FBar->Select(index, TBarItemLook::Sunken);
  TRect opener = FBar->ItemScreenRect(index);
  auto window = std::make_unique<TMenuWindow>(item, FImages, FOwner);
  window->Show({opener.Left, opener.Bottom});
  if (SelectFirst) SelectFirstIn(*window);
  FLevels.push_back(std::move(window));
}
