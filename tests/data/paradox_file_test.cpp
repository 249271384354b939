#include "platform/data/paradox_file.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/exceptions.h"
#include "platform/data/table_log.h"
#include "platform/data/paradox_values.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/open_descriptors.h"
#include "tests/support/process_memory.h"
#include "tests/support/pxlib_reader.h"
#include "tests/support/temp_folder.h"

namespace {

// ID autoinc, NAME alpha 20, W long.
TParadoxColumns SmallColumns() {
  return {{"ID", TParadoxType::AutoInc, 4, 0}, {"NAME", TParadoxType::Alpha, 20, 4}, {"W", TParadoxType::Long, 4, 24}};
}

std::string SmallRecord(int32_t id, const std::string& name, int32_t w) {
  std::string record(28, '\0');
  auto* bytes = reinterpret_cast<uint8_t*>(record.data());
  PxPutLong(bytes, id);
  std::memcpy(bytes + 4, name.data(), name.size());
  PxPutLong(bytes + 24, w);
  return record;
}

std::vector<std::string> SmallRecords(int count) {
  std::vector<std::string> records;
  for (int i = 1; i <= count; ++i) records.push_back(SmallRecord(i, "n" + std::to_string(i), -i));
  return records;
}

struct TPxRow {
  long Id;
  std::string Name;
  long W;
};

std::vector<TPxRow> PxlibRows(const std::string& path) {
  std::vector<TPxRow> rows;
  ReadWithPxlib(path, [&](pxval_t** values) {
    rows.push_back({values[0]->value.lval, values[1]->isnull ? "" : values[1]->value.str.val, values[2]->value.lval});
  });
  return rows;
}

std::vector<int32_t> Ids(const TParadoxFile& file) {
  std::vector<int32_t> ids;
  for (int i = 0; i < file.RecordCount(); ++i) ids.push_back(PxGetLong(file.Record(i)));
  return ids;
}

// Opens `path` in a child process, so that a hang is seen as one: true when
// the open failed with a database error naming the file within the time.
bool OpenFailsInTime(const std::string& path, int seconds) {
  pid_t child = fork();
  if (child == 0) {
    try {
      TParadoxFile::Open(path, false);
    } catch (const EDatabaseError& e) {
      _exit(e.Message().find(path) == std::string::npos ? 2 : 0);
    }
    _exit(1);
  }
  int status = 0;
  for (int waited = 0; waited < seconds * 10; ++waited) {
    if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    usleep(100000);
  }
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  ADD_FAILURE() << "opening " << path << " did not end";
  return false;
}

class ParadoxFileTest : public ::testing::Test {
protected:
  TTempFolder Folder;
  std::string Path = Folder.File("T.DB");
};

TEST(ParadoxValues, EncodingsRoundTripAndSortLikeValues) {
  uint8_t a[8], b[8];
  PxPutLong(a, -5);
  PxPutLong(b, 3);
  EXPECT_LT(std::memcmp(a, b, 4), 0);
  EXPECT_EQ(PxGetLong(a), -5);
  PxPutShort(a, -300);
  EXPECT_EQ(PxGetShort(a), -300);
  for (double v : {0.0, 1.5, -2.25, 1e300, -1e-300}) {
    PxPutDouble(a, v);
    EXPECT_EQ(PxGetDouble(a), v);
    EXPECT_FALSE(PxIsNull(a, 8));
  }
  PxPutLogical(a, false);
  EXPECT_FALSE(PxGetLogical(a));
  EXPECT_FALSE(PxIsNull(a, 1));
}

TEST(ParadoxValues, BCDMatchesTheStoredDigits) {
  struct Case { const char* Text; int Decimals; int64_t Scaled; };
  for (Case c : {Case{"123.45", 2, 1234500}, Case{"-123.45", 2, -1234500}, Case{"0", 2, 0}, Case{"-0.5", 2, -5000},
                 Case{"7", 0, 70000}, Case{"1.123456", 6, 11234}, Case{"922337203685477.5807", 4, INT64_MAX}}) {
    uint8_t data[17];
    ASSERT_TRUE(PxPutBCD(data, c.Decimals, c.Text)) << c.Text;
    EXPECT_EQ(PxGetBCD(data, c.Decimals).Scaled, c.Scaled) << c.Text;
  }
  uint8_t data[17];
  ASSERT_TRUE(PxPutBCD(data, 2, "123.45"));
  EXPECT_EQ(data[0], 0xC2);
  EXPECT_EQ(data[16], 0x45);
  EXPECT_FALSE(PxPutBCD(data, 2, "1.234"));
  EXPECT_FALSE(PxPutBCD(data, 2, "12a"));
  for (const char* tooLarge : {"922337203685477.5808", "99999999999999999999999999999999"}) {
    ASSERT_TRUE(PxPutBCD(data, tooLarge[0] == '9' && tooLarge[1] == '2' ? 4 : 0, tooLarge));
    EXPECT_THROW(PxGetBCD(data, tooLarge[1] == '2' ? 4 : 0), EDatabaseError) << tooLarge;
  }
}

TEST_F(ParadoxFileTest, CreatedTableReadsBackThroughPxlib) {
  TParadoxFile::Create(Path, SmallColumns(), SmallRecords(100), 100);
  auto rows = PxlibRows(Path);
  ASSERT_EQ(rows.size(), 100u);
  EXPECT_EQ(rows[0].Id, 1);
  EXPECT_EQ(rows[99].Name, "n100");
  EXPECT_EQ(rows[42].W, -43);
  auto file = TParadoxFile::Open(Path, false);
  EXPECT_EQ(file->AutoInc(), 100);
  EXPECT_EQ(file->Columns()[1].Name, "NAME");
  EXPECT_EQ(file->Columns()[1].Size, 20);
}

TEST_F(ParadoxFileTest, AppendUpdateDeleteKeepOrderAndPxlibAgrees) {
  TParadoxFile::Create(Path, SmallColumns(), SmallRecords(250), 250);
  {
    auto file = TParadoxFile::Open(Path, false);
    // Empty a whole block (records 1..the first block's count), delete in the middle and at the end.
    for (int i = 0; i < 110; ++i) file->Delete(0);
    file->Delete(50);
    file->Delete(file->RecordCount() - 1);
    file->Update(0, SmallRecord(111, "changed", 7));
    for (int i = 251; i <= 300; ++i) file->Append(SmallRecord(i, "a" + std::to_string(i), i), i);
    EXPECT_EQ(file->AutoInc(), 300);
  }
  auto file = TParadoxFile::Open(Path, false);
  std::vector<int32_t> expected;
  for (int i = 111; i <= 249; ++i)
    if (i != 161) expected.push_back(i);
  for (int i = 251; i <= 300; ++i) expected.push_back(i);
  EXPECT_EQ(Ids(*file), expected);
  auto rows = PxlibRows(Path);
  ASSERT_EQ(rows.size(), expected.size());
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].Id, expected[i]);
  EXPECT_EQ(rows[0].Name, "changed");
  EXPECT_EQ(rows.back().Name, "a300");
}

