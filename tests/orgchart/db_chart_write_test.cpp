/*
 * Tests of how a data-bound chart writes tree edits back to its dataset: inserted nodes and their
 * keys and orders, refused posts, moves, subtree deletes, node property changes, streamed settings
 * and read-only tables. Most tests use DbChartTest's AddRecord, Bind, Node and Value over its Data
 * set. IntegerKeyTest binds the chart to a separate memory dataset with an integer ID. Records
 * dumps every row so a test can check the exact field contents an operation left behind, including
 * which ORDER values it renumbered.
 */
#include <gtest/gtest.h>

#include "platform/core/exceptions.h"
#include "platform/core/streams.h"
#include "db_chart_fixture.h"

namespace {

// Every record as "ID:PARENT:NAME:ORDER", in table order.
std::vector<std::string> Records(TDataSet& Data) {
  // Steps back by the current record number to the start and walks RecordCount records. It then
  // moves by the difference from the start position, so the caller's current record is restored.
  std::vector<std::string> records;
  int start = Data.RecNo();
  Data.MoveBy(-start);
  for (int i = 0; i < Data.RecordCount(); ++i, Data.MoveBy(1)) {
    std::string record;
    for (const char* field : {"ID", "PARENT", "NAME", "ORDER"})
      record += KeyText(Data.FieldByName(field)->Value()) + (field[0] == 'O' ? "" : ":");
    records.push_back(record);
  }
  Data.MoveBy(start - Data.RecNo());
  return records;
}

TEST_F(DbChartTest, InsertAppendsRecordsWithKeyParentOrderAndDefaults) {
  int a = AddRecord(0, "A", 0);
  AddRecord(a, "B", 5);
  AddRecord(a, "C", 6);
  AddRecord(a, "D", 9);
  AddRecord(0, "E", 1);
  Bind();
  Data.AfterInsert = TDataSetNotifyEvent([](TDataSet* DataSet) {
    DataSet->FieldByName("NAME")->SetAsString("New Item");
    DataSet->FieldByName("WIDTH")->SetAsInteger(90);
  });
  // The ID keys here must be generated without calling the handler, so any call fails the test.
  Chart->OnNewKey = TqvOcNewKeyEvent([](TObject*, const TVariant&, TVariant&) { ADD_FAILURE() << "asked for a key"; });
  // After Bind the cursor is on the last record; one step back puts it on D (RecNo 4), where the
  // insert must leave it.
  Data.MoveBy(-1);  // D's record
  TqvOcNode* added = Chart->Insert(Node(3), 0);  // behind B
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(Data.RecNo(), 4);
  EXPECT_EQ(Data.State(), dsBrowse);
  // The new record takes the next key, 6, and B's order plus one, 6. C, which held 6, is pushed to
  // 7, while D at 9 already follows it and is left alone.
  EXPECT_EQ(KeyText(static_cast<TqvDbOcNode*>(added)->Key()), "6");
  EXPECT_EQ(Records(Data), (std::vector<std::string>{"1:null:A:0", "2:1:B:5", "3:1:C:7", "4:1:D:9", "5:null:E:1",
                                                      "6:1:New Item:6"}));
  // The record for the first child of E gets order 0 and parent 5, and AfterInsert still supplies
  // its WIDTH default of 90.
  TqvOcNode* first = Chart->AddChildFirst(Node(5), 0);
  ASSERT_TRUE(Chart->LocateNode(first));
  EXPECT_EQ(Value("ORDER").AsInteger(), 0);
  EXPECT_EQ(Value("PARENT").AsInteger(), 5);
  EXPECT_EQ(Value("WIDTH").AsInteger(), 90);
  EXPECT_EQ(DescribeKeys(Chart), "1(2,6,3,4),5(7)");
  EXPECT_EQ(DescribeTable(Data), DescribeKeys(Chart));
  Chart->OnNewKey = nullptr;
  Data.AfterInsert = nullptr;
}

// Fixture that replaces the source's dataset with Keyed, a memory table whose ID is an integer,
// and binds the chart to it.
class IntegerKeyTest : public DbChartTest {
protected:
  IntegerKeyTest() {
    AddNodeTableDefs(Keyed, ftInteger);
    Keyed.Open();
    Source.SetDataSet(&Keyed);
    BindNodeTable(Chart, &Source);
  }
  ~IntegerKeyTest() override { FreeAndNil(Chart); }

  TVariant AddedKey() {
    TqvOcNode* node = Chart->AddChild(nullptr, 0);
    // A refused add yields "none" rather than a null node, so it shows up in the key comparison.
    return node ? static_cast<TqvDbOcNode*>(node)->Key() : TVariant("none");
  }

