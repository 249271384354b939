#pragma once
// The named system sounds ("MenuPopup", "MenuCommand") played through the
// desktop's sound theme: the freedesktop theme's file for the alias, found
// under $XDG_DATA_DIRS (searched once for each value of it, and again when
// the file found has gone), is given to paplay (or to aplay for a WAV
// file). Without a player or a file the call is silent. A sound is never
// waited for, whatever the flags say, so the user-interface thread never
// blocks.

#include <cstddef>
#include <functional>
#include <string>

constexpr unsigned SND_SYNC = 0x0000;
constexpr unsigned SND_ASYNC = 0x0001;
constexpr unsigned SND_NODEFAULT = 0x0002;
constexpr unsigned SND_NOSTOP = 0x0010;
constexpr unsigned SND_ALIAS = 0x00010000;
constexpr unsigned SND_FILENAME = 0x00020000;

// Plays the alias Sound; an empty Sound stops the sound playing. An unknown
// alias plays the default sound unless SND_NODEFAULT is given. A sound
// playing is stopped for the new one, or, with SND_NOSTOP, kept, and the
// call answers false. File names (SND_FILENAME) are not played. Answers
// whether a sound was started.
bool PlaySound(const std::string& Sound, unsigned Flags);

// PlaySound hands every request to the sound player, a service
// (os_services.h); PlayThemeSound, the player described above, is its
// default.
using TSoundPlayer = std::function<bool(const std::string& Sound, unsigned Flags)>;
bool PlayThemeSound(const std::string& Sound, unsigned Flags);
// How many times PlayThemeSound asked for the files found in the data
// folders: an alias played again asks nothing while they stay.
std::size_t SoundFileLookupCount();
