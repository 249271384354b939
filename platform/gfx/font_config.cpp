#include "platform/gfx/font_config.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <map>

#include "platform/core/ident.h"

namespace {

// fontconfig keeps caches until it is finalised; doing that at exit keeps
// leak checkers quiet.
void EnsureFontconfig() {
  static bool ready = [] {
    FcInit();
    std::atexit(FcFini);
    return true;
  }();
  (void)ready;
}

// A pattern for a family and style with the configuration's substitutions
// and defaults applied, as matching wants it.
FcPattern* StylePattern(const std::string& family, bool bold, bool italic) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  return pattern;
}

TFontFile FileOf(FcPattern* font) {
  TFontFile file;
  FcChar8* path = nullptr;
  FcChar8* family = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &path) == FcResultMatch) file.Path = reinterpret_cast<char*>(path);
  if (FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch) file.Family = reinterpret_cast<char*>(family);
  FcPatternGetInteger(font, FC_INDEX, 0, &file.Index);
  return file;
}

}  // namespace

std::recursive_mutex& FontLock() {
  static std::recursive_mutex lock;
  return lock;
}

TFontFile MatchFontFile(const std::string& Family, bool Bold, bool Italic) {
  EnsureFontconfig();
  FcPattern* pattern = StylePattern(Family, Bold, Italic);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return {};
  TFontFile file = FileOf(match);
  FcPatternDestroy(match);
  return file;
}

bool FamilyInstalled(const std::string& Family) {
  static std::map<std::string, bool> known;
  auto it = known.find(Family);
  if (it != known.end()) return it->second;
  return known[Family] = SameIdent(MatchFontFile(Family, false, false).Family, Family);
}

std::vector<std::string> ScalableFamilies() {
  EnsureFontconfig();
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
  std::vector<std::string> families;
  for (int i = 0; fonts && i < fonts->nfont; ++i) {
    FcChar8* family = nullptr;
    if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch)
      families.emplace_back(reinterpret_cast<char*>(family));
  }
  if (fonts) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return families;
}
