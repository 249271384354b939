// Unit qvCntner.
#include "editors/framework/container_hint.h"

#include "platform/controls/screen.h"
#include "platform/core/properties.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/draw_edge.h"
#include "platform/gfx/font.h"
#include "platform/gfx/text.h"
#include "platform/win/message_codes.h"
#include "platform/win/styles.h"
#include "platform/win/window_pos.h"

IMPLEMENT_COMPONENT(TqvContainerHintWindow, TCustomControl, nullptr);

namespace {

// The size of the status font when the theme does not give one.
constexpr int HintFontSize = 8;
constexpr unsigned HintTextFormat = DT_LEFT | DT_WORDBREAK | DT_NOPREFIX;

}  // namespace

TqvContainerHintWindow::TqvContainerHintWindow(TComponent* AOwner) : TCustomControl(AOwner) {
  SetColor(clInfoBk);
  SetVisible(false);
  Canvas()->Brush()->SetStyle(bsClear);
}

void TqvContainerHintWindow::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  Params.Style = WS_POPUP;
  Params.ExStyle |= WS_EX_TOOLWINDOW;
  Params.WndParent = nullptr;
  Params.WindowClass.style |= CS_SAVEBITS;
}

void TqvContainerHintWindow::TakeHintFont(bool UseFontSize, TFont* AFont) {
  TFont* font = Font();
  // The theme's status font; point size 8 where no screen can give it.
  if (Screen)
    font->Assign(Screen->HintFont());
  else
    font->SetSize(HintFontSize);
  font->SetColor(clInfoText);
  if (!AFont) return;
  font->SetName(AFont->Name());
  font->SetCharset(AFont->Charset());
  if (UseFontSize) font->SetSize(AFont->Size());
}

void TqvContainerHintWindow::ShowHintText(TPoint Point, int MaxWidth, bool UseFontSize, TFont* AFont,
                                          const std::string& Text) {
  SetCaption(Text);
  TakeHintFont(UseFontSize, AFont);
  TSize screen = Screen ? TSize{Screen->Width(), Screen->Height()} : TSize{MaxWidth, 0};
  TRect r = TextExtent(Text, MaxWidth > 0 ? MaxWidth : screen.cx);
  int width = r.Width() + 6, height = r.Height() + 6;
  int x = std::max(std::min(Point.X, screen.cx - width), 0);
  int y = std::min(Point.Y, screen.cy - height);
  SetBounds(x, y, width, height);
  SetWindowPos(Handle(), HWND_TOPMOST, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  Invalidate();
}

// Wrapped within MaxWidth; a short hint is as wide as its text.
TRect TqvContainerHintWindow::TextExtent(const std::string& Text, int MaxWidth) {
  Canvas()->SetFont(Font());
  TRect extent = Rect(0, 0, MaxWidth, 0);
  DrawText(DrawingHandle(), Text, extent, HintTextFormat | DT_CALCRECT);
  return extent;
}

void TqvContainerHintWindow::HideHintText() {
  if (HandleAllocated())
    SetWindowPos(HandleOrNull(), nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
}

void TqvContainerHintWindow::Paint() {
  TRect r = ClientRect();
  DrawEdge(DrawingHandle(), r, BDR_RAISEDOUTER, BF_RECT);
  Canvas()->SetFont(Font());
  Canvas()->Brush()->SetStyle(bsClear);
  TRect text = Rect(r.Left + 3, r.Top + 3, r.Right, r.Bottom);
  DrawText(DrawingHandle(), Caption(), text, HintTextFormat | DT_NOCLIP);
}

void TqvContainerHintWindow::Dispatch(TMessage& Message) {
  if (Message.Msg == WM_NCHITTEST) {
    Message.Result = HTTRANSPARENT;
    return;
  }
  TCustomControl::Dispatch(Message);
}
