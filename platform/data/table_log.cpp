#include "platform/data/table_log.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/exceptions.h"
#include "platform/data/paradox_blob_file.h"
#include "platform/data/table_io.h"

namespace {

constexpr uint32_t HeaderMagic = 0x484C5850;  // "PXLH"
constexpr uint32_t RecordMagic = 0x524C5850;  // "PXLR"
// The tie to the blob file, and records that change it; logs of tables
// without blob changes hold neither, as before the blob file was written.
constexpr uint32_t BlobHeaderMagic = 0x48425850;  // "PXBH"
constexpr uint32_t BlobRecordMagic = 0x52425850;  // "PXBR"
// The same, as an earlier version wrote them: tied to a checksum of the
// whole blob file, which this version does not read.
constexpr uint32_t WholeBlobHeaderMagic = 0x484D5850;  // "PXMH"
constexpr uint32_t WholeBlobRecordMagic = 0x524D5850;  // "PXMR"
constexpr uint64_t HeaderSeed = 0x6C6F67206F662061ull;
constexpr size_t FrameHead = 8;   // magic, length
constexpr size_t FrameTail = 8;   // hash
constexpr uint64_t Prime = 0x9E3779B97F4A7C15ull;

uint64_t Rotate(uint64_t value, int bits) { return (value << bits) | (value >> (64 - bits)); }

uint64_t Mix(uint64_t value) {
  value ^= value >> 33;
  value *= 0xFF51AFD7ED558CCDull;
  value ^= value >> 33;
  value *= 0xC4CEB9FE1A85EC53ull;
  return value ^ (value >> 33);
}

// Four independent lanes, so that large tables hash at memory speed.
uint64_t Hash(const char* data, size_t size, uint64_t seed) {
  uint64_t lanes[4] = {seed ^ Prime, seed + Prime, Rotate(seed, 17), seed - Prime};
  size_t i = 0;
  for (; i + 32 <= size; i += 32)
    for (int k = 0; k < 4; ++k) {
      uint64_t word;
      std::memcpy(&word, data + i + 8 * k, 8);
      lanes[k] = Rotate((lanes[k] ^ word) * Prime, 31);
    }
  uint64_t hash = Mix(size ^ seed);
  for (uint64_t lane : lanes) hash = Mix(hash ^ lane) * Prime;
  for (; i < size; ++i) hash = (hash ^ uint8_t(data[i])) * Prime;
  return Mix(hash);
}

template <class T>
void Put(std::string& out, T value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Reads fixed-size values and byte runs, never past the end.
class TCursor {
public:
  TCursor(const std::string& bytes, size_t start, size_t end) : FBytes(&bytes), FPos(start), FEnd(end) {}
  template <class T>
  bool Take(T& value) {
    if (FEnd - FPos < sizeof value) return false;
    std::memcpy(&value, FBytes->data() + FPos, sizeof value);
    FPos += sizeof value;
    return true;
  }
  bool Take(size_t size, std::string& bytes) {
    if (FEnd - FPos < size) return false;
    bytes.assign(*FBytes, FPos, size);
    FPos += size;
    return true;
  }
  bool AtEnd() const { return FPos == FEnd; }

private:
  const std::string* FBytes;
  size_t FPos;
  size_t FEnd;
};

// Wraps a payload into a frame sealed with a hash chained to the previous one.
std::string Frame(uint32_t magic, const std::string& payload, uint64_t& chain) {
  std::string frame;
  Put(frame, magic);
  Put(frame, uint32_t(FrameHead + payload.size() + FrameTail));
  frame += payload;
  chain = Hash(frame.data(), frame.size(), chain);
  Put(frame, chain);
  return frame;
}

std::string FileNameOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The blob file's tie holds no checksum.
std::string HeaderPayload(const std::string& fileName, const TLogBase& base, bool withChecksum = true) {
  std::string payload;
  Put(payload, base.Size);
  if (withChecksum) Put(payload, base.Checksum);
  Put(payload, uint16_t(fileName.size()));
  return payload + fileName;
}

void PutRanges(std::string& payload, const TLogRecord& record, TLogFile file) {
  Put(payload, uint32_t(std::count_if(record.Ranges.begin(), record.Ranges.end(),
                                      [&](const TLogRange& range) { return range.File == file; })));
  for (const TLogRange& range : record.Ranges) {
    if (range.File != file) continue;
    Put(payload, range.Offset);
    Put(payload, uint32_t(range.New.size()));
    Put(payload, uint32_t(range.Old.size()));
    if (file == TLogFile::Blobs) Put(payload, range.Before);
    payload += range.Old;
    payload += range.New;
  }
}

// The table's part, then, for a record that changes the blob file, its part.
std::string RecordPayload(const TLogRecord& record) {
  std::string payload;
  Put(payload, record.OldSize);
  Put(payload, record.NewSize);
  Put(payload, uint8_t(record.HeaderFirst));
  PutRanges(payload, record, TLogFile::Table);
  if (!record.TouchesBlobs()) return payload;
  Put(payload, record.OldBlobSize);
  Put(payload, record.NewBlobSize);
  PutRanges(payload, record, TLogFile::Blobs);
  return payload;
}

struct THeader {
  uint64_t BaseSize = 0;
  uint64_t BaseChecksum = 0;
  std::string TableName;
};

bool ParseHeader(TCursor cursor, THeader& header, bool withChecksum = true) {
  uint16_t nameSize;
  return cursor.Take(header.BaseSize) && (!withChecksum || cursor.Take(header.BaseChecksum)) &&
         cursor.Take(nameSize) && cursor.Take(nameSize, header.TableName) && cursor.AtEnd();
}

// A file's ranges must lie inside the sizes the record states for it, and a
// size may grow only as far as its ranges reach, so that applying it stays
// bounded.
bool ParseRanges(TCursor& cursor, TLogFile file, uint64_t oldFileSize, uint64_t newFileSize, TLogRecord& record) {
  uint32_t count;
  if (!cursor.Take(count)) return false;
  uint64_t reach = oldFileSize;
  for (uint32_t i = 0; i < count; ++i) {
    TLogRange range;
    range.File = file;
    uint32_t newSize, oldSize;
    if (!cursor.Take(range.Offset) || !cursor.Take(newSize) || !cursor.Take(oldSize) || oldSize > newSize ||
        (file == TLogFile::Blobs && !cursor.Take(range.Before)) || !cursor.Take(oldSize, range.Old) ||
        !cursor.Take(newSize, range.New))
      return false;
    if (range.Offset > newFileSize || newSize > newFileSize - range.Offset) return false;
    if (oldSize > 0 && (range.Offset > oldFileSize || oldSize != std::min<uint64_t>(newSize, oldFileSize - range.Offset)))
      return false;
    reach = std::max(reach, range.Offset + newSize);
    record.Ranges.push_back(std::move(range));
  }
  return newFileSize <= reach;
}

bool ParseRecord(TCursor cursor, bool touchesBlobs, TLogRecord& record) {
  uint8_t headerFirst;
  if (!cursor.Take(record.OldSize) || !cursor.Take(record.NewSize) || !cursor.Take(headerFirst) || headerFirst > 1 ||
      !ParseRanges(cursor, TLogFile::Table, record.OldSize, record.NewSize, record))
    return false;
  record.HeaderFirst = headerFirst;
  if (touchesBlobs &&
      (!cursor.Take(record.OldBlobSize) || !cursor.Take(record.NewBlobSize) ||
       !ParseRanges(cursor, TLogFile::Blobs, record.OldBlobSize, record.NewBlobSize, record) || !record.TouchesBlobs()))
    return false;
  return cursor.AtEnd();
}

bool IsKnownMagic(uint32_t magic) {
  return magic == HeaderMagic || magic == RecordMagic || magic == BlobHeaderMagic || magic == BlobRecordMagic ||
         magic == WholeBlobHeaderMagic || magic == WholeBlobRecordMagic;
}

// The log's frames. A crash while a frame was written leaves it at the end,
// cut short, or (after a system crash) with its bytes unwritten: such a
// frame ends the log. A frame that fails its checks otherwise means damage.
class TLogReader {
public:
  explicit TLogReader(const std::string& bytes) : FBytes(bytes) {}

  // False at the end of the frames; `damage` says why when the log is damaged.
  bool Next(uint32_t& magic, TCursor& payload, std::string& damage) {
    size_t left = FBytes.size() - FPos;
    if (left == 0) return false;
    uint32_t length = 0;
    TCursor head(FBytes, FPos, FBytes.size());
    bool known = head.Take(magic) && head.Take(length) && IsKnownMagic(magic) &&
                 length >= FrameHead + FrameTail;
    if (known && length <= left) {
      uint64_t stored;
      std::memcpy(&stored, FBytes.data() + FPos + length - FrameTail, sizeof stored);
      uint64_t hash = Hash(FBytes.data() + FPos, length - FrameTail, FChain);
      if (hash == stored) {
        payload = TCursor(FBytes, FPos + FrameHead, FPos + length - FrameTail);
        FPos += length;
        FChain = hash;
        return true;
      }
    }
    bool torn = (known && length >= left) || left < FrameHead || RestIsZero();
    if (!torn) damage = "a part of it fails its check";
    return false;
  }

private:
  bool RestIsZero() const {
    return std::all_of(FBytes.begin() + long(FPos), FBytes.end(), [](char c) { return c == 0; });
  }

  const std::string& FBytes;
  size_t FPos = 0;
  uint64_t FChain = HeaderSeed;
};

// A record that leaves the blob file alone leaves its image alone.
template <class TImage>
void Redo(const TLogRecord& record, TImage& image, TLogFile file) {
  if (file == TLogFile::Blobs && !record.TouchesBlobs()) return;
  image.resize(file == TLogFile::Table ? record.NewSize : record.NewBlobSize, '\0');
  for (const TLogRange& range : record.Ranges)
    if (range.File == file) image.replace(range.Offset, range.New.size(), range.New);
}

uint64_t SmallerBlobSize(const TLogRecord& record) { return std::min(record.OldBlobSize, record.NewBlobSize); }

// True when the blocks of `blobs` that the ranges of `record` touch hold
// around them what they held when it was written.
bool HasItsBlocksAround(const TLogRecord& record, const TFileBlocks& blobs) {
  for (const TLogRange& range : record.Ranges) {
    if (range.File != TLogFile::Blobs) continue;
    TLogSpan span = TouchedBlocks(range.Offset, range.New.size(), SmallerBlobSize(record));
    std::string blocks = blobs.Read(span.Start, span.End - span.Start);
    if (ChecksumAround(blocks, span.Start, range.Offset, range.New.size()) != range.Before) return false;
  }
  return true;
}

// Applies `records` to `image` and `blobs` when taking every one of them
// back gives the files the log was written against, whichever of its
// changes reached them: the whole table as its `header` says, and around
// each range the blocks of the blob file it touches, as each record found
// them once the records before it are redone. Answers why not otherwise.
std::string ApplyRecords(const std::vector<TLogRecord>& records, const THeader& header, std::string& image,
                         TFileBlocks& blobs) {
  std::string base = image;
  for (auto it = records.rbegin(); it != records.rend(); ++it) {
    UndoRecord(*it, base, TLogFile::Table);
    UndoRecord(*it, blobs, TLogFile::Blobs);
  }
  if (base.size() != header.BaseSize || LogChecksum(base) != header.BaseChecksum)
    return "it was written against other contents of the table";
  for (const TLogRecord& record : records) {
    if (!HasItsBlocksAround(record, blobs)) return "it was written against other contents of the blob file";
    Redo(record, base, TLogFile::Table);
    Redo(record, blobs, TLogFile::Blobs);
  }
  image = std::move(base);
  return "";
}

// A link at the log's name is not followed: the log is the table's own file.
std::string ReadLogFile(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) RaiseFileError(path, "cannot be read");
  return ReadWholeAndClose(fd, path);
}

}  // namespace

