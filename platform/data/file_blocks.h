#pragma once
// A file seen through the blocks a log's records touch: those blocks are
// read once and changed in memory, every other byte is read from the file
// when asked for. Replaying a table's log so costs what the log holds, not
// what the blob file holds (docs/table-log.md). It offers a string's size(),
// resize() and replace(), so that the log takes records back and redoes
// them on it as on a file held whole.

#include <cstdint>
#include <map>
#include <string>

class TFileBlocks {
public:
  static constexpr uint64_t BlockSize = 4096;

  // No file: empty, and Exists() is false.
  TFileBlocks() = default;
  // Takes `fd` (closed with this) and the file's size now.
  TFileBlocks(int fd, std::string path);
  ~TFileBlocks();
  TFileBlocks(TFileBlocks&& other) noexcept;
  TFileBlocks& operator=(TFileBlocks&& other) noexcept;

  bool Exists() const { return FFd >= 0; }
  const std::string& Path() const { return FPath; }
  // The file's size when it was opened.
  uint64_t FileSize() const { return FFileSize; }
  // The bytes as changed, cut at size(). Raises EDatabaseError naming the
  // file when it cannot be read.
  std::string Read(uint64_t offset, uint64_t size) const;

  uint64_t size() const { return FSize; }
  // Bytes a shrink cuts off read as zeros when the size grows again.
  void resize(uint64_t size, char zero = '\0');
  // `bytes` replaces as many bytes at `offset`, inside size().
  void replace(uint64_t offset, size_t count, const std::string& bytes);

private:
  std::string BlockFromFile(uint64_t start) const;
  std::string& LoadedBlock(uint64_t start);
  void Release();

  int FFd = -1;
  std::string FPath;
  uint64_t FFileSize = 0;
  uint64_t FSize = 0;
  uint64_t FFileBytesEnd = 0;  // bytes of the file from here on were cut off
  std::map<uint64_t, std::string> FBlocks;  // start of each block read, whole
};
