#include "platform/controls/hint_window.h"

#include "platform/controls/screen.h"
#include "platform/core/properties.h"
#include "platform/controls/control_canvas.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/text.h"
#include "platform/win/message_codes.h"
#include "platform/win/styles.h"
#include "platform/win/window_pos.h"

IMPLEMENT_COMPONENT(THintWindow, TCustomControl, nullptr);

std::string GetShortHint(const std::string& Hint) {
  size_t bar = Hint.find('|');
  return bar == std::string::npos ? Hint : Hint.substr(0, bar);
}

std::string GetLongHint(const std::string& Hint) {
  size_t bar = Hint.find('|');
  return bar == std::string::npos ? Hint : Hint.substr(bar + 1);
}

THintWindow::THintWindow(TComponent* AOwner) : TCustomControl(AOwner) {
  Font()->Assign(Screen->HintFont());
  SetColor(clInfoBk);
  SetVisible(false);
}

// A bordered topmost popup that never takes the activation.
void THintWindow::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  Params.Style = WS_POPUP | WS_BORDER;
  Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
  Params.WndParent = nullptr;
  Params.WindowClass.style |= CS_SAVEBITS;
}

TRect THintWindow::CalcHintRect(int MaxWidth, const std::string& AHint, void*) {
  TRect r = Rect(0, 0, MaxWidth, 0);
  Canvas()->SetFont(Font());
  DrawText(DrawingHandle(), AHint, r, DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
  r.Right += 6;
  r.Bottom += 2;
  return r;
}

void THintWindow::ActivateHint(TRect Rect, const std::string& AHint) { ActivateHintData(Rect, AHint, nullptr); }

void THintWindow::ActivateHintData(TRect Rect, const std::string& AHint, void*) {
  SetCaption(AHint);
  Rect.Bottom += 4;
  TRect desktop = Screen ? Screen->DesktopRect() : Rect;
  int width = Rect.Width(), height = Rect.Height();
  if (Rect.Top + height > desktop.Bottom) Rect.Top = desktop.Bottom - height;
  if (Rect.Left + width > desktop.Right) Rect.Left = desktop.Right - width;
  Rect.Left = std::max(Rect.Left, desktop.Left);
  Rect.Top = std::max(Rect.Top, desktop.Top);
  SetBounds(Rect.Left, Rect.Top, width, height);
  SetWindowPos(Handle(), HWND_TOPMOST, Rect.Left, Rect.Top, width, height, SWP_SHOWWINDOW | SWP_NOACTIVATE);
  Invalidate();
}

void THintWindow::ReleaseHandle() { DestroyHandle(); }

void THintWindow::Paint() {
  TRect r = ClientRect();
  r.Left += 2;
  r.Top += 2;
  Canvas()->SetFont(Font());
  Canvas()->Font()->SetColor(clInfoText);
  Canvas()->Brush()->SetStyle(bsClear);
  DrawText(DrawingHandle(), Caption(), r, DT_LEFT | DT_NOPREFIX | DT_WORDBREAK);
}

void THintWindow::WMNCHitTest(TMessage& Message) { Message.Result = HTTRANSPARENT; }

void THintWindow::Dispatch(TMessage& Message) {
  if (Message.Msg == WM_NCHITTEST) {
    WMNCHitTest(Message);
    return;
  }
  TCustomControl::Dispatch(Message);
}
