/*
 * Saves and restores rendered glyphs as one byte string: a magic line, the renderer text, then
 * each face's key, font file stamp and glyphs, all in little-endian fields, closed by an 8-byte
 * checksum of everything before it. WriteGlyphCache builds the body with TGlyphFileWriter and
 * hands it to SealedGlyphCache. ReadGlyphCache checks the magic and the checksum before
 * TGlyphFileReader parses anything, and any field out of bounds, any duplicate or any leftover
 * byte refuses the whole file. LoadGlyphCache then keeps only the faces whose renderer and font
 * files still match.
 */
#include "platform/gfx/glyph_cache_file.h"

#include <algorithm>

#include "platform/gfx/cache_file.h"

namespace {

constexpr std::string_view kMagic = "orgchart glyphs 1\n";
// Far beyond any glyph a screen shows; a larger field is damage.
constexpr uint32_t kLargestSide = 4096;
// Offsets and advances too, so that placing a glyph cannot overflow.
constexpr int kFarthest = 1 << 16;
// Path and renderer texts longer than this are refused on reading, even when the bytes are there.
constexpr uint32_t kLargestText = 4096;
// Codes up to and including this value are accepted, since TGlyphTable::Key files every code point
// past Unicode under it.
constexpr char32_t kBeyondUnicode = 0x110000;

// FNV-1a: a changed byte anywhere (a pixel among them) refuses the file.
uint64_t Checksum(std::string_view Bytes) {
  uint64_t hash = 14695981039346656037ull;
  // Each byte is XORed in and then multiplied by the prime; unsigned overflow wraps modulo 2^64.
  for (unsigned char byte : Bytes) hash = (hash ^ byte) * 1099511628211ull;
  return hash;
}

// Little-endian fields, whatever the machine.
class TGlyphFileWriter {
public:
  template <typename T>
  void Number(T Value) {
    // Going through the unsigned type keeps negatives well defined: int32_t -1 becomes 0xFFFFFFFF
    // and is written as four 0xFF bytes, lowest first.
    auto bits = static_cast<std::make_unsigned_t<T>>(Value);
    for (std::size_t i = 0; i < sizeof(T); ++i) FBytes.push_back(char((uint64_t(bits) >> (8 * i)) & 0xFF));
  }
  void Text(std::string_view Value) {
    // A 32-bit length goes before the characters, so the reader knows where the text ends.
    Number(uint32_t(Value.size()));
    FBytes.append(Value);
  }
  // Written with no length; the reader works out the count from the width and height.
  void Bytes(const std::vector<uint8_t>& Value) { FBytes.append(Value.begin(), Value.end()); }
  std::string& Written() { return FBytes; }

private:
  std::string FBytes;
};

// Every read is checked against what is left, so a cut or a lying size
// fails the read instead of reaching past the bytes.
class TGlyphFileReader {
public:
  explicit TGlyphFileReader(std::string_view Bytes) : FBytes(Bytes) {}

  template <typename T>
  bool Number(T& Value) {
    if (FBytes.size() < sizeof(T)) return false;
    uint64_t bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) bits |= uint64_t(uint8_t(FBytes[i])) << (8 * i);
    // Casting back through the unsigned type restores the sign: four 0xFF bytes read into an
    // int32_t give -1.
    Value = static_cast<T>(static_cast<std::make_unsigned_t<T>>(bits));
    FBytes.remove_prefix(sizeof(T));
    return true;
  }
  bool Text(std::string& Value) {
    uint32_t size = 0;
    if (!Number(size) || size > kLargestText || FBytes.size() < size) return false;
    Value.assign(FBytes.substr(0, size));
    FBytes.remove_prefix(size);
    return true;
  }
  bool Bytes(std::size_t Size, std::vector<uint8_t>& Value) {
    if (FBytes.size() < Size) return false;
    Value.assign(FBytes.begin(), FBytes.begin() + long(Size));
    FBytes.remove_prefix(Size);
    return true;
  }
  // ReadGlyphCache requires this after the last face, so trailing bytes refuse the file.
  bool AtEnd() const { return FBytes.empty(); }

private:
  std::string_view FBytes;
};

// The field order here must match the reads in ReadGlyph exactly.
void WriteGlyph(TGlyphFileWriter& Out, char32_t Code, const TGlyph& Glyph) {
  Out.Number(uint32_t(Code));
  Out.Number(int32_t(Glyph.Advance));
  Out.Number(int32_t(Glyph.Left));
  Out.Number(int32_t(Glyph.Top));
  Out.Number(uint32_t(Glyph.Width));
  Out.Number(uint32_t(Glyph.Height));
  Out.Bytes(Glyph.Coverage);
}

// The glyph as rendering made it: its wholeness and ink follow from the
// coverage.
bool ReadGlyph(TGlyphFileReader& In, std::map<char32_t, TGlyph>& Glyphs) {
  uint32_t code = 0, width = 0, height = 0;
  TGlyph glyph;
  if (!In.Number(code) || !In.Number(glyph.Advance) || !In.Number(glyph.Left) || !In.Number(glyph.Top) ||
      !In.Number(width) || !In.Number(height))
    return false;
  // Sizes are bounded before the coverage is read, so width * height is at most 4096 * 4096 and
  // fits in size_t.
  if (code > kBeyondUnicode || width > kLargestSide || height > kLargestSide) return false;
  for (int offset : {glyph.Advance, glyph.Left, glyph.Top})
    if (offset < -kFarthest || offset > kFarthest) return false;
  glyph.Width = int(width);
  glyph.Height = int(height);
  if (!In.Bytes(std::size_t(width) * height, glyph.Coverage)) return false;
  // Empty coverage counts as whole, since all_of holds over no elements.
  glyph.Whole = std::all_of(glyph.Coverage.begin(), glyph.Coverage.end(), [](uint8_t v) { return v == 0 || v == 255; });
  // Ink is rebuilt from the coverage instead of being stored, so it always matches the pixels.
  FindInk(glyph);
  // A code point that appears twice in one face makes emplace fail, and that refuses the file.
  return Glyphs.emplace(char32_t(code), std::move(glyph)).second;
}

