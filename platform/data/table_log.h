#pragma once
// The log beside a table ("<table>-log"): every change to the table and its
// blob file is first written here as one record and flushed once; the files
// are then changed in place and flushed only at checkpoints, after which the
// log is emptied. The first record after each checkpoint starts with a header
// that ties the log to its table: the table's name, size and checksum before
// the record. The first record that changes the blob file starts with the
// same tie to the blob file.
// docs/table-log.md describes the protocol and what holds after a crash.

#include <cstdint>
#include <string>
#include <vector>

enum class TLogFile : uint8_t { Table, Blobs };

// Bytes of a file a change rewrites: what they were (`Old`, only the part
// inside the file's former size) and what they become (`New`).
struct TLogRange {
  uint64_t Offset = 0;
  std::string Old;
  std::string New;
  TLogFile File = TLogFile::Table;
};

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
// Takes `record` back from `image`, that file with the record applied.
void UndoRecord(const TLogRecord& record, std::string& image, TLogFile file = TLogFile::Table);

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
  // Bytes written since the last reset.
  uint64_t Size() const { return FEnd; }
  // True once this object has created the log file.
  bool Created() const { return FFd >= 0; }

  // True when a record of this log since it was emptied changed the blob file.
  bool TiesBlobs() const { return FTiesBlobs; }

  // Makes `record` durable with one write and one flush. When the log is
  // empty, `base` (the table before the record) goes into the header that
  // ties the log to the table; when the record is the first to change the
  // blob file, `blobBase` (the blob file before it) ties the log to that.
  // On failure the log is as before and EDatabaseError is raised.
  void Append(const TLogRecord& record, const TLogBase& base, const TLogBase& blobBase = {});
  // The table has been flushed: the records are no longer needed.
  void Reset();
  // Flushes the log file, so that its emptying survives a crash.
  void Sync();
  // At close, once the table has been flushed.
  void Remove();
  // Creates the log file, empty, unless this object has; the first Append
  // does it when nothing did before.
  void OpenForAppend();

  // Reads the log left beside `image` and `blobs` (the contents of the table
  // and of its blob file, empty when there is none). When the log belongs to
  // them, they become the files with every complete record applied.
  // Nothing is written.
  TLogReplay Replay(std::string& image, std::string& blobs) const;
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

// A checksum of a table's contents, fast enough for tables of many megabytes.
uint64_t TableChecksum(const std::string& image);
inline TLogBase LogBaseOf(const std::string& image) { return {image.size(), TableChecksum(image)}; }
