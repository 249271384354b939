#pragma once
// Measures texts in a font on a screen context, for controls sized before
// they have windows. Ampersands are left out, as captions show them.
// Unit qvBar.

#include <string>

#include "bars/window_helpers.h"
#include "platform/core/object.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/font.h"
#include "platform/gfx/dc.h"

class TqvTextMeter {
public:
  explicit TqvTextMeter(TFont* Font) {
    FCanvas->SetHandle(CreateScreenDC());
    FCanvas->SetFont(Font);
  }
  ~TqvTextMeter() {
    HDC dc = FCanvas->Handle();
    FCanvas->SetHandle(nullptr);
    DeleteDC(dc);
  }
  TqvTextMeter(const TqvTextMeter&) = delete;
  TqvTextMeter& operator=(const TqvTextMeter&) = delete;

  int Width(const std::string& Text) { return FCanvas->TextWidth(StripAmpersands(Text)); }
  int Height(const std::string& Text) { return FCanvas->TextHeight(Text); }

private:
  TOwned<TCanvas> FCanvas{new TCanvas()};
};
