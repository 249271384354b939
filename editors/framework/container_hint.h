#pragma once
// TqvContainerHintWindow: the hint that shows a cell's whole text beside the
// cell when the cell cuts it off, in the cell's font. Clicks fall through it.
// Unit qvCntner.

#include <string>

#include "platform/controls/hint_window.h"

class TFont;

class TqvContainerHintWindow : public THintWindow {
  DECLARE_CLASS(TqvContainerHintWindow, THintWindow)
public:
  explicit TqvContainerHintWindow(TComponent* AOwner);

  // Shows Text word-wrapped within MaxWidth (the screen's width when 0 or
  // less) at Point, moved left and up to stay on the screen. The font is
  // the status font with Font's name and charset, and Font's size when
  // UseFontSize.
  void ShowHintText(TPoint Point, int MaxWidth, bool UseFontSize, TFont* Font, const std::string& Text);

private:
  void TakeHintFont(bool UseFontSize, TFont* Font);
};
