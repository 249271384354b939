#pragma once
// Replacing a file so that a crash at any moment leaves either the former
// contents or the new ones, never a mixture: the data goes to a temporary
// file beside the target, is flushed to the disk and renamed over it
// (platform/core/durable_file.h).

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// A replaced file keeps its permissions (a new one is readable by its owner
// only); a symbolic link keeps pointing at the file, which is replaced.
// Raises EFCreateError naming `path` when the file cannot be written; the
// former file is then unchanged and no temporary file is left behind.
void WriteFileAtomically(const std::string& path, std::string_view contents);

// The whole file, or nothing when it does not exist. Raises EFOpenError
// naming `path` when it exists but cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

// A service (os_services.h) run after the temporary file is complete and
// before the rename; a test's hook throws from it to simulate a crash at the
// worst moment. It does nothing by default.
using TBeforeRenameHook = std::function<void(const std::string& temporaryPath)>;
