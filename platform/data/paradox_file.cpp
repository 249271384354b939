#include "platform/data/paradox_file.h"

#include <algorithm>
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

[[noreturn]] void RaiseDamaged(const std::string& path, const std::string& why) {
  throw EDatabaseError("'" + path + "' is damaged: " + why);
}

std::string TableNameOf(const std::string& path) {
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

bool IsAtPath(int fd, const std::string& path) {
  struct stat opened, named;
  return fstat(fd, &opened) == 0 && stat(path.c_str(), &named) == 0 && SameFile(opened, named);
}

// The blob file for replaying a log, read only where the log touches it.
TFileBlocks OpenBlobsIfAny(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) return {};
  if (fd < 0) RaiseFileError(path, "cannot be opened");
  return TFileBlocks(fd, path);
}

// The table's file, mapped with room for every block its header allows.
TTableImage MapTable(int fd, const std::string& path) {
  std::string head = ReadAt(fd, path, 0, paradox_header::MinimumSize);
  uint64_t room = 0;
  if (head.size() == size_t(paradox_header::MinimumSize)) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(head.data());
    uint64_t blockSize = uint64_t(bytes[paradox_header::BlockKilobytesOffset]) * 1024;
    room = PxHeaderWord(bytes + paradox_header::HeaderSizeOffset) + uint64_t(MaxBlockNumber) * blockSize;
  }
  return TTableImage::Map(fd, path, room);
}

void RemoveEmptyLog(int fd, TTableLog& log) {
  try {
    log.Remove();
  } catch (...) {
    close(fd);
    throw;
  }
}

bool ChangesBlobs(const TLogReplay& replay) {
  return replay.Kind == TLogReplay::Replayed &&
         std::any_of(replay.Records.begin(), replay.Records.end(),
                     [](const TLogRecord& record) { return record.TouchesBlobs(); });
}

}  // namespace

// Applies changes to the table's image while keeping the bytes they
// overwrite, for the log and for undoing the change in memory, and collects
// the blob values the change writes to the blob file.
class TParadoxFile::TEdit {
public:
  TEdit(TParadoxFile& file, bool headerFirst) : FFile(file), FImage(file.FImage) {
    FRecord.OldSize = FImage.size();
    FRecord.OldBlobSize = file.FBlobSize;
    FRecord.HeaderFirst = headerFirst;
  }

  // The change as a log record: each range of the table with the bytes it
  // holds now.
  const TLogRecord& Record() {
    FRecord.NewSize = FImage.size();
    FRecord.NewBlobSize = FFile.FBlobSize;
    for (TLogRange& range : FRecord.Ranges)
      if (range.File == TLogFile::Table) range.New = FImage.Read(range.Offset, range.New.size());
    return FRecord;
  }

