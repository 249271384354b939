#pragma once
// The program's folders in the user's home, as the desktop's base-directory
// rules place them: its settings in ($XDG_CONFIG_HOME or ~/.config)/orgchart,
// what it can make again in ($XDG_CACHE_HOME or ~/.cache)/orgchart.

#include <string>

std::string UserConfigFolder();
std::string UserCacheFolder();
