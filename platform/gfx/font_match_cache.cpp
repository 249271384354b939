/*
 * Turns a cache of fontconfig answers into tab-separated text and back, and judges whether a cache
 * read back still holds. WriteFontMatches writes a header, then env, source and match records,
 * then an end record that counts them. ReadFontMatches accepts only that exact shape and rejects
 * the whole text on any bad record. LoadFontMatches keeps a parsed cache only if
 * FontMatchesCurrent finds this process's fontconfig environment equal and every recorded stamp
 * unchanged. SaveFontMatches refuses a cache whose names could not survive the round trip.
 */
#include "platform/gfx/font_match_cache.h"

#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

#include <charconv>
#include <cstdlib>

#include "platform/gfx/cache_file.h"

namespace {

// ReadFontMatches requires this exact first line, so text in another layout is rejected rather
// than misread.
constexpr std::string_view kHeader = "orgchart font matches 1";

// Read by fontconfig at its start (FcGetDefaultLangs reads the locale ones);
// HOME and the XDG folders decide which user files it reads.
const char* const kSteering[] = {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "FC_LANG",
                                 "LC_ALL",          "LC_CTYPE",        "LANG",               "HOME",
                                 "XDG_CONFIG_HOME", "XDG_DATA_HOME",   "XDG_CACHE_HOME"};

// Fields are separated by tabs and records by new lines; a name holding
// either cannot be written.
bool Writable(std::string_view Field) { return Field.find_first_of("\t\n") == std::string_view::npos; }

// Always yields at least one part, and adjacent separators give empty parts: "a\t\tb" gives "a",
// "" and "b", and empty text gives one empty part.
std::vector<std::string_view> Split(std::string_view Text, char Separator) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    size_t end = Text.find(Separator, start);
    parts.push_back(Text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// The whole field must convert, so "12x" and "" fail; from_chars also refuses a leading '+' or
// space.
template <typename T>
bool ReadNumber(std::string_view Field, T& Value) {
  auto [end, error] = std::from_chars(Field.data(), Field.data() + Field.size(), Value);
  return !Field.empty() && error == std::errc() && end == Field.data() + Field.size();
}

bool ReadFlag(std::string_view Field, bool& Value) {
  if (Field != "0" && Field != "1") return false;
  Value = Field == "1";
  return true;
}

// A stamp of a file that exists has no negative field, and an absent one
// has both -1.
bool ReadStamp(std::string_view Modified, std::string_view Size, std::string_view Path, TFileStamp& Stamp) {
  Stamp.Path = std::string(Path);
  if (!ReadNumber(Modified, Stamp.ModifiedNs) || !ReadNumber(Size, Stamp.Size) || Path.empty()) return false;
  bool absent = Stamp.ModifiedNs == -1 && Stamp.Size == -1;
  return absent || (Stamp.ModifiedNs >= 0 && Stamp.Size >= 0);
}

bool ReadMatch(const std::vector<std::string_view>& Fields, TFontMatchCache& Cache) {
  // Fields in order are the tag, requested family, bold, italic, file path, face index, file
  // family, modification time and size; the path serves both the match and its stamp.
  if (Fields.size() != 9) return false;
  bool bold = false, italic = false;
  TFontMatch match;
  if (!ReadFlag(Fields[2], bold) || !ReadFlag(Fields[3], italic)) return false;
  match.File.Path = std::string(Fields[4]);
  match.File.Family = std::string(Fields[6]);
  if (!ReadNumber(Fields[5], match.File.Index) || match.File.Index < 0) return false;
  if (!ReadStamp(Fields[7], Fields[8], Fields[4], match.Stamp)) return false;
  // A second record for the same family, bold and italic fails emplace, which rejects the whole
  // text.
  return Cache.Matches.emplace(TFontMatchKey{std::string(Fields[1]), bold, italic}, std::move(match)).second;
}

bool ReadRecord(std::string_view Line, TFontMatchCache& Cache) {
  std::vector<std::string_view> fields = Split(Line, '\t');
  // Split always gives at least one field, so fields[0] exists; an unknown tag or a wrong field
  // count fails the record.
  if (fields[0] == "env" && fields.size() == 2) {
    Cache.Environment.emplace_back(fields[1]);
    return true;
  }
  if (fields[0] == "source" && fields.size() == 4) {
    Cache.Sources.emplace_back();
    return ReadStamp(fields[1], fields[2], fields[3], Cache.Sources.back());
  }
  return fields[0] == "match" && ReadMatch(fields, Cache);
}

std::string StampFields(const TFileStamp& Stamp) {
  return std::to_string(Stamp.ModifiedNs) + '\t' + std::to_string(Stamp.Size);
}

bool AllWritable(const TFontMatchCache& Cache) {
  for (const std::string& variable : Cache.Environment)
    if (!Writable(variable)) return false;
  // Empty paths are refused because ReadStamp rejects them, so any cache that is written can be
  // read back.
  for (const TFileStamp& source : Cache.Sources)
    if (!Writable(source.Path) || source.Path.empty()) return false;
  for (const auto& [key, match] : Cache.Matches)
    if (!Writable(std::get<0>(key)) || !Writable(match.File.Path) || !Writable(match.File.Family) ||
        match.File.Path.empty())
      return false;
  return true;
}

}  // namespace

TFileStamp StampOf(const std::string& Path) {
  TFileStamp stamp{Path};
  struct stat info;
  if (::stat(Path.c_str(), &info) != 0) return stamp;
  // Nanoseconds since the epoch: 12 s and 500 ns give 12000000500.
  stamp.ModifiedNs = int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  stamp.Size = int64_t(info.st_size);
  return stamp;
}

bool StillAsStamped(const TFileStamp& Stamp) { return StampOf(Stamp.Path) == Stamp; }

std::vector<std::string> FontconfigEnvironment() {
  // The library version comes first, so a different fontconfig also makes the cache stale.
  std::vector<std::string> environment{"fontconfig=" + std::to_string(FcGetVersion())};
  for (const char* name : kSteering) {
    const char* value = std::getenv(name);
    environment.push_back(value ? std::string(name) + "=" + value : std::string(name));
  }
  return environment;
}

std::string WriteFontMatches(const TFontMatchCache& Cache) {
  std::string text = std::string(kHeader) + '\n';
  for (const std::string& variable : Cache.Environment) text += "env\t" + variable + '\n';
  for (const TFileStamp& source : Cache.Sources) text += "source\t" + StampFields(source) + '\t' + source.Path + '\n';
  for (const auto& [key, match] : Cache.Matches) {
    const auto& [family, bold, italic] = key;
    text += "match\t" + family + '\t' + (bold ? "1" : "0") + '\t' + (italic ? "1" : "0") + '\t' + match.File.Path +
            '\t' + std::to_string(match.File.Index) + '\t' + match.File.Family + '\t' + StampFields(match.Stamp) +
            '\n';
  }
  // The count of records catches a file cut short at a line's end.
  return text + "end\t" + std::to_string(Cache.Environment.size() + Cache.Sources.size() + Cache.Matches.size()) +
         '\n';
}

std::optional<TFontMatchCache> ReadFontMatches(std::string_view Text) {
  // Text without a final new line was cut short mid-line. Dropping that one new line keeps Split
  // from adding an empty last line.
  if (Text.empty() || Text.back() != '\n') return std::nullopt;
  std::vector<std::string_view> lines = Split(Text.substr(0, Text.size() - 1), '\n');
  if (lines.size() < 2 || lines.front() != kHeader) return std::nullopt;
  TFontMatchCache cache;
  // Records lie between the header and the last line; an empty line fails like any bad record.
  for (size_t i = 1; i + 1 < lines.size(); ++i)
    if (!ReadRecord(lines[i], cache)) return std::nullopt;
  size_t records = 0;
  std::vector<std::string_view> end = Split(lines.back(), '\t');
  // For example, a header, 2 env, 1 source, 3 match and an end line make 8 lines, so the count
  // must read 6.
  if (end.size() != 2 || end[0] != "end" || !ReadNumber(end[1], records) || records != lines.size() - 2)
    return std::nullopt;
  return cache;
}

bool FontMatchesCurrent(const TFontMatchCache& Cache, const std::vector<std::string>& Environment) {
  // Any difference in the variables or the version, or any one file changed, created or removed,
  // drops every answer.
  if (Cache.Environment != Environment) return false;
  for (const TFileStamp& source : Cache.Sources)
    if (!StillAsStamped(source)) return false;
  for (const auto& [key, match] : Cache.Matches)
    if (!StillAsStamped(match.Stamp)) return false;
  return true;
}

std::optional<TFontMatchCache> LoadFontMatches(const std::string& FileName) {
  std::optional<std::string> text = ReadCacheFile(FileName);
  if (!text) return std::nullopt;
  std::optional<TFontMatchCache> cache = ReadFontMatches(*text);
  // Staleness is judged against this process's own environment.
  if (!cache || !FontMatchesCurrent(*cache, FontconfigEnvironment())) return std::nullopt;
  return cache;
}

bool SaveFontMatches(const std::string& FileName, const TFontMatchCache& Cache) {
  // Writability is checked first, so a tab or new line in a name leaves the file untouched.
  return AllWritable(Cache) && ReplaceCacheFile(FileName, WriteFontMatches(Cache));
}
