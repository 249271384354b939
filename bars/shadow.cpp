// Unit qvBar.
#include "bars/shadow.h"

#include <algorithm>
#include <utility>

#include "bars/manager/manager.h"
#include "bars/windows/link_window.h"
#include "bars/unit.h"
#include "platform/controls/control_canvas.h"
#include "platform/core/numbers.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/color.h"
#include "platform/win/kept_pixels.h"
#include "platform/win/layered_window.h"
#include "platform/win/paint.h"
#include "platform/win/message_codes.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"

namespace {

// Alpha per pixel of distance from the outer edge: 60, 45, 30, 15 at 4 pixels.
constexpr int AlphaStep = 15;

// The window hangs below or above its opener, or from nothing: the joint
// shadow runs along bottoms; otherwise the window stands beside it.
bool HangsVertically(const TRect& Excluded, const TRect& Window) {
  return IsRectEmpty(Excluded) || Excluded.Bottom == Window.Top || Excluded.Top == Window.Bottom;
}

std::vector<TqvBarShadowPlan> HorizontalParts(const TRect& X, const TRect& W, int S) {
  const bool hasX = !IsRectEmpty(X);
  std::vector<TqvBarShadowPlan> parts;
  if (hasX) parts.push_back({{X.Right, X.Top + S, X.Right + S, X.Bottom}, true, sfFadeTop});
  parts.push_back({{W.Left + S, W.Bottom, W.Right + S, W.Bottom + S}, false, sfFadeLeft | sfFadeRight});
  if (hasX && X.Left + S < W.Left) parts.push_back({{X.Left + S, X.Bottom, W.Left, X.Bottom + S}, false, sfFadeLeft});
  if (hasX && W.Right < X.Right) parts.push_back({{W.Right, X.Bottom, X.Right + S, X.Bottom + S}, false, sfFadeRight});
  if (!hasX || X.Right < W.Right)
    parts.push_back({{W.Right, W.Top + S, W.Right + S, W.Bottom}, true, sfFadeTop});
  else
    parts.push_back({{W.Right, W.Top, W.Right + S, W.Bottom}, true, 0});
  return parts;
}

std::vector<TqvBarShadowPlan> VerticalParts(const TRect& X, const TRect& W, int S) {
  std::vector<TqvBarShadowPlan> parts;
  parts.push_back({{W.Right, W.Top + S, W.Right + S, W.Bottom}, true, sfFadeTop});
  if (X.Top + S < W.Top) parts.push_back({{X.Right, X.Top + S, X.Right + S, W.Top}, true, sfFadeTop});
  if (W.Bottom < X.Bottom) {
    parts.push_back({{X.Left + S, X.Bottom, X.Right + S, X.Bottom + S}, false, sfFadeLeft | sfFadeRight});
    parts.push_back({{X.Right, W.Bottom, X.Right + S, X.Bottom}, true, 0});
  } else {
    parts.push_back({{X.Left + S, X.Bottom, X.Right, X.Bottom + S}, false, sfFadeLeft});
  }
  if (X.Bottom < W.Bottom)
    parts.push_back({{W.Left + S, W.Bottom, W.Right + S, W.Bottom + S}, false, sfFadeLeft | sfFadeRight});
  else
    parts.push_back({{W.Left, W.Bottom, W.Right + S, W.Bottom + S}, false, sfFadeRight});
  return parts;
}

// Scales the alpha of a pixel K pixels from a faded end (0 at the end).
uint32_t Faded(uint32_t Pixel, int K, int S) {
  return uint32_t(MulDiv(int(Pixel >> 24), K + 1, S + 1)) << 24;
}

// Takes from Parts one that fits Plan as it is, or else, when AnyPart, the
// last one.
TOwned<TqvBarShadowPart> TakePart(std::vector<TOwned<TqvBarShadowPart>>& Parts, const TqvBarShadowPlan& Plan,
                                  bool AnyPart) {
  auto taken = std::find_if(Parts.begin(), Parts.end(), [&](const auto& part) { return part->Fits(Plan); });
  if (taken == Parts.end() && AnyPart && !Parts.empty()) --taken;
  if (taken == Parts.end()) return nullptr;
  TOwned<TqvBarShadowPart> part = std::move(*taken);
  Parts.erase(taken);
  return part;
}

}  // namespace

std::vector<TqvBarShadowPlan> PlanShadowParts(const TRect& Excluded, const TRect& Window, int Size) {
  TRect x = Excluded, w = Window;
  // The upper (or left) rectangle goes first, whichever of the two it is.
  if (HangsVertically(x, w)) {
    if (!IsRectEmpty(x) && x.Top == w.Bottom) std::swap(x, w);
    return HorizontalParts(x, w, Size);
  }
  if (x.Left == w.Right) std::swap(x, w);
  return VerticalParts(x, w, Size);
}

