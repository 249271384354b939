#include "platform/gfx/font_config.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <future>
#include <map>
#include <memory>
#include <tuple>

#include "platform/core/ident.h"
#include "platform/gfx/font_loading.h"

namespace {

struct TFontSetDeleter {
  void operator()(FcFontSet* Set) const { FcFontSetDestroy(Set); }
};
using TFontSetPtr = std::unique_ptr<FcFontSet, TFontSetDeleter>;
using TStyleKey = std::tuple<std::string, bool, bool>;

// Sorted fallback lists by family and style. Allocated once and emptied
// just before fontconfig is finalised, since the sets belong to fontconfig.
std::map<TStyleKey, TFontSetPtr>& FallbackLists() {
  static auto* lists = new std::map<TStyleKey, TFontSetPtr>();
  return *lists;
}

// fontconfig keeps caches until it is finalised; doing that at exit keeps
// leak checkers quiet.
void EnsureFontconfig() {
  static bool ready = [] {
    FcInit();
    std::atexit([] {
      FallbackLists().clear();
      FcFini();
    });
    return true;
  }();
  (void)ready;
}

// A pattern for a family and style with the configuration's substitutions
// and defaults applied, as matching and sorting want it.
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

// Sorting ranks every installed font, bitmap fonts included; only outlines
// scale to the size asked.
bool Scalable(FcPattern* font) {
  FcBool scalable = FcFalse;
  return FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable;
}

bool Covers(FcPattern* font, char32_t c) {
  FcCharSet* chars = nullptr;
  return FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) == FcResultMatch && FcCharSetHasChar(chars, c);
}

// The installed fonts in order of likeness to a family and style, trimmed
// to those that add coverage.
FcFontSet* SortedFonts(const std::string& family, bool bold, bool italic) {
  TFontSetPtr& sorted = FallbackLists()[{family, bold, italic}];
  if (!sorted) {
    FcPattern* pattern = StylePattern(family, bold, italic);
    FcResult result;
    sorted.reset(FcFontSort(nullptr, pattern, FcTrue, nullptr, &result));
    FcPatternDestroy(pattern);
  }
  return sorted.get();
}

}  // namespace

// The functions below that reach fontconfig call EnsureFontconfig, whose
// static waits for the thread's call to finish. The thread is joined at
// exit, so that fontconfig is not finalised while it loads.
void StartLoadingFonts() {
  static std::future<void> loading = std::async(std::launch::async, EnsureFontconfig);
}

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

std::optional<TFontFile> FallbackFontFile(const std::string& Family, bool Bold, bool Italic, char32_t C) {
  EnsureFontconfig();
  FcFontSet* sorted = SortedFonts(Family, Bold, Italic);
  for (int i = 0; sorted && i < sorted->nfont; ++i)
    if (Scalable(sorted->fonts[i]) && Covers(sorted->fonts[i], C)) return FileOf(sorted->fonts[i]);
  return std::nullopt;
}
