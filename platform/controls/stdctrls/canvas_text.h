#pragma once
// Captions drawn with a canvas's font through DrawText, and measured with a
// control's font without needing its window.

#include <string_view>

#include "platform/gfx/geometry.h"

class TCanvas;
class TFont;

// Draws (or with DT_CALCRECT measures) Text in the canvas's font and font
// colour over whatever is there; Disabled draws the embossed grey look.
int DrawCanvasText(TCanvas* Canvas, std::string_view Text, TRect& R, unsigned Format, bool Disabled = false);
// What DrawText with DT_CALCRECT gives for Text in Font, R's width being
// the width allowed to word breaks.
TRect MeasureText(TFont* Font, std::string_view Text, TRect R, unsigned Format);
// The height of one line of the font.
int FontLineHeight(TFont* Font);
