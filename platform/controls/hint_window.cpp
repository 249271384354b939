/*
 * Shows a hint in a topmost popup that never takes the activation. CalcHintRect measures the
 * word-wrapped text, ActivateHint and HintBoundsAt add four pixels of height, and ShowHintInside
 * moves the rectangle inside an area (the desktop for ActivateHint), shows the window and repaints
 * it; Paint then draws the caption inside the chosen frame.
 */
#include "platform/controls/hint_window.h"

#include "platform/controls/screen.h"
#include "platform/core/properties.h"
#include "platform/controls/control_canvas.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/draw_edge.h"
#include "platform/gfx/text.h"
#include "platform/win/message_codes.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"

IMPLEMENT_COMPONENT(THintWindow, TCustomControl, nullptr);

namespace {

constexpr unsigned HintTextFormat = DT_LEFT | DT_WORDBREAK | DT_NOPREFIX;

}  // namespace

// Splits at the first bar: "Open|Opens a file" gives "Open" here and "Opens a file" from
// GetLongHint; without a bar both answer the whole hint.
std::string GetShortHint(const std::string& Hint) {
  size_t bar = Hint.find('|');
  return bar == std::string::npos ? Hint : Hint.substr(0, bar);
}

std::string GetLongHint(const std::string& Hint) {
  size_t bar = Hint.find('|');
  return bar == std::string::npos ? Hint : Hint.substr(bar + 1);
}

THintWindow::THintWindow(TComponent* AOwner) : TCustomControl(AOwner) {
  if (Screen) Font()->Assign(Screen->HintFont());
  SetColor(clInfoBk);
  SetVisible(false);
}

void THintWindow::SetFrame(THintFrame Value) {
  if (Value == FFrame) return;
  FFrame = Value;
  RecreateWnd();
}

// A topmost popup that never takes the activation.
void THintWindow::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  // Assigns the style outright, dropping what the base set; only hfBorder adds a border.
  Params.Style = WS_POPUP;
  if (FFrame == hfBorder) Params.Style |= WS_BORDER;
  Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
  Params.WndParent = nullptr;
  Params.WindowClass.style |= CS_SAVEBITS;
}

// Only the width bounds the wrapping; DT_CALCRECT sets the text's extent, then padding is added,
// so text measured 100 by 13 answers 106 by 15.
TRect THintWindow::CalcHintRect(int MaxWidth, const std::string& AHint, void*) {
  TRect r = Rect(0, 0, MaxWidth, 0);
  Canvas()->SetFont(Font());
  DrawText(DrawingHandle(), AHint, r, DT_CALCRECT | HintTextFormat);
  r.Right += 6;
  r.Bottom += 2;
  return r;
}

void THintWindow::ActivateHint(TRect Rect, const std::string& AHint) { ActivateHintData(Rect, AHint, nullptr); }

void THintWindow::ActivateHintData(TRect Rect, const std::string& AHint, void*) {
  Rect.Bottom += 4;
  ShowHintInside(Rect, AHint, Screen ? Screen->DesktopRect() : Rect);
}

TRect THintWindow::HintBoundsAt(TPoint Point, int MaxWidth, const std::string& AHint) {
  TRect r = CalcHintRect(MaxWidth, AHint, nullptr);
  return Bounds(Point.X, Point.Y, r.Width(), r.Height() + 4);
}

void THintWindow::ShowHintInside(TRect Bounds, const std::string& AHint, const TRect& Area) {
  SetCaption(AHint);
  int width = Bounds.Width(), height = Bounds.Height();
  // Keeps the window inside Area, the left edge winning: width 100 at Left 750 in 0..800 moves to
  // 700, and a hint wider than Area starts at Area.Left.
  int left = std::max(std::min(Bounds.Left, Area.Right - width), Area.Left);
  int top = std::max(std::min(Bounds.Top, Area.Bottom - height), Area.Top);
  SetBounds(left, top, width, height);
  SetWindowPos(Handle(), HWND_TOPMOST, left, top, width, height, SWP_SHOWWINDOW | SWP_NOACTIVATE);
  Invalidate();
}

// Without a window the hint counts as hidden, and HideHint then does nothing.
bool THintWindow::HintShowing() const { return HandleAllocated() && IsWindowVisible(HandleOrNull()); }

void THintWindow::HideHint() {
  if (HandleAllocated())
    SetWindowPos(HandleOrNull(), nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
}

void THintWindow::ReleaseHandle() { DestroyHandle(); }

// The text stands three pixels inside the window's outer edge either way.
void THintWindow::Paint() {
  TRect r = ClientRect();
  if (FFrame == hfRaisedEdge) {
    DrawEdge(DrawingHandle(), r, BDR_RAISEDOUTER, BF_RECT);
    InflateRect(r, -1, -1);
  }
  r.Left += 2;
  r.Top += 2;
  Canvas()->SetFont(Font());
  Canvas()->Font()->SetColor(clInfoText);
  Canvas()->Brush()->SetStyle(bsClear);
  DrawText(DrawingHandle(), Caption(), r, HintTextFormat | DT_NOCLIP);
}

// HTTRANSPARENT hands mouse hits to the window below, so the hint never takes the mouse.
void THintWindow::WMNCHitTest(TMessage& Message) { Message.Result = HTTRANSPARENT; }

void THintWindow::Dispatch(TMessage& Message) {
  if (Message.Msg == WM_NCHITTEST) {
    WMNCHitTest(Message);
    return;
  }
  TCustomControl::Dispatch(Message);
}