  TMemoryDataSet Keyed{nullptr};
};

// On an empty table keys start at 0 and then grow by one. An offered 1 is not above the largest
// key, 1, so 2 is used instead; an offered 10 is taken as given.
TEST_F(IntegerKeyTest, KeysGrowFromZeroAndLowKeysFromTheHandlerAreOverruled) {
  EXPECT_EQ(KeyText(AddedKey()), "0");
  EXPECT_EQ(KeyText(AddedKey()), "1");
  TVariant offered = 1;
  Chart->OnNewKey = TqvOcNewKeyEvent([&offered](TObject*, const TVariant&, TVariant& Key) { Key = offered; });
  EXPECT_EQ(KeyText(AddedKey()), "2");
  offered = 10;
  EXPECT_EQ(KeyText(AddedKey()), "10");
  Chart->OnNewKey = nullptr;
  EXPECT_EQ(Keyed.RecordCount(), 4);
  Keyed.Last();
  EXPECT_EQ(Keyed.FieldByName("ID")->AsInteger(), 10);
}

TEST_F(DbChartTest, StringKeysComeFromTheHandlerOrTheInsertFails) {
  TMemoryDataSet data(nullptr);
  AddNodeTableDefs(data, ftString);
  data.Open();
  Source.SetDataSet(&data);
  Bind();
  std::string offered = "k1";
  Chart->OnNewKey = TqvOcNewKeyEvent([&offered](TObject*, const TVariant&, TVariant& Key) { Key = offered; });
  TqvOcNode* first = Chart->AddChild(nullptr, 0);
  ASSERT_NE(first, nullptr);
  try {
    // Text keys are not generated. A duplicate offer raises EVariantError and leaves the chart,
    // the node and the table as they were.
    Chart->AddChild(first, 0);  // "k1" again is not above the largest key
    ADD_FAILURE() << "no exception";
  } catch (const EVariantError& e) {
    EXPECT_EQ(e.Message(), "Cannot create new key.");
  }
  EXPECT_EQ(Chart->Count(), 1);
  EXPECT_EQ(first->Count(), 0);
  EXPECT_EQ(data.RecordCount(), 1);
  EXPECT_TRUE(Chart->Linked());
  offered = "k2";
  ASSERT_NE(Chart->AddChild(first, 0), nullptr);
  EXPECT_EQ(DescribeKeys(Chart), "k1(k2)");
  EXPECT_EQ(Chart->FindNode("k2"), first->GetFirstChild());
  EXPECT_EQ(Chart->FindNode(2), nullptr);  // an integer matches no text key
  Chart->OnNewKey = nullptr;
  // The chart is freed before the fixture's Data is restored, while the local data set it was
  // bound to still exists.
  FreeAndNil(Chart);
  Source.SetDataSet(&Data);
}

TEST_F(DbChartTest, RefusedPostLeavesNeitherNodeNorRecord) {
  AddRecord(0, "A", 0);
  AddRecord(0, "B", 1);
  Bind();
  Data.First();
  bool refuse = true;
  Data.BeforePost = TDataSetNotifyEvent([&refuse](TDataSet*) {
    if (refuse) throw EDatabaseError("refused");
  });
  // BeforePost throws, so the add must roll back completely: no child node, no extra record,
  // browse state, and the cursor and selection back on A.
  EXPECT_THROW(Chart->AddChild(Node(2), 0), EDatabaseError);
  EXPECT_EQ(Chart->Count(), 2);
  EXPECT_EQ(Node(2)->Count(), 0);
  EXPECT_EQ(Data.RecordCount(), 2);
  EXPECT_EQ(Data.State(), dsBrowse);
  EXPECT_EQ(Data.RecNo(), 1);
  EXPECT_EQ(NameOf(Chart->Selected()), "A");
  EXPECT_TRUE(Chart->Linked());
  // A refused edit leaves the record as it was and the cursor in place.
  EXPECT_THROW(Node(2)->SetText("B2"), EDatabaseError);
  EXPECT_EQ(Data.State(), dsBrowse);
  EXPECT_EQ(Data.RecNo(), 1);
  refuse = false;
  Data.BeforePost = nullptr;
  // With posting allowed again the same edits succeed and the nodes and records match.
  Node(2)->SetText("B");
  ASSERT_NE(Chart->AddChild(Node(2), 0), nullptr);
  ExpectNodesMatchRecords();
}

TEST_F(DbChartTest, FailedInsertIntoAnEmptyChartLeavesNoSelection) {
  Bind();
  Data.BeforePost = TDataSetNotifyEvent([](TDataSet*) { throw EDatabaseError("refused"); });
  // A failed first insert must not leave a selection pointing at a node that was never kept.
  EXPECT_THROW(Chart->AddChild(nullptr, 0), EDatabaseError);
  Data.BeforePost = nullptr;
  EXPECT_EQ(Chart->Count(), 0);
  EXPECT_EQ(Chart->Selected(), nullptr);
}

TEST_F(IntegerKeyTest, RequiredParentFieldMakesTopLevelRecordsNameThemselves) {
  // With PARENT required a top-level record cannot leave it null, so it stores its own ID. Here
  // the root gets key 0 and PARENT 0.
  Keyed.FieldByName("PARENT")->SetRequired(true);
  TqvOcNode* top = Chart->AddChild(nullptr, 0);
  Chart->AddChild(top, 0);
  ASSERT_TRUE(Chart->LocateNode(top));
  EXPECT_EQ(Keyed.FieldByName("PARENT")->AsInteger(), 0);
  Keyed.First();  // reloads
  EXPECT_EQ(DescribeKeys(Chart), "0(1)");
  // After the reload that self-reference is read back as no parent, so 0 is still a root.
  EXPECT_TRUE(Node(0)->ParentKey().IsNull());
}

TEST_F(DbChartTest, MoveRewritesParentAndTheOrdersThatFollow) {
  int a = AddRecord(0, "A", 0);
  AddRecord(a, "B", 0);
  int e = AddRecord(0, "E", 1);
  AddRecord(e, "F", 0);
  AddRecord(e, "G", 1);
  AddRecord(e, "H", 7);
  Bind();
  Data.First();
  // B moves under E at index 1. Its record gets parent 3 and order 1, and G is pushed from 1 to 2,
  // while H at 7 already follows and F keeps 0.
  Chart->MoveNode(Node(3), Node(2), 1);  // B between F and G
  EXPECT_EQ(Records(Data), (std::vector<std::string>{"1:null:A:0", "2:3:B:1", "3:null:E:1", "4:3:F:0", "5:3:G:2",
                                                      "6:3:H:7"}));
  EXPECT_EQ(Data.RecNo(), 1);
  Chart->MoveNode(nullptr, Node(4), 0);  // F to the top, before A
  EXPECT_EQ(DescribeKeys(Chart), "4,1,3(2,5,6)");
  EXPECT_EQ(DescribeTable(Data), DescribeKeys(Chart));
  // E would become a child of its own descendant B, so the move changes nothing.
  Chart->MoveNode(Node(2), Node(3), 0);  // into its own subtree: refused
  EXPECT_EQ(DescribeKeys(Chart), "4,1,3(2,5,6)");
  ExpectNodesMatchRecords();
}

TEST_F(DbChartTest, KeyOrderGivesMovedFollowersNewKeys) {
  int a = AddRecord(0, "A", 0);
  AddRecord(a, "B", 0);
  AddRecord(0, "C", 0);
  Bind(false);
  // With key order on, a move renumbers the followers' keys. A becomes 4 after C's 3, and B's
  // PARENT is rewritten to 4 while B keeps its own key 2.
  Chart->SetKeyOrder(true);
  Chart->MoveNode(nullptr, Node(3), 0);  // C before A: A and its child follow with new keys
  EXPECT_EQ(DescribeKeys(Chart), "3,4(2)");
  // Found by the new key only.
  ASSERT_NE(Chart->FindNode(4), nullptr);
  EXPECT_EQ(Chart->FindNode(4)->Text(), "A");
  EXPECT_EQ(Chart->FindNode(a), nullptr);
  EXPECT_EQ(Records(Data), (std::vector<std::string>{"4:null:A:0", "2:4:B:0", "3:null:C:0"}));
  Data.First();
  EXPECT_EQ(DescribeKeys(Chart), "3,4(2)");
}

TEST_F(DbChartTest, DeleteRemovesTheSubtreesRecordsParentFirst) {
  int a = AddRecord(0, "A", 0);
  int b = AddRecord(a, "B", 0);
  AddRecord(b, "C", 0);
  int d = AddRecord(b, "D", 1);
  AddRecord(d, "E", 0);
  AddRecord(a, "F", 1);
  AddRecord(0, "G", 1);
  Bind();
  std::vector<int> deleted;
  Data.BeforeDelete = TDataSetNotifyEvent(
      [&deleted](TDataSet* DataSet) { deleted.push_back(DataSet->FieldByName("ID")->AsInteger()); });
  Chart->SetSelected(Node(7));
  Chart->Delete(Node(2));
  Data.BeforeDelete = nullptr;
  // Deleting B's subtree removes B (2), C (3), D (4) and then D's child E (5), leaving A, F and G.
  EXPECT_EQ(deleted, (std::vector<int>{2, 3, 4, 5}));
  EXPECT_EQ(Data.RecordCount(), 3);
  EXPECT_EQ(DescribeKeys(Chart), "1(6),7");
  EXPECT_EQ(NameOf(Chart->Selected()), "G");
  EXPECT_EQ(Data.FieldByName("ID")->AsInteger(), 7);  // back on the selected record
  for (int key : {1, 6, 7}) {
    bool allow = false;
    // Each remaining node can still be selected, which shows the chart's nodes still line up with
    // the records.
    Chart->CanChange(Node(key), allow);
    EXPECT_TRUE(allow) << key;
  }
  // Deleting the selected node's subtree moves the selection and the cursor.
  Chart->SetSelected(Node(6));
  // A's subtree holds the selected F, so the selection and the cursor move to G, the only record
  // left.
  Chart->Delete(Node(1));
  EXPECT_EQ(NameOf(Chart->Selected()), "G");
  EXPECT_EQ(Data.FieldByName("ID")->AsInteger(), 7);
  EXPECT_EQ(Data.RecordCount(), 1);
  ExpectNodesMatchRecords();
}

TEST_F(DbChartTest, NodeChangesAreWrittenAndTheCursorReturns) {
  AddRecord(0, "A", 0);
  AddRecord(0, "B", 1);
  Bind();
  Data.First();
  // Both changes are written to B's record, yet the cursor returns to A's (RecNo 1).
  Node(2)->SetText("Bee");
  Node(2)->SetImageIndex(4);
  EXPECT_EQ(Data.RecNo(), 1);
  Data.Next();
  EXPECT_EQ(Value("NAME").AsString(), "Bee");
  EXPECT_EQ(Value("IMAGE").AsInteger(), 4);
}

TEST_F(DbChartTest, StreamedSettingsArePostedOnce) {
  AddRecord(0, "A", 0);
  Bind();
  TqvOcNodeInfo info;
  info.Width = 120;
  info.ImageIndex = 7;
  uint8_t bytes[TqvOcNodeInfo::Size];
  info.Encode(bytes);
  TMemoryStream stream;
  stream.WriteBuffer(bytes, sizeof(bytes));
  stream.SetPosition(0);
  int posts = 0;
  // Counts the posts so the test can check that both streamed settings are written in a single
  // post.
  Data.AfterPost = TDataSetNotifyEvent([&posts](TDataSet*) { ++posts; });
  Node(1)->ReadData(&stream);
  Data.AfterPost = nullptr;
  EXPECT_EQ(posts, 1);
  EXPECT_EQ(Value("IMAGE").AsInteger(), 7);
}

TEST_F(DbChartTest, ReadOnlyTableChangesNoRecordAndKeepsItsNodes) {
  AddRecord(0, "A", 0);
  AddRecord(0, "B", 1);
  // The table is closed and made read-only before binding, so every edit below must leave records
  // and nodes unchanged.
  Data.Close();
  Data.SetReadOnly(true);
  Bind();
  // No node is added, since the table cannot take a new record.
  EXPECT_EQ(Chart->AddChild(Node(1), 0), nullptr);
  Chart->MoveNode(Node(1), Node(2), 0);
  Chart->Delete(Node(2));
  EXPECT_EQ(DescribeKeys(Chart), "1,2");
  Node(2)->SetText("Changed");
  Chart->LocateNode(Node(2));
  EXPECT_EQ(Value("NAME").AsString(), "B");
}

TEST_F(DbChartTest, NodesWhoseRecordsMovedCannotBeSelected) {
  for (const char* name : {"A", "B", "C"}) AddRecord(0, name, 0);
  Bind();
  Data.First();
  // The chart gets no notice of this delete, so its nodes still expect A's record at the top.
  Data.DisableControls();  // the chart does not hear this delete
  Data.Delete();
  bool allow = true;
  // The node for C no longer matches its record's place, so the selection is refused and the
  // cursor stays on record 1.
  Chart->CanChange(Node(3), allow);
  EXPECT_FALSE(allow);
  EXPECT_EQ(Data.RecNo(), 1);
  // Once controls are enabled the chart catches up and the same node can be selected again.
  Data.EnableControls();
  Chart->CanChange(Node(3), allow);
  EXPECT_TRUE(allow);
}

TEST_F(DbChartTest, RandomEditsKeepTableAndTreeInStep) {
  AddRecord(0, "Root", 0);
  Bind();
  // Runs 500 random edits with a fixed seed. A fresh chart bound to the same data must then show
  // the same keys and names.
  RunRandomEdits(Chart, Data, 500, 20240611u);
  ExpectNodesMatchRecords();
  std::string live = DescribeKeys(Chart);
  std::string names = Describe(Chart);
  FreeAndNil(Chart);
  Chart = new TqvDbOrgChart(nullptr);
  BindNodeTable(Chart, &Source);
  EXPECT_EQ(DescribeKeys(Chart), live);
  EXPECT_EQ(Describe(Chart), names);
}

}  // namespace
