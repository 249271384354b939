// The data-bound chart over a Paradox node table on disk.
#include <gtest/gtest.h>

#include <memory>

#include "tests/support/temp_folder.h"
#include "platform/data/paradox_file.h"
#include "platform/data/table.h"
#include "db_chart_fixture.h"
#include "tests/support/node_table.h"

namespace {

// Fixture that creates an empty Paradox file ZENDRIK.DB with the node columns in a temporary
// folder, opens a table on it and binds the data source. Members are built in declaration order,
// so Folder exists before the constructor body writes the file.
class DbChartTableTest : public ::testing::Test {
protected:
  DbChartTableTest() {
    TParadoxFile::Create(Folder.File("ZENDRIK.DB"), NodeColumns(), {}, 0);
    Table = OpenTable();
    Source.SetDataSet(Table.get());
  }
  // The chart is freed here, before the members are destroyed in reverse order, so it is gone
  // before Source and Table.
  ~DbChartTableTest() override { FreeAndNil(Chart); }

  TOwned<TTable> OpenTable() {
    TOwned<TTable> table(new TTable(nullptr));
    // The database name is the folder path with a trailing slash.
    table->SetDatabaseName(Folder.Path() + "/");
    table->SetTableName("ZENDRIK.DB");
    table->Open();
    return table;
  }

  void AddRecord(int Parent, const std::string& Name, int Order) {
    Table->Append();
    // A Parent of 0 leaves PARENT unset, which makes the record a top-level one.
    if (Parent) Table->FieldByName("PARENT")->SetAsInteger(Parent);
    Table->FieldByName("NAME")->SetAsString(Name);
    Table->FieldByName("ORDER")->SetAsInteger(Order);
    Table->Post();
  }

  TTempFolder Folder;
  TOwned<TTable> Table;
  TDataSource Source{nullptr};
  TqvDbOrgChart* Chart = new TqvDbOrgChart(nullptr);
};

TEST_F(DbChartTableTest, LoadsTheTableIntoItsTree) {
  // Trailing numbers are the IDs by append order. The expected "3(2,1),5" shows that children sort
  // by ORDER (2 before 1), that record 4 with a missing parent 42 is left out, and that record 5,
  // its own parent, becomes a top-level node.
  AddRecord(3, "Late child", 1);  // 1
  AddRecord(3, "First", 0);       // 2
  AddRecord(0, "Top", 0);         // 3
  AddRecord(42, "Orphan", 0);     // 4
  AddRecord(5, "Self", 1);        // 5
  BindNodeTable(Chart, &Source);
  EXPECT_EQ(DescribeKeys(Chart), "3(2,1),5");
  EXPECT_EQ(Describe(Chart), "Top(First,Late child),Self");
}

TEST_F(DbChartTableTest, RandomEditsReachTheFile) {
  AddRecord(0, "Root", 0);
  BindNodeTable(Chart, &Source);
  RunRandomEdits(Chart, *Table, 150, 77u);  // each change is flushed to disk
  std::string live = DescribeKeys(Chart);
  std::string names = Describe(Chart);
  // The chart goes first and the source is detached before the table closes, so nothing still
  // refers to the old table when the file is reopened.
  FreeAndNil(Chart);
  Source.SetDataSet(nullptr);
  Table.reset();
  // Everything written is in the file: a fresh table and chart show it.
  Table = OpenTable();
  Source.SetDataSet(Table.get());
  Chart = new TqvDbOrgChart(nullptr);
  BindNodeTable(Chart, &Source);
  EXPECT_EQ(DescribeKeys(Chart), live);
  EXPECT_EQ(Describe(Chart), names);
}

}  // namespace
