#include "platform/data/table.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <csignal>
#include <functional>
#include <filesystem>
#include <random>
#include <set>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/data/fields/blob_fields.h"
#include "platform/data/fields/date_time_fields.h"
#include "platform/data/fields/integer_fields.h"
#include "platform/data/fields/string_field.h"
#include "platform/data/paradox_file.h"
#include "platform/data/paradox_values.h"
#include "tests/support/process_memory.h"
#include "tests/support/pxlib_reader.h"
#include "tests/support/temp_folder.h"
#include "tests/support/node_table.h"

namespace {

class TableTest : public ::testing::Test {
protected:
  TableTest() {
    TParadoxFile::Create(Folder.File("ZENDRIK.DB"), NodeColumns(), {}, 0);
    Table.SetDatabaseName(Folder.Path() + "/");
    Table.SetTableName("ZENDRIK.DB");
  }

  void AddNode(const std::string& name, int parent) {
    Table.Append();
    Table.FieldByName("NAME")->SetAsString(name);
    Table.FieldByName("PARENT")->SetAsInteger(parent);
    Table.Post();
  }

  void AddNodeAndClose(const std::string& name) {
    Table.Open();
    AddNode(name, 0);
    Table.Close();
  }

  TTempFolder Folder;
  TTable Table{nullptr};
};

TEST_F(TableTest, AutoIncrementKeyIsReadableRightAfterPostAndValuesSurviveReopening) {
  Table.Open();
  EXPECT_EQ(Table.FieldCount(), 13);
  Table.AfterInsert = [](TDataSet* data) { data->FieldByName("WIDTH")->SetAsInteger(90); };
  AddNode("Root", 0);
  EXPECT_EQ(Table.FieldByName("ID")->AsInteger(), 1);
  AddNode("Zoë", 1);
  EXPECT_EQ(Table.FieldByName("ID")->AsInteger(), 2);
  EXPECT_EQ(Table.RecNo(), 2);
  Table.First();
  Table.Edit();
  Table.FieldByName("CDATE")->SetAsDateTime(EncodeDate(2001, 2, 3));
  Table.Post();
  Table.Close();

  Table.Open();
  ASSERT_EQ(Table.RecordCount(), 2);
  EXPECT_EQ(Table.FieldByName("CDATE")->AsDateTime(), EncodeDate(2001, 2, 3));
  EXPECT_TRUE(Table.FieldByName("CBY")->IsNull());
  Table.Last();
  EXPECT_EQ(Table.FieldByName("NAME")->AsString(), "Zoë");
  EXPECT_EQ(Table.FieldByName("WIDTH")->AsInteger(), 90);
  Table.Delete();
  AddNode("third", 1);
  EXPECT_EQ(Table.FieldByName("ID")->AsInteger(), 3);
}

TEST_F(TableTest, PersistentFieldsAreCheckedAgainstTheFile) {
  TComponent form(nullptr);
  auto addField = [&](TField* field, const char* name) {
    field->SetFieldName(name);
    field->SetDataSet(&Table);
  };
  addField(new TAutoIncField(&form), "ID");
  auto* name = new TStringField(&form);
  name->SetSize(100);
  addField(name, "NAME");
  Table.Open();
  EXPECT_EQ(Table.FieldCount(), 2);
  Table.Append();
  Table.FieldByName("NAME")->SetAsString("x");
  Table.Post();
  Table.Close();

  auto* wrong = new TDateField(&form);
  addField(wrong, "PARENT");
  std::string before = Folder.Read(Table.TablePath());
  try {
    Table.Open();
    FAIL() << "opened with a mismatching field";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(e.Message().find(Table.TablePath()), std::string::npos) << e.Message();
    EXPECT_NE(e.Message().find("PARENT"), std::string::npos) << e.Message();
  }
  EXPECT_FALSE(Table.Active());
  EXPECT_EQ(Folder.Read(Table.TablePath()), before);
  wrong->Free();
  name->SetSize(50);
  EXPECT_THROW(Table.Open(), EDatabaseError);
}

TEST_F(TableTest, MissingTableAndReadOnlyTable) {
  Table.SetTableName("NOPE.DB");
  EXPECT_THROW(Table.Open(), EDatabaseError);
  Table.SetTableName("ZENDRIK.DB");
  Table.SetReadOnly(true);
  Table.Open();
  EXPECT_FALSE(Table.CanModify());
  EXPECT_THROW(Table.Append(), EDatabaseError);
}

// Another process holding the table open until the holder goes.
class TOtherProcess {
public:
  TOtherProcess(const std::string& path, bool readOnly) {
    int ready[2];
    if (pipe(ready) != 0 || pipe(FRelease) != 0) throw std::runtime_error("pipe");
    FChild = fork();
    if (FChild == 0) {
      close(ready[0]);
      close(FRelease[1]);
      auto file = TParadoxFile::Open(path, readOnly);
      char byte = 1;
      if (write(ready[1], &byte, 1) != 1 || read(FRelease[0], &byte, 1) < 0) _exit(1);
      _exit(0);
    }
    close(ready[1]);
    close(FRelease[0]);
    char byte;
    if (read(ready[0], &byte, 1) != 1) throw std::runtime_error("the other process did not open the table");
    close(ready[0]);
  }
  ~TOtherProcess() {
    close(FRelease[1]);
    waitpid(FChild, nullptr, 0);
  }

private:
  int FRelease[2];
  pid_t FChild;
};

TEST_F(TableTest, TableReadByAnotherProcessOpensReadOnly) {
  AddNodeAndClose("kept");
  {
    TOtherProcess reader(Table.TablePath(), true);
    Table.Open();
    EXPECT_FALSE(Table.CanModify());
    EXPECT_EQ(Table.FieldByName("NAME")->AsString(), "kept");
    EXPECT_THROW(Table.Edit(), EDatabaseError);
    Table.Close();
  }
  Table.Open();
  EXPECT_TRUE(Table.CanModify());
}

TEST_F(TableTest, TableWrittenByAnotherProcessDoesNotOpen) {
  AddNodeAndClose("kept");
  TOtherProcess writer(Table.TablePath(), false);
  for (bool readOnly : {false, true}) {
    Table.SetReadOnly(readOnly);
    try {
      Table.Open();
      ADD_FAILURE() << "opened a table another process writes, read-only " << readOnly;
    } catch (const EDatabaseError& e) {
      EXPECT_NE(e.Message().find(Table.TablePath()), std::string::npos) << e.Message();
      EXPECT_NE(e.Message().find("locked"), std::string::npos) << e.Message();
    }
    EXPECT_FALSE(Table.Active());
  }
}

TEST_F(TableTest, LargeTableOpensWithOneReadOfTheFile) {
  constexpr int Count = 100000;
  TParadoxColumns columns = {{"ID", TParadoxType::AutoInc, 4, 0}, {"W", TParadoxType::Long, 4, 4}};
  std::vector<std::string> records;
  for (int i = 1; i <= Count; ++i) {
    std::string record(8, '\0');
    PxPutLong(reinterpret_cast<uint8_t*>(record.data()), i);
    PxPutLong(reinterpret_cast<uint8_t*>(record.data()) + 4, -i);
    records.push_back(record);
  }
  std::string path = Folder.File("BIG.DB");
  TParadoxFile::Create(path, columns, records, Count);
  uint64_t fileSize = std::filesystem::file_size(path);
  Table.SetTableName("BIG.DB");

  TProcessReads before = ProcessReads();
  Table.Open();
  Table.Last();
  int last = Table.FieldByName("W")->AsInteger();
  TProcessReads after = ProcessReads();
  EXPECT_EQ(Table.RecordCount(), Count);
  EXPECT_EQ(last, -Count);
  // Hundreds of blocks, one read call of the whole file (reading the counters
  // adds two calls and a few bytes).
  EXPECT_LE(after.Calls - before.Calls, 6u);
  EXPECT_LE(after.Bytes - before.Bytes, fileSize + 4096);
  EXPECT_GT(fileSize / 2048, 300u);
}

// Each column type is written through the table and read back after reopening;
// a value a column cannot hold is refused naming the file and the field.
TEST_F(TableTest, EveryColumnTypeRoundTripsThroughTheFile) {
  TParadoxColumns columns = {
      {"S", TParadoxType::Short, 2},      {"L", TParadoxType::Long, 4},       {"N", TParadoxType::Number, 8},
      {"C", TParadoxType::Currency, 8},   {"B", TParadoxType::BCD, 17, 0, 2}, {"F", TParadoxType::Logical, 1},
      {"D", TParadoxType::Date, 4},       {"T", TParadoxType::Time, 4},       {"TS", TParadoxType::Timestamp, 8},
      {"A", TParadoxType::Alpha, 10},     {"Y", TParadoxType::Bytes, 4},      {"M", TParadoxType::MemoBlob, 20},
      {"NIL", TParadoxType::Long, 4}};
  LayOutColumns(columns);
  TParadoxFile::Create(Folder.File("TYPES.DB"), columns, {}, 0);
  Table.SetTableName("TYPES.DB");
  const TDateTime day = EncodeDate(2001, 2, 3), time = EncodeTime(13, 14, 15, 500);
  const std::string bytes("a\0b\xff", 4);
  Table.Open();
  Table.Append();
  Table.FieldByName("S")->SetAsInteger(-300);
  Table.FieldByName("L")->SetAsInteger(-123456);
  Table.FieldByName("N")->SetAsFloat(-2.5);
  Table.FieldByName("C")->SetAsFloat(12.25);
  Table.FieldByName("B")->SetAsString("-1234.56");
  Table.FieldByName("F")->SetAsBoolean(true);
  Table.FieldByName("D")->SetAsDateTime(day);
  Table.FieldByName("T")->SetAsDateTime(time);
  Table.FieldByName("TS")->SetAsDateTime(day + time);
  Table.FieldByName("A")->SetAsString("Grüße");
  Table.FieldByName("Y")->SetAsString(bytes);
  Table.FieldByName("M")->SetAsString("short memo");
  Table.Post();
  Table.Close();
  Table.Open();
  EXPECT_EQ(Table.FieldByName("S")->AsInteger(), -300);
  EXPECT_EQ(Table.FieldByName("L")->AsInteger(), -123456);
  EXPECT_EQ(Table.FieldByName("N")->AsFloat(), -2.5);
  EXPECT_EQ(Table.FieldByName("C")->AsFloat(), 12.25);
  EXPECT_EQ(Table.FieldByName("B")->AsCurrency().Scaled, -12345600);
  EXPECT_TRUE(Table.FieldByName("F")->AsBoolean());
  EXPECT_EQ(Table.FieldByName("D")->AsDateTime(), day);
  EXPECT_NEAR(Table.FieldByName("T")->AsDateTime(), time, 1e-9);
  EXPECT_NEAR(Table.FieldByName("TS")->AsDateTime(), day + time, 1e-9);
  EXPECT_EQ(Table.FieldByName("A")->AsString(), "Grüße");
  EXPECT_EQ(Table.FieldByName("Y")->AsString(), bytes);
  EXPECT_EQ(Table.FieldByName("M")->AsString(), "short memo");
  EXPECT_TRUE(Table.FieldByName("NIL")->IsNull());

  Table.Edit();
  Table.FieldByName("A")->SetAsString("漢字");
  try {
    Table.Post();
    FAIL() << "stored text outside the code page";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(e.Message().find(Table.TablePath()), std::string::npos) << e.Message();
    EXPECT_NE(e.Message().find("field 'A'"), std::string::npos) << e.Message();
  }
  Table.Cancel();
  EXPECT_EQ(Table.FieldByName("A")->AsString(), "Grüße");
}

// Stored values out of their type's range are read as database errors naming
// the table and the field, never as a standard exception or an overflow.
TEST_F(TableTest, ValuesOutOfRangeAreDatabaseErrorsNamingTableAndField) {
  TParadoxColumns columns = {{"D", TParadoxType::Date, 4}, {"T", TParadoxType::Time, 4},
                             {"TS", TParadoxType::Timestamp, 8}, {"B", TParadoxType::BCD, 17, 0, 0},
                             {"N", TParadoxType::Number, 8}};
  LayOutColumns(columns);
  auto put = [](std::string& record, int offset, auto write) { write(reinterpret_cast<uint8_t*>(record.data()) + offset); };
  struct Case { const char* Field; std::function<void(uint8_t*)> Write; };
  std::vector<Case> cases = {
      {"D", [](uint8_t* d) { PxPutLong(d, INT32_MAX); }},
      {"D", [](uint8_t* d) { PxPutLong(d, INT32_MIN + 1); }},
      {"D", [](uint8_t* d) { PxPutLong(d, -1); }},
      {"T", [](uint8_t* d) { PxPutLong(d, 86400000); }},
      {"T", [](uint8_t* d) { PxPutLong(d, -5); }},
      {"TS", [](uint8_t* d) { PxPutDouble(d, 1e300); }},
      {"TS", [](uint8_t* d) { PxPutDouble(d, std::nan("")); }},
      {"B", [](uint8_t* d) { PxPutBCD(d, 0, "99999999999999999999999999999999"); }},
      {"B", [](uint8_t* d) { d[0] = 0xC0; d[5] = 0xAB; }},
      {"N", [](uint8_t* d) { PxPutDouble(d, INFINITY); }},
  };
  std::vector<std::string> records;
  for (const Case& c : cases) {
    std::string record(size_t(columns.back().Offset + columns.back().Size), '\0');
    for (const TParadoxColumn& column : columns)
      if (column.Name == c.Field) put(record, column.Offset, c.Write);
    records.push_back(record);
  }
  TParadoxFile::Create(Folder.File("BAD.DB"), columns, records, 0);
  Table.SetTableName("BAD.DB");
  Table.Open();
  for (const Case& c : cases) {
    try {
      Table.FieldByName(c.Field)->AsVariant();
      ADD_FAILURE() << "read a bad value of " << c.Field << " in record " << Table.RecNo();
    } catch (const EDatabaseError& e) {
      EXPECT_NE(e.Message().find(Table.TablePath()), std::string::npos) << e.Message();
      EXPECT_NE(e.Message().find(std::string("field '") + c.Field + "'"), std::string::npos) << e.Message();
    }
    Table.Next();
  }
}

TEST_F(TableTest, TextOutsideTheCodePageIsRefusedWithoutWriting) {
  Table.Open();
  Table.Append();
  Table.FieldByName("NAME")->SetAsString("漢字");
  EXPECT_THROW(Table.Post(), EDatabaseError);
  EXPECT_EQ(Table.State(), dsInsert);
  Table.Cancel();
  EXPECT_EQ(Table.RecordCount(), 0);
}

// The kill test's table: the node table with a memo and a picture column,
// whose values are longer than the part kept in the record.
TParadoxColumns NodeColumnsWithNotes() {
  TParadoxColumns columns = NodeColumns();
  columns.push_back({"NOTE", TParadoxType::MemoBlob, 20});
  columns.push_back({"PICTURE", TParadoxType::Graphic, 15});
  LayOutColumns(columns);
  return columns;
}

// A memo of varying length (one to several blocks of the blob file) that
// only `key` gives.
std::string NoteFor(const std::string& key) {
  std::string note;
  size_t size = 100 + std::hash<std::string>{}(key) % 12000;
  while (note.size() < size) note += key + ";";
  return note;
}

// The note a record of the kill test must hold: an edit sets WIDTH and the
// note together.
std::string ExpectedNote(const std::string& name, bool edited, int width) {
  return NoteFor(edited ? "width " + std::to_string(width) : name);
}

std::string ExpectedBitmap(const std::string& name, bool edited, int width) {
  return "BM" + ExpectedNote(name + " picture", edited, width);
}

std::string ExpectedPicture(const std::string& name, bool edited, int width) {
  return AddPictureHeader(ExpectedBitmap(name, edited, width));
}

// The IDs of the node table as pxlib reads the file and its blob file; every
// note must be whole.
std::set<int> IdsReadByPxlib(const std::string& path, const std::string& blobPath) {
  std::set<int> ids;
  ReadWithPxlib(
      path,
      [&](pxval_t** values) {
        int id = int(values[0]->value.lval);
        ids.insert(id);
        // pxlib reads a null WIDTH as a number, so either note may be right.
        std::string note(values[13]->value.str.val, size_t(values[13]->value.str.len));
        std::string picture(values[14]->value.str.val, size_t(values[14]->value.str.len));
        std::string name = values[2]->value.str.val;
        int width = int(values[5]->value.lval);
        EXPECT_TRUE(note == ExpectedNote(name, false, 0) || note == ExpectedNote("", true, width))
            << "pxlib reads a wrong note in record " << id;
        // pxlib gives a graphic value without the picture header.
        EXPECT_TRUE(picture == ExpectedBitmap(name, false, 0) || picture == ExpectedBitmap(name, true, width))
            << "pxlib reads a wrong picture in record " << id;
      },
      blobPath);
  return ids;
}

// What the child of the kill test reports through its pipe.
constexpr int OpenedMessage = -1;
constexpr int RefusedMessage = -2;

void Report(int report, int message) {
  if (write(report, &message, sizeof message) != sizeof message) _exit(1);
}

// Opens the node table (replaying the log a kill left), reports that, then
// posts: appends, edits now and then, a checkpoint every few posts, each
// with a long note and picture; every returned append is reported. A
// refused post is reported, and the child waits to be killed. Never returns.
[[noreturn]] void PostUntilKilled(const std::string& folder, int report) {
  TTable table(nullptr);
  table.SetDatabaseName(folder);
  table.SetTableName("ZENDRIK");
  table.Open();
  Report(report, OpenedMessage);
  try {
    for (int n = 0;; ++n) {
      if (n % 5 == 4) table.FlushBuffers();
      if (n % 3 == 2 && table.RecordCount() > 4) {
        table.Last();
        table.Edit();
        table.FieldByName("WIDTH")->SetAsInteger(n);
        table.FieldByName("NOTE")->SetAsString(ExpectedNote("", true, n));
        table.FieldByName("PICTURE")->SetAsString(ExpectedPicture(table.FieldByName("NAME")->AsString(), true, n));
        table.Post();
        continue;
      }
      table.Append();
      std::string name = "node " + std::to_string(n);
      table.FieldByName("NAME")->SetAsString(name);
      table.FieldByName("NOTE")->SetAsString(ExpectedNote(name, false, 0));
      table.FieldByName("PICTURE")->SetAsString(ExpectedPicture(name, false, 0));
      table.Post();
      Report(report, table.FieldByName("ID")->AsInteger());
    }
  } catch (const EDatabaseError&) {
    Report(report, RefusedMessage);
  }
  for (;;) pause();
}

// How a round of the kill test finds the blob file.
enum class TBlobDamage { None, Missing, Short };

TBlobDamage BlobDamageIn(int round) {
  if (round % 20 == 10) return TBlobDamage::Missing;
  return round % 20 == 15 ? TBlobDamage::Short : TBlobDamage::None;
}

// The table's log replayed and gone, so that damage to the blob file meets
// the table alone.
void OpenAndClose(const std::string& folder) {
  TTable table(nullptr);
  table.SetDatabaseName(folder);
  table.SetTableName("ZENDRIK.DB");
  table.Open();
}

// Every ID a copy of the table, its blob file and its log holds once opened
// (and the log replayed), leaving the files themselves as they are; every
// note must be whole.
std::set<int> IdsAfterReplayOfACopy(const TTempFolder& folder, std::string& notice) {
  std::filesystem::path copy = folder.File("copy");
  std::filesystem::remove_all(copy);
  std::filesystem::create_directory(copy);
  for (const char* name : {"ZENDRIK.DB", "ZENDRIK.MB", "ZENDRIK.DB-log"})
    if (std::filesystem::exists(folder.File(name))) std::filesystem::copy_file(folder.File(name), copy / name);
  TTable table(nullptr);
  table.SetDatabaseName(copy.string());
  table.SetTableName("ZENDRIK.DB");
  table.Open();
  notice = table.OpenNotice();
  std::set<int> ids;
  for (table.First(); !table.Eof(); table.Next()) {
    int id = table.FieldByName("ID")->AsInteger();
    ids.insert(id);
    TField* width = table.FieldByName("WIDTH");
    std::string name = table.FieldByName("NAME")->AsString();
    EXPECT_EQ(table.FieldByName("NOTE")->AsString(), ExpectedNote(name, !width->IsNull(), width->AsInteger()))
        << "wrong note in record " << id;
    EXPECT_EQ(table.FieldByName("PICTURE")->AsString(), ExpectedPicture(name, !width->IsNull(), width->AsInteger()))
        << "wrong picture in record " << id;
  }
  return ids;
}

// A child posting records is killed at random moments: during its posts and
// checkpoints, and, in every other round, early enough to fall in its open,
// where it replays the log the previous kill left. After each kill pxlib
// reads the table and its blob file as the kill left them, and a copy of
// the files and the log is opened: both hold every reported record, and
// every record's note and picture whole. In a few rounds the blob file is
// missing or cut short: the child's posts are refused and leave it as it is.
TEST_F(TableTest, KilledWritersNeverLosePostedRecords) {
  std::filesystem::remove(Table.TablePath());
  TParadoxFile::Create(Table.TablePath(), NodeColumnsWithNotes(), {}, 0);
  std::mt19937 random(12345);
  std::set<int> reported;
  int killsInOpen = 0, killsWithLog = 0;
  useconds_t openTime = 20000;
  for (int round = 0; round < 60; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::string blobPath = Folder.File("ZENDRIK.MB"), saved = blobPath + ".saved";
    TBlobDamage damage = std::filesystem::exists(blobPath) ? BlobDamageIn(round) : TBlobDamage::None;
    std::string damaged;
    if (damage != TBlobDamage::None) {
      OpenAndClose(Folder.Path());
      std::filesystem::copy_file(blobPath, saved, std::filesystem::copy_options::overwrite_existing);
      if (damage == TBlobDamage::Missing) std::filesystem::remove(blobPath);
      else std::filesystem::resize_file(blobPath, std::filesystem::file_size(blobPath) / 2);
      damaged = Folder.Read(blobPath);
    }
    std::error_code missing;
    bool logLeft = std::filesystem::file_size(Table.TablePath() + "-log", missing) > 0;
    auto started = std::chrono::steady_clock::now();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      PostUntilKilled(Folder.Path(), fds[1]);
    }
    close(fds[1]);
    bool opened = false, refused = false;
    size_t reportedBefore = reported.size();
    int message;
    auto take = [&] {
      if (message == RefusedMessage) {
        refused = true;
      } else if (message == OpenedMessage) {
        opened = true;
        openTime = useconds_t(std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count());
      } else {
        reported.insert(message);
      }
    };
    if (damage != TBlobDamage::None) {
      // Until the refusal, or a post that went through.
      while (!refused && reported.size() == reportedBefore && read(fds[0], &message, sizeof message) == sizeof message)
        take();
    } else if (round % 2 == 1) {
      usleep(std::uniform_int_distribution<useconds_t>(0, openTime * 3 / 2)(random));
    } else {
      // After the first reported post, so that these rounds check one at least.
      while (read(fds[0], &message, sizeof message) == sizeof message && message == OpenedMessage) take();
      if (message != OpenedMessage) take();
      usleep(std::uniform_int_distribution<useconds_t>(0, 100000)(random));
    }
    kill(child, SIGKILL);
    while (read(fds[0], &message, sizeof message) == sizeof message) take();
    close(fds[0]);
    waitpid(child, nullptr, 0);
    killsInOpen += !opened;
    killsWithLog += !opened && logLeft;
    if (damage != TBlobDamage::None) {
      EXPECT_TRUE(refused) << "round " << round;
      EXPECT_EQ(reported.size(), reportedBefore) << "round " << round;
      EXPECT_EQ(std::filesystem::exists(blobPath), damage == TBlobDamage::Short) << "round " << round;
      EXPECT_EQ(Folder.Read(blobPath), damaged) << "round " << round;
      std::filesystem::rename(saved, blobPath);
    } else {
      EXPECT_FALSE(refused) << "round " << round;
    }

    // No blob file before the first post.
    std::set<int> readByPxlib = IdsReadByPxlib(Table.TablePath(), std::filesystem::exists(blobPath) ? blobPath : "");
    for (int posted : reported) ASSERT_TRUE(readByPxlib.count(posted)) << "pxlib misses record " << posted << " after kill " << round;
    std::string notice;
    std::set<int> stored = IdsAfterReplayOfACopy(Folder, notice);
    EXPECT_EQ(notice, "");
    for (int posted : reported) ASSERT_TRUE(stored.count(posted)) << "record " << posted << " lost after kill " << round;
  }
  EXPECT_GE(reported.size(), 50u);
  std::printf("%d kills, %d in the child's open (%d with a log to replay), %zu records reported\n", 60, killsInOpen,
              killsWithLog, reported.size());
}

}  // namespace
