/*
 * Splits "\"-separated key paths into names and builds the absolute paths that layouts are saved
 * under. OpenClearedLayoutKey ties them to a TRegistry: it opens the key through that registry and
 * removes the key's old subkeys.
 */
#include "platform/os/registry_path.h"

#include <algorithm>

#include "platform/core/strings.h"
#include "platform/os/registry.h"

void AppendRegistryKeyNames(std::vector<std::string>& Names, std::string_view Path) {
  size_t start = 0;
  while (start < Path.size()) {
    // A missing separator makes the last name run to the end of Path.
    size_t end = std::min(Path.find('\\', start), Path.size());
    // Runs of separators and a leading or trailing "\" give no name. "\A\\B\" yields A and B.
    if (end > start) Names.emplace_back(Path.substr(start, end - start));
    start = end + 1;
  }
}

std::string NormalizedRegistryPath(std::string_view Path) {
  std::vector<std::string> names;
  AppendRegistryKeyNames(names, Path);
  std::string result;
  // "A\B" gives "\A\B", and "\" or "" gives "".
  for (const std::string& name : names) result.append("\\").append(name);
  return result;
}

std::optional<std::string> LayoutRegistryPath(std::string_view Path) {
  std::string path = NormalizedRegistryPath(Path);
  if (path.empty()) return std::nullopt;
  return path;
}

std::optional<std::string> OpenClearedLayoutKey(TRegistry& Registry, std::string_view Path) {
  std::optional<std::string> path = LayoutRegistryPath(Path);
  // The leading "\" makes OpenKey start from the root key, whatever key the registry has open.
  if (!path || !Registry.OpenKey(*path, true)) return std::nullopt;
  TStringList names;
  Registry.GetKeyNames(&names);
  // Each subkey is deleted by its full path, which also removes everything below it.
  for (int i = 0; i < names.Count(); ++i) Registry.DeleteKey(*path + "\\" + names.Strings(i));
  return path;
}
