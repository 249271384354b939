#pragma once
// Internal to the graphics library: the glyphs of the process's faces kept
// between starts (glyph_cache_file.h), when the program names a file for
// them. Callers hold FontLock(), except LoadKeptGlyphs, which runs before
// any face is made.

#include <string>

#include "platform/gfx/glyph_cache_file.h"

// Reads the former starts' glyphs from FileName; from now on the glyphs
// faces render are kept for it.
void LoadKeptGlyphs(const std::string& FileName);
// The kept glyphs of the face Key, made empty when the file held none;
// null when no file was named.
TKeptFace* KeptGlyphsOf(const TGlyphFaceKey& Key);
// Tells that a face kept a glyph it rendered.
void GlyphKept();
