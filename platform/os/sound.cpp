/*
 * Plays a named system sound: the alias is mapped to a freedesktop theme name, whose file is
 * looked for in the data folders and given to an external player. PlayThemeSound does all its work
 * under the player's lock. It gets the file from SoundFileFor, which keeps each choice for its
 * folder list. It then stops the child still playing and keeps the new one, so that the next call
 * can stop it or, with SND_NOSTOP, yield to it.
 */
#include "platform/os/sound.h"

#include <cstdlib>
#include <map>
#include <mutex>
#include <sys/stat.h>

#include "platform/core/text.h"
#include "platform/os/child_process.h"
#include "platform/os/os_services.h"

namespace {

struct TAliasSound {
  const char* Alias;
  const char* ThemeName;
};

// Sound-theme names of the aliases; ".Default" is the sound for anything else.
constexpr TAliasSound kAliasSounds[] = {
    {"MenuPopup", "menu-popup"},
    {"MenuCommand", "menu-click"},
    {".Default", "bell"},
};

// At most one child is kept; each new sound replaces it.
struct TPlayer {
  std::mutex Lock;
  std::shared_ptr<TChildProcess> Playing;
};

TPlayer& Player() {
  static TPlayer player;
  return player;
}

const char* ThemeName(const std::string& alias) {
  for (const auto& entry : kAliasSounds)
    if (SameText(entry.Alias, alias)) return entry.ThemeName;
  return nullptr;
}

bool IsFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Counts FindSoundFile calls, which SoundFileLookupCount answers.
std::size_t lookups = 0;

const char* DataDirs() {
  const char* dirs = std::getenv("XDG_DATA_DIRS");
  return dirs && *dirs ? dirs : "/usr/local/share:/usr/share";
}

std::string SearchSoundFile(const std::string& list, const std::string& themeName) {
  size_t start = 0;
  // Folders are tried in list order and, in each, the extensions in the order listed: with
  // "/a:/b", all three names under /a come before any under /b.
  while (start <= list.size()) {
    size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    std::string base = list.substr(start, end - start) + "/sounds/freedesktop/stereo/" + themeName;
    for (const char* extension : {".oga", ".ogg", ".wav"})
      if (IsFile(base + extension)) return base + extension;
    start = end + 1;
  }
  return "";
}

// The theme's sound file in the data folders, empty when there is none.
std::string FindSoundFile(const std::string& themeName) {
  ++lookups;
  return SearchSoundFile(DataDirs(), themeName);
}

std::string ChooseSoundFile(const std::string& alias, unsigned flags) {
  if (const char* name = ThemeName(alias))
    if (std::string file = FindSoundFile(name); !file.empty()) return file;
  // A known alias with no file falls back to the bell just as an unknown one does.
  if (flags & SND_NODEFAULT) return "";
  return FindSoundFile(ThemeName(".Default"));
}

// A menu plays its alias at every opening: the file chosen for it is kept
// with the data folders it was chosen in, and chosen again when they
// change or the file has gone. Called under the player's lock.
std::string SoundFileFor(const std::string& alias, unsigned flags) {
  struct TChosen {
    std::string Dirs;
    std::string File;
  };
  static std::map<std::pair<std::string, bool>, TChosen> chosen;
  const char* dirs = DataDirs();
  // The flag is part of the key because it changes the choice: with it an unknown alias gets "",
  // without it the bell.
  TChosen& kept = chosen[{alias, (flags & SND_NODEFAULT) != 0}];
  // A fresh entry's Dirs is empty and DataDirs never answers empty, so the first use always
  // chooses; an empty choice is not searched again until the folders change.
  if (kept.Dirs != dirs || (!kept.File.empty() && !IsFile(kept.File))) kept = {dirs, ChooseSoundFile(alias, flags)};
  return kept.File;
}

std::shared_ptr<TChildProcess> StartPlayer(const std::string& file) {
  if (auto child = TChildProcess::Start({"paplay", file}, true)) return child;
  // Only a name ending in ".wav" goes to aplay; other formats have no second player.
  bool wave = file.size() > 4 && file.compare(file.size() - 4, 4, ".wav") == 0;
  return wave ? TChildProcess::Start({"aplay", "-q", file}, true) : nullptr;
}

void StopPlaying(TPlayer& player) {
  if (player.Playing) player.Playing->Stop();
  player.Playing.reset();
}

}  // namespace

std::size_t SoundFileLookupCount() { return lookups; }

bool PlaySound(const std::string& Sound, unsigned Flags) { return OsServices().SoundPlayer(Sound, Flags); }

bool PlayThemeSound(const std::string& Sound, unsigned Flags) {
  TPlayer& player = Player();
  std::lock_guard guard(player.Lock);
  // An empty Sound stops whatever plays, whatever the flags, and counts as success.
  if (Sound.empty()) {
    StopPlaying(player);
    return true;
  }
  if (Flags & SND_FILENAME) return false;
  if ((Flags & SND_NOSTOP) && player.Playing && player.Playing->Running()) return false;
  std::string file = SoundFileFor(Sound, Flags);
  // The file is found before the current sound is stopped, so a request with nothing to play
  // leaves that sound running.
  if (file.empty()) return false;
  StopPlaying(player);
  player.Playing = StartPlayer(file);
  return player.Playing != nullptr;
}
