// The font matches a former start kept (the user's cache folder): a file
// that reads is written and reads back to the same bytes; one that does not
// read is refused by loading too, which then leaves fontconfig to answer.

#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/gfx/font_match_cache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  std::string_view text = FuzzBytes(Data, Size);
  std::optional<TFontMatchCache> cache = ReadFontMatches(text);
  std::string path = WriteFuzzFile("font-matches.txt", text);
  if (!cache) {
    if (LoadFontMatches(path)) FuzzFault("a file that does not read was loaded");
    return 0;
  }
  // Asks the stamps of whatever paths the file names.
  (void)FontMatchesCurrent(*cache, FontconfigEnvironment());
  std::string written = WriteFontMatches(*cache);
  std::optional<TFontMatchCache> again = ReadFontMatches(written);
  if (!again) FuzzFault("font matches written do not read back");
  if (WriteFontMatches(*again) != written) FuzzFault("font matches read back differ from those written");
  return 0;
}
