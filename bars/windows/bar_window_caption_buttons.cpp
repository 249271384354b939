// The main-menu bar window's caption buttons: whether they show, their
// room, painting, and the press that runs one.
// Unit qvBar.
#include "bars/windows/bar.h"
#include "bars/windows/bar_window.h"
#include "bars/windows/button_press.h"
#include "bars/manager/manager.h"
#include "platform/controls/form.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_send.h"
#include "platform/win/paint.h"
#include "platform/win/system_menu.h"
#include "platform/win/window.h"

namespace {
// Restore is always offered; the others follow the child's system menu.
bool CommandEnabled(HWND Child, TqvCaptionButtonKind Kind) {
  if (Kind == TqvCaptionButtonKind::Restore) return true;
  UINT state = GetMenuState(GetSystemMenu(Child, false), CaptionButtonCommand(Kind), MF_BYCOMMAND);
  // GetMenuState gives UINT(-1) for a command the menu lacks; such a command counts as enabled, as
  // does one that is neither greyed nor disabled.
  return state == UINT(-1) || !(state & (MF_GRAYED | MF_DISABLED));
}
}  // namespace

bool TqvBarControl::ShowsMDIButtons() const {
  TqvBarManager* manager = BarManager();
  if (!IsMainMenu() || !manager) return false;
  HWND child = manager->ActiveMDIChild();
  // A maximized child without a system menu gets no buttons at all.
  return child && IsZoomed(child) && GetSystemMenu(child, false);
}

bool TqvBarControl::ShowsCloseButton() const {
  // Without a manager, ShowsMDIButtons is false too, so nothing shows.
  return IsMainMenu() && (ShowsMDIButtons() || (BarManager() && BarManager()->ShowCloseButton()));
}

TSize TqvBarControl::CaptionButtonsBlock() const {
  // A zero block means no buttons; otherwise its shape depends on whether the MDI trio shows and
  // on the bar's orientation.
  if (!ShowsCloseButton()) return TSize{0, 0};
  return ::CaptionButtonsBlock(ShowsMDIButtons(), Vertical());
}

int TqvBarControl::CaptionButtonWidth() const { return CaptionButtonsBlock().cx; }

int TqvBarControl::CaptionButtonHeight() const { return CaptionButtonsBlock().cy; }

std::vector<TqvCaptionButton> TqvBarControl::CaptionButtons() const {
  // An empty FCaptionButtonBlock yields no buttons, so hit tests and painting find nothing.
  if (!ShowsCloseButton() || IsRectEmpty(FCaptionButtonBlock)) return {};
  bool mdi = ShowsMDIButtons();
  std::vector<TqvCaptionButton> buttons = PlaceCaptionButtons(FCaptionButtonBlock, mdi, Vertical());
  if (mdi)
    for (TqvCaptionButton& button : buttons) button.Enabled = CommandEnabled(BarManager()->ActiveMDIChild(), button.Kind);
  return buttons;
}

int TqvBarControl::CaptionButtonAt(TPoint Point) const {
  std::vector<TqvCaptionButton> buttons = CaptionButtons();
  for (size_t i = 0; i < buttons.size(); ++i)
    if (PtInRect(buttons[i].Rect, Point)) return int(i);
  return -1;
}

void TqvBarControl::PaintCaptionButtons(HDC DC, std::vector<TRect>& Painted) {
  TqvBarManager* manager = BarManager();
  TqvCaptionButtonLook look;
  look.FlatStyle = IsFlat();
  // The flat style makes every button flat; otherwise only the lone close button goes flat, and
  // only when the manager asks.
  look.Flat = look.FlatStyle || (manager && manager->FlatCloseButton() && !ShowsMDIButtons());
  look.Background = Brush(bkBackground);
  std::vector<TqvCaptionButton> buttons = CaptionButtons();
  // The index set by SetCaptionButtonPress during a press draws pushed.
  int pushed = PushedCaptionButton(this);
  for (size_t i = 0; i < buttons.size(); ++i) {
    DrawCaptionButton(DC, buttons[i], int(i) == pushed, look);
    Painted.push_back(buttons[i].Rect);
  }
}

bool TqvBarControl::PressCaptionButton(TPoint Point) {
  // The window can be freed while the press is tracked; self tells the code afterwards.
  TWeakRef self(this);
  int index = CaptionButtonAt(Point);
  if (index < 0) return false;
  TqvCaptionButton button = CaptionButtons()[size_t(index)];
  // A disabled button still takes the press, so nothing else acts on it.
  if (!button.Enabled) return true;
  HWND window = HandleOrNull();
  // The release counts only over the button; the button's rectangle is in client coordinates, so
  // the screen point is converted.
  bool run = TrackButtonPress(
      this, [&](TPoint ScreenPoint) { return PtInRect(button.Rect, ScreenToClient(ScreenPoint)); },
      [&](bool Over) {
        SetCaptionButtonPress(this, index, Over);
        InvalidateRect(window, &button.Rect, false);
        UpdateWindow(window);
      });
  // The press index is cleared even when the window is gone.
  ClearCaptionButtonPress();
  if (!self) return true;
  InvalidateRect(window, &button.Rect, false);
  if (run) RunCaptionButton(button.Kind);
  return true;
}

// An MDI button sends its command to the child; the lone close button
// is the program's to handle.
void TqvBarControl::RunCaptionButton(TqvCaptionButtonKind Kind) {
  TqvBarManager* manager = BarManager();
  if (!manager) return;
  // The shown state is checked again at release, so the command goes to whichever child is then
  // active.
  if (ShowsMDIButtons()) {
    SendMessage(manager->ActiveMDIChild(), WM_SYSCOMMAND, CaptionButtonCommand(Kind), 0);
  } else if (manager->OnCloseButtonClick) {
    manager->OnCloseButtonClick(manager);
  }
}