  void Write(uint64_t offset, const void* data, size_t size) {
    Prepare(offset, size);
    FImage.Write(offset, data, size);
  }
  void Fill(uint64_t offset, size_t size) {
    Prepare(offset, size);
    FImage.Fill(offset, size);
  }
  // Bytes for space of the blob file no value uses, no two ranges of a
  // change overlapping. Only the blocks they fall in are read: for their old
  // bytes, and the checksum of what surrounds them.
  void WriteBlobs(uint64_t offset, std::string bytes) {
    uint64_t oldSize = FRecord.OldBlobSize;
    TLogSpan span = TouchedBlocks(offset, bytes.size(), oldSize);
    std::string blocks = FFile.ReadBlobBytes(span.Start, span.End - span.Start);
    std::string old;
    if (offset < oldSize) old = blocks.substr(offset - span.Start, std::min<uint64_t>(bytes.size(), oldSize - offset));
    uint64_t before = ChecksumAround(blocks, span.Start, offset, bytes.size());
    FFile.FBlobSize = std::max(FFile.FBlobSize, offset + bytes.size());
    FRecord.Ranges.push_back({offset, std::move(old), std::move(bytes), TLogFile::Blobs, before});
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
  void Undo() {
    FImage.Rollback();
    FFile.FBlobSize = FRecord.OldBlobSize;
  }

private:
  void Prepare(uint64_t offset, size_t size) {
    uint64_t oldSize = FRecord.OldSize;
    std::string old = offset < oldSize ? FImage.Read(offset, std::min<uint64_t>(size, oldSize - offset)) : "";
    FRecord.Ranges.push_back({offset, std::move(old), std::string(size, '\0'), TLogFile::Table});
  }

  TParadoxFile& FFile;
  TTableImage& FImage;
  TLogRecord FRecord;
};

std::unique_ptr<TParadoxFile> TParadoxFile::Open(const std::string& path, bool readOnly) {
  int fd = OpenTable(path, readOnly);
  LockTable(fd, path, readOnly);
  TTableLog log(path);
  bool recovering = log.Exists();
  if (recovering) fd = TakeForRecovery(fd, path, readOnly);
  // A kill while the blob file was created left its temporary file behind.
  if (!readOnly || recovering) RemoveStaleTemporaries(log.BlobPath());
  // An empty log holds nothing to replay: the table is not read for it.
  bool replaying = recovering && !log.IsEmptyFile();
  if (recovering && !replaying) RemoveEmptyLog(fd, log);
  std::string found, notice;
  TTableImage image;
  TFileBlocks blobs;
  TLogReplay replay;
  try {
    if (replaying) {
      std::string replayed = found = ReadWhole(fd, path);
      blobs = OpenBlobsIfAny(log.BlobPath());
      replay = log.Replay(replayed, blobs);
      image = TTableImage(std::move(replayed));
    } else {
      image = MapTable(fd, path);
    }
    std::string missing = ChangesBlobs(replay) ? MissingBlobValues(path, image.Whole(), blobs) : "";
    // The replay is taken back: the table is read as its file holds it.
    if (!missing.empty()) {
      replay = {TLogReplay::Foreign, "the blob file would not hold the values the table refers to (" + missing + ")", {}};
      image = TTableImage(found);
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
  if (replaying) {
    file->FinishRecovery(replay, found, blobs, log);
    file->FImage = MapTable(fd, path);
    file->FImage.SetBlocks(uint64_t(file->FSchema.HeaderSize), uint64_t(file->FSchema.BlockSize));
  }
  if (recovering && readOnly) flock(fd, LOCK_SH);
  file->NoteWritten();
  file->FNotice = notice;
  return file;
}

// The replayed files were checked in memory; now the files get them, and
// the log goes once they are flushed. After a kill only the last change can
// be missing from the files, in part: it is written first, in its own order,
// so that readers of the files see a whole table throughout. Bytes of the
// table the other records find different (after a crash of the system)
// follow, and every blob range of theirs (the blob file was read only where
// they touch it).
void TParadoxFile::FinishRecovery(const TLogReplay& replay, const std::string& found, const TFileBlocks& blobs,
                                  TTableLog& log) {
  if (replay.Kind == TLogReplay::Foreign) return;
  if (replay.Kind == TLogReplay::Replayed) {
    bool blobsChanged = ChangesBlobs(replay);
    if (blobsChanged) {
      FBlobFd = open(FLog->BlobPath().c_str(), O_RDWR | O_CLOEXEC);
      if (FBlobFd < 0) RaiseFileError(FLog->BlobPath(), "has changes in the log that cannot be applied");
    }
    WriteInPlace(replay.Records.back());
    for (const TLogRecord& record : replay.Records)
      for (const TLogRange& range : record.Ranges) {
        if (range.File == TLogFile::Blobs) {
          WriteAt(FBlobFd, FLog->BlobPath(), range.Offset, blobs.Read(range.Offset, range.New.size()));
          continue;
        }
        std::string wanted = FImage.Read(range.Offset, range.New.size());
        if (range.Offset + wanted.size() > found.size() || found.compare(range.Offset, wanted.size(), wanted) != 0)
          WriteAt(FFd, FPath, range.Offset, wanted);
      }
    if (blobsChanged) {
      if (ftruncate(FBlobFd, off_t(blobs.size())) != 0) RaiseFileError(FLog->BlobPath(), "cannot be written");
      SyncData(FBlobFd, FLog->BlobPath());
    }
    if (ftruncate(FFd, off_t(FImage.size())) != 0) RaiseFileError(FPath, "cannot be written");
    SyncData(FFd, FPath);
  }
  log.Remove();
  CloseBlobFile();
}

// Why the table as a log replays it would refer to values its blob file,
// as replayed too, does not hold whole; empty when every value is there.
std::string TParadoxFile::MissingBlobValues(const std::string& path, std::string_view image,
                                            const TFileBlocks& blobs) {
  TParadoxFile replayed(path, TTableImage(std::string(image)), -1, true);
  TParadoxBlobFile file(
      replayed.FLog->BlobPath(), [&](uint64_t offset, uint64_t size) { return blobs.Read(offset, size); }, blobs.size());
  try {
    replayed.BlobSpaceOf(file);
    return "";
  } catch (const EDatabaseError& error) {
    return error.Message();
  }
}

TParadoxFile::TParadoxFile(std::string path, TTableImage image, int fd, bool readOnly)
    : FPath(std::move(path)), FImage(std::move(image)), FFd(fd), FReadOnly(readOnly) {
  FSchema = ReadParadoxSchema(FPath, FImage.Whole());
  FImage.SetBlocks(uint64_t(FSchema.HeaderSize), uint64_t(FSchema.BlockSize));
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
      Flush();
      if (IsStillAtItsPath()) FLog->Remove();
    } catch (const EDatabaseError&) {
    }
  }
  CloseBlobFile();
  if (FFd >= 0) close(FFd);
}

void TParadoxFile::Create(const std::string& path, const TParadoxColumns& columns,
                          const std::vector<std::string>& records, int32_t autoInc) {
  struct stat info;
  if (stat(path.c_str(), &info) == 0) throw EDatabaseError("Table '" + path + "' already exists");
  TParadoxFile table(path, TTableImage(MakeParadoxHeader(TableNameOf(path), columns)), -1, false);
  TEdit edit(table, false);
  for (const std::string& record : records) {
    if (record.size() != size_t(table.RecordSize())) throw EDatabaseError("Record of the wrong size for '" + path + "'");
    table.AppendToImage(edit, record);
  }
  edit.Long(paradox_header::AutoInc, autoInc);
  table.FImage.Commit();

  int error = WriteFileDurably(path, table.FImage.Whole(), TPlacement::CreateOnly, 0644);
  if (error == EEXIST) throw EDatabaseError("Table '" + path + "' already exists");
  if (error) RaiseFileError(path, "cannot be created", error);
}

const uint8_t* TParadoxFile::Record(int index) const {
  return FImage.At(FSlots.at(size_t(index)));
}

std::string TParadoxFile::ReadBlob(const uint8_t* column, int size) const {
  if (!FBlobFile) FBlobFile = std::make_unique<TParadoxBlobFile>(FLog->BlobPath());
  return FBlobFile->Read(column, size);
}

int32_t TParadoxFile::AutoInc() const {
  return PxHeaderLong(FImage.At(paradox_header::AutoInc));
}

// Walks the block chain once and checks it, recording where each record is.
void TParadoxFile::Index() {
  int fileBlocks = Word(paradox_header::FileBlocks);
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
  if (int64_t(FSlots.size()) != PxHeaderLong(FImage.At(paradox_header::RecordCount)))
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
  if (ChangedElsewhere())
    throw EDatabaseError("Table '" + FPath + "' was changed by another program while it was open; the change was not written");
}

// Changes written to a file that was removed or renamed away would reach
// nobody, and its log beside the name would belong to another table.
bool TParadoxFile::IsStillAtItsPath() const { return IsAtPath(FFd, FPath); }

// The image shows the file as it is: bytes another program wrote would be
// taken for the table's own, so a file whose size or time of change is not
// what this program left takes no more changes.
bool TParadoxFile::ChangedElsewhere() const {
  struct stat info;
  if (fstat(FFd, &info) != 0) return true;
  return uint64_t(info.st_size) != FImage.size() || info.st_mtim.tv_sec != FWritten.tv_sec ||
         info.st_mtim.tv_nsec != FWritten.tv_nsec;
}

void TParadoxFile::NoteWritten() {
  struct stat info;
  if (FFd >= 0 && fstat(FFd, &info) == 0) FWritten = info.st_mtim;
}

// At idle moments: besides the flush, the next change's tie to the table is
// made ready, so that no change computes a checksum of the whole table, and
// the log is created, so that no change waits for the folder's flush.
void TParadoxFile::Checkpoint() {
  Flush();
  if (FReadOnly) return;
  try {
    CheckWritable();
    FLog->OpenForAppend();
  } catch (const EDatabaseError&) {
    // The next change tries again and reports it.
  }
  if (!FNextBase) FNextBase = LogBaseOf(FImage.Whole());
}

void TParadoxFile::Flush() {
  if (FLog->Size() == 0) return;
  if (FBlobFd >= 0) SyncData(FBlobFd, FLog->BlobPath());
  SyncData(FFd, FPath);
  FLog->Reset();
  if (FBlobFd >= 0) CutFreeBlobEnd();
}

// Values replaced or deleted at the end of the blob file leave space no
// record refers to. It goes once the log is empty for good, so that no log
// record is ever taken back from a file shorter than it was written for.
void TParadoxFile::CutFreeBlobEnd() {
  uint64_t needed = FBlobSpace.NeededSize();
  if (needed >= FBlobSize) return;
  FLog->Sync();
  if (ftruncate(FBlobFd, off_t(needed)) != 0) RaiseFileError(FLog->BlobPath(), "cannot be written");
  FBlobSize = needed;
  SyncData(FBlobFd, FLog->BlobPath());
}

// A growing table gets its new record before the header counts it; a
// shrinking one is counted down first (WriteInPlace).
void TParadoxFile::Append(const std::string& record, int32_t autoInc, const TParadoxBlobValues& blobs) {
  Change(false, !blobs.empty(), [&](TEdit& edit) {
    AppendToImage(edit, StoreBlobs(edit, record, blobs));
    if (autoInc > AutoInc()) edit.Long(paradox_header::AutoInc, autoInc);
  });
}

void TParadoxFile::Update(int index, const std::string& record, const TParadoxBlobValues& blobs) {
  Change(false, !blobs.empty(), [&](TEdit& edit) {
    std::string stored = StoreBlobs(edit, record, blobs);
    ReleaseBlobs(Record(index), reinterpret_cast<const uint8_t*>(stored.data()));
    edit.Write(FSlots.at(size_t(index)), stored.data(), stored.size());
  });
}

void TParadoxFile::Delete(int index) {
  Change(true, false, [&](TEdit& edit) {
    ReleaseBlobs(Record(index), nullptr);
    DeleteFromImage(edit, index);
  });
}

// Each value gets a run of its own in space of the blob file no value uses;
// the record refers to it.
std::string TParadoxFile::StoreBlobs(TEdit& edit, const std::string& record, const TParadoxBlobValues& blobs) {
  std::string stored = record;
  for (const TParadoxBlobValue& blob : blobs) {
    if (blob.Bytes.size() > MaxParadoxBlobRunValue)
      throw EDatabaseError("'" + FPath + "': field '" + blob.Column->Name + "' cannot store " +
                           std::to_string(blob.Bytes.size()) + " bytes");
    std::string run = ParadoxBlobRun(blob.Bytes);
    uint64_t end = FBlobSize, start = FBlobSpace.Place(run.size());
    // The bytes up to a run placed past the end go with it, so that the blob
    // file grows only by bytes the log holds.
    uint64_t from = std::min(start, end);
    std::string bytes = std::string(start - from, '\0') + run;
    if (from + bytes.size() > ParadoxBlobFileLimit) throw EDatabaseError("Blob file '" + FLog->BlobPath() + "' is full");
    edit.WriteBlobs(from, std::move(bytes));
    FBlobSpace.Use({start, start + run.size()});
    FPlacedBlobs.push_back(start);
    PutParadoxBlobReference(reinterpret_cast<uint8_t*>(stored.data()) + blob.Column->Offset, blob.Column->Size,
                            blob.Bytes, uint32_t(start));
  }
  return stored;
}

// The runs of `before` that `after` (null for none) no longer refers to.
// They become free only once the change is durable, since until then the
// table on disk refers to them.
void TParadoxFile::ReleaseBlobs(const uint8_t* before, const uint8_t* after) {
  if (FBlobFd < 0) return;
  for (const TParadoxColumn& column : FSchema.Columns) {
    if (!IsParadoxBlobType(column.Type)) continue;
    uint64_t run = ParadoxBlobRunOf(before + column.Offset, column.Size);
    if (run != 0 && (!after || ParadoxBlobRunOf(after + column.Offset, column.Size) != run))
      FReleasedBlobs.push_back(run);
  }
}

// The blob file is opened when the first value is written to it, and
// created, durably, when it is missing and the table refers to none of its
// values. A value written to a blob file that lacks values the table refers
// to would take their place: such a file takes no values and stays as it is.
// Only the headers of those values are read, never the whole file.
void TParadoxFile::OpenBlobFileForWriting() {
  const std::string& path = FLog->BlobPath();
  if (FBlobFd >= 0) return CheckOpenBlobFile();
  int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
    if (RefersToBlobFile())
      throw EDatabaseError("Blob file '" + path + "' is missing, and the table refers to values in it; the change was not written");
    CreateBlobFile();
    fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
  }
  if (fd < 0) RaiseFileError(path, "cannot be opened for writing");
  try {
    struct stat info;
    if (fstat(fd, &info) != 0) RaiseFileError(path, "cannot be read");
    uint64_t size = uint64_t(info.st_size);
    std::string first = ReadAt(fd, path, 0, 1);
    if (!IsParadoxBlobFile(size, first.empty() ? '\1' : first[0])) RaiseDamaged(path, "it is not a blob file");
    TParadoxBlobFile file(path, [&](uint64_t offset, uint64_t count) { return ReadAt(fd, path, offset, count); }, size);
    FBlobSpace = BlobSpaceOf(file);
    FBlobSize = size;
  } catch (const EDatabaseError& error) {
    close(fd);
    throw EDatabaseError(error.Message() + "; the change was not written");
  }
  FBlobFd = fd;
}

