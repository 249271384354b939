#pragma once
// Internal to the graphics library: a face's rendered glyphs by code point.
// Finding one takes no lock, so text drawn and measured on any thread costs
// no lock per character once its glyphs are rendered: a stored glyph never
// moves or goes while the table lives, and each slot is published with
// release order after what it points to is complete. Storing is for callers
// holding the fonts' lock (FontLock).

#include <array>
#include <atomic>

struct TGlyph;

class TGlyphTable {
public:
  TGlyphTable() = default;
  TGlyphTable(const TGlyphTable&) = delete;
  TGlyphTable& operator=(const TGlyphTable&) = delete;
  ~TGlyphTable();

  // The glyph stored for C, or null.
  const TGlyph* Find(char32_t C) const;
  // Stores Glyph as C's, which has none yet, and answers the stored one.
  const TGlyph& Store(char32_t C, TGlyph Glyph);

  // Every code point past Unicode is one key: no font has a glyph there, so
  // they all draw the missing-glyph box.
  static char32_t Key(char32_t C) { return C < kBeyondUnicode ? C : kBeyondUnicode; }

private:
  static constexpr char32_t kBeyondUnicode = 0x110000;
  // Code points in three levels: 4,096-point blocks, 256-point pages, slots.
  struct TPage {
    std::array<std::atomic<const TGlyph*>, 256> Slots{};
    ~TPage();
  };
  struct TBlock {
    std::array<std::atomic<TPage*>, 16> Pages{};
    ~TBlock();
  };

  std::array<std::atomic<TBlock*>, (kBeyondUnicode >> 12) + 1> FBlocks{};
};
