#include "platform/data/table_log.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/exceptions.h"
#include "platform/data/table_io.h"

namespace {

constexpr uint32_t HeaderMagic = 0x484C5850;  // "PXLH"
constexpr uint32_t RecordMagic = 0x524C5850;  // "PXLR"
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

std::string BaseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string HeaderPayload(const std::string& tableName, const TLogBase& base) {
  std::string payload;
  Put(payload, base.Size);
  Put(payload, base.Checksum);
  Put(payload, uint16_t(tableName.size()));
  return payload + tableName;
}

std::string RecordPayload(const TLogRecord& record) {
  std::string payload;
  Put(payload, record.OldSize);
  Put(payload, record.NewSize);
  Put(payload, uint8_t(record.HeaderFirst));
  Put(payload, uint32_t(record.Ranges.size()));
  for (const TLogRange& range : record.Ranges) {
    Put(payload, range.Offset);
    Put(payload, uint32_t(range.New.size()));
    Put(payload, uint32_t(range.Old.size()));
    payload += range.Old;
    payload += range.New;
  }
  return payload;
}

struct THeader {
  uint64_t BaseSize = 0;
  uint64_t BaseChecksum = 0;
  std::string TableName;
};

bool ParseHeader(TCursor cursor, THeader& header) {
  uint16_t nameSize;
  return cursor.Take(header.BaseSize) && cursor.Take(header.BaseChecksum) && cursor.Take(nameSize) &&
         cursor.Take(nameSize, header.TableName) && cursor.AtEnd();
}

// A record's ranges must lie inside the sizes it states, and a size may grow
// only as far as its ranges reach, so that applying it stays bounded.
bool ParseRecord(TCursor cursor, TLogRecord& record) {
  uint32_t count;
  uint8_t headerFirst;
  if (!cursor.Take(record.OldSize) || !cursor.Take(record.NewSize) || !cursor.Take(headerFirst) || headerFirst > 1 ||
      !cursor.Take(count))
    return false;
  record.HeaderFirst = headerFirst;
  uint64_t reach = record.OldSize;
  for (uint32_t i = 0; i < count; ++i) {
    TLogRange range;
    uint32_t newSize, oldSize;
    if (!cursor.Take(range.Offset) || !cursor.Take(newSize) || !cursor.Take(oldSize) || oldSize > newSize ||
        !cursor.Take(oldSize, range.Old) || !cursor.Take(newSize, range.New))
      return false;
    if (range.Offset > record.NewSize || newSize > record.NewSize - range.Offset) return false;
    if (oldSize > 0 && (range.Offset > record.OldSize || oldSize != std::min<uint64_t>(newSize, record.OldSize - range.Offset)))
      return false;
    reach = std::max(reach, range.Offset + newSize);
    record.Ranges.push_back(std::move(range));
  }
  return record.NewSize <= reach && cursor.AtEnd();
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
    bool known = head.Take(magic) && head.Take(length) && (magic == HeaderMagic || magic == RecordMagic) &&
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

void Redo(const TLogRecord& record, std::string& image) {
  image.resize(record.NewSize, '\0');
  for (const TLogRange& range : record.Ranges) image.replace(range.Offset, range.New.size(), range.New);
}

// A link at the log's name is not followed: the log is the table's own file.
std::string ReadLogFile(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) RaiseFileError(path, "cannot be read");
  try {
    std::string bytes = ReadWhole(fd, path);
    close(fd);
    return bytes;
  } catch (...) {
    close(fd);
    throw;
  }
}

}  // namespace

uint64_t TableChecksum(const std::string& image) { return Hash(image.data(), image.size(), 0); }

// Later ranges may overwrite earlier ones, so the old bytes go back in reverse.
void UndoRecord(const TLogRecord& record, std::string& image) {
  for (auto it = record.Ranges.rbegin(); it != record.Ranges.rend(); ++it) {
    if (it->Old.empty()) continue;
    if (image.size() < it->Offset + it->Old.size()) image.resize(it->Offset + it->Old.size(), '\0');
    image.replace(it->Offset, it->Old.size(), it->Old);
  }
  image.resize(record.OldSize, '\0');
}

