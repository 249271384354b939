#pragma once
// An installed font at one pixel size, as a font description resolves to:
// metrics, advances and rendered glyph coverage. FreeType stays behind this
// interface.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/glyph_table.h"

struct LOGFONT;
struct TFontFile;
struct TKeptFace;

struct TGlyph {
  int Advance = 0;
  int Left = 0;      // from the pen position to the bitmap's left edge
  int Top = 0;       // from the baseline up to the bitmap's top edge
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Coverage;  // Width * Height, 0..255
  bool Whole = true;              // every coverage is 0 or 255, as in monochrome rendering
  // One word a row, bit X set where coverage is not zero, so that painting
  // visits the inked pixels, not the box; empty for a glyph wider than a word.
  std::vector<uint64_t> Ink;
};

// Finds Glyph's ink from its coverage.
void FindInk(TGlyph& Glyph);

struct TFontMetrics {
  int Ascent = 0;
  int Descent = 0;
  int InternalLeading = 0;
  int AveCharWidth = 0;
  int MaxCharWidth = 0;
  int UnderlinePosition = 1;  // below the baseline
  int UnderlineThickness = 1;
  int StrikeoutPosition = 0;  // above the baseline
};

// Font files opened and glyphs rendered so far, for the tests.
int FontFilesOpened();
int GlyphsRendered();

class TFontFace {
public:
  // The face for a description: the family through the substitution table
  // and fontconfig, falling back to the table's default. The faces of recent
  // descriptions are remembered, so asking again is a lookup.
  static std::shared_ptr<TFontFace> ForDescription(const LOGFONT& Log);
  // Changes whenever the installed faces a description resolves to may have
  // changed, so a face resolved before is asked for again.
  static unsigned Generation();
  ~TFontFace();

  const std::string& FilePath() const { return FPath; }
  const std::string& FamilyName() const { return FFamily; }
  int PixelSize() const { return FRendering.PixelSize; }
  bool Bold() const { return FRendering.Bold; }
  bool Italic() const { return FRendering.Italic; }
  const TFontMetrics& Metrics() const { return FMetrics; }

  // A character the face lacks comes from the installed font nearest to it
  // that has one; control characters and characters no font has are the
  // face's missing-glyph box. A glyph once rendered is found without a lock.
  const TGlyph& Glyph(char32_t C);
  int Advance(char32_t C) { return Glyph(C).Advance; }

  struct TImpl;

  // How a font file is drawn: the em size in pixels, the style asked for
  // and whether without anti-aliasing.
  struct TRendering {
    int PixelSize = 0;
    bool Bold = false;
    bool Italic = false;
    bool Monochrome = false;
    auto operator<=>(const TRendering&) const = default;
  };

private:
  TFontFace() = default;
  static std::shared_ptr<TFontFace> Resolve(const LOGFONT& Log, bool Monochrome);
  // The face open for File and Rendering, else a new one.
  static std::shared_ptr<TFontFace> Shared(const TFontFile& File, const TRendering& Rendering);
  static std::shared_ptr<TFontFace> Open(const TFontFile& File, const TRendering& Rendering);
  void SetUpMetrics();
  bool Has(char32_t C) const;
  TGlyph NewGlyph(char32_t C);
  // None when FreeType cannot draw it.
  std::optional<TGlyph> Render(char32_t C) const;
  TFontFace* FallbackFor(char32_t C);

  std::string FPath;
  int FIndex = 0;
  std::string FFamily;
  TRendering FRendering;
  TFontMetrics FMetrics;
  std::unique_ptr<TImpl> FImpl;
  TGlyphTable FGlyphs;
  TKeptFace* FKept = nullptr;  // null when glyphs are not kept between starts
  std::map<std::pair<std::string, int>, std::shared_ptr<TFontFace>> FFallbacks;  // by file and index
};

// The family a font name is drawn with: the substitution table's entry
// ("MS Sans Serif", "Arial", "Tahoma", "Courier New", "Times New Roman",
// "System"), the name itself when installed, else the default family.
std::string SubstituteFontName(std::string_view Name);
// The families of the installed scalable fonts, as fontconfig names them;
// in the deterministic mode only the one family every name resolves to.
std::vector<std::string> InstalledFontFamilies();

// The code points of UTF-8 text, decoded as the core text functions do
// (an invalid sequence becomes one U+FFFD), so that measuring here agrees
// with character counts elsewhere.
std::u32string DecodeUtf8(std::string_view Text);