TSurface ShadowPartImage(TSize PartSize, bool Vertical, int Corners, int Size) {
  const int width = PartSize.cx, height = PartSize.cy;
  if (width <= 0 || height <= 0) return {};
  if (Corners != 0 && (width < Size || height < Size)) return {};
  TSurface image(width, height, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint32_t pixel = uint32_t(AlphaStep * (Vertical ? width - x : height - y)) << 24;
      if ((Corners & sfFadeLeft) && x < Size) pixel = Faded(pixel, x, Size);
      if ((Corners & sfFadeRight) && x >= width - Size) pixel = Faded(pixel, width - 1 - x, Size);
      if ((Corners & sfFadeTop) && y < Size) pixel = Faded(pixel, y, Size);
      image.SetPixel(x, y, pixel);
    }
  return image;
}

// --- a part ------------------------------------------------------------------

IMPLEMENT_ABSTRACT(TqvBarShadowPart, TCustomControl, nullptr);

TqvBarShadowPart::TqvBarShadowPart() : TCustomControl(nullptr) {
  SetColor(clBtnShadow);
  SetVisible(false);
}

HWND TqvBarShadowPart::OwnerWindow() const { return FShadow ? FShadow->Owner()->WindowHandle() : nullptr; }

bool TqvBarShadowPart::StylesFitOwner() const {
  HWND owner = OwnerWindow();
  const DWORD exStyle = DWORD(GetWindowLongPtr(HandleOrNull(), GWL_EXSTYLE));
  const bool topmost = owner && (GetWindowLongPtr(owner, GWL_EXSTYLE) & WS_EX_TOPMOST);
  return bool(exStyle & WS_EX_LAYERED) == TqvBarShadow::Transparent() && bool(exStyle & WS_EX_TOPMOST) == topmost;
}

// Owned by the bar window and with it in or out of the topmost band; the
// empty input shape of a transparent window lets clicks through on X11.
void TqvBarShadowPart::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  HWND owner = OwnerWindow();
  Params.Style = WS_POPUP;
  Params.ExStyle = WS_EX_TRANSPARENT | WS_EX_NOACTIVATE;
  if (TqvBarShadow::Transparent()) Params.ExStyle |= WS_EX_LAYERED;
  if (owner && (GetWindowLongPtr(owner, GWL_EXSTYLE) & WS_EX_TOPMOST)) Params.ExStyle |= WS_EX_TOPMOST;
  Params.WndParent = owner;
  Params.WindowClass.style = 0;
}

// A part hidden and shown again, of the same size, shows the strip it
// painted instead of painting it again.
void TqvBarShadowPart::CreateWnd() {
  TCustomControl::CreateWnd();
  KeepPixelsWhileHidden(HandleOrNull(), true);
}

void TqvBarShadowPart::Serve(TqvBarShadow* Shadow, const TqvBarShadowPlan& Plan) {
  FShadow = Shadow;
  FCorners = Plan.Corners;
  FVertical = Plan.Vertical;
  if (HandleAllocated()) {
    if (!StylesFitOwner())
      DestroyHandle();
    else if (GetParent(HandleOrNull()) != OwnerWindow())
      SetWindowLongPtr(HandleOrNull(), GWLP_HWNDPARENT, HandleToLParam(OwnerWindow()));
  }
  SetPartBounds(Plan.Bounds);
}

bool TqvBarShadowPart::Fits(const TqvBarShadowPlan& Plan) const {
  return Plan.Corners == FCorners && Plan.Vertical == FVertical && Plan.Bounds.Width() == Width() &&
         Plan.Bounds.Height() == Height();
}

