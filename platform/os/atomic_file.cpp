/*
 * Writes a whole file by durably replacing it and reads a whole file back, turning
 * operating-system errors into the layer's file exceptions with the system's error text. A write
 * resolves links first, so the target is the linked file. A read tells a missing file apart from
 * one that cannot be opened or read.
 */
#include "platform/os/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include "platform/core/durable_file.h"
#include "platform/core/exceptions.h"
#include "platform/os/os_services.h"

namespace {

[[noreturn]] void RaiseCreateError(const std::string& path, int error) {
  throw EFCreateError("Cannot create file \"" + path + "\". " + std::strerror(error));
}

// A link is followed, so that the file it names is replaced, not the link.
std::string FinalTarget(const std::string& path) {
  char resolved[PATH_MAX];
  // When realpath fails, for example because the file does not exist yet, the path is used as
  // given.
  return ::realpath(path.c_str(), resolved) ? resolved : path;
}

}  // namespace

void WriteFileAtomically(const std::string& path, std::string_view contents) {
  // A new file gets mode 0600, and the OsServices BeforeRename hook is passed through; a nonzero
  // error raises with the caller's path, not the resolved one.
  if (int error = WriteFileDurably(FinalTarget(path), contents, TPlacement::Replace, 0600, OsServices().BeforeRename))
    RaiseCreateError(path, error);
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // Only a missing file answers nullopt; every other open failure throws.
    if (errno == ENOENT) return std::nullopt;
    throw EFOpenError("Cannot open file \"" + path + "\". " + std::strerror(errno));
  }
  std::string contents;
  int error = ReadAllFrom(fd, contents);
  ::close(fd);
  if (error) throw EFOpenError("Cannot read file \"" + path + "\". " + std::strerror(error));
  return contents;
}