std::string TParadoxFile::ReadBlobBytes(uint64_t offset, uint64_t size) const {
  std::string bytes = ReadAt(FBlobFd, FLog->BlobPath(), offset, size);
  if (bytes.size() != size)
    throw EDatabaseError("Blob file '" + FLog->BlobPath() + "' was changed while its table was open; the change was not written");
  return bytes;
}

void TParadoxFile::CheckOpenBlobFile() const {
  const std::string& path = FLog->BlobPath();
  if (!IsAtPath(FBlobFd, path))
    throw EDatabaseError("Blob file '" + path + "' was removed or replaced while its table was open; the change was not written");
  struct stat info;
  if (fstat(FBlobFd, &info) != 0 || uint64_t(info.st_size) != FBlobSize)
    throw EDatabaseError("Blob file '" + path + "' was changed while its table was open; the change was not written");
}

bool TParadoxFile::RefersToBlobFile() const {
  for (int index = 0; index < RecordCount(); ++index)
    for (const TParadoxColumn& column : FSchema.Columns)
      if (IsParadoxBlobType(column.Type) && IsInParadoxBlobFile(Record(index) + column.Offset, column.Size)) return true;
  return false;
}

// Where the values the table refers to lie; raises, naming the blob file,
// when one of them is not there whole.
TParadoxBlobSpace TParadoxFile::BlobSpaceOf(TParadoxBlobFile& file) const {
  TParadoxBlobSpace space;
  for (int index = 0; index < RecordCount(); ++index)
    for (const TParadoxColumn& column : FSchema.Columns)
      if (IsParadoxBlobType(column.Type) && IsInParadoxBlobFile(Record(index) + column.Offset, column.Size))
        space.Use(file.Locate(Record(index) + column.Offset, column.Size));
  return space;
}

