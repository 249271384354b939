#include "platform/data/paradox_file.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>
extern "C" {
#include <paradox.h>
}

#include "platform/core/exceptions.h"
#include "platform/data/journal.h"
#include "platform/data/paradox_values.h"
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

// Reads every record with pxlib's own reader.
std::vector<TPxRow> ReadWithPxlib(const std::string& path) {
  pxdoc_t* doc = PX_new();
  EXPECT_GE(PX_open_file(doc, path.c_str()), 0);
  std::vector<TPxRow> rows;
  for (int i = 0; i < PX_get_num_records(doc); ++i) {
    pxval_t** values = PX_retrieve_record(doc, i);
    EXPECT_NE(values, nullptr);
    if (!values) break;
    rows.push_back({values[0]->value.lval, values[1]->isnull ? "" : values[1]->value.str.val, values[2]->value.lval});
    for (int f = 0; f < 3; ++f) {
      if (values[f]->type == pxfAlpha && !values[f]->isnull) doc->free(doc, values[f]->value.str.val);
      doc->free(doc, values[f]);
    }
    doc->free(doc, values);
  }
  PX_close(doc);
  PX_delete(doc);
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
  auto rows = ReadWithPxlib(Path);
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
  auto rows = ReadWithPxlib(Path);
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
  EXPECT_EQ(ReadWithPxlib(Path).size(), 300u);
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
  std::string cut = Folder.File("CUT.DB");
  for (size_t size = 200; size < 2048; ++size) {
    Folder.Write(cut, image.substr(0, size));
    try {
      TParadoxFile::Open(cut, false);
      ADD_FAILURE() << "opened a table cut at " << size;
    } catch (const EDatabaseError& e) {
      EXPECT_NE(e.Message().find(cut), std::string::npos) << e.Message();
    }
    ASSERT_EQ(Folder.Read(cut), image.substr(0, size));
  }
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

TEST_F(ParadoxFileTest, InterruptedChangeIsRolledBackAtOpen) {
  TParadoxFile::Create(Path, SmallColumns(), SmallRecords(30), 30);
  std::string before = Folder.Read(Path);
  // What a crash between the table write and the journal's removal leaves.
  TRollbackJournal journal(Path);
  journal.Begin({{0, before.substr(0, 100)}, {4000, before.substr(4000, 50)}}, before.size());
  std::string damaged = before;
  std::memset(damaged.data(), 0x5A, 100);
  std::memset(damaged.data() + 4000, 0x5A, 50);
  damaged += std::string(3072, 'z');
  Folder.Write(Path, damaged);

  auto file = TParadoxFile::Open(Path, true);
  EXPECT_EQ(file->RecordCount(), 30);
  EXPECT_FALSE(journal.Exists());
  EXPECT_EQ(Folder.Read(Path), before);
}

TEST_F(ParadoxFileTest, IncompleteJournalLeavesTheTableAlone) {
  TParadoxFile::Create(Path, SmallColumns(), SmallRecords(30), 30);
  std::string before = Folder.Read(Path);
  TRollbackJournal journal(Path);
  journal.Begin({{0, std::string(100, 'q')}}, 10);
  std::string cut = Folder.Read(journal.Path());
  Folder.Write(journal.Path(), cut.substr(0, cut.size() - 3));
  auto file = TParadoxFile::Open(Path, false);
  EXPECT_FALSE(journal.Exists());
  EXPECT_EQ(Folder.Read(Path), before);
}

}  // namespace
