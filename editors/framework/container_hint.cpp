// Unit qvCntner.
#include "editors/framework/container_hint.h"

#include "platform/controls/screen.h"
#include "platform/core/properties.h"
#include "platform/gfx/font.h"

IMPLEMENT_COMPONENT(TqvContainerHintWindow, THintWindow, nullptr);

namespace {

// The size of the status font when the theme does not give one.
constexpr int HintFontSize = 8;

}  // namespace

TqvContainerHintWindow::TqvContainerHintWindow(TComponent* AOwner) : THintWindow(AOwner) { SetFrame(hfRaisedEdge); }

void TqvContainerHintWindow::TakeHintFont(bool UseFontSize, TFont* AFont) {
  TFont* font = Font();
  // The theme's status font; point size 8 where no screen can give it.
  if (Screen)
    font->Assign(Screen->HintFont());
  else
    font->SetSize(HintFontSize);
  if (!AFont) return;
  font->SetName(AFont->Name());
  font->SetCharset(AFont->Charset());
  if (UseFontSize) font->SetSize(AFont->Size());
}

void TqvContainerHintWindow::ShowHintText(TPoint Point, int MaxWidth, bool UseFontSize, TFont* AFont,
                                          const std::string& Text) {
  TakeHintFont(UseFontSize, AFont);
  TRect screen = Screen ? Rect(0, 0, Screen->Width(), Screen->Height()) : Rect(0, 0, MaxWidth, 0);
  ShowHintInside(HintBoundsAt(Point, MaxWidth > 0 ? MaxWidth : screen.Width(), Text), Text, screen);
}
