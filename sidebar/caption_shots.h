#pragma once
// Item captions drawn once on a plain background and kept as pictures
// while the item font, its colour, the background colour, the text flags
// and the embossing colours stay the same: a paint copies a caption it has
// shown before instead of laying out and drawing its text again.
// Unit qvsbar.

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/font.h"

class TqvSideCaptionShots {
public:
  // Forgets the pictures kept unless they were drawn in a font of Font's
  // description and colour, on Background, with Format and the current
  // embossing colours.
  void UseFor(TFont* Font, TColor Background, unsigned Format);
  // Caption drawn in a rectangle of Width and Height, greyed when
  // Disabled: the picture kept, else drawn now and kept.
  TBitmap& Shot(const std::string& Caption, bool Disabled, int Width, int Height);
  // Captions drawn so far.
  int Drawn() const { return FDrawn; }

private:
  struct TLooks {
    LOGFONT Font;
    bool DeterministicFonts = false;
    COLORREF Text = 0;
    COLORREF Background = 0;
    COLORREF Highlight = 0;
    COLORREF Shadow = 0;
    unsigned Format = 0;
    bool operator==(const TLooks&) const = default;
  };
  using TShotKey = std::tuple<std::string, bool, int, int>;

  TFont* FFont = nullptr;
  TLooks FLooks;
  std::map<TShotKey, TOwned<TBitmap>> FShots;
  int FDrawn = 0;
};
