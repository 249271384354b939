// Unit qvBar.
#include "bars/menus/menu_animation.h"

#include <random>
#include <utility>

#include "platform/gfx/dc.h"
#include "platform/win/paint.h"
#include "platform/win/timers.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"

namespace {

constexpr int UnfoldStep = 8;
constexpr int SlideStep = 17;

// The one animation of the process. Frame counts the frames drawn so far.
struct TAnimation {
  HWND Window = nullptr;
  TqvMenuAnimationPlan Plan;
  int Frame = 0;
  HDC ImageDC = nullptr;
  HBITMAP Image = nullptr;
  HGDIOBJ FormerBitmap = nullptr;
  uintptr_t Timer = 0;
  std::function<void()> Ended;
};

TAnimation& Running() {
  // Never destroyed: forms freed at exit still reach it.
  static TAnimation& animation = *new TAnimation;
  return animation;
}

TSize FrameClientSize(const TqvMenuAnimationPlan& Plan, int Frame) {
  const int gained = Frame * Plan.Step;
  if (Plan.Kind == maSlide) return {Plan.Client.cx, gained};
  if (Plan.Lead <= 0) return {-Plan.Lead + gained, gained};
  return {gained, Plan.Lead + gained};
}

void CopyFrame(HDC DC) {
  const TAnimation& a = Running();
  TRect part = MenuAnimationFrame(a.Plan, a.Frame).ImagePart;
  BitBlt(DC, 0, 0, part.Width(), part.Height(), a.ImageDC, part.Left, part.Top, SRCCOPY);
}

void FreeImage(TAnimation& Animation) {
  if (!Animation.ImageDC) return;
  SelectObject(Animation.ImageDC, Animation.FormerBitmap);
  DeleteDC(Animation.ImageDC);
  DeleteObject(Animation.Image);
}

// The animation state is cleared before the window takes its final place,
// so whatever that sends finds no animation to finish.
void EndAnimation(bool Closing) {
  TAnimation& a = Running();
  HWND window = a.Window;
  TqvMenuAnimationPlan plan = a.Plan;
  std::function<void()> ended = std::move(a.Ended);
  KillTimer(nullptr, a.Timer);
  FreeImage(a);
  a = TAnimation();
  if (ended) ended();
  if (Closing || !IsWindow(window)) return;
  SetWindowPos(window, nullptr, plan.FinalPos.X, plan.FinalPos.Y, plan.Client.cx + plan.NonClient.cx,
               plan.Client.cy + plan.NonClient.cy,
               SWP_SHOWWINDOW | SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER);
  InvalidateRect(window, nullptr, true);
  UpdateWindow(window);
}

// The window is moved and sized to the frame, then shows the image's part
// for it; nothing is read back from the screen.
void DrawNextFrame() {
  TAnimation& a = Running();
  HWND window = a.Window;
  ++a.Frame;
  TRect r = MenuAnimationFrame(a.Plan, a.Frame).Window;
  SetWindowPos(window, nullptr, r.Left, r.Top, r.Width(), r.Height(),
               SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER);
  if (Running().Window != window) return;
  HDC dc = GetDC(window);
  CopyFrame(dc);
  ReleaseDC(window, dc);
  ValidateRect(window, nullptr);
}

// A window destroyed by its owner's going ends the animation as closing.
void FrameTick(HWND, UINT, uintptr_t, DWORD) {
  if (!Running().Window) return;
  if (!IsWindow(Running().Window))
    EndAnimation(true);
  else if (Running().Frame >= MenuAnimationFrameCount(Running().Plan))
    EndAnimation(false);
  else
    DrawNextFrame();
}

}  // namespace

TqvBarMenuAnimations ChooseMenuAnimation(TqvBarMenuAnimations Kind, int Random) {
  if (Kind != maRandom) return Kind;
  return Random >= 50 ? maSlide : maUnfold;
}

int MenuAnimationDice() {
  static std::minstd_rand dice{std::random_device{}()};
  return int(dice() % 100);
}

bool GrowsFromFarEdge(bool Flipped, bool PreferFar) { return Flipped == PreferFar; }

TqvMenuAnimationPlan PlanMenuAnimation(TPoint FinalPos, TSize Client, TSize NonClient, bool FromRight,
                                       bool FromBottom, TqvBarMenuAnimations Kind) {
  TqvMenuAnimationPlan plan;
  plan.FinalPos = FinalPos;
  plan.Client = Client;
  plan.NonClient = NonClient;
  plan.FromRight = FromRight;
  plan.FromBottom = FromBottom;
  if (Kind == maUnfold) {
    plan.Kind = maUnfold;
    plan.Lead = Client.cy - Client.cx;
    plan.Total = plan.Lead <= 0 ? Client.cy : Client.cx;
    plan.Step = UnfoldStep;
  } else {
    plan.Kind = maSlide;
    plan.Total = Client.cy;
    plan.Step = SlideStep;
  }
  return plan;
}

int MenuAnimationFrameCount(const TqvMenuAnimationPlan& Plan) {
  return Plan.Step > 0 && Plan.Total > 0 ? Plan.Total / Plan.Step : 0;
}

// Growing from the bottom the image's top part shows (the menu slides out
// of the edge next to its opener); otherwise its bottom part, uncovered
// from the left or, growing from the right, from the right.
TqvMenuAnimationFrame MenuAnimationFrame(const TqvMenuAnimationPlan& Plan, int Frame) {
  const TSize size = FrameClientSize(Plan, Frame);
  const int left = Plan.FromRight ? Plan.FinalPos.X + Plan.Client.cx - size.cx : Plan.FinalPos.X;
  const int top = Plan.FromBottom ? Plan.FinalPos.Y + Plan.Client.cy - size.cy : Plan.FinalPos.Y;
  TqvMenuAnimationFrame frame;
  frame.Window = Bounds(left, top, size.cx + Plan.NonClient.cx, size.cy + Plan.NonClient.cy);
  const int cw = Plan.Client.cx, ch = Plan.Client.cy;
  if (Plan.FromBottom)
    frame.ImagePart = Bounds(0, 0, size.cx, size.cy);
  else if (Plan.FromRight)
    frame.ImagePart = Bounds(cw - size.cx, ch - size.cy, size.cx, size.cy);
  else
    frame.ImagePart = Bounds(0, ch - size.cy, size.cx, size.cy);
  return frame;
}

void StartMenuAnimation(HWND Window, const TqvMenuAnimationPlan& Plan, HBITMAP Image, std::function<void()> Ended) {
  if (Running().Window) EndAnimation(false);
  TAnimation& a = Running();
  a.Window = Window;
  a.Plan = Plan;
  a.Image = Image;
  a.ImageDC = CreateCompatibleDC(nullptr);
  a.FormerBitmap = SelectObject(a.ImageDC, Image);
  a.Ended = std::move(Ended);
  a.Timer = SetTimer(nullptr, 0, MenuAnimationFrameInterval, FrameTick);
}

HWND AnimatedMenuWindow() { return Running().Window; }

void FinishMenuAnimation(HWND Window, bool Closing) {
  if (Window && Running().Window == Window) EndAnimation(Closing);
}
