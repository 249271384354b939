#pragma once
// Internal to the graphics library: the files in the user's cache folder
// that spare a later start work (font matches, glyphs). Losing one only
// costs that start its head start, so failures are answers, not errors.

#include <optional>
#include <string>
#include <string_view>

// The file's bytes; none when it cannot be read.
std::optional<std::string> ReadCacheFile(const std::string& FileName);
// Replaces the file whole (a temporary file renamed over it), making its
// folder; false when that fails.
bool ReplaceCacheFile(const std::string& FileName, std::string_view Bytes);
