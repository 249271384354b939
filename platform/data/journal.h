#pragma once
// A rollback journal: before a change overwrites bytes of a table file, the
// original bytes go to "<table>-journal" and are flushed; the change is
// complete once the journal is removed. A journal found at the next open
// belongs to an interrupted change and is rolled back, so the table always
// holds exactly the changes that completed.

#include <cstdint>
#include <string>
#include <vector>

struct TByteRange {
  uint64_t Offset = 0;
  std::string Bytes;
};

class TRollbackJournal {
public:
  explicit TRollbackJournal(const std::string& tablePath);

  const std::string& Path() const { return FPath; }
  bool Exists() const;

  // Rolls the table behind `tableFd` back from a complete journal, then
  // removes the journal. An incomplete journal was written before the table
  // was touched and is only removed. Raises EDatabaseError.
  void Recover(int tableFd);
  // Makes the original bytes of the ranges about to change, and the file's
  // size, durable in the journal.
  void Begin(const std::vector<TByteRange>& originals, uint64_t originalSize);
  // The table's change is on disk: the journal goes.
  void Commit();

private:
  bool Parse(const std::string& image, std::vector<TByteRange>& ranges, uint64_t& size) const;
  void Remove();

  std::string FPath;
  std::string FFolder;
};

// The folder part of a path: "." for a bare name.
std::string FolderOf(const std::string& path);
// fsync of the folder, so that a created or removed entry survives a crash.
void SyncFolder(const std::string& folder);
// The whole file behind `fd`; raises EDatabaseError naming `path`.
std::string ReadWhole(int fd, const std::string& path);
// Writes all of `bytes` at `offset`; raises EDatabaseError naming `path`.
void WriteAt(int fd, const std::string& path, uint64_t offset, const void* bytes, size_t size);
[[noreturn]] void RaiseFileError(const std::string& path, const std::string& what);