TEST_F(ParadoxFileTest, DeletingEverythingThenAppendingReusesBlocks) {
  TParadoxFile::Create(Path, SmallColumns(), SmallRecords(300), 300);
  auto size = std::filesystem::file_size(Path);
  {
    auto file = TParadoxFile::Open(Path, false);
    while (file->RecordCount() > 0) file->Delete(file->RecordCount() / 2);
    for (int i = 0; i < 300; ++i) file->Append(SmallRecord(1000 + i, "x", i), 0);
  }
  EXPECT_EQ(std::filesystem::file_size(Path), size);
  auto file = TParadoxFile::Open(Path, true);
  EXPECT_EQ(file->RecordCount(), 300);
  EXPECT_EQ(PxGetLong(file->Record(299)), 1299);
  EXPECT_EQ(PxlibRows(Path).size(), 300u);
}

TEST_F(ParadoxFileTest, OpenFailuresNameTheFileAndWriteNothing) {
  auto expectError = [&](const std::string& path, const char* words) {
    try {
      TParadoxFile::Open(path, false);
      ADD_FAILURE() << "no error for " << path;
    } catch (const EDatabaseError& e) {
      EXPECT_NE(e.Message().find(path), std::string::npos) << e.Message();
      EXPECT_NE(e.Message().find(words), std::string::npos) << e.Message();
    }
  };
  expectError(Folder.File("MISSING.DB"), "does not exist");

  std::string garbage = Folder.File("GARBAGE.DB");
  Folder.Write(garbage, std::string(3000, 'x'));
  expectError(garbage, "not a valid Paradox table");

  TParadoxFile::Create(Path, SmallColumns(), SmallRecords(60), 60);
  std::string truncated = Folder.File("SHORT.DB");
  std::string image = Folder.Read(Path);
  Folder.Write(truncated, image.substr(0, image.size() - 100));
  expectError(truncated, "damaged");
  EXPECT_EQ(Folder.Read(truncated).size(), image.size() - 100);

  std::string badCount = Folder.File("COUNT.DB");
  image[paradox_header::RecordCount] = 61;
  Folder.Write(badCount, image);
  expectError(badCount, "record count");

  auto holder = TParadoxFile::Open(Path, false);
  expectError(Path, "locked");
}

