#include "platform/data/paradox_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/durable_file.h"
#include "platform/core/exceptions.h"
#include "platform/data/paradox_blob_file.h"
#include "platform/data/paradox_values.h"
#include "platform/data/table_io.h"
#include "platform/data/table_log.h"

namespace {

constexpr int BlockHeaderSize = 6;  // next block, previous block, bytes used - record size
constexpr int MaxBlockNumber = 0xFFFF;
// A checkpoint flushes the table and empties its log after this many posts
// or log bytes, so that the log stays short and its replay quick.
constexpr int CheckpointPosts = 1000;
constexpr uint64_t CheckpointLogBytes = 8 << 20;

[[noreturn]] void RaiseDamaged(const std::string& path, const std::string& why) {
  throw EDatabaseError("'" + path + "' is damaged: " + why);
}

std::string BaseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

int OpenTable(const std::string& path, bool& readOnly) {
  int fd = open(path.c_str(), (readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
  if (fd < 0 && !readOnly && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    readOnly = true;
    fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  }
  if (fd < 0 && errno == ENOENT) throw EDatabaseError("Table '" + path + "' does not exist");
  if (fd < 0) RaiseFileError(path, "cannot be opened");
  return fd;
}

[[noreturn]] void RaiseLocked(int fd, const std::string& path) {
  close(fd);
  throw EDatabaseError("Table '" + path + "' is locked by another user");
}

// False when another open holds a conflicting lock; other failures raise.
bool TryLock(int fd, const std::string& path, int operation) {
  if (flock(fd, operation | LOCK_NB) == 0) return true;
  int error = errno;
  if (error == EWOULDBLOCK) return false;
  close(fd);
  errno = error;
  RaiseFileError(path, "cannot be locked");
}

// A writer holds the table exclusively and readers share it. A table that
// others are reading opens read-only; one that another writer holds does not
// open at all, since its in-place changes would race with reading it.
void LockTable(int fd, const std::string& path, bool& readOnly) {
  if (!readOnly && TryLock(fd, path, LOCK_EX)) return;
  if (!TryLock(fd, path, LOCK_SH)) RaiseLocked(fd, path);
  readOnly = true;
}

// Replaying a log needs write access even when the table is opened for
// reading, and the table to itself while it happens.
int TakeForRecovery(int fd, const std::string& path, bool readOnly) {
  if (!readOnly) return fd;
  close(fd);
  fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) RaiseFileError(path, "has changes in its log that cannot be applied");
  if (!TryLock(fd, path, LOCK_EX)) RaiseLocked(fd, path);
  return fd;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The blob file has the table's name with "MB" for "DB", in the same case.
std::string BlobFilePath(const std::string& path) {
  size_t dot = path.find_last_of('.');
  size_t slash = path.find_last_of('/');
  std::string stem = dot == std::string::npos || (slash != std::string::npos && dot < slash) ? path : path.substr(0, dot);
  bool lower = dot != std::string::npos && dot + 1 < path.size() && std::islower(uint8_t(path[dot + 1]));
  std::string preferred = stem + (lower ? ".mb" : ".MB");
  std::string other = stem + (lower ? ".MB" : ".mb");
  struct stat info;
  return stat(preferred.c_str(), &info) != 0 && stat(other.c_str(), &info) == 0 ? other : preferred;
}

}  // namespace

// Applies changes to the image while keeping the bytes they overwrite, for
// the log and for undoing the change in memory.
class TParadoxFile::TEdit {
public:
  TEdit(std::string& image, bool headerFirst) : FImage(image) {
    FRecord.OldSize = image.size();
    FRecord.HeaderFirst = headerFirst;
  }

  // The change as a log record: each range with the bytes it holds now.
  const TLogRecord& Record() {
    FRecord.NewSize = FImage.size();
    for (TLogRange& range : FRecord.Ranges) range.New.assign(FImage, range.Offset, range.New.size());
    return FRecord;
  }

  void Write(uint64_t offset, const void* data, size_t size) {
    Prepare(offset, size);
    std::memmove(&FImage[offset], data, size);
  }
  void Fill(uint64_t offset, size_t size) {
    Prepare(offset, size);
    std::memset(&FImage[offset], 0, size);
  }
  void Word(uint64_t offset, uint16_t value) {
    uint8_t bytes[2];
    PxSetHeaderWord(bytes, value);
    Write(offset, bytes, 2);
  }
  void Long(uint64_t offset, int32_t value) {
    uint8_t bytes[4];
    PxSetHeaderLong(bytes, value);
    Write(offset, bytes, 4);
  }
  void Undo() { UndoRecord(FRecord, FImage); }

private:
  void Prepare(uint64_t offset, size_t size) {
    uint64_t oldSize = FRecord.OldSize;
    if (offset + size > FImage.size()) FImage.resize(offset + size, '\0');
    std::string old = offset < oldSize ? FImage.substr(offset, std::min<uint64_t>(size, oldSize - offset)) : "";
    FRecord.Ranges.push_back({offset, std::move(old), std::string(size, '\0')});
  }

  std::string& FImage;
  TLogRecord FRecord;
};

std::unique_ptr<TParadoxFile> TParadoxFile::Open(const std::string& path, bool readOnly) {
  int fd = OpenTable(path, readOnly);
  LockTable(fd, path, readOnly);
  TTableLog log(path);
  bool recovering = log.Exists();
  if (recovering) fd = TakeForRecovery(fd, path, readOnly);
  std::string image, found, notice;
  TLogReplay replay;
  try {
    image = ReadWhole(fd, path);
    if (recovering) {
      found = image;
      replay = log.Replay(image);
    }
    // A log that is not this table's is never applied and never deleted.
    if (replay.Kind == TLogReplay::Foreign)
      notice = "'" + log.Path() + "' was not applied to '" + path + "' because " + replay.Why + "; it was kept as '" +
               log.KeepAside() + "'.";
  } catch (...) {
    close(fd);
    throw;
  }
  std::unique_ptr<TParadoxFile> file;
  try {
    file.reset(new TParadoxFile(path, std::move(image), fd, readOnly));
  } catch (const EDatabaseError& error) {
    close(fd);
    if (notice.empty()) throw;
    throw EDatabaseError(error.Message() + "\n" + notice);
  } catch (...) {
    close(fd);
    throw;
  }
  if (recovering) file->FinishRecovery(replay, found, log);
  if (recovering && readOnly) flock(fd, LOCK_SH);
  file->FNotice = notice;
  return file;
}

// The replayed table was checked in memory; now the file gets it, and the
// log goes once the table is flushed. After a kill only the last change can
// be missing from the file, in part: it is written first, in its own order,
// so that readers of the file see a whole table throughout. Bytes the other
// records find different (after a crash of the system) follow.
void TParadoxFile::FinishRecovery(const TLogReplay& replay, const std::string& found, TTableLog& log) {
  if (replay.Kind == TLogReplay::Foreign) return;
  if (replay.Kind == TLogReplay::Replayed) {
    WriteInPlace(replay.Records.back());
    for (const TLogRecord& record : replay.Records)
      for (const TLogRange& range : record.Ranges) {
        std::string_view wanted = std::string_view(FImage).substr(range.Offset, range.New.size());
        if (range.Offset + wanted.size() > found.size() || found.compare(range.Offset, wanted.size(), wanted) != 0)
          WriteAt(FFd, FPath, range.Offset, wanted);
      }
    if (ftruncate(FFd, off_t(FImage.size())) != 0) RaiseFileError(FPath, "cannot be written");
    SyncData(FFd, FPath);
  }
  log.Remove();
}

TParadoxFile::TParadoxFile(std::string path, std::string image, int fd, bool readOnly)
    : FPath(std::move(path)), FImage(std::move(image)), FFd(fd), FReadOnly(readOnly) {
  FSchema = ReadParadoxSchema(FPath, FImage);
  if (FSchema.FileType == TParadoxFileType::Other) RaiseDamaged(FPath, "it is not a table");
  // A keyed table keeps its records in key order with an index beside it.
  if (FSchema.FileType == TParadoxFileType::Keyed) FReadOnly = true;
  try {
    FCodePage = std::make_unique<TCodePage>(FSchema.CodePage);
  } catch (const EDatabaseError& error) {
    throw EDatabaseError("'" + FPath + "': " + error.Message());
  }
  FLog = std::make_unique<TTableLog>(FPath);
  Index();
}

// The table is flushed and its log goes; a failure leaves the log for the
// next open to replay. The log of a table replaced meanwhile is emptied but
// left, since the name now belongs to another table.
TParadoxFile::~TParadoxFile() {
  if (FFd >= 0 && FLog->Created() && !FBroken) {
    try {
      Checkpoint();
      if (IsStillAtItsPath()) FLog->Remove();
    } catch (const EDatabaseError&) {
    }
  }
  if (FFd >= 0) close(FFd);
}

void TParadoxFile::Create(const std::string& path, const TParadoxColumns& columns,
                          const std::vector<std::string>& records, int32_t autoInc) {
  struct stat info;
  if (stat(path.c_str(), &info) == 0) throw EDatabaseError("Table '" + path + "' already exists");
  TParadoxFile table(path, MakeParadoxHeader(BaseName(path), columns), -1, false);
  TEdit edit(table.FImage, false);
  for (const std::string& record : records) {
    if (record.size() != size_t(table.RecordSize())) throw EDatabaseError("Record of the wrong size for '" + path + "'");
    table.AppendToImage(edit, record);
  }
  edit.Long(paradox_header::AutoInc, autoInc);

  int error = WriteFileDurably(path, table.FImage, TPlacement::CreateOnly, 0644);
  if (error == EEXIST) throw EDatabaseError("Table '" + path + "' already exists");
  if (error) RaiseFileError(path, "cannot be created", error);
}

const uint8_t* TParadoxFile::Record(int index) const {
  return reinterpret_cast<const uint8_t*>(FImage.data()) + FSlots.at(size_t(index));
}

std::string TParadoxFile::ReadBlob(const uint8_t* column, int size) const {
  if (!FBlobFile) FBlobFile = std::make_unique<TParadoxBlobFile>(BlobFilePath(FPath));
  return FBlobFile->Read(column, size);
}

int32_t TParadoxFile::AutoInc() const {
  return PxHeaderLong(reinterpret_cast<const uint8_t*>(FImage.data()) + paradox_header::AutoInc);
}

// Walks the block chain once and checks it, recording where each record is.
void TParadoxFile::Index() {
  const auto* image = reinterpret_cast<const uint8_t*>(FImage.data());
  int fileBlocks = PxHeaderWord(image + paradox_header::FileBlocks);
  if (uint64_t(FSchema.HeaderSize) + uint64_t(fileBlocks) * FSchema.BlockSize > FImage.size())
    RaiseDamaged(FPath, "the file is shorter than its blocks");
  std::vector<bool> chained(size_t(fileBlocks) + 1, false);
  int previous = 0;
  for (int block = Word(paradox_header::FirstBlock); block != 0; block = Word(BlockOffset(block))) {
    if (block > fileBlocks || chained[size_t(block)]) RaiseDamaged(FPath, "the block chain is broken");
    chained[size_t(block)] = true;
    CheckBlock(block, previous);
    uint64_t first = BlockOffset(block) + BlockHeaderSize;
    for (int i = 0; i < CountIn(block); ++i) FSlots.push_back(uint32_t(first + uint64_t(i) * FSchema.RecordSize));
    previous = block;
  }
  if (previous != Word(paradox_header::LastBlock)) RaiseDamaged(FPath, "the last block is wrong");
  if (int64_t(FSlots.size()) != PxHeaderLong(image + paradox_header::RecordCount))
    RaiseDamaged(FPath, "the record count does not match the blocks");
  for (int block = 1; block <= fileBlocks; ++block)
    if (!chained[size_t(block)]) FFreeBlocks.push_back(uint16_t(block));
}

void TParadoxFile::CheckBlock(int number, int previous) const {
  if (Word(BlockOffset(number) + 2) != previous) RaiseDamaged(FPath, "the block chain is broken");
  int16_t used = int16_t(Word(BlockOffset(number) + 4));
  int count = CountIn(number);
  if (used % FSchema.RecordSize != 0 || count < 1 || count > RecordsPerBlock())
    RaiseDamaged(FPath, "a block holds a wrong number of records");
}

void TParadoxFile::CheckWritable() const {
  if (FReadOnly) throw EDatabaseError("Table '" + FPath + "' is read-only");
  if (FBroken) throw EDatabaseError("Table '" + FPath + "' must be reopened after a failed write");
  if (!IsStillAtItsPath())
    throw EDatabaseError("Table '" + FPath + "' was removed or replaced while it was open; the change was not written");
}

// Changes written to a file that was removed or renamed away would reach
// nobody, and its log beside the name would belong to another table.
bool TParadoxFile::IsStillAtItsPath() const {
  struct stat opened, named;
  return fstat(FFd, &opened) == 0 && stat(FPath.c_str(), &named) == 0 && SameFile(opened, named);
}

void TParadoxFile::Checkpoint() {
  if (FLog->Size() == 0) return;
  SyncData(FFd, FPath);
  FLog->Reset();
  FPostsSinceCheckpoint = 0;
}

// A growing table gets its new record before the header counts it; a
// shrinking one is counted down first (WriteInPlace).
void TParadoxFile::Append(const std::string& record, int32_t autoInc) {
  Change(false, [&](TEdit& edit) {
    AppendToImage(edit, record);
    if (autoInc > AutoInc()) edit.Long(paradox_header::AutoInc, autoInc);
  });
}

void TParadoxFile::Update(int index, const std::string& record) {
  Change(false, [&](TEdit& edit) { edit.Write(FSlots.at(size_t(index)), record.data(), record.size()); });
}

void TParadoxFile::Delete(int index) {
  Change(true, [&](TEdit& edit) { DeleteFromImage(edit, index); });
}

// Runs `edit` on the image, then makes it durable; on any failure the image
// and the file are as before.
template <class F>
void TParadoxFile::Change(bool headerFirst, F edit) {
  CheckWritable();
  std::vector<uint32_t> slots = FSlots;
  std::vector<uint16_t> freeBlocks = FFreeBlocks;
  TLogBase base = FLog->Size() == 0 ? LogBaseOf(FImage) : TLogBase{};
  TEdit change(FImage, headerFirst);
  try {
    edit(change);
    Persist(change.Record(), base);
  } catch (...) {
    change.Undo();
    FSlots = std::move(slots);
    FFreeBlocks = std::move(freeBlocks);
    throw;
  }
  if (++FPostsSinceCheckpoint >= CheckpointPosts || FLog->Size() >= CheckpointLogBytes) CheckpointAfterChange();
}

// The change is durable in the log whatever happens here: a checkpoint that
// fails keeps the log and is tried again after the next change.
void TParadoxFile::CheckpointAfterChange() {
  try {
    Checkpoint();
  } catch (const EDatabaseError&) {
  }
}

// One flush: the log record. The table is written in place after it and
// flushed at the next checkpoint; a crash before then is made good by
// replaying the log at the next open.
void TParadoxFile::Persist(const TLogRecord& record, const TLogBase& base) {
  FLog->Append(record, base);
  try {
    WriteInPlace(record);
  } catch (...) {
    // The log holds the change and the table part of it: take it back in both.
    try {
      TLogRecord inverse = InverseOf(record);
      FLog->Append(inverse, base);
      for (const TLogRange& range : inverse.Ranges) WriteAt(FFd, FPath, range.Offset, range.New);
      if (ftruncate(FFd, off_t(inverse.NewSize)) != 0) RaiseFileError(FPath, "cannot be written");
    } catch (...) {
      FBroken = true;
    }
    throw;
  }
}

// Each block a change touches is written with one call, so that a reader of
// the file, or a kill between two calls, sees every block whole; the header
// goes last when records were added and first when they were removed, so it
// never counts a record the blocks do not hold.
void TParadoxFile::WriteInPlace(const TLogRecord& record) {
  std::vector<std::pair<uint64_t, uint64_t>> blocks;
  uint64_t headerStart = FSchema.HeaderSize, headerEnd = 0;
  for (const TLogRange& range : record.Ranges) {
    uint64_t start = range.Offset, end = range.Offset + range.New.size();
    if (start < uint64_t(FSchema.HeaderSize)) {
      headerStart = std::min(headerStart, start);
      headerEnd = std::max(headerEnd, end);
    } else if (!blocks.empty() && BlockOf(uint32_t(start)) == BlockOf(uint32_t(blocks.back().first))) {
      blocks.back() = {std::min(blocks.back().first, start), std::max(blocks.back().second, end)};
    } else {
      blocks.emplace_back(start, end);
    }
  }
  auto write = [&](uint64_t start, uint64_t end) {
    if (start < end) WriteAt(FFd, FPath, start, std::string_view(FImage).substr(start, end - start));
  };
  if (record.HeaderFirst) write(headerStart, headerEnd);
  for (const auto& [start, end] : blocks) write(start, end);
  if (!record.HeaderFirst) write(headerStart, headerEnd);
}

// A new block is filled before the chain links to it.
void TParadoxFile::AppendToImage(TEdit& edit, const std::string& record) {
  int last = Word(paradox_header::LastBlock);
  bool full = last == 0 || CountIn(last) == RecordsPerBlock();
  int block = full ? AllocateBlock(edit, last) : last;
  int count = CountIn(block);
  uint64_t position = BlockOffset(block) + BlockHeaderSize + uint64_t(count) * FSchema.RecordSize;
  edit.Write(position, record.data(), record.size());
  edit.Word(BlockOffset(block) + 4, uint16_t(count * FSchema.RecordSize));
  if (full) LinkBlock(edit, block, last);
  FSlots.push_back(uint32_t(position));
  edit.Long(paradox_header::RecordCount, int32_t(FSlots.size()));
}

// Records after the deleted one move up inside its block; an emptied block
// leaves the chain, since readers take every chained block as holding one.
void TParadoxFile::DeleteFromImage(TEdit& edit, int index) {
  uint32_t position = FSlots.at(size_t(index));
  int block = BlockOf(position);
  int count = CountIn(block);
  int slot = int((position - BlockOffset(block) - BlockHeaderSize) / FSchema.RecordSize);
  int following = count - 1 - slot;
  if (count == 1) UnlinkBlock(edit, block);
  if (following > 0)
    edit.Write(position, FImage.data() + position + FSchema.RecordSize, size_t(following) * FSchema.RecordSize);
  edit.Fill(position + uint64_t(following) * FSchema.RecordSize, size_t(FSchema.RecordSize));
  if (count > 1) edit.Word(BlockOffset(block) + 4, uint16_t((count - 2) * FSchema.RecordSize));
  FSlots.erase(FSlots.begin() + index);
  for (int i = 0; i < following; ++i) FSlots[size_t(index + i)] -= uint32_t(FSchema.RecordSize);
  edit.Long(paradox_header::RecordCount, int32_t(FSlots.size()));
}

// Takes a free block or adds one at the end of the file, empty and pointing
// back to `last`; LinkBlock chains it.
int TParadoxFile::AllocateBlock(TEdit& edit, int last) {
  int number;
  if (!FFreeBlocks.empty()) {
    number = FFreeBlocks.front();
    FFreeBlocks.erase(FFreeBlocks.begin());
  } else {
    number = Word(paradox_header::FileBlocks) + 1;
    if (number > MaxBlockNumber) throw EDatabaseError("Table '" + FPath + "' is full");
    for (int offset : {paradox_header::FileBlocks, paradox_header::UsedBlocks, paradox_header::MaxBlocks})
      edit.Word(uint64_t(offset), uint16_t(number));
  }
  edit.Fill(BlockOffset(number), size_t(FSchema.BlockSize));
  edit.Word(BlockOffset(number) + 2, uint16_t(last));
  edit.Word(BlockOffset(number) + 4, uint16_t(-FSchema.RecordSize));
  return number;
}

void TParadoxFile::LinkBlock(TEdit& edit, int number, int last) {
  edit.Word(last ? BlockOffset(last) : paradox_header::FirstBlock, uint16_t(number));
  edit.Word(paradox_header::LastBlock, uint16_t(number));
}

void TParadoxFile::UnlinkBlock(TEdit& edit, int number) {
  int next = Word(BlockOffset(number));
  int previous = Word(BlockOffset(number) + 2);
  edit.Word(previous ? BlockOffset(previous) : paradox_header::FirstBlock, uint16_t(next));
  edit.Word(next ? BlockOffset(next) + 2 : paradox_header::LastBlock, uint16_t(previous));
  edit.Fill(BlockOffset(number), BlockHeaderSize);
  FFreeBlocks.insert(std::upper_bound(FFreeBlocks.begin(), FFreeBlocks.end(), uint16_t(number)), uint16_t(number));
}

uint64_t TParadoxFile::BlockOffset(int number) const {
  return uint64_t(FSchema.HeaderSize) + uint64_t(number - 1) * FSchema.BlockSize;
}

int TParadoxFile::BlockOf(uint32_t recordOffset) const {
  return int((recordOffset - FSchema.HeaderSize) / FSchema.BlockSize) + 1;
}

int TParadoxFile::CountIn(int number) const { return int16_t(Word(BlockOffset(number) + 4)) / FSchema.RecordSize + 1; }

int TParadoxFile::RecordsPerBlock() const { return (FSchema.BlockSize - BlockHeaderSize) / FSchema.RecordSize; }

uint16_t TParadoxFile::Word(uint64_t offset) const {
  return PxHeaderWord(reinterpret_cast<const uint8_t*>(FImage.data()) + offset);
}
