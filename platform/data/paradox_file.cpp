#include "platform/data/paradox_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/exceptions.h"
#include "platform/data/journal.h"
#include "platform/data/paradox_blob_file.h"
#include "platform/data/paradox_values.h"

namespace {

constexpr int BlockHeaderSize = 6;  // next block, previous block, bytes used - record size
constexpr int MaxBlockNumber = 0xFFFF;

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

// Rolls back a change that a crash interrupted. Needs write access even when
// the table is opened for reading.
int RecoverIfInterrupted(int fd, const std::string& path, bool readOnly) {
  TRollbackJournal journal(path);
  if (!journal.Exists()) return fd;
  if (readOnly) {
    close(fd);
    fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) RaiseFileError(path, "has an interrupted change that cannot be rolled back");
    if (!TryLock(fd, path, LOCK_EX)) RaiseLocked(fd, path);
  }
  try {
    journal.Recover(fd);
  } catch (...) {
    close(fd);
    throw;
  }
  if (readOnly) flock(fd, LOCK_SH);
  return fd;
}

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
// the journal and for undoing the change in memory.
class TParadoxFile::TEdit {
public:
  explicit TEdit(std::string& image) : FImage(image), FOldSize(image.size()) {}

  uint64_t OldSize() const { return FOldSize; }
  const std::vector<TByteRange>& Originals() const { return FOriginals; }
  const std::vector<std::pair<uint64_t, size_t>>& Touched() const { return FTouched; }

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
  // Later changes may overwrite earlier ones, so originals go back in reverse.
  void Undo() {
    for (auto it = FOriginals.rbegin(); it != FOriginals.rend(); ++it)
      std::memcpy(&FImage[it->Offset], it->Bytes.data(), it->Bytes.size());
    FImage.resize(FOldSize);
  }

private:
  void Prepare(uint64_t offset, size_t size) {
    if (offset + size > FImage.size()) FImage.resize(offset + size, '\0');
    if (offset < FOldSize)
      FOriginals.push_back({offset, FImage.substr(offset, std::min<uint64_t>(size, FOldSize - offset))});
    FTouched.emplace_back(offset, size);
  }

  std::string& FImage;
  uint64_t FOldSize;
  std::vector<TByteRange> FOriginals;
  std::vector<std::pair<uint64_t, size_t>> FTouched;
};

std::unique_ptr<TParadoxFile> TParadoxFile::Open(const std::string& path, bool readOnly) {
  int fd = OpenTable(path, readOnly);
  LockTable(fd, path, readOnly);
  fd = RecoverIfInterrupted(fd, path, readOnly);
  try {
    std::string image = ReadWhole(fd, path);
    return std::unique_ptr<TParadoxFile>(new TParadoxFile(path, std::move(image), fd, readOnly));
  } catch (...) {
    close(fd);
    throw;
  }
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
  FJournal = std::make_unique<TRollbackJournal>(FPath);
  Index();
}

TParadoxFile::~TParadoxFile() {
  if (FFd >= 0) close(FFd);
}

void TParadoxFile::Create(const std::string& path, const TParadoxColumns& columns,
                          const std::vector<std::string>& records, int32_t autoInc) {
  struct stat info;
  if (stat(path.c_str(), &info) == 0) throw EDatabaseError("Table '" + path + "' already exists");
  TParadoxFile table(path, MakeParadoxHeader(BaseName(path), columns), -1, false);
  TEdit edit(table.FImage);
  for (const std::string& record : records) {
    if (record.size() != size_t(table.RecordSize())) throw EDatabaseError("Record of the wrong size for '" + path + "'");
    table.AppendToImage(edit, record);
  }
  edit.Long(paradox_header::AutoInc, autoInc);

  std::string temporary = path + ".XXXXXX";
  int fd = mkstemp(temporary.data());
  if (fd < 0) RaiseFileError(path, "cannot be created");
  try {
    WriteAt(fd, temporary, 0, table.FImage.data(), table.FImage.size());
    if (fsync(fd) != 0) RaiseFileError(temporary, "cannot be flushed");
    fchmod(fd, 0644);
    // link refuses to replace a table created meanwhile.
    if (link(temporary.c_str(), path.c_str()) != 0) RaiseFileError(path, "cannot be created");
  } catch (...) {
    close(fd);
    unlink(temporary.c_str());
    throw;
  }
  close(fd);
  unlink(temporary.c_str());
  SyncFolder(FolderOf(path));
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
}