TEST_F(ParadoxFileTest, TableCutInsideItsHeaderFailsAndStaysAsItWas) {
  TParadoxFile::Create(Path, SmallColumns(), SmallRecords(60), 60);
  std::string image = Folder.Read(Path);
  std::string cut = Folder.WriteFile("CUT.DB", image);
  // Cut ever shorter; the file must not be written, nor a log left.
  for (size_t size = 2047; size >= 200; --size) {
    ASSERT_EQ(truncate(cut.c_str(), off_t(size)), 0);
    auto written = std::filesystem::last_write_time(cut);
    try {
      TParadoxFile::Open(cut, false);
      ADD_FAILURE() << "opened a table cut at " << size;
    } catch (const EDatabaseError& e) {
      EXPECT_NE(e.Message().find(cut), std::string::npos) << e.Message();
    }
    ASSERT_EQ(std::filesystem::file_size(cut), size);
    ASSERT_EQ(std::filesystem::last_write_time(cut), written);
    ASSERT_FALSE(std::filesystem::exists(cut + "-log"));
  }
  EXPECT_EQ(Folder.Read(cut), image.substr(0, 200));
}

// Each damaged header field is found by the table's own reader.
TEST_F(ParadoxFileTest, DamagedHeaderFieldsAreRefused) {
  TParadoxFile::Create(Path, SmallColumns(), SmallRecords(10), 10);
  const std::string image = Folder.Read(Path);
  struct Case { size_t Offset; std::string Bytes; const char* Words; };
  std::vector<Case> cases = {
      {0x00, std::string("\x1c\x01", 2), "columns do not fill"},  // record size
      {0x02, std::string("\x00\xff", 2), "header size"},
      {0x05, std::string("\x05", 1), "block layout"},
      {0x21, std::string("\x00\x00", 2), "no columns"},
      {0x21, std::string("\xff\x00", 2), "column"},             // more columns than the header holds
      {0x78, std::string("\x42", 1), "unknown type"},
      {0x79, std::string("\x05", 1), "wrong size"},              // an autoinc column of 5 bytes
      {0x7B, std::string("\x00", 1), "no size"},                 // an alpha column of no bytes
      {0x0C, std::string("\xff\x00", 2), "shorter than its blocks"},
      {0x0E, std::string("\x09\x00", 2), "block chain"},
  };
  // The column names run to the end of the header.
  std::string names = image;
  std::fill(names.begin() + 0x100, names.begin() + 0x800, 'x');
  for (size_t i = 0; i < cases.size() + 1; ++i) {
    std::string damaged = i < cases.size() ? image : names;
    if (i < cases.size()) damaged.replace(cases[i].Offset, cases[i].Bytes.size(), cases[i].Bytes);
    std::string path = Folder.WriteFile("D" + std::to_string(i) + ".DB", damaged);
    try {
      TParadoxFile::Open(path, false);
      ADD_FAILURE() << "opened damaged table " << i;
    } catch (const EDatabaseError& e) {
      EXPECT_NE(e.Message().find(path), std::string::npos) << e.Message();
      EXPECT_NE(e.Message().find(i < cases.size() ? cases[i].Words : "header"), std::string::npos) << e.Message();
    }
    EXPECT_EQ(Folder.Read(path), damaged);
  }
}

