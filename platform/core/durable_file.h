#pragma once
// File writing that survives a crash, and whole reads, shared by the data and
// os layers.
// Failures are answered as errno values, so that each caller raises its own
// exception naming its own file.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>

// The folder part of a path: "." for a bare name.
std::string FolderOf(const std::string& path);
// fsync of the folder, so that a created, renamed or removed entry survives
// a crash. Answers 0 or the error.
int SyncFolder(const std::string& folder);
// Writes all of `bytes` at `offset`. Answers 0 or the error.
int WriteAllAt(int fd, uint64_t offset, std::string_view bytes);
// Reads `bytes.size()` bytes at `offset` into `bytes`, which shrinks to what
// the file holds there. Answers 0 or the error.
int ReadAllAt(int fd, uint64_t offset, std::string& bytes);
// Reads the whole file behind `fd` into `contents`. Answers 0 or the error.
int ReadAllFrom(int fd, std::string& contents);

enum class TPlacement {
  Replace,     // over whatever `target` holds (rename)
  CreateOnly,  // EEXIST when `target` exists meanwhile (link)
};

// Writes `contents` to a temporary file beside `target`, flushes it, moves it
// into place and flushes the folder: a crash at any moment leaves either the
// former file or the new one, never a mixture. A replaced file keeps its
// permissions; a new one gets `newFileMode`. The temporary file is gone
// afterwards, also when `beforePlacing` (a test seam run just before the
// move) throws. Answers 0 or the error.
int WriteFileDurably(const std::string& target, std::string_view contents, TPlacement placement, mode_t newFileMode,
                     const std::function<void(const std::string& temporaryPath)>& beforePlacing = {});

// Removes the temporary files WriteFileDurably left beside `target` when the
// program was killed while it wrote them. Only for a caller that alone may
// write `target` at this moment (under its lock). Answers 0 or the error.
int RemoveStaleTemporaries(const std::string& target);
