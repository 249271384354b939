/*
 * Reads a cache file whole through a raw descriptor and replaces it through WriteFileDurably with
 * owner-only permissions (0600), reporting any failure as an empty result or false.
 */
#include "platform/gfx/cache_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "platform/core/durable_file.h"

std::optional<std::string> ReadCacheFile(const std::string& FileName) {
  int fd = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  int error = ReadAllFrom(fd, bytes);
  ::close(fd);
  if (error) return std::nullopt;
  return bytes;
}

bool ReplaceCacheFile(const std::string& FileName, std::string_view Bytes) {
  std::error_code error;
  std::filesystem::path target(FileName);
  // The error_code overload keeps a failed folder creation from throwing, and only the write's
  // result is answered.
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), error);
  return WriteFileDurably(FileName, Bytes, TPlacement::Replace, 0600) == 0;
}