// pxlib alone walks this chain for ever.
TEST_F(ParadoxFileTest, LoopingBlockChainFailsWithoutHanging) {
  TParadoxFile::Create(Path, SmallColumns(), SmallRecords(250), 250);
  std::string image = Folder.Read(Path);
  ASSERT_EQ(PxHeaderWord(reinterpret_cast<const uint8_t*>(image.data()) + paradox_header::LastBlock), 4);
  size_t lastBlock = 2048 + 3 * 2048;
  image[lastBlock] = 2;
  Folder.Write(Path, image);
  EXPECT_TRUE(OpenFailsInTime(Path, 30));
  EXPECT_EQ(Folder.Read(Path), image);
}

TEST_F(ParadoxFileTest, ReadOnlyOpenRefusesChanges) {
  TParadoxFile::Create(Path, SmallColumns(), SmallRecords(3), 3);
  auto file = TParadoxFile::Open(Path, true);
  EXPECT_THROW(file->Delete(0), EDatabaseError);
  EXPECT_EQ(file->RecordCount(), 3);
}

// A log record that renames the first record, as a post writes it.
TLogRecord RenameFirst(const std::string& image, const std::string& name) {
  const uint64_t first = 2048 + 6;
  std::string record = SmallRecord(1, name, -1);
  return {image.size(), image.size(), {{first, image.substr(first, record.size()), record}}};
}

// A crash may come before, during or after the table is written: whatever
// part of the change reached the table, the open replays the log.
TEST_F(ParadoxFileTest, LogIsReplayedAtOpenWhateverReachedTheTable) {
  TParadoxFile::Create(Path, SmallColumns(), SmallRecords(30), 30);
  const std::string before = Folder.Read(Path);
  TLogRecord record = RenameFirst(before, "renamed");
  for (size_t written : {size_t(0), size_t(10), record.Ranges[0].New.size()}) {
    Folder.Write(Path, before);
    {
      TTableLog log(Path);
      log.Append(record, LogBaseOf(before));
    }
    std::string partial = before;
    partial.replace(record.Ranges[0].Offset, written, record.Ranges[0].New.substr(0, written));
    Folder.Write(Path, partial);
    auto file = TParadoxFile::Open(Path, true);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file->Record(0)) + 4), "renamed");
    EXPECT_EQ(file->Notice(), "");
    EXPECT_FALSE(TTableLog(Path).Exists());
    EXPECT_EQ(PxlibRows(Path)[0].Name, "renamed");
  }
}

// The record being written when the crash came never reached the table.
TEST_F(ParadoxFileTest, TornLastRecordIsDropped) {
  TParadoxFile::Create(Path, SmallColumns(), SmallRecords(30), 30);
  const std::string before = Folder.Read(Path);
  std::string logPath;
  {
    TTableLog log(Path);
    log.Append(RenameFirst(before, "first"), LogBaseOf(before));
    size_t firstEnd = log.Size();
    log.Append(RenameFirst(before, "second"), {});
    logPath = log.Path();
    std::string bytes = Folder.Read(logPath);
    Folder.Write(logPath, bytes.substr(0, firstEnd + (bytes.size() - firstEnd) / 2));
  }
  auto file = TParadoxFile::Open(Path, false);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(file->Record(0)) + 4), "first");
  EXPECT_EQ(file->Notice(), "");
  EXPECT_FALSE(TTableLog(Path).Exists());
}

