#pragma once
// The log beside a table ("<table>-log"): every change to the table and its
// blob file is first written here as one record and flushed once; the files
// are then changed in place and flushed only at checkpoints, after which the
// log is emptied. The first record after each checkpoint starts with a header
// that ties the log to its table: the table's name, size and checksum before
// the record. The first record that changes the blob file starts with a tie
// to the blob file: its name and size; each of its ranges in the blob file
// carries a checksum of the blocks it touches as they were, so that neither
// writing nor replaying reads more of the blob file than a change touches.
// docs/table-log.md describes the protocol and what holds after a crash.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/file_blocks.h"

enum class TLogFile : uint8_t { Table, Blobs };

// Bytes of a file a change rewrites: what they were (`Old`, only the part
// inside the file's former size) and what they become (`New`). A range of
// the blob file also holds `Before`: the ChecksumAround() it of the blocks
// it touches, as they were (within the smaller of the file's sizes before
// and after the change, so that taking the change back keeps it).
struct TLogRange {
  uint64_t Offset = 0;
  std::string Old;
  std::string New;
  TLogFile File = TLogFile::Table;
  uint64_t Before = 0;
};

// The bytes of the blocks of the blob file that `size` bytes at `offset`
// lie in, cut at `fileSize`.
struct TLogSpan {
  uint64_t Start = 0;
  uint64_t End = 0;
};
TLogSpan TouchedBlocks(uint64_t offset, uint64_t size, uint64_t fileSize);
// A checksum of `blocks` (the file's bytes from `blocksStart`) outside the
// `size` bytes at `offset`.
uint64_t ChecksumAround(std::string_view blocks, uint64_t blocksStart, uint64_t offset, uint64_t size);

// One change: the table's size before and after, its ranges in the order
// they were changed, whether the table's header is written before its
// blocks (a change that removes records) or after them, and the blob file's
// size before and after (when a range is in it or its size changes).
struct TLogRecord {
  uint64_t OldSize = 0;
  uint64_t NewSize = 0;
  std::vector<TLogRange> Ranges;
  bool HeaderFirst = false;
  uint64_t OldBlobSize = 0;
  uint64_t NewBlobSize = 0;

  bool TouchesBlobs() const;
};

// The table a log is written against: its size and checksum.
struct TLogBase {
  uint64_t Size = 0;
  uint64_t Checksum = 0;
};

// The record that takes a change back.
TLogRecord InverseOf(const TLogRecord& record);

// Takes `record` back from `image` (a string, or TFileBlocks), that file with
// the record applied. Later ranges may overwrite earlier ones, so the old
// bytes go back in reverse.
template <class TImage>
void UndoRecord(const TLogRecord& record, TImage& image, TLogFile file = TLogFile::Table) {
  if (file == TLogFile::Blobs && !record.TouchesBlobs()) return;
  for (auto it = record.Ranges.rbegin(); it != record.Ranges.rend(); ++it) {
    if (it->Old.empty() || it->File != file) continue;
    if (image.size() < it->Offset + it->Old.size()) image.resize(it->Offset + it->Old.size(), '\0');
    image.replace(it->Offset, it->Old.size(), it->Old);
  }
  image.resize(file == TLogFile::Table ? record.OldSize : record.OldBlobSize, '\0');
}

// What the log beside a table held when the table was opened.
struct TLogReplay {
  enum TKind {
    Nothing,   // no complete record: the log can go
    Replayed,  // the images now hold the files with every complete record applied
    Foreign,   // written against another table or blob file, or failing its own checks
  } Kind = Nothing;
  std::string Why;                  // for Foreign
  std::vector<TLogRecord> Records;  // for Replayed
};

class TTableLog {
public:
  explicit TTableLog(const std::string& tablePath);
  ~TTableLog();
  TTableLog(const TTableLog&) = delete;
  TTableLog& operator=(const TTableLog&) = delete;

  const std::string& Path() const { return FPath; }
  // The table's blob file, whether it exists or not (paradox_blob_file.h).
  const std::string& BlobPath() const { return FBlobPath; }
  bool Exists() const;
  // An empty log file, as a kill after an idle moment leaves: no change to replay.
  bool IsEmptyFile() const;
  // Bytes written since the last reset.
  uint64_t Size() const { return FEnd; }
  // True once this object has created the log file.
  bool Created() const { return FFd >= 0; }

  // True when a record of this log since it was emptied changed the blob file.
  bool TiesBlobs() const { return FTiesBlobs; }

  // Makes `record` durable with one write and one flush. When the log is
  // empty, `base` (the table before the record) goes into the header that
  // ties the log to the table; when the record is the first to change the
  // blob file, its name and former size tie the log to that.
  // On failure the log is as before and EDatabaseError is raised.
  void Append(const TLogRecord& record, const TLogBase& base);
  // The table has been flushed: the records are no longer needed.
  void Reset();
  // Flushes the log file, so that its emptying survives a crash.
  void Sync();
  // At close, once the table has been flushed.
  void Remove();
  // Creates the log file, empty, unless this object has; the first Append
  // does it when nothing did before.
  void OpenForAppend();

  // Reads the log left beside `image` (the table's contents) and `blobs`
  // (its blob file, which may not exist). When the log belongs to them,
  // they become the files with every complete record applied; of the blob
  // file only the blocks the records touch are read. Nothing is written.
  TLogReplay Replay(std::string& image, TFileBlocks& blobs) const;
  // Moves the log to a free name beside it ("<table>-log.kept", ".kept2",
  // ...) and answers that name. Raises EDatabaseError naming both.
  std::string KeepAside() const;

private:
  std::string FTablePath;
  std::string FBlobPath;
  std::string FPath;
  int FFd = -1;
  uint64_t FEnd = 0;
  uint64_t FChain = 0;  // the hash the next record is sealed with
  bool FTiesBlobs = false;
};

// A checksum of a file's bytes, fast enough for tables of many megabytes.
uint64_t LogChecksum(std::string_view bytes);
inline TLogBase LogBaseOf(std::string_view image) { return {image.size(), LogChecksum(image)}; }
