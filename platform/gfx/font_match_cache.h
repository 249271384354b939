#pragma once
// Internal to the graphics library: fontconfig's answers of a former start,
// kept in a file, so that a start asking the same questions of an unchanged
// configuration does not read the configuration at all. The answers hold as
// long as every file and folder fontconfig read, every matched file and the
// environment that steers fontconfig are as they were.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/gfx/font_config.h"

// A file or folder as it was: its modification time and size; both -1 when
// it did not exist (a file created there later makes the answers stale).
struct TFileStamp {
  std::string Path;
  int64_t ModifiedNs = -1;
  int64_t Size = -1;
  bool operator==(const TFileStamp&) const = default;
};

TFileStamp StampOf(const std::string& Path);
// The file or folder is as Stamp found it.
bool StillAsStamped(const TFileStamp& Stamp);

struct TFontMatch {
  TFontFile File;
  TFileStamp Stamp;  // of File.Path
};

using TFontMatchKey = std::tuple<std::string, bool, bool>;  // family, bold, italic

struct TFontMatchCache {
  // The variables steering fontconfig as NAME=value (NAME alone when unset)
  // and its version.
  std::vector<std::string> Environment;
  // fontconfig's configuration files and folders and its font folders.
  std::vector<TFileStamp> Sources;
  std::map<TFontMatchKey, TFontMatch> Matches;
};

// What steers fontconfig in this process.
std::vector<std::string> FontconfigEnvironment();

std::string WriteFontMatches(const TFontMatchCache& Cache);
// None for anything but what WriteFontMatches writes.
std::optional<TFontMatchCache> ReadFontMatches(std::string_view Text);
// Whether the answers still hold: the environment is Environment and every
// stamp is as recorded.
bool FontMatchesCurrent(const TFontMatchCache& Cache, const std::vector<std::string>& Environment);

// The file's answers if they read and still hold; none otherwise.
std::optional<TFontMatchCache> LoadFontMatches(const std::string& FileName);
// Replaces the file whole (a temporary file renamed over it), making its
// folder; false when that fails or a name cannot be written.
bool SaveFontMatches(const std::string& FileName, const TFontMatchCache& Cache);
