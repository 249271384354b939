#pragma once
// The measured sizes of the item captions, kept while the item font, the
// width they wrap in and the text flags stay the same: a scroll step lays
// the items out again but measures only the captions it has not seen.
// Unit qvsbar.

#include <string>
#include <unordered_map>

#include "platform/gfx/font.h"
#include "platform/gfx/geometry.h"

class TqvSideCaptionSizes {
public:
  // Forgets the sizes kept unless they were measured in a font of Font's
  // description, at Width and with Format.
  void UseFor(TFont* Font, int Width, unsigned Format);
  // Caption's size: the one kept, else measured now and kept.
  TSize Size(const std::string& Caption);
  // Captions measured so far.
  int Measurements() const { return FMeasurements; }

private:
  struct TKey {
    LOGFONT Font;
    bool DeterministicFonts = false;
    int Width = 0;
    unsigned Format = 0;
    bool operator==(const TKey&) const = default;
  };

  TFont* FFont = nullptr;
  TKey FKey;
  std::unordered_map<std::string, TSize> FSizes;
  int FMeasurements = 0;
};
