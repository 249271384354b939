#pragma once
// TqvContainerHintWindow: a small topmost window that shows a cell's whole
// text beside the cell when the cell cuts it off. Clicks fall through it.
// Unit qvCntner.

#include <string>

#include "platform/controls/custom_control.h"

class TFont;

class TqvContainerHintWindow : public TCustomControl {
  DECLARE_CLASS(TqvContainerHintWindow, TCustomControl)
public:
  explicit TqvContainerHintWindow(TComponent* AOwner);

  // Shows Text word-wrapped within MaxWidth (the screen's width when 0 or
  // less) at Point, moved left and up to stay on the screen. The font is
  // the status font with Font's name and charset, and Font's size when
  // UseFontSize.
  void ShowHintText(TPoint Point, int MaxWidth, bool UseFontSize, TFont* Font, const std::string& Text);
  void HideHintText();

  void Dispatch(TMessage& Message) override;

protected:
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;

private:
  void TakeHintFont(bool UseFontSize, TFont* Font);
  TRect TextExtent(const std::string& Text, int MaxWidth);
};