// A log left by a crash, then the table replaced by another: the log is not
// applied, not deleted, and the user is told.
TEST_F(ParadoxFileTest, StaleLogBesideADifferentTableIsKeptAsideNotApplied) {
  TParadoxFile::Create(Path, SmallColumns(), SmallRecords(30), 30);
  std::string logBytes;
  {
    TTableLog log(Path);
    log.Append(RenameFirst(Folder.Read(Path), "stale"), LogBaseOf(Folder.Read(Path)));
    logBytes = Folder.Read(log.Path());
  }
  std::filesystem::remove(Path);
  TParadoxFile::Create(Path, SmallColumns(), SmallRecords(67), 67);
  const std::string other = Folder.Read(Path);
  auto file = TParadoxFile::Open(Path, false);
  EXPECT_EQ(file->RecordCount(), 67);
  EXPECT_EQ(Folder.Read(Path), other);
  std::string kept = Path + "-log.kept";
  EXPECT_EQ(Folder.Read(kept), logBytes);
  EXPECT_FALSE(TTableLog(Path).Exists());
  EXPECT_NE(file->Notice().find(Path + "-log'"), std::string::npos) << file->Notice();
  EXPECT_NE(file->Notice().find(kept), std::string::npos) << file->Notice();
  file.reset();
  // A second stale log finds a free name beside the first.
  {
    TTableLog log(Path);
    log.Append(RenameFirst(SmallRecords(1)[0] + std::string(4000, 'x'), "x"), LogBaseOf("x"));
  }
  EXPECT_NE(TParadoxFile::Open(Path, false)->Notice().find(kept + "2"), std::string::npos);
  EXPECT_EQ(Folder.Read(Path), other);
}

// A log whose sizes are far beyond its table and itself is foreign, found so
// without making room for those sizes.
TEST_F(ParadoxFileTest, LogWithHugeSizesIsKeptAsideWithoutAllocating) {
  TParadoxFile::Create(Path, SmallColumns(), SmallRecords(3), 3);
  const std::string before = Folder.Read(Path);
  const uint64_t huge = uint64_t(1) << 42;
  for (TLogBase base : {TLogBase{huge, 0}, LogBaseOf(before)}) {
    {
      TTableLog log(Path);
      log.Append({base.Size, huge + 8, {{huge, "", "12345678"}}}, base);
    }
    EXPECT_NE(TParadoxFile::Open(Path, false)->Notice().find("kept"), std::string::npos);
    EXPECT_EQ(Folder.Read(Path), before);
  }
}

// A log that fails its own check beside a table a crash left torn: nothing is
// applied or deleted, and the error names both.
TEST_F(ParadoxFileTest, DamagedLogBesideATornTableLeavesBothForRepair) {
  TParadoxFile::Create(Path, SmallColumns(), SmallRecords(30), 30);
  std::string before = Folder.Read(Path);
  std::string logPath = Path + "-log";
  {
    TTableLog log(Path);
    log.Append(RenameFirst(before, "one"), LogBaseOf(before));
    log.Append(RenameFirst(before, "two"), {});
  }
  std::string damagedLog = Folder.Read(logPath);
  damagedLog[damagedLog.size() / 3] ^= 0x40;
  Folder.Write(logPath, damagedLog);
  std::string torn = before;
  torn[paradox_header::RecordCount] = 31;
  Folder.Write(Path, torn);
  try {
    TParadoxFile::Open(Path, false);
    ADD_FAILURE() << "opened a torn table";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(e.Message().find(Path + "'"), std::string::npos) << e.Message();
    EXPECT_NE(e.Message().find(logPath + ".kept"), std::string::npos) << e.Message();
  }
  EXPECT_EQ(Folder.Read(Path), torn);
  EXPECT_EQ(Folder.Read(logPath + ".kept"), damagedLog);

  // The same log beside a sound table: the table opens as it is.
  Folder.Write(Path, before);
  Folder.Write(logPath, damagedLog);
  auto file = TParadoxFile::Open(Path, false);
  EXPECT_NE(file->Notice().find("fails its check"), std::string::npos) << file->Notice();
  EXPECT_EQ(Folder.Read(Path), before);
}

