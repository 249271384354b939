/*
 * Builds the program's folders from XDG variables, falling back on HOME, then on ".".
 */
#include "platform/os/user_folders.h"

#include <cstdlib>

namespace {

std::string EnvOr(const char* Name, std::string Fallback) {
  const char* value = std::getenv(Name);
  // An empty variable counts as unset: with HOME also unset, the configuration folder is
  // "./.config/orgchart".
  return value && *value ? value : std::move(Fallback);
}

std::string ProgramFolder(const char* Variable, const char* UnderHome) {
  return EnvOr(Variable, EnvOr("HOME", ".") + UnderHome) + "/orgchart";
}

}  // namespace

std::string UserConfigFolder() { return ProgramFolder("XDG_CONFIG_HOME", "/.config"); }
std::string UserCacheFolder() { return ProgramFolder("XDG_CACHE_HOME", "/.cache"); }
