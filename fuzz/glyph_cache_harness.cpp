// The glyphs a former start kept (the user's cache folder): a file that
// reads is written and reads back to what was written; one that does not read
// is refused by loading too, which then leaves the glyphs to be rendered.
// The input is read as it is and, to reach past the checksum, sealed.

#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/gfx/glyph_cache_file.h"

namespace {

void Check(const std::string& Bytes) {
  std::optional<TGlyphCache> cache = ReadGlyphCache(Bytes);
  std::string path = WriteFuzzFile("glyphs.bin", Bytes);
  if (!cache) {
    if (LoadGlyphCache(path)) FuzzFault("a file that does not read was loaded");
    return;
  }
  // Asks the stamps of whatever font files the file names.
  TGlyphCache current = *cache;
  (void)KeepCurrentGlyphs(current, GlyphRenderer());
  std::string written = WriteGlyphCache(*cache);
  std::optional<TGlyphCache> again = ReadGlyphCache(written);
  if (!again) FuzzFault("glyphs written do not read back");
  if (WriteGlyphCache(*again) != written) FuzzFault("glyphs read back differ from those written");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  std::string bytes(FuzzBytes(Data, Size));
  Check(bytes);
  Check(SealedGlyphCache(bytes));
  return 0;
}
