#pragma once
// Helpers shared by the chart's geometry and painting units.

#include "platform/gfx/canvas.h"

// GetImagePos's answer for a node that shows no image.
constexpr TPoint QvOcNoImage{-999999, -999999};

// The canvas's DC with its font, pen and brush selected: DrawText measures
// and draws with the DC's font, which Handle alone does not select.
inline HDC QvOcDrawingDC(TCanvas* Canvas) {
  struct TAccess : TCanvas {
    static void Require(TCanvas* C) {
      (C->*(&TAccess::RequiredState))({csHandleValid, csFontValid, csPenValid, csBrushValid});
    }
  };
  TAccess::Require(Canvas);
  return Canvas->Handle();
}