void TParadoxFile::CreateBlobFile() {
  const std::string& path = FLog->BlobPath();
  int error = WriteFileDurably(path, NewParadoxBlobFile(), TPlacement::CreateOnly, 0644);
  if (error && error != EEXIST) RaiseFileError(path, "cannot be created", error);
}

void TParadoxFile::CloseBlobFile() {
  if (FBlobFd >= 0) close(FBlobFd);
  FBlobFd = -1;
  FBlobSize = 0;
  FBlobSpace = {};
}

// Runs `edit` on the image, then makes it durable; on any failure the image
// and the file are as before.
template <class F>
void TParadoxFile::Change(bool headerFirst, bool touchesBlobs, F edit) {
  CheckWritable();
  if (touchesBlobs) OpenBlobFileForWriting();
  std::vector<uint32_t> slots = FSlots;
  std::vector<uint16_t> freeBlocks = FFreeBlocks;
  FPlacedBlobs.clear();
  FReleasedBlobs.clear();
  TLogBase base = FLog->Size() != 0 ? TLogBase{} : FNextBase ? *FNextBase : LogBaseOf(FImage.Whole());
  TEdit change(*this, headerFirst);
  // The reader of values must see the file's new size.
  if (touchesBlobs) FBlobFile.reset();
  try {
    edit(change);
    Persist(change.Record(), base);
  } catch (...) {
    change.Undo();
    NoteWritten();
    FSlots = std::move(slots);
    FFreeBlocks = std::move(freeBlocks);
    for (uint64_t run : FPlacedBlobs) FBlobSpace.Release(run);
    throw;
  }
  FImage.Commit();
  NoteWritten();
  for (uint64_t run : FReleasedBlobs) FBlobSpace.Release(run);
  FNextBase.reset();
}