void WriteFace(TGlyphFileWriter& Out, const TGlyphFaceKey& Key, const TKeptFace& Face) {
  const auto& [path, index, rendering] = Key;
  Out.Text(path);
  Out.Number(int32_t(index));
  Out.Number(int32_t(rendering.PixelSize));
  // The flags pack into one byte, bold in bit 0, italic in bit 1 and monochrome in bit 2, so bold
  // and monochrome give 5.
  Out.Number(uint8_t(rendering.Bold | rendering.Italic << 1 | rendering.Monochrome << 2));
  Out.Number(int64_t(Face.Stamp.ModifiedNs));
  Out.Number(int64_t(Face.Stamp.Size));
  Out.Number(uint32_t(Face.Glyphs.size()));
  for (const auto& [code, glyph] : Face.Glyphs) WriteGlyph(Out, code, glyph);
}

bool ReadFace(TGlyphFileReader& In, TGlyphCache& Cache) {
  std::string path;
  int32_t index = 0;
  uint8_t flags = 0;
  uint32_t glyphs = 0;
  TFontFace::TRendering rendering;
  TKeptFace face;
  if (!In.Text(path) || !In.Number(index) || !In.Number(rendering.PixelSize) || !In.Number(flags) ||
      !In.Number(face.Stamp.ModifiedNs) || !In.Number(face.Stamp.Size) || !In.Number(glyphs))
    return false;
  // A flags byte above 7 sets an unknown bit and is refused, as are an empty path, a negative
  // index and a pixel size that is not positive.
  if (path.empty() || index < 0 || rendering.PixelSize <= 0 || flags > 7) return false;
  rendering.Bold = flags & 1;
  rendering.Italic = flags & 2;
  rendering.Monochrome = flags & 4;
  face.Stamp.Path = path;
  // Each glyph reads at least its fixed fields, so a lying count ends at
  // the bytes' end.
  for (uint32_t i = 0; i < glyphs; ++i)
    if (!ReadGlyph(In, face.Glyphs)) return false;
  // A repeated face key refuses the file, as a repeated glyph does.
  return Cache.Faces.emplace(TGlyphFaceKey{path, index, rendering}, std::move(face)).second;
}

}  // namespace

std::string WriteGlyphCache(const TGlyphCache& Cache) {
  TGlyphFileWriter out;
  // The magic is written raw, without a length, and the checksum covers it like the rest.
  out.Written().append(kMagic);
  out.Text(Cache.Renderer);
  out.Number(uint32_t(Cache.Faces.size()));
  for (const auto& [key, face] : Cache.Faces) WriteFace(out, key, face);
  return SealedGlyphCache(std::move(out.Written()));
}

std::string SealedGlyphCache(std::string Body) {
  TGlyphFileWriter out;
  out.Number(Checksum(Body));
  // The 8 checksum bytes go last, so the reader takes them from the end.
  return std::move(Body) + out.Written();
}

std::optional<TGlyphCache> ReadGlyphCache(std::string_view Bytes) {
  // Data too short to hold the magic and a checksum, or with a different first line, is refused
  // before any parsing.
  if (Bytes.size() < kMagic.size() + sizeof(uint64_t) || !Bytes.starts_with(kMagic)) return std::nullopt;
  std::string_view body = Bytes.substr(0, Bytes.size() - sizeof(uint64_t));
  uint64_t checksum = 0;
  TGlyphFileReader tail(Bytes.substr(body.size()));
  // The whole body is checked first, so parsing only ever sees bytes exactly as they were written.
  if (!tail.Number(checksum) || checksum != Checksum(body)) return std::nullopt;
  TGlyphFileReader in(body.substr(kMagic.size()));
  TGlyphCache cache;
  uint32_t faces = 0;
  if (!in.Text(cache.Renderer) || !in.Number(faces)) return std::nullopt;
  for (uint32_t i = 0; i < faces; ++i)
    if (!ReadFace(in, cache)) return std::nullopt;
  if (!in.AtEnd()) return std::nullopt;
  return cache;
}

bool KeepCurrentGlyphs(TGlyphCache& Cache, const std::string& Renderer) {
  // A different renderer would draw other pixels, so every face is dropped and the caller is told.
  if (Cache.Renderer != Renderer) {
    Cache.Faces.clear();
    return false;
  }
  // Faces whose font file no longer matches its stamp are dropped; the rest stay.
  std::erase_if(Cache.Faces, [](const auto& entry) { return !StillAsStamped(entry.second.Stamp); });
  return true;
}

std::optional<TGlyphCache> LoadGlyphCache(const std::string& FileName) {
  std::optional<std::string> bytes = ReadCacheFile(FileName);
  if (!bytes) return std::nullopt;
  std::optional<TGlyphCache> cache = ReadGlyphCache(*bytes);
  // A cache from another renderer counts as no cache at all, not as an empty one.
  if (!cache || !KeepCurrentGlyphs(*cache, GlyphRenderer())) return std::nullopt;
  return cache;
}