void TParadoxFile::Append(const std::string& record, int32_t autoInc) {
  Change([&](TEdit& edit) {
    AppendToImage(edit, record);
    if (autoInc > AutoInc()) edit.Long(paradox_header::AutoInc, autoInc);
  });
}

void TParadoxFile::Update(int index, const std::string& record) {
  Change([&](TEdit& edit) { edit.Write(FSlots.at(size_t(index)), record.data(), record.size()); });
}

void TParadoxFile::Delete(int index) {
  Change([&](TEdit& edit) { DeleteFromImage(edit, index); });
}

// Runs `edit` on the image, then makes it durable; on any failure the image
// and the file are as before.
template <class F>
void TParadoxFile::Change(F edit) {
  CheckWritable();
  std::vector<uint32_t> slots = FSlots;
  std::vector<uint16_t> freeBlocks = FFreeBlocks;
  TEdit change(FImage);
  try {
    edit(change);
    Persist(change, change.OldSize());
  } catch (...) {
    change.Undo();
    FSlots = std::move(slots);
    FFreeBlocks = std::move(freeBlocks);
    throw;
  }
}

void TParadoxFile::Persist(const TEdit& edit, uint64_t oldSize) {
  FJournal->Begin(edit.Originals(), oldSize);
  try {
    for (const auto& [offset, size] : edit.Touched()) WriteAt(FFd, FPath, offset, FImage.data() + offset, size);
    if (fdatasync(FFd) != 0) RaiseFileError(FPath, "cannot be flushed");
    FJournal->Commit();
  } catch (...) {
    // The journal still holds the old bytes: put them back now, or at the next open.
    try {
      FJournal->Recover(FFd);
    } catch (...) {
      FBroken = true;
    }
    throw;
  }
}

void TParadoxFile::AppendToImage(TEdit& edit, const std::string& record) {
  int last = Word(paradox_header::LastBlock);
  if (last == 0 || CountIn(last) == RecordsPerBlock()) last = AllocateBlock(edit);
  int count = CountIn(last);
  uint64_t position = BlockOffset(last) + BlockHeaderSize + uint64_t(count) * FSchema.RecordSize;
  edit.Write(position, record.data(), record.size());
  edit.Word(BlockOffset(last) + 4, uint16_t(count * FSchema.RecordSize));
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
  if (following > 0)
    edit.Write(position, FImage.data() + position + FSchema.RecordSize, size_t(following) * FSchema.RecordSize);
  edit.Fill(position + uint64_t(following) * FSchema.RecordSize, size_t(FSchema.RecordSize));
  if (count == 1)
    UnlinkBlock(edit, block);
  else
    edit.Word(BlockOffset(block) + 4, uint16_t((count - 2) * FSchema.RecordSize));
  FSlots.erase(FSlots.begin() + index);
  for (int i = 0; i < following; ++i) FSlots[size_t(index + i)] -= uint32_t(FSchema.RecordSize);
  edit.Long(paradox_header::RecordCount, int32_t(FSlots.size()));
}

// Takes a free block or adds one at the end of the file, and chains it last.
int TParadoxFile::AllocateBlock(TEdit& edit) {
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
  int last = Word(paradox_header::LastBlock);
  edit.Fill(BlockOffset(number), size_t(FSchema.BlockSize));
  edit.Word(BlockOffset(number) + 2, uint16_t(last));
  edit.Word(BlockOffset(number) + 4, uint16_t(-FSchema.RecordSize));
  edit.Word(last ? BlockOffset(last) : paradox_header::FirstBlock, uint16_t(number));
  edit.Word(paradox_header::LastBlock, uint16_t(number));
  return number;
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
