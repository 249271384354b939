/*
 * Looks glyphs up without a lock through three levels of atomic pointers and counts each lookup
 * per thread. Store fills in any missing level under the fonts' lock and publishes it with release
 * order, so the acquire loads in Find only ever see complete objects.
 */
#include "platform/gfx/glyph_table.h"

#include "platform/gfx/font_face.h"
#include "platform/gfx/glyph_lookup_count.h"

namespace {
thread_local std::size_t glyphLookups = 0;
}  // namespace

std::size_t GlyphLookupCount() { return glyphLookups; }

TGlyphTable::TPage::~TPage() {
  // Relaxed loads are enough here, because the table is being destroyed and no reader runs.
  for (auto& slot : Slots) delete slot.load(std::memory_order_relaxed);
}

TGlyphTable::TBlock::~TBlock() {
  for (auto& page : Pages) delete page.load(std::memory_order_relaxed);
}

TGlyphTable::~TGlyphTable() {
  for (auto& block : FBlocks) delete block.load(std::memory_order_relaxed);
}

const TGlyph* TGlyphTable::Find(char32_t C) const {
  // Misses are counted too.
  ++glyphLookups;
  C = Key(C);
  // For example, 0x1F600 goes to block 0x1F, page 6 and slot 0.
  const TBlock* block = FBlocks[C >> 12].load(std::memory_order_acquire);
  if (!block) return nullptr;
  const TPage* page = block->Pages[(C >> 8) & 0xF].load(std::memory_order_acquire);
  return page ? page->Slots[C & 0xFF].load(std::memory_order_acquire) : nullptr;
}

namespace {

// The level's entry, made and published when missing; only lock holders get here.
template <class T>
T& Made(std::atomic<T*>& Entry) {
  // A relaxed load is enough, since only lock holders ever write the entry.
  T* made = Entry.load(std::memory_order_relaxed);
  if (!made) {
    made = new T();
    Entry.store(made, std::memory_order_release);
  }
  return *made;
}

}  // namespace

const TGlyph& TGlyphTable::Store(char32_t C, TGlyph Glyph) {
  C = Key(C);
  TPage& page = Made(Made(FBlocks[C >> 12]).Pages[(C >> 8) & 0xF]);
  auto* stored = new TGlyph(std::move(Glyph));
  page.Slots[C & 0xFF].store(stored, std::memory_order_release);
  return *stored;
}