// One flush: the log record. The table is written in place after it and
// flushed at the next checkpoint; a crash before then is made good by
// replaying the log at the next open.
void TParadoxFile::Persist(const TLogRecord& record, const TLogBase& base) {
  FLog->Append(record, base);
  try {
    WriteInPlace(record);
  } catch (...) {
    // The log holds the change and the files part of it: take it back in all.
    try {
      TLogRecord inverse = InverseOf(record);
      FLog->Append(inverse, base);
      WriteBack(inverse);
    } catch (...) {
      FBroken = true;
    }
    throw;
  }
}

// The inverse of a change goes in its own order: the record stops referring
// to a value before the value's blocks go.
void TParadoxFile::WriteBack(const TLogRecord& inverse) {
  for (const TLogRange& range : inverse.Ranges) {
    bool inTable = range.File == TLogFile::Table;
    WriteAt(inTable ? FFd : FBlobFd, inTable ? FPath : FLog->BlobPath(), range.Offset, range.New);
  }
  if (ftruncate(FFd, off_t(inverse.NewSize)) != 0) RaiseFileError(FPath, "cannot be written");
  if (inverse.TouchesBlobs() && ftruncate(FBlobFd, off_t(inverse.NewBlobSize)) != 0)
    RaiseFileError(FLog->BlobPath(), "cannot be written");
}

