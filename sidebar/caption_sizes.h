#pragma once
// The measured sizes of captions and the height of a line, kept while the
// font, the width they wrap in and the text flags stay the same: a scroll
// step lays the items out again but measures only the captions it has not
// seen, and a paint neither fits nor measures a group header's caption it
// has painted before.
// Unit qvsbar.

#include <string>
#include <unordered_map>

#include "platform/gfx/font.h"
#include "platform/gfx/geometry.h"

// The longest beginning of a caption whose one line fits a width, and the
// size that beginning measures.
struct TqvSideFittedCaption {
  std::string Text;
  TSize Size;
};

class TqvSideCaptionSizes {
public:
  // Forgets the sizes kept unless they were measured in a font of Font's
  // description, at Width and with Format.
  void UseFor(TFont* Font, int Width, unsigned Format);
  // Caption's size: the one kept, else measured now and kept.
  TSize Size(const std::string& Caption);
  // Caption cut to the longest beginning that fits the width, with its
  // size: the one kept, else fitted and measured now. Valid until the next
  // call.
  const TqvSideFittedCaption& Fitted(const std::string& Caption);
  // The height of a line in the font: the one kept, else measured now.
  int LineHeight();
  // Captions fitted or measured and line heights measured so far.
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
  std::unordered_map<std::string, TqvSideFittedCaption> FFitted;
  int FLineHeight = -1;
  int FMeasurements = 0;
};