// Posts write the log and the table in place; closing flushes the table and
// removes the log. A table file removed or replaced meanwhile takes no post.
TEST_F(ParadoxFileTest, PostsGoThroughTheLogAndStopWhenTheFileIsReplaced) {
  TParadoxFile::Create(Path, SmallColumns(), SmallRecords(3), 3);
  auto file = TParadoxFile::Open(Path, false);
  file->Append(SmallRecord(4, "four", 4), 4);
  EXPECT_TRUE(TTableLog(Path).Exists());
  EXPECT_EQ(PxlibRows(Path).size(), 4u);
  file->Checkpoint();
  EXPECT_EQ(std::filesystem::file_size(Path + "-log"), 0u);

  std::filesystem::rename(Path, Folder.File("MOVED.DB"));
  TParadoxFile::Create(Path, SmallColumns(), SmallRecords(1), 1);
  std::string replacement = Folder.Read(Path);
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      file->Update(0, SmallRecord(1, "lost", 1));
      ADD_FAILURE() << "wrote into a replaced table";
    } catch (const EDatabaseError& e) {
      EXPECT_NE(e.Message().find(Path), std::string::npos) << e.Message();
      EXPECT_NE(e.Message().find("replaced"), std::string::npos) << e.Message();
    }
    std::filesystem::remove(Path);
  }
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(file->Record(0)) + 4), "n1");
  file.reset();
  EXPECT_EQ(PxlibRows(Folder.File("MOVED.DB")).size(), 4u);
}

// An open table is its file, mapped read-only and shared with the page
// cache, not a copy on the heap, and is not read whole; also when an empty
// log lies beside it, as a kill after an idle moment leaves. A replay reads
// it, and maps it once its files are written.
TEST_F(ParadoxFileTest, AnOpenTableIsItsFileMappedNotACopy) {
  TParadoxFile::Create(Path, SmallColumns(), SmallRecords(40000), 40000);
  const std::string before = Folder.Read(Path);
  enum TBeside { NoLog, EmptyLog, LogToReplay };
  for (TBeside beside : {NoLog, EmptyLog, LogToReplay}) {
    if (beside == EmptyLog) Folder.Write(Path + "-log", "");
    if (beside == LogToReplay) TTableLog(Path).Append(RenameFirst(before, "renamed"), LogBaseOf(before));
    const std::size_t heap = HeapInUse(), read = BytesRead();
    auto file = TParadoxFile::Open(Path, false);
    EXPECT_LT(HeapInUse(), heap + before.size() / 2) << beside;
    if (beside != LogToReplay) {
      EXPECT_LT(BytesRead(), read + before.size() / 2) << beside;
    }
    EXPECT_EQ(MappingOf(Path), "r--s") << beside;
    EXPECT_FALSE(TTableLog(Path).Exists()) << beside;
    EXPECT_EQ(PxGetLong(file->Record(39999)), 40000);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file->Record(0)) + 4), beside == LogToReplay ? "renamed" : "n1");
  }
}

// The file takes a change only once the log holds it: a post the log
// refuses leaves the file and what the program reads as they were, and the
// next post goes through.
TEST_F(ParadoxFileTest, APostTheLogRefusesLeavesTheTableAsItWas) {
  TParadoxFile::Create(Path, SmallColumns(), SmallRecords(73), 73);
  auto file = TParadoxFile::Open(Path, false);
  file->Checkpoint();
  const std::string before = Folder.Read(Path);
  {
    TFileSizeLimit limit(1);
    EXPECT_THROW(file->Update(0, SmallRecord(1, "refused", 1)), EDatabaseError);
    EXPECT_THROW(file->Append(SmallRecord(74, "refused", 74), 74), EDatabaseError);
  }
  EXPECT_EQ(Folder.Read(Path), before);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(file->Record(0)) + 4), "n1");
  EXPECT_EQ(file->RecordCount(), 73);
  file->Append(SmallRecord(74, "taken", 74), 74);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(file->Record(73)) + 4), "taken");
  EXPECT_EQ(PxlibRows(Path).size(), 74u);
}

