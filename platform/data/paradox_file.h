#pragma once
// A Paradox table file, mapped read-only (table_image.h) and changed record
// by record, each change durable when it returns through the
// table's log (table_log.h, docs/table-log.md), which the next open replays
// when a crash came before the table was flushed. The file is locked
// (advisory) while open: exclusively for writing, shared for reading. A
// table other processes are reading opens read-only; one another process is
// writing cannot be opened. Blob values too long for their record go to the
// table's blob file under the same log; the blob file is never held in
// memory, each change reading only the blocks it writes to.

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/code_page.h"
#include "platform/data/paradox_blob_space.h"
#include "platform/data/paradox_schema.h"
#include "platform/data/table_image.h"
#include "platform/data/table_log.h"

class TParadoxBlobFile;

// A value for the blob file, and the column of the record that refers to it.
struct TParadoxBlobValue {
  const TParadoxColumn* Column = nullptr;
  std::string Bytes;
};
using TParadoxBlobValues = std::vector<TParadoxBlobValue>;

class TParadoxFile {
public:
  // Raises EDatabaseError naming the file when it is missing, unreadable,
  // held by a writer or damaged; the file is then left as it was. A table
  // that cannot be written (file permissions, other readers, a keyed table)
  // opens read-only. A log beside the table that does not belong to it is
  // kept aside under another name and told of in Notice().
  static std::unique_ptr<TParadoxFile> Open(const std::string& path, bool readOnly);
  // Writes a new table with these columns and records beside `path` and
  // renames it into place. Raises EDatabaseError when `path` exists.
  static void Create(const std::string& path, const TParadoxColumns& columns,
                     const std::vector<std::string>& records, int32_t autoInc);
  ~TParadoxFile();

  const std::string& Path() const { return FPath; }
  bool ReadOnly() const { return FReadOnly; }
  // What the open did that the user should know of, or empty.
  const std::string& Notice() const { return FNotice; }
  const TParadoxColumns& Columns() const { return FSchema.Columns; }
  int RecordSize() const { return FSchema.RecordSize; }
  int RecordCount() const { return int(FSlots.size()); }
  // The stored bytes of the record at ordinal position `index` (0-based).
  const uint8_t* Record(int index) const;
  // The last auto-increment value handed out.
  int32_t AutoInc() const;
  const TCodePage& CodePage() const { return *FCodePage; }
  // The value of a blob column kept in the table's blob file (.MB beside
  // it, paradox_blob_file.h); opened at the first such read.
  std::string ReadBlob(const uint8_t* column, int size) const;

  // Changes, each complete and durable on return. On failure they raise
  // EDatabaseError and leave files and memory as they were. A table file
  // removed or replaced since it was opened, or changed by another program,
  // takes no more changes. `blobs` go to the blob file (created when
  // missing), their columns in `record` referring to them; a blob file that
  // is missing or does not hold the values the table refers to takes none,
  // and is left as it is.
  void Append(const std::string& record, int32_t autoInc, const TParadoxBlobValues& blobs = {});
  void Update(int index, const std::string& record, const TParadoxBlobValues& blobs = {});
  void Delete(int index);
  // Flushes the table and empties its log, and cuts free space off the end
  // of the blob file; also done at close. No change waits for one: the
  // program calls it when it is idle.
  void Checkpoint();

private:
  class TEdit;
  TParadoxFile(std::string path, TTableImage image, int fd, bool readOnly);

  static std::string MissingBlobValues(const std::string& path, std::string_view image, const TFileBlocks& blobs);
  void FinishRecovery(const TLogReplay& replay, const std::string& found, const TFileBlocks& blobs, TTableLog& log);
  void Index();
  void CheckBlock(int number, int previous) const;
  void CheckWritable() const;
  bool IsStillAtItsPath() const;
  bool ChangedElsewhere() const;
  void NoteWritten();
  template <class F>
  void Change(bool headerFirst, bool touchesBlobs, F edit);
  void Persist(const TLogRecord& record, const TLogBase& base);
  void Flush();
  void WriteInPlace(const TLogRecord& record);
  void WriteBack(const TLogRecord& inverse);

  void OpenBlobFileForWriting();
  void CheckOpenBlobFile() const;
  bool RefersToBlobFile() const;
  TParadoxBlobSpace BlobSpaceOf(TParadoxBlobFile& file) const;
  std::string ReadBlobBytes(uint64_t offset, uint64_t size) const;
  void CreateBlobFile();
  void CloseBlobFile();
  void CutFreeBlobEnd();
  void ReleaseBlobs(const uint8_t* before, const uint8_t* after);
  std::string StoreBlobs(TEdit& edit, const std::string& record, const TParadoxBlobValues& blobs);

  void AppendToImage(TEdit& edit, const std::string& record);
  void DeleteFromImage(TEdit& edit, int index);
  int AllocateBlock(TEdit& edit, int last);
  void LinkBlock(TEdit& edit, int number, int last);
  void UnlinkBlock(TEdit& edit, int number);

  uint64_t BlockOffset(int number) const;
  int BlockOf(uint32_t recordOffset) const;
  int CountIn(int number) const;
  int RecordsPerBlock() const;
  uint16_t Word(uint64_t offset) const;

  std::string FPath;
  TTableImage FImage;
  int FFd;
  struct timespec FWritten = {};  // the file's modification time as this program left it
  bool FReadOnly;
  bool FBroken = false;
  // The next log header's tie to the table, ready before the change comes.
  std::optional<TLogBase> FNextBase;
  std::string FNotice;
  TParadoxSchema FSchema;
  std::unique_ptr<TCodePage> FCodePage;
  std::unique_ptr<TTableLog> FLog;
  mutable std::unique_ptr<TParadoxBlobFile> FBlobFile;  // reads
  uint64_t FBlobSize = 0;  // of the blob file, once opened for writing; never read whole
  int FBlobFd = -1;
  TParadoxBlobSpace FBlobSpace;          // once opened for writing
  std::vector<uint64_t> FPlacedBlobs;    // runs the change being made uses
  std::vector<uint64_t> FReleasedBlobs;  // runs it leaves, free once it is durable
  std::vector<uint32_t> FSlots;       // image offset of each record, in order
  std::vector<uint16_t> FFreeBlocks;  // blocks outside the chain
};
