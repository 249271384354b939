#pragma once
// Internal to the graphics library: what fontconfig knows of the installed
// fonts. Callers hold FontLock(), which also guards the faces built from the
// answers.

#include <mutex>
#include <optional>
#include <string>
#include <vector>

// A font file (and the face's index in it) as fontconfig names it.
struct TFontFile {
  std::string Path;
  int Index = 0;
  std::string Family;
};

std::recursive_mutex& FontLock();

// The file fontconfig picks for a family and style; an empty path when
// nothing scalable is installed.
TFontFile MatchFontFile(const std::string& Family, bool Bold, bool Italic);
// Whether fontconfig's pick for Family is that family and not a stand-in.
bool FamilyInstalled(const std::string& Family);
std::vector<std::string> ScalableFamilies();
// The font nearest to a family and style that covers C, in fontconfig's
// order of likeness; none when no installed font has it.
std::optional<TFontFile> FallbackFontFile(const std::string& Family, bool Bold, bool Italic, char32_t C);
