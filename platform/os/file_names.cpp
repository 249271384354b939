/*
 * ExecutableFolder reads the /proc/self/exe link and falls back to "./" when the link cannot be
 * read. ResolveFileNameCase scans the folder for names equal without case and keeps the least one
 * in byte order. For example, with "zendrik.db" and "Zendrik.DB" present, it picks "Zendrik.DB",
 * because 'Z' sorts before 'z'.
 */
#include "platform/os/file_names.h"

#include <filesystem>
#include <system_error>

#include "platform/core/text.h"

std::string ExecutableFolder() {
  std::error_code error;
  auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "./";
  return executable.parent_path().string() + "/";
}

std::string ResolveFileNameCase(const std::string& Path) {
  std::error_code error;
  std::filesystem::path path(Path);
  // The error_code overloads do not throw; an unreadable folder yields no entries, and Path comes
  // back unchanged.
  if (std::filesystem::exists(path, error)) return Path;
  std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  std::string wanted = path.filename().string();
  std::string match;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::string name = entry.path().filename().string();
    if (SameText(name, wanted) && (match.empty() || name < match)) match = name;
  }
  if (match.empty()) return Path;
  return path.has_parent_path() ? (path.parent_path() / match).string() : match;
}
