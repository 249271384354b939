#include "platform/gfx/kept_glyphs.h"

#include <set>

#include "platform/gfx/cache_file.h"
#include "platform/gfx/font_config.h"
#include "platform/gfx/font_loading.h"

namespace {

// Enough for the text of several screens in several fonts; past it, the
// faces this start did not use are left out, so that sizes met once (a
// zoom) do not make every later start read more.
constexpr std::size_t kKeptGlyphs = 4096;

struct TKeptGlyphs {
  std::string FileName;
  TGlyphCache Cache;
  std::set<TGlyphFaceKey> Used;  // the faces this start made
  bool Changed = false;  // glyphs rendered that the file lacks
};

std::size_t GlyphCount(const TGlyphCache& Cache) {
  std::size_t count = 0;
  for (const auto& [key, face] : Cache.Faces) count += face.Glyphs.size();
  return count;
}

void LeaveOutUnusedWhenLarge(TKeptGlyphs& Kept) {
  if (GlyphCount(Kept.Cache) <= kKeptGlyphs) return;
  std::erase_if(Kept.Cache.Faces, [&](const auto& entry) { return !Kept.Used.count(entry.first); });
}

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
  kept.Used.insert(Key);
  return &face->second;
}

void GlyphKept() { Kept().Changed = true; }

bool SaveNewGlyphs() {
  std::string fileName, bytes;
  {
    std::lock_guard guard(FontLock());
    TKeptGlyphs& kept = Kept();
    if (!kept.Changed) return false;
    kept.Changed = false;
    LeaveOutUnusedWhenLarge(kept);
    fileName = kept.FileName;
    bytes = WriteGlyphCache(kept.Cache);
  }
  // Written outside the lock: a thread drawing text does not wait on the disk.
  return ReplaceCacheFile(fileName, bytes);
}