// A part of a visible shadow is placed as it shows, by one placement.
void TqvBarShadowPart::SetPartBounds(const TRect& Bounds) {
  const bool show = FShadow && FShadow->Visible() && OwnerWindow() && !IsRectEmpty(Bounds);
  if (!show || !HandleAllocated()) SetBounds(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
  if (TqvBarShadow::Transparent()) MakeImage({Bounds.Width(), Bounds.Height()});
  if (show) ShowBelowOwner(Bounds);
}

void TqvBarShadowPart::MakeImage(TSize Size) {
  const TqvBarShadowShape shape{Size, FVertical, FCorners, TqvBarShadow::ShadowSize()};
  if (shape == FImageShape) return;
  FImageShape = shape;
  FImage = ShadowPartImage(shape.Size, FVertical, FCorners, shape.Thickness);
  FImageShown = false;
}

// Nothing of the part asks WM_WINDOWPOSCHANGING; a layered image shown anew
// places the window itself.
void TqvBarShadowPart::ShowBelowOwner(const TRect& Bounds) {
  HWND window = Handle();
  TPoint position{Bounds.Left, Bounds.Top};
  TSize size{Bounds.Width(), Bounds.Height()};
  UINT placed = 0;
  if ((GetWindowLongPtr(window, GWL_EXSTYLE) & WS_EX_LAYERED) && !FImageShown) {
    // A part too short for its faded ends shows nothing.
    const TSurface blank = FImage.Empty() ? TSurface(size.cx, size.cy, 0) : TSurface();
    FImageShown = UpdateLayeredWindow(window, &position, &size, FImage.Empty() ? blank : FImage);
    if (FImageShown) placed = SWP_NOMOVE | SWP_NOSIZE;
  }
  SetWindowPos(window, OwnerWindow(), position.X, position.Y, size.cx, size.cy,
               SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOSENDCHANGING | placed);
}

void TqvBarShadowPart::HidePart() {
  FShadow = nullptr;
  if (!HandleAllocated()) return;
  ShowWindow(HandleOrNull(), SW_HIDE);
  SetWindowLongPtr(HandleOrNull(), GWLP_HWNDPARENT, 0);
}

void TqvBarShadowPart::WndProc(TMessage& Message) {
  if (Message.Msg == WM_NCHITTEST) {
    Message.Result = HTTRANSPARENT;
    return;
  }
  // Paint fills the whole part: erasing it first would fill it twice.
  if (Message.Msg == WM_ERASEBKGND) {
    Message.Result = 1;
    return;
  }
  // A window made again holds no image.
  if (Message.Msg == WM_DESTROY) FImageShown = false;
  // Pixels kept while hidden show the former colour.
  if (Message.Msg == WM_SYSCOLORCHANGE) InvalidateRect(Handle(), nullptr, false);
  TCustomControl::WndProc(Message);
}

void TqvBarShadowPart::Paint() {
  Canvas()->Brush()->SetColor(clBtnShadow);
  Canvas()->FillRect(ClientRect());
}

// --- the store -----------------------------------------------------------------

TOwned<TqvBarShadowPart> TqvBarShadowStore::Take(const TqvBarShadowPlan& Plan) { return TakePart(FParts, Plan, true); }

void TqvBarShadowStore::Keep(TOwned<TqvBarShadowPart> Part) { FParts.push_back(std::move(Part)); }

// --- the shadow ----------------------------------------------------------------

TqvBarShadow::TqvBarShadow(TCustomqvBarControl* Owner) : FOwner(Owner) {}

TqvBarShadow::~TqvBarShadow() { GiveBackParts(); }

bool TqvBarShadow::Transparent() { return LayeredWindowsAvailable() && ScreenBitsPerPixel() > 8; }

void TqvBarShadow::SetBounds(const TRect& ExcludedRect, const TRect& WindowRect) {
  FExcludedRect = ExcludedRect;
  FWindowRect = WindowRect;
  PlaceParts();
}

void TqvBarShadow::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  if (Value)
    PlaceParts();
  else
    GiveBackParts();
}

void TqvBarShadow::Update() {
  if (!FVisible) return;
  SetVisible(false);
  SetVisible(true);
}

// Only a visible shadow holds parts.
void TqvBarShadow::PlaceParts() {
  if (!FVisible) return;
  std::vector<TOwned<TqvBarShadowPart>> former;
  for (TOwned<TqvBarShadowPart>& part : FParts)
    if (part) former.push_back(std::move(part));
  std::vector<TqvBarShadowPlan> plans;
  if (!IsRectEmpty(FWindowRect)) plans = PlanShadowParts(FExcludedRect, FWindowRect, ShadowSize());
  // A window shorter than the shadow leaves some strips without room.
  size_t slot = 0;
  for (const TqvBarShadowPlan& plan : plans) {
    if (IsRectEmpty(plan.Bounds) || slot == FParts.size()) continue;
    FParts[slot] = PartFor(plan, former);
    FParts[slot++]->Serve(this, plan);
  }
  for (TOwned<TqvBarShadowPart>& part : former) GiveBack(std::move(part));
}

// A part it had of the plan's size and shape, else one from the store, else
// any it had, else a new one.
TOwned<TqvBarShadowPart> TqvBarShadow::PartFor(const TqvBarShadowPlan& Plan,
                                                std::vector<TOwned<TqvBarShadowPart>>& Former) {
  TOwned<TqvBarShadowPart> part = TakePart(Former, Plan, false);
  if (!part && Store()) part = Store()->Take(Plan);
  if (!part) part = TakePart(Former, Plan, true);
  if (!part) part.reset(new TqvBarShadowPart());
  return part;
}

void TqvBarShadow::GiveBack(TOwned<TqvBarShadowPart> Part) {
  Part->HidePart();
  if (TqvBarShadowStore* store = Store()) store->Keep(std::move(Part));
}

void TqvBarShadow::GiveBackParts() {
  for (TOwned<TqvBarShadowPart>& part : FParts)
    if (part) GiveBack(std::move(part));
}

// None while the manager goes: the parts go with their shadows then.
TqvBarShadowStore* TqvBarShadow::Store() const {
  TqvBarManager* manager = FOwner->BarManager();
  return manager && !manager->ComponentState().Contains(csDestroying) ? &manager->ShadowStore() : nullptr;
}

std::vector<TqvBarShadowPart*> TqvBarShadow::Parts() const {
  std::vector<TqvBarShadowPart*> parts;
  for (const TOwned<TqvBarShadowPart>& part : FParts)
    if (part) parts.push_back(part.get());
  return parts;
}
