#include "platform/gfx/font_config.h"

#include <fontconfig/fontconfig.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

#include "platform/core/ident.h"
#include "platform/gfx/font_loading.h"
#include "platform/gfx/font_match_cache.h"
#include "platform/gfx/kept_glyphs.h"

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

std::shared_future<void>& Loading() {
  static std::shared_future<void> loading;
  return loading;
}

std::atomic<int>& Starts() {
  static std::atomic<int> starts{0};
  return starts;
}

void AddStamps(FcStrList* Paths, std::map<std::string, TFileStamp>& Stamps, bool WithFolders) {
  while (FcChar8* path = FcStrListNext(Paths)) {
    std::string name(reinterpret_cast<char*>(path));
    Stamps.try_emplace(name, StampOf(name));
    std::string folder = std::filesystem::path(name).parent_path().string();
    if (WithFolders && !folder.empty()) Stamps.try_emplace(folder, StampOf(folder));
  }
  FcStrListDone(Paths);
}

// Where the user's configuration would be, so that one written after the
// answers were kept makes them stale.
std::vector<std::string> UserConfigurationPlaces() {
  const char* home = std::getenv("HOME");
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string homeFolder = home ? home : "";
  std::string configFolder = config && *config ? config : homeFolder + "/.config";
  return {configFolder + "/fontconfig", configFolder + "/fontconfig/fonts.conf", configFolder + "/fontconfig/conf.d",
          homeFolder + "/.fonts.conf", homeFolder + "/.fonts.conf.d"};
}

// Every file and folder the configuration read, and every font folder
// scanned (its subfolders among them): what the answers depend on.
std::vector<TFileStamp> ConfigurationStamps() {
  std::map<std::string, TFileStamp> stamps;
  AddStamps(FcConfigGetConfigFiles(nullptr), stamps, true);
  AddStamps(FcConfigGetConfigDirs(nullptr), stamps, false);
  AddStamps(FcConfigGetFontDirs(nullptr), stamps, false);
  for (const std::string& place : UserConfigurationPlaces()) stamps.try_emplace(place, StampOf(place));
  std::vector<TFileStamp> list;
  for (auto& [path, stamp] : stamps) list.push_back(std::move(stamp));
  return list;
}

// fontconfig keeps caches until it is finalised; doing that at exit keeps
// leak checkers quiet. Registered on the thread that starts the loading,
// before it starts, and after the loading's own future: exit runs handlers
// in reverse, so this waits for the thread while the future still lives
// (registered by the thread, it could come after the future's end when the
// program ends while fontconfig starts).
void FinaliseFontconfigAtExit() {
  static std::once_flag registered;
  std::call_once(registered, [] {
    Loading();
    std::atexit([] {
      if (Loading().valid()) Loading().wait();
      if (Starts().load() == 0) return;
      FallbackLists().clear();
      FcFini();
    });
  });
}

// Answers the stamps of what fontconfig read.
const std::vector<TFileStamp>& EnsureFontconfig() {
  FinaliseFontconfigAtExit();
  static const std::vector<TFileStamp> stamps = [] {
    FcInit();
    Starts().fetch_add(1);
    return ConfigurationStamps();
  }();
  return stamps;
}

// The answers of a former start (when their file still holds) and of this
// one; written to the file after each answer fontconfig gave.
struct TRememberedMatches {
  std::string FileName;
  TFontMatchCache Cache;
};

TRememberedMatches& Remembered() {
  static TRememberedMatches remembered;
  return remembered;
}

// Whether the file's answers hold; fontconfig is not started then.
bool LoadRemembered(const std::string& FileName) {
  Remembered().FileName = FileName;
  std::optional<TFontMatchCache> cache = LoadFontMatches(FileName);
  if (cache) Remembered().Cache = std::move(*cache);
  return cache.has_value();
}

void Remember(const std::string& Family, bool Bold, bool Italic, const TFontFile& File) {
  TRememberedMatches& remembered = Remembered();
  if (remembered.FileName.empty() || File.Path.empty()) return;
  TFontMatchCache& cache = remembered.Cache;
  const std::vector<TFileStamp>& sources = EnsureFontconfig();
  if (cache.Sources != sources) cache.Matches.clear();
  cache.Sources = sources;
  cache.Environment = FontconfigEnvironment();
  cache.Matches[{Family, Bold, Italic}] = {File, StampOf(File.Path)};
  SaveFontMatches(remembered.FileName, cache);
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
// static waits for the thread's call to finish; matching waits for the
// thread to have read the remembered answers. fontconfig is finalised at
// exit only after the thread's end.
void StartLoadingFonts(const std::string& MatchesFile, const std::string& GlyphsFile) {
  if (Loading().valid()) return;
  FinaliseFontconfigAtExit();
  Loading() = std::async(std::launch::async, [MatchesFile, GlyphsFile] {
                if (!GlyphsFile.empty()) LoadKeptGlyphs(GlyphsFile);
                if (MatchesFile.empty() || !LoadRemembered(MatchesFile)) EnsureFontconfig();
              }).share();
}

int FontconfigStarts() { return Starts().load(); }

std::recursive_mutex& FontLock() {
  static std::recursive_mutex lock;
  return lock;
}

TFontFile MatchFontFile(const std::string& Family, bool Bold, bool Italic) {
  if (Loading().valid()) Loading().wait();
  auto known = Remembered().Cache.Matches.find({Family, Bold, Italic});
  if (known != Remembered().Cache.Matches.end()) return known->second.File;
  EnsureFontconfig();
  FcPattern* pattern = StylePattern(Family, Bold, Italic);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return {};
  TFontFile file = FileOf(match);
  FcPatternDestroy(match);
  Remember(Family, Bold, Italic, file);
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