// Each block a change touches is written with one call, so that a reader of
// the file, or a kill between two calls, sees every block whole; the header
// goes last when records were added and first when they were removed, so it
// never counts a record the blocks do not hold. Blob values go first, whole,
// so that no record refers to one before it is in the blob file.
void TParadoxFile::WriteInPlace(const TLogRecord& record) {
  // The blob file takes its new size first: a write cut short by a kill
  // ends at a page boundary, and a blob file of whole blocks is one pxlib's
  // reader overruns its stack on (paradox_blob_file.h).
  if (record.TouchesBlobs() && record.NewBlobSize > record.OldBlobSize &&
      ftruncate(FBlobFd, off_t(record.NewBlobSize)) != 0)
    RaiseFileError(FLog->BlobPath(), "cannot be written");
  for (const TLogRange& range : record.Ranges)
    if (range.File == TLogFile::Blobs) WriteAt(FBlobFd, FLog->BlobPath(), range.Offset, range.New);
  std::vector<std::pair<uint64_t, uint64_t>> blocks;
  uint64_t headerStart = FSchema.HeaderSize, headerEnd = 0;
  for (const TLogRange& range : record.Ranges) {
    if (range.File == TLogFile::Blobs) continue;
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
    if (start < end) WriteAt(FFd, FPath, start, FImage.Read(start, end - start));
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
  if (following > 0) {
    std::string moved = FImage.Read(position + FSchema.RecordSize, uint64_t(following) * FSchema.RecordSize);
    edit.Write(position, moved.data(), moved.size());
  }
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
  return PxHeaderWord(FImage.At(offset));
}
