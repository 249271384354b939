#pragma once
// Internal to the graphics library: the glyphs former starts rendered, kept
// in a file, so that a start drawing the same text in the same fonts renders
// nothing. A face's glyphs hold while its font file is as it was, and the
// whole file while FreeType's version, its steering variable and our
// rendering are; a damaged file is refused whole.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/gfx/font_face.h"
#include "platform/gfx/font_match_cache.h"

// The face glyphs were rendered from: file, face index in it and rendering.
using TGlyphFaceKey = std::tuple<std::string, int, TFontFace::TRendering>;

struct TKeptFace {
  TFileStamp Stamp;  // of the font file
  std::map<char32_t, TGlyph> Glyphs;
};

struct TGlyphCache {
  // What else decides the pixels: FreeType's version and steering, and the
  // version of our way of rendering.
  std::string Renderer;
  std::map<TGlyphFaceKey, TKeptFace> Faces;
};

// What decides the pixels in this process.
std::string GlyphRenderer();

std::string WriteGlyphCache(const TGlyphCache& Cache);
// Body followed by the checksum that guards it, as WriteGlyphCache ends.
std::string SealedGlyphCache(std::string Body);
// None for anything but what WriteGlyphCache writes.
std::optional<TGlyphCache> ReadGlyphCache(std::string_view Bytes);
// Leaves out the faces whose font file changed; false (and nothing kept)
// when the renderer is not Renderer.
bool KeepCurrentGlyphs(TGlyphCache& Cache, const std::string& Renderer);

// The file's glyphs that still hold; none when it does not read or was
// rendered otherwise.
std::optional<TGlyphCache> LoadGlyphCache(const std::string& FileName);
