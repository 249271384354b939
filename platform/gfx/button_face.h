#pragma once
// The class library's push-button face: the 3-D frame and the filled face
// that buttons and button-like headers paint before their caption.

#include "platform/gfx/geometry.h"

class TCanvas;

// Paints the face in Client: raised (a soft raised edge, BevelWidth lines
// deep), pressed (a one-pixel shadow frame) or, with IsFlat, a thin raised
// or sunken line. A focused button gets a WindowFrame border outside it.
// Answers the rectangle left for the caption, moved one pixel right and
// down while pressed.
TRect DrawButtonFace(TCanvas* Canvas, const TRect& Client, int BevelWidth, bool IsDown, bool IsFocused,
                     bool IsFlat = false);
