// Glyphs kept between starts: read back exactly as written, refused whole
// when damaged, and a face's glyphs dropped once its font file changed.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <functional>
#include <filesystem>

#include "platform/gfx/cache_file.h"
#include "platform/gfx/glyph_cache_file.h"
#include "tests/support/temp_folder.h"

namespace {

// Builds a glyph whose Advance is Width + 1, Left is -1 and Top is Height. Whole is true when
// every coverage byte is 0 or 255: {0, 128, 255, 255, 0, 7} gives false, {255, 0} gives true, and
// an empty vector gives true because all_of holds on an empty range. FindInk runs only after
// Coverage and Whole are set.
TGlyph GlyphOf(int Width, int Height, std::vector<uint8_t> Coverage) {
  TGlyph glyph;
  glyph.Advance = Width + 1;
  glyph.Left = -1;
  glyph.Top = Height;
  glyph.Width = Width;
  glyph.Height = Height;
  glyph.Coverage = std::move(Coverage);
  glyph.Whole = std::all_of(glyph.Coverage.begin(), glyph.Coverage.end(), [](uint8_t v) { return v == 0 || v == 255; });
  FindInk(glyph);
  return glyph;
}

// Writes two real font files, so StampOf has files to stamp and KeepCurrentGlyphs has files to
// change or remove. The two face keys differ in path, face index and all three flags. The glyphs
// cover a partly grey 3 x 2 bitmap, an empty 0 x 0 one, and code 0x110000, which the reader
// accepts while 0x110001 is refused further down.
TGlyphCache SampleCache(const TTempFolder& Folder) {
  std::string font = Folder.WriteFile("face.ttf", "not really a font");
  std::string other = Folder.WriteFile("other.ttf", "another");
  TGlyphCache cache{"freetype 2.13.3, rendering 1, properties ", {}};
  TKeptFace& face = cache.Faces[{font, 0, {13, false, false, false}}];
  face.Stamp = StampOf(font);
  face.Glyphs[U'A'] = GlyphOf(3, 2, {0, 128, 255, 255, 0, 7});
  face.Glyphs[U' '] = GlyphOf(0, 0, {});
  face.Glyphs[0x110000] = GlyphOf(1, 1, {255});
  TKeptFace& bold = cache.Faces[{other, 2, {11, true, true, true}}];
  bold.Stamp = StampOf(other);
  bold.Glyphs[U'\u00e9'] = GlyphOf(2, 1, {255, 0});
  return cache;
}

// All eight glyph fields are tied into one tuple, so a mismatch reports the whole glyph, tagged
// with its code point. The size checks are assertions, so the lookups run only when the counts
// agree. A code missing from B makes at() throw, which fails the test.
void ExpectSame(const TGlyphCache& A, const TGlyphCache& B) {
  EXPECT_EQ(A.Renderer, B.Renderer);
  ASSERT_EQ(A.Faces.size(), B.Faces.size());
  for (const auto& [key, face] : A.Faces) {
    ASSERT_TRUE(B.Faces.count(key));
    const TKeptFace& other = B.Faces.at(key);
    EXPECT_EQ(face.Stamp, other.Stamp);
    ASSERT_EQ(face.Glyphs.size(), other.Glyphs.size());
    for (const auto& [code, glyph] : face.Glyphs) {
      const TGlyph& read = other.Glyphs.at(code);
      EXPECT_EQ(std::tie(glyph.Advance, glyph.Left, glyph.Top, glyph.Width, glyph.Height, glyph.Coverage, glyph.Whole,
                         glyph.Ink),
                std::tie(read.Advance, read.Left, read.Top, read.Width, read.Height, read.Coverage, read.Whole,
                         read.Ink))
          << uint32_t(code);
    }
  }
}

TEST(GlyphCacheFile, WhatIsWrittenReadsBackTheSame) {
  TTempFolder folder;
  TGlyphCache cache = SampleCache(folder);
  std::optional<TGlyphCache> read = ReadGlyphCache(WriteGlyphCache(cache));
  ASSERT_TRUE(read);
  ExpectSame(cache, *read);
}

// Every shorter prefix, from the empty string to one byte short, must be refused. Each byte in
// turn then has bit 0x10 flipped, so no byte of the file, the checksum included, can change
// unnoticed.
TEST(GlyphCacheFile, ADamagedFileIsRefusedWhole) {
  TTempFolder folder;
  const std::string bytes = WriteGlyphCache(SampleCache(folder));
  for (size_t length = 0; length < bytes.size(); ++length)
    EXPECT_FALSE(ReadGlyphCache(bytes.substr(0, length))) << "cut at " << length;
  for (size_t at = 0; at < bytes.size(); ++at) {
    std::string damaged = bytes;
    damaged[at] = char(damaged[at] ^ 0x10);
    EXPECT_FALSE(ReadGlyphCache(damaged)) << "a bit changed at " << at;
  }
  EXPECT_FALSE(ReadGlyphCache(bytes + '\0')) << "a byte after the end";
}

// Sealed with a right checksum, as a file of another writer could be.
TEST(GlyphCacheFile, FieldsBeyondTheirBoundsAreRefused) {
  TTempFolder folder;
  // Each case starts from a fresh sample and damages one field. WriteGlyphCache seals the result
  // with a valid checksum, so a refusal can only come from the reader's own check on that field.
  auto refused = [&](const std::function<void(TGlyphCache&)>& Damage) {
    TGlyphCache cache = SampleCache(folder);
    Damage(cache);
    return !ReadGlyphCache(WriteGlyphCache(cache));
  };
  // Reaches 'A' through the first face in Faces, which needs that face to be face.ttf's, the only
  // one holding 'A'.
  auto glyph = [](TGlyphCache& Cache) -> TGlyph& { return Cache.Faces.begin()->second.Glyphs.at(U'A'); };
  auto withFace = [](TGlyphCache& Cache, const TGlyphFaceKey& Key) {
    Cache.Faces[Key] = Cache.Faces.begin()->second;
  };
  // The 3 x 2 glyph needs exactly 6 coverage bytes, so 5 or 7 are refused.
  EXPECT_TRUE(refused([&](TGlyphCache& c) { glyph(c).Coverage.pop_back(); })) << "fewer pixels than the size";
  EXPECT_TRUE(refused([&](TGlyphCache& c) { glyph(c).Coverage.push_back(0); })) << "more pixels than the size";
  EXPECT_TRUE(refused([&](TGlyphCache& c) {
    glyph(c) = GlyphOf(5000, 1, std::vector<uint8_t>(5000, 255));
  })) << "wider than any glyph";
  EXPECT_TRUE(refused([&](TGlyphCache& c) { glyph(c).Left = INT32_MIN; })) << "placed beyond any screen";
  EXPECT_TRUE(refused([&](TGlyphCache& c) { glyph(c).Advance = 1 << 20; })) << "advancing beyond any screen";
  EXPECT_TRUE(refused([&](TGlyphCache& c) { c.Faces.begin()->second.Glyphs[0x110001] = GlyphOf(0, 0, {}); }))
      << "beyond Unicode";
  EXPECT_TRUE(refused([&](TGlyphCache& c) { withFace(c, {"", 0, {13, false, false, false}}); })) << "no path";
  EXPECT_TRUE(refused([&](TGlyphCache& c) { withFace(c, {"/x.ttf", -1, {13, false, false, false}}); }))
      << "a negative face index";
  EXPECT_TRUE(refused([&](TGlyphCache& c) { withFace(c, {"/x.ttf", 0, {0, false, false, false}}); }))
      << "no size";
  // An empty cache's bytes end in an eight-byte checksum. Cutting it off and sealing again with
  // SealedGlyphCache gives a file whose only fault is the one byte changed below. The unchanged
  // body, resealed, must still read back.
  std::string body = WriteGlyphCache(TGlyphCache{"r", {}});
  body.resize(body.size() - sizeof(uint64_t));
  std::string lying = body;
  lying[lying.size() - 4] = char(0xFF);  // a count of faces the bytes do not hold
  EXPECT_FALSE(ReadGlyphCache(SealedGlyphCache(lying)));
  EXPECT_TRUE(ReadGlyphCache(SealedGlyphCache(body)));
}

TEST(GlyphCacheFile, AFaceIsDroppedOnceItsFontFileChangedAndAllOnAnotherRenderer) {
  TTempFolder folder;
  TGlyphCache cache = SampleCache(folder);
  ASSERT_TRUE(KeepCurrentGlyphs(cache, cache.Renderer));
  EXPECT_EQ(cache.Faces.size(), 2u) << "nothing changed";
  const std::string font = folder.File("face.ttf");
  // Moving face.ttf's write time five seconds later changes its stamp but not other.ttf's, so
  // exactly one face survives, the other one.
  std::filesystem::last_write_time(font, std::filesystem::last_write_time(font) + std::chrono::seconds(5));
  ASSERT_TRUE(KeepCurrentGlyphs(cache, cache.Renderer));
  ASSERT_EQ(cache.Faces.size(), 1u);
  EXPECT_EQ(std::get<0>(cache.Faces.begin()->first), folder.File("other.ttf"));
  std::filesystem::remove(folder.File("other.ttf"));
  ASSERT_TRUE(KeepCurrentGlyphs(cache, cache.Renderer));
  EXPECT_TRUE(cache.Faces.empty()) << "a font file gone";

  cache = SampleCache(folder);
  // A different renderer text makes KeepCurrentGlyphs return false and drop every face, though the
  // freshly written font files match their stamps.
  EXPECT_FALSE(KeepCurrentGlyphs(cache, "freetype 2.14.0, rendering 1, properties "));
  EXPECT_TRUE(cache.Faces.empty());
}

TEST(GlyphCacheFile, SavingReplacesTheFileWholeAndFailsQuietlyWhereNothingCanBeWritten) {
  TTempFolder folder, cacheFolder;
  TGlyphCache cache = SampleCache(folder);
  cache.Renderer = GlyphRenderer();
  const std::string file = cacheFolder.File("orgchart/glyphs.bin");
  ASSERT_TRUE(ReplaceCacheFile(file, WriteGlyphCache(cache)));
  std::optional<TGlyphCache> loaded = LoadGlyphCache(file);
  ASSERT_TRUE(loaded);
  ExpectSame(cache, *loaded);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cacheFolder.File("orgchart")), {}), 1)
      << "no temporary file left";
  cacheFolder.WriteFile("plain", "");
  // plain is an ordinary file, so no folder can be made beneath it. ReplaceCacheFile must return
  // false, and a throw would fail the test.
  EXPECT_FALSE(ReplaceCacheFile(cacheFolder.File("plain/orgchart/glyphs.bin"), WriteGlyphCache(cache)));
}

}  // namespace