uint64_t LogChecksum(std::string_view bytes) { return Hash(bytes.data(), bytes.size(), 0); }

TLogSpan TouchedBlocks(uint64_t offset, uint64_t size, uint64_t fileSize) {
  constexpr uint64_t block = TFileBlocks::BlockSize;
  uint64_t start = offset / block * block;
  uint64_t end = std::min(fileSize, (offset + size + block - 1) / block * block);
  return {start, std::max(start, end)};
}

uint64_t ChecksumAround(std::string_view blocks, uint64_t blocksStart, uint64_t offset, uint64_t size) {
  uint64_t headEnd = std::min<uint64_t>(offset - blocksStart, blocks.size());
  uint64_t tailStart = std::min<uint64_t>(offset + size - blocksStart, blocks.size());
  return LogChecksum(std::string(blocks.substr(0, headEnd)) + std::string(blocks.substr(tailStart)));
}


// Taking back a value appended to the blob file changes only its size.
bool TLogRecord::TouchesBlobs() const {
  return OldBlobSize != NewBlobSize ||
         std::any_of(Ranges.begin(), Ranges.end(), [](const TLogRange& range) { return range.File == TLogFile::Blobs; });
}

TLogRecord InverseOf(const TLogRecord& record) {
  TLogRecord inverse{record.NewSize, record.OldSize, {}, !record.HeaderFirst, record.NewBlobSize, record.OldBlobSize};
  for (auto it = record.Ranges.rbegin(); it != record.Ranges.rend(); ++it)
    if (!it->Old.empty())
      inverse.Ranges.push_back({it->Offset, it->New.substr(0, it->Old.size()), it->Old, it->File, it->Before});
  return inverse;
}

