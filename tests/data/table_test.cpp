#include "platform/data/table.h"

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/data/fields/date_time_fields.h"
#include "platform/data/fields/integer_fields.h"
#include "platform/data/fields/string_field.h"
#include "platform/data/paradox_file.h"
#include "temp_folder.h"

namespace {

// The columns of the program's node table.
TParadoxColumns NodeColumns() {
  TParadoxColumns columns = {{"ID", TParadoxType::AutoInc, 4}, {"PARENT", TParadoxType::Long, 4},
                             {"NAME", TParadoxType::Alpha, 100}, {"CDATE", TParadoxType::Date, 4},
                             {"CBY", TParadoxType::Alpha, 100}};
  for (const char* name : {"WIDTH", "HEIGHT", "TYPE", "COLOR", "IMAGE", "IMAGEALIGN", "ORDER", "ALIGN"})
    columns.push_back({name, TParadoxType::Long, 4});
  int offset = 0;
  for (TParadoxColumn& column : columns) {
    column.Offset = offset;
    offset += column.Size;
  }
  return columns;
}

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

TEST_F(TableTest, TextOutsideTheCodePageIsRefusedWithoutWriting) {
  Table.Open();
  Table.Append();
  Table.FieldByName("NAME")->SetAsString("漢字");
  EXPECT_THROW(Table.Post(), EDatabaseError);
  EXPECT_EQ(Table.State(), dsInsert);
  Table.Cancel();
  EXPECT_EQ(Table.RecordCount(), 0);
}

// A child posts records and reports every returned post through a pipe; it
// is killed at random moments. Each reopening must hold every reported record.
TEST_F(TableTest, KilledWritersNeverLosePostedRecords) {
  std::mt19937 random(12345);
  std::set<int> reported;
  for (int round = 0; round < 50; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      TTable table(nullptr);
      table.SetDatabaseName(Folder.Path());
      table.SetTableName("ZENDRIK");
      table.Open();
      for (int n = 0;; ++n) {
        if (n % 3 == 2 && table.RecordCount() > 4) {
          table.Last();
          table.Edit();
          table.FieldByName("WIDTH")->SetAsInteger(n);
          table.Post();
          continue;
        }
        table.Append();
        table.FieldByName("NAME")->SetAsString("node " + std::to_string(n));
        table.Post();
        int id = table.FieldByName("ID")->AsInteger();
        if (write(fds[1], &id, sizeof id) != sizeof id) _exit(1);
      }
    }
    close(fds[1]);
    usleep(std::uniform_int_distribution<useconds_t>(5000, 150000)(random));
    kill(child, SIGKILL);
    int id;
    while (read(fds[0], &id, sizeof id) == sizeof id) reported.insert(id);
    close(fds[0]);
    waitpid(child, nullptr, 0);

    Table.Open();
    std::set<int> stored;
    for (Table.First(); !Table.Eof(); Table.Next()) stored.insert(Table.FieldByName("ID")->AsInteger());
    Table.Close();
    for (int posted : reported) ASSERT_TRUE(stored.count(posted)) << "record " << posted << " lost after kill " << round;
  }
  EXPECT_GT(reported.size(), 50u);
}

}  // namespace
