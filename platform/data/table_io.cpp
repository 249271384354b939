/*
 * Wraps the platform/core/durable_file.h helpers and fdatasync, turning each error code into an
 * EDatabaseError that carries the path and the strerror text. Callers never see the raw error
 * numbers.
 */
#include "platform/data/table_io.h"

#include <cstring>
#include <unistd.h>

#include "platform/core/durable_file.h"
#include "platform/core/exceptions.h"

void RaiseFileError(const std::string& path, const std::string& what, int error) {
  throw EDatabaseError("'" + path + "' " + what + ": " + std::strerror(error));
}

std::string ReadWhole(int fd, const std::string& path) {
  std::string contents;
  if (int error = ReadAllFrom(fd, contents)) RaiseFileError(path, "cannot be read", error);
  return contents;
}

// The descriptor is closed on success and on any exception, which is then raised again unchanged.
std::string ReadWholeAndClose(int fd, const std::string& path) {
  try {
    std::string contents = ReadWhole(fd, path);
    close(fd);
    return contents;
  } catch (...) {
    close(fd);
    throw;
  }
}

std::string ReadAt(int fd, const std::string& path, uint64_t offset, uint64_t size) {
  std::string bytes(size, '\0');
  if (int error = ReadAllAt(fd, offset, bytes)) RaiseFileError(path, "cannot be read", error);
  return bytes;
}

void WriteAt(int fd, const std::string& path, uint64_t offset, std::string_view bytes) {
  if (int error = WriteAllAt(fd, offset, bytes)) RaiseFileError(path, "cannot be written", error);
}

void SyncData(int fd, const std::string& path) {
  if (fdatasync(fd) != 0) RaiseFileError(path, "cannot be flushed");
}

// The error names the folder, since the flush that failed was the folder's own.
void SyncFolderOf(const std::string& path) {
  std::string folder = FolderOf(path);
  if (int error = SyncFolder(folder)) RaiseFileError(folder, "cannot be flushed", error);
}