TLogRecord InverseOf(const TLogRecord& record) {
  TLogRecord inverse{record.NewSize, record.OldSize, {}, !record.HeaderFirst};
  for (auto it = record.Ranges.rbegin(); it != record.Ranges.rend(); ++it)
    if (!it->Old.empty()) inverse.Ranges.push_back({it->Offset, it->New.substr(0, it->Old.size()), it->Old});
  return inverse;
}

TTableLog::TTableLog(const std::string& tablePath) : FTablePath(tablePath), FPath(tablePath + "-log") {}

TTableLog::~TTableLog() {
  if (FFd >= 0) close(FFd);
}

bool TTableLog::Exists() const {
  struct stat info;
  return lstat(FPath.c_str(), &info) == 0;
}

// Created at the first change: the folder is flushed once, so the log's
// entry survives a crash as its records do.
void TTableLog::OpenForAppend() {
  if (FFd >= 0) return;
  FFd = open(FPath.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (FFd < 0) RaiseFileError(FPath, "cannot be created");
  SyncFolderOf(FPath);
}

void TTableLog::Append(const TLogRecord& record, const TLogBase& base) {
  OpenForAppend();
  uint64_t chain = FEnd == 0 ? HeaderSeed : FChain;
  std::string bytes;
  if (FEnd == 0) bytes = Frame(HeaderMagic, HeaderPayload(BaseName(FTablePath), base), chain);
  bytes += Frame(RecordMagic, RecordPayload(record), chain);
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
}

void TTableLog::Reset() {
  if (FFd < 0 || FEnd == 0) return;
  if (ftruncate(FFd, 0) != 0) RaiseFileError(FPath, "cannot be emptied");
  FEnd = 0;
}

void TTableLog::Remove() {
  if (FFd >= 0) close(FFd);
  FFd = -1;
  FEnd = 0;
  if (unlink(FPath.c_str()) != 0 && errno != ENOENT) RaiseFileError(FPath, "cannot be removed");
  SyncFolderOf(FPath);
}

TLogReplay TTableLog::Replay(std::string& image) const {
  std::string bytes = ReadLogFile(FPath);
  TLogReader reader(bytes);
  TLogReplay replay;
  uint32_t magic;
  TCursor payload(bytes, 0, 0);
  THeader header;
  std::string damage;
  auto foreign = [&](std::string why) {
    replay.Kind = TLogReplay::Foreign;
    replay.Why = std::move(why);
    replay.Records.clear();
    return replay;
  };
  if (!reader.Next(magic, payload, damage)) return damage.empty() ? replay : foreign(damage);
  if (magic != HeaderMagic || !ParseHeader(payload, header)) return foreign("its header is damaged");
  if (header.TableName != BaseName(FTablePath)) return foreign("it was written for table '" + header.TableName + "'");
  // A table grows only by bytes its log holds, which bounds every size.
  uint64_t limit = header.BaseSize + bytes.size();
  if (header.BaseSize > image.size() + bytes.size()) return foreign("it was written against other contents of the table");
  uint64_t size = header.BaseSize;
  while (reader.Next(magic, payload, damage)) {
    TLogRecord record;
    if (magic != RecordMagic || !ParseRecord(payload, record) || record.OldSize != size || record.NewSize > limit)
      return foreign("a record is damaged");
    size = record.NewSize;
    replay.Records.push_back(std::move(record));
  }
  if (!damage.empty()) return foreign(damage);
  if (replay.Records.empty()) return replay;
  // Taking every record back must give the table the log was written
  // against, whichever of its changes reached the table.
  std::string base = image;
  for (auto it = replay.Records.rbegin(); it != replay.Records.rend(); ++it) UndoRecord(*it, base);
  if (base.size() != header.BaseSize || TableChecksum(base) != header.BaseChecksum)
    return foreign("it was written against other contents of the table");
  for (const TLogRecord& record : replay.Records) Redo(record, base);
  image = std::move(base);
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