TTableLog::TTableLog(const std::string& tablePath)
    : FTablePath(tablePath), FBlobPath(ParadoxBlobFilePath(tablePath)), FPath(tablePath + "-log") {}

TTableLog::~TTableLog() {
  if (FFd >= 0) close(FFd);
}

bool TTableLog::Exists() const {
  struct stat info;
  return lstat(FPath.c_str(), &info) == 0;
}

bool TTableLog::IsEmptyFile() const {
  struct stat info;
  return lstat(FPath.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0;
}

// Created at the first idle moment or change: the folder is flushed once,
// so the log's entry survives a crash as its records do.
void TTableLog::OpenForAppend() {
  if (FFd >= 0) return;
  FFd = open(FPath.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (FFd < 0) RaiseFileError(FPath, "cannot be created");
  SyncFolderOf(FPath);
}

void TTableLog::Append(const TLogRecord& record, const TLogBase& base) {
  OpenForAppend();
  uint64_t chain = FEnd == 0 ? HeaderSeed : FChain;
  bool touchesBlobs = record.TouchesBlobs();
  bool tiesBlobs = touchesBlobs && !FTiesBlobs;
  std::string bytes;
  if (FEnd == 0) bytes = Frame(HeaderMagic, HeaderPayload(FileNameOf(FTablePath), base), chain);
  if (tiesBlobs)
    bytes += Frame(BlobHeaderMagic, HeaderPayload(FileNameOf(FBlobPath), {record.OldBlobSize, 0}, false), chain);
  bytes += Frame(touchesBlobs ? BlobRecordMagic : RecordMagic, RecordPayload(record), chain);
  try {
    WriteAt(FFd, FPath, FEnd, bytes);
    SyncData(FFd, FPath);
  } catch (...) {
    // A partial record would be taken for damage once more records follow.
    if (ftruncate(FFd, off_t(FEnd)) != 0) {
      close(FFd);
      FFd = -1;
    }
    throw;
  }
  FEnd += bytes.size();
  FChain = chain;
  FTiesBlobs = FTiesBlobs || tiesBlobs;
}

void TTableLog::Reset() {
  if (FFd < 0 || FEnd == 0) return;
  if (ftruncate(FFd, 0) != 0) RaiseFileError(FPath, "cannot be emptied");
  FEnd = 0;
  FTiesBlobs = false;
}

void TTableLog::Sync() {
  if (FFd >= 0) SyncData(FFd, FPath);
}

void TTableLog::Remove() {
  if (FFd >= 0) close(FFd);
  FFd = -1;
  FEnd = 0;
  FTiesBlobs = false;
  if (unlink(FPath.c_str()) != 0 && errno != ENOENT) RaiseFileError(FPath, "cannot be removed");
  SyncFolderOf(FPath);
}

TLogReplay TTableLog::Replay(std::string& image, TFileBlocks& blobs) const {
  std::string bytes = ReadLogFile(FPath);
  TLogReader reader(bytes);
  TLogReplay replay;
  uint32_t magic;
  TCursor payload(bytes, 0, 0);
  THeader header, blobHeader;
  bool tiesBlobs = false;
  std::string damage;
  auto foreign = [&](std::string why) {
    replay.Kind = TLogReplay::Foreign;
    replay.Why = std::move(why);
    replay.Records.clear();
    return replay;
  };
  if (!reader.Next(magic, payload, damage)) return damage.empty() ? replay : foreign(damage);
  if (magic != HeaderMagic || !ParseHeader(payload, header)) return foreign("its header is damaged");
  if (header.TableName != FileNameOf(FTablePath)) return foreign("it was written for table '" + header.TableName + "'");
  // A file grows only by bytes its log holds, which bounds every size.
  if (header.BaseSize > image.size() + bytes.size()) return foreign("it was written against other contents of the table");
  uint64_t size = header.BaseSize, blobSize = 0, largestBlobSize = 0;
  while (reader.Next(magic, payload, damage)) {
    if (magic == BlobHeaderMagic) {
      if (tiesBlobs || !ParseHeader(payload, blobHeader, false)) return foreign("its tie to the blob file is damaged");
      if (blobHeader.TableName != FileNameOf(FBlobPath))
        return foreign("it was written for blob file '" + blobHeader.TableName + "'");
      if (blobHeader.BaseSize > blobs.FileSize() + bytes.size())
        return foreign(blobs.Exists() ? "it was written against other contents of the blob file" : "the blob file is missing");
      tiesBlobs = true;
      blobSize = largestBlobSize = blobHeader.BaseSize;
      continue;
    }
    if (magic == WholeBlobHeaderMagic || magic == WholeBlobRecordMagic)
      return foreign("an earlier version of the program wrote its changes to the blob file");
    TLogRecord record;
    bool touchesBlobs = magic == BlobRecordMagic;
    if ((magic != RecordMagic && !touchesBlobs) || !ParseRecord(payload, touchesBlobs, record) ||
        record.OldSize != size || record.NewSize > header.BaseSize + bytes.size())
      return foreign("a record is damaged");
    if (touchesBlobs &&
        (!tiesBlobs || record.OldBlobSize != blobSize || record.NewBlobSize > blobHeader.BaseSize + bytes.size()))
      return foreign("a record is damaged");
    size = record.NewSize;
    if (touchesBlobs) blobSize = record.NewBlobSize;
    largestBlobSize = std::max(largestBlobSize, blobSize);
    replay.Records.push_back(std::move(record));
  }
  if (!damage.empty()) return foreign(damage);
  if (replay.Records.empty()) return replay;
  if (tiesBlobs && !blobs.Exists()) return foreign("the blob file is missing");
  // Since the checkpoint before the log, the blob file only took sizes the
  // log gave it.
  if (tiesBlobs && (blobs.FileSize() < blobHeader.BaseSize || blobs.FileSize() > largestBlobSize))
    return foreign("it was written against other contents of the blob file");
  std::string why = ApplyRecords(replay.Records, header, image, blobs);
  if (!why.empty()) return foreign(why);
  replay.Kind = TLogReplay::Replayed;
  return replay;
}

std::string TTableLog::KeepAside() const {
  for (int n = 1;; ++n) {
    std::string kept = FPath + ".kept" + (n == 1 ? "" : std::to_string(n));
    if (link(FPath.c_str(), kept.c_str()) == 0) {
      if (unlink(FPath.c_str()) != 0) RaiseFileError(FPath, "cannot be moved to '" + kept + "'");
      SyncFolderOf(FPath);
      return kept;
    }
    if (errno != EEXIST) RaiseFileError(FPath, "cannot be moved to '" + kept + "'");
  }
}
