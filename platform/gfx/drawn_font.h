#pragma once
// What decides how text in a font is drawn: the font's description and the
// installed faces it resolves to (their generation, which also changes with
// the deterministic mode). Text measured or drawn in equal ones is the same,
// so a caller may keep it while its font's stays equal.

#include "platform/gfx/dc.h"
#include "platform/gfx/gdi_object.h"

struct TDrawnFont {
  LOGFONT Description;
  unsigned Faces = 0;
  bool operator==(const TDrawnFont&) const = default;
};

// False when Font is not a font.
bool DrawnFontOf(HFONT Font, TDrawnFont& Drawn);