// Another program's writes show through the mapping, so they would be
// taken for the table's own: a table whose size or time of change is not
// what the program left takes no more changes, and keeps what the other
// program wrote.
TEST_F(ParadoxFileTest, ATableChangedByAnotherProgramTakesNoMoreChanges) {
  struct TForeignWrite {
    const char* What;
    std::function<void(int fd)> Write;
  };
  const std::vector<TForeignWrite> writes = {
      {"grown by a block", [](int fd) { EXPECT_EQ(pwrite(fd, std::string(2048, '\0').data(), 2048, 2 * 2048), 2048); }},
      {"restored in place with the copy's time", [](int fd) {
         EXPECT_EQ(pwrite(fd, "other", 5, 2048 + 6 + 4), 5);
         const struct timespec copied[2] = {{1000000000, 0}, {1000000000, 0}};
         EXPECT_EQ(futimens(fd, copied), 0);
       }},
  };
  for (const TForeignWrite& write : writes) {
    std::filesystem::remove(Path);
    TParadoxFile::Create(Path, SmallColumns(), SmallRecords(3), 3);
    auto file = TParadoxFile::Open(Path, false);
    file->Append(SmallRecord(4, "four", 4), 4);
    int fd = open(Path.c_str(), O_RDWR | O_CLOEXEC);
    write.Write(fd);
    close(fd);
    const std::string foreign = Folder.Read(Path);
    try {
      file->Update(1, SmallRecord(2, "mine", 2));
      ADD_FAILURE() << "wrote over a table " << write.What;
    } catch (const EDatabaseError& e) {
      EXPECT_NE(e.Message().find(Path), std::string::npos) << e.Message();
      EXPECT_NE(e.Message().find("another program"), std::string::npos) << e.Message();
    }
    file.reset();
    EXPECT_EQ(Folder.Read(Path), foreign) << write.What;
  }
}

// The log is made, empty, at the first idle moment, so that the first
// change does not wait for the folder's flush; closing removes it. A table
// replaced meanwhile gets none beside the name it no longer has.
TEST_F(ParadoxFileTest, TheFirstIdleMomentMakesTheLog) {
  TParadoxFile::Create(Path, SmallColumns(), SmallRecords(3), 3);
  auto file = TParadoxFile::Open(Path, false);
  EXPECT_FALSE(TTableLog(Path).Exists());
  file->Checkpoint();
  ASSERT_TRUE(TTableLog(Path).Exists());
  EXPECT_EQ(std::filesystem::file_size(Path + "-log"), 0u);
  file.reset();
  EXPECT_FALSE(TTableLog(Path).Exists());

  file = TParadoxFile::Open(Path, false);
  std::filesystem::rename(Path, Folder.File("MOVED.DB"));
  file->Checkpoint();
  EXPECT_FALSE(TTableLog(Path).Exists());
}

// Child processes must not inherit the table or its log.
TEST_F(ParadoxFileTest, EveryDescriptorIsClosedOnExec) {
  TParadoxFile::Create(Path, SmallColumns(), SmallRecords(3), 3);
  auto file = TParadoxFile::Open(Path, false);
  file->Append(SmallRecord(4, "four", 4), 4);
  std::vector<TOpenDescriptor> open = DescriptorsUnder(Folder.Path());
  for (const TOpenDescriptor& descriptor : open) EXPECT_TRUE(descriptor.CloseOnExec) << descriptor.Target;
  EXPECT_EQ(open.size(), 2u);  // the table and its log
}

}  // namespace
