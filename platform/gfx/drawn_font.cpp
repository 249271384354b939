/*
 * Fills a font's description and face generation; false for non-fonts.
 */
#include "platform/gfx/drawn_font.h"

#include "platform/gfx/font_face.h"

bool DrawnFontOf(HFONT Font, TDrawnFont& Drawn) {
  if (!GetObject(Font, Drawn.Description)) return false;
  Drawn.Faces = TFontFace::Generation();
  return true;
}
