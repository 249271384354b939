#include "platform/gfx/kept_glyphs.h"

#include "platform/gfx/font_config.h"
#include "platform/gfx/font_loading.h"

namespace {

struct TKeptGlyphs {
  std::string FileName;
  TGlyphCache Cache;
  bool Changed = false;  // glyphs rendered that the file lacks
};

TKeptGlyphs& Kept() {
  static TKeptGlyphs kept;
  return kept;
}

}  // namespace

void LoadKeptGlyphs(const std::string& FileName) {
  TKeptGlyphs& kept = Kept();
  kept.FileName = FileName;
  std::optional<TGlyphCache> cache = LoadGlyphCache(FileName);
  kept.Cache = cache ? std::move(*cache) : TGlyphCache{GlyphRenderer(), {}};
}

TKeptFace* KeptGlyphsOf(const TGlyphFaceKey& Key) {
  TKeptGlyphs& kept = Kept();
  if (kept.FileName.empty()) return nullptr;
  auto [face, made] = kept.Cache.Faces.try_emplace(Key);
  if (made) face->second.Stamp = StampOf(std::get<0>(Key));
  return &face->second;
}

void GlyphKept() { Kept().Changed = true; }

bool SaveNewGlyphs() {
  std::lock_guard guard(FontLock());
  TKeptGlyphs& kept = Kept();
  if (!kept.Changed) return false;
  kept.Changed = false;
  return SaveGlyphCache(kept.FileName, kept.Cache);
}
