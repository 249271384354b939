#pragma once
// Reading, writing and flushing the files of a table; every failure raises
// EDatabaseError naming the file (platform/core/durable_file.h does the work).

#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>

[[noreturn]] void RaiseFileError(const std::string& path, const std::string& what, int error = errno);
// The whole file behind `fd`.
std::string ReadWhole(int fd, const std::string& path);
// The same, closing `fd` whatever happens.
std::string ReadWholeAndClose(int fd, const std::string& path);
// `size` bytes at `offset`, fewer where the file ends.
std::string ReadAt(int fd, const std::string& path, uint64_t offset, uint64_t size);
void WriteAt(int fd, const std::string& path, uint64_t offset, std::string_view bytes);
// fdatasync: the file's data, and its size, survive a crash.
void SyncData(int fd, const std::string& path);
// The folder holding `path`, so that a new or removed entry survives a crash.
void SyncFolderOf(const std::string& path);
