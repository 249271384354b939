// The submenu's opening animation: CreateWnd starts it when the window is
// to be animated (the flips tell which edge it grows from); the animation
// shows the window itself and clears the animate flag at its end.
// WaitForAnimation finishes a running animation of this window at once
// (full size, repainted); IsAnimating tells whether one is running.
// Unit qvBar.
#include "bars/menus/menu_animation.h"
#include "bars/menus/submenu_window.h"
#include "platform/gfx/dc.h"
#include "platform/win/paint.h"
#include "platform/win/window_pos.h"

// The client area painted once, as it shows when open; Paint draws nothing
// while the animate flag is set, so it is cleared meanwhile.
void TqvBarSubMenuControl::StartAnimation(bool FlippedHorizontally, bool FlippedVertically) {
  TRect window;
  GetWindowRect(Handle(), &window);
  const TRect client = ClientRect();
  const TSize clientSize{client.Width(), client.Height()};
  TqvMenuAnimationPlan plan = PlanMenuAnimation(
      window.TopLeft(), clientSize, {window.Width() - clientSize.cx, window.Height() - clientSize.cy},
      GrowsFromFarEdge(FlippedHorizontally, FPreferRight), GrowsFromFarEdge(FlippedVertically, FPreferDown),
      ChooseMenuAnimation(FAnimationKind, MenuAnimationDice()));

  HDC windowDC = GetDC(Handle());
  HBITMAP image = CreateCompatibleBitmap(windowDC, clientSize.cx, clientSize.cy);
  HDC imageDC = CreateCompatibleDC(windowDC);
  ReleaseDC(Handle(), windowDC);
  HGDIOBJ former = SelectObject(imageDC, image);
  FAnimate = false;
  PaintWindow(imageDC);
  FAnimate = true;
  SelectObject(imageDC, former);
  DeleteDC(imageDC);

  StartMenuAnimation(Handle(), plan, image, [self = TWeakRef(this)] {
    if (self) self->FAnimate = false;
  });
}

void TqvBarSubMenuControl::WaitForAnimation() {
  if (IsAnimating()) FinishMenuAnimation(HandleOrNull(), FClosing);
}

bool TqvBarSubMenuControl::IsAnimating() const {
  return HandleAllocated() && AnimatedMenuWindow() == HandleOrNull();
}
