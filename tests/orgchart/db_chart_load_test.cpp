/*
 * Checks how TqvDbOrgChart builds its tree from the bound table and keeps table, cursor and tree
 * in step. The tests cover loading with orders, late parents, orphans, self-parents and null keys,
 * and reinitialising when the table opens, closes or changes its filter. They also cover refusing
 * fields of the wrong type, the cursor and the selection following each other, edits from the
 * table and from another link, cutting text to the field size, clamping images, recovery from a
 * failed reload, published properties and losing the data source.
 */
#include <gtest/gtest.h>

#include "platform/core/exceptions.h"
#include "platform/core/properties.h"
#include "platform/data/data_link.h"
#include "db_chart_fixture.h"

namespace {

TEST_F(DbChartTest, LoadsTreeWithOrdersLateParentsOrphansAndSelfParents) {
  int b = AddRecord(2, "B", 1);       // 1: its parent comes later
  int a = AddRecord(0, "A", 0);       // 2
  AddRecord(a, "C", 0);               // 3: before B by order
  AddRecord(99, "X", 0);              // 4: parent key names no record
  AddRecord(4, "Y", 0);               // 5: below the orphan
  AddRecord(6, "S", 5);               // 6: names itself: top level
  AddRecord(b, "D", 0);               // 7
  Bind();
  // C (order 0) comes before B (order 1) under A. X's parent 99 is missing, so X and Y are left
  // out, and S, naming itself, is at the top.
  EXPECT_EQ(DescribeKeys(Chart), "2(3,1(7)),6");
  EXPECT_EQ(Describe(Chart), "A(C,B(D)),S");
  EXPECT_EQ(Chart->Count(), 5);
  // The highest loaded key is 7.
  EXPECT_EQ(KeyText(Chart->MaxKey()), "7");
  EXPECT_TRUE(Node(6)->ParentKey().IsNull());
  EXPECT_EQ(Chart->FindNode(4), nullptr);
  EXPECT_EQ(Chart->FindNode(5), nullptr);
  ExpectNodesMatchRecords();
}

TEST_F(DbChartTest, SiblingsWithoutOrderFieldFollowTheirKeys) {
  for (int order : {5, 1, 3}) AddRecord(0, "N", order);
  Bind(false);
  // Orders 5, 1, 3 are ignored without an ORDER binding, so keys 1, 2, 3 give the order.
  EXPECT_EQ(DescribeKeys(Chart), "1,2,3");
}

TEST_F(DbChartTest, NullKeyAndNullOrder) {
  TMemoryDataSet data(nullptr);
  AddNodeTableDefs(data, ftInteger);
  data.Open();
  for (TVariant key : {TVariant(5), Null(), TVariant(3)}) {
    data.Append();
    data.FieldByName("ID")->SetValue(key);
    if (VarEqual(key, 5)) data.FieldByName("ORDER")->SetAsInteger(1);
    data.Post();
  }
  Source.SetDataSet(&data);
  Bind();
  // The null-key record is not loaded, and key 3 (order 0) comes before key 5 (order 1).
  EXPECT_EQ(DescribeKeys(Chart), "3,5");  // a null order counts as 0
  // Source goes back to the fixture's table before the local table is destroyed.
  Source.SetDataSet(&Data);
}

TEST_F(DbChartTest, OpeningClosingAndFilterChangesReinitialise) {
  AddRecord(0, "A", 0);
  Data.Close();
  Bind();
  EXPECT_EQ(Describe(Chart), "A");
  Data.Close();
  EXPECT_EQ(Chart->Count(), 0);
  EXPECT_FALSE(Chart->IsReady());
  Data.Open();
  int deletions = 0;
  Chart->OnDeletion = TqvOcEvent([&deletions](TObject*, TqvOcNode*) { ++deletions; });
  // Moving the cursor deletes no nodes, while each filter change rebuilds them, so there is one
  // deletion per change.
  Data.First();  // any other data-set change reloads into the same nodes
  EXPECT_EQ(deletions, 0);
  Data.SetFiltered(true);
  EXPECT_EQ(deletions, 1);
  Data.SetFilter("ID > 0");
  EXPECT_EQ(deletions, 2);
  EXPECT_EQ(Describe(Chart), "A");
  Chart->OnDeletion = nullptr;
}

TEST_F(DbChartTest, FieldsOfTheWrongTypeAreNotBound) {
  AddRecord(0, "A", 0);
  // NAME and CBY are not integers and NOSUCH is no field; with the parent field missing the chart
  // is not ready and loads nothing.
  Chart->SetOrderFieldName("NAME");  // not an integer: keys order siblings
  Chart->SetImageFieldName("CBY");
  Chart->SetKeyFieldName("ID");
  Chart->SetParentFieldName("NOSUCH");
  Chart->SetDataSource(&Source);
  EXPECT_FALSE(Chart->IsReady());
  EXPECT_EQ(Chart->Count(), 0);
  Chart->SetParentFieldName("PARENT");
  EXPECT_TRUE(Chart->IsReady());
  EXPECT_EQ(Chart->Count(), 1);
  // The image field stayed unbound, so the node keeps -1.
  EXPECT_EQ(Node(1)->ImageIndex(), -1);
}

TEST_F(DbChartTest, CursorAndSelectionFollowEachOther) {
  int a = AddRecord(0, "A", 0);
  AddRecord(a, "B", 0);
  AddRecord(77, "Orphan", 0);
  AddRecord(a, "C", 1);
  Bind();
  Data.First();
  EXPECT_EQ(NameOf(Chart->Selected()), "A");
  // Records are 1 A, 2 B, 3 Orphan, 4 C, so moving by 3 from the first record reaches C, and Prior
  // reaches the orphan.
  Data.MoveBy(3);
  EXPECT_EQ(NameOf(Chart->Selected()), "C");
  Data.Prior();  // the orphan's record has no node
  EXPECT_EQ(Chart->Selected(), nullptr);
  Chart->SetSelected(Node(2));
  EXPECT_EQ(Data.RecNo(), 2);
  EXPECT_EQ(Chart->CurrentRecNo(), 1);
  bool allow = false;
  // Asking about node 1 moves the cursor to its record.
  Chart->CanChange(Node(1), allow);
  EXPECT_TRUE(allow);
  EXPECT_EQ(Data.RecNo(), 1);
}

TEST_F(DbChartTest, FieldEditsReachTheSelectedNodeWithoutWriting) {
  AddRecord(0, "A", 0);
  Bind();
  Data.Edit();
  Data.FieldByName("NAME")->SetAsString("Edited");
  Data.FieldByName("IMAGE")->SetAsInteger(3);
  EXPECT_EQ(Node(1)->Text(), "Edited");
  EXPECT_EQ(Node(1)->ImageIndex(), 3);
  // The node shows unposted field edits and the table stays in edit state; Cancel discards them.
  EXPECT_EQ(Data.State(), dsEdit);
  Data.Cancel();
}

// Another control posting into the table: the tree reloads.
class TOtherLink : public TDataLink {};

TEST_F(DbChartTest, RecordsChangedElsewhereReloadTheTree) {
  int a = AddRecord(0, "A", 0);
  AddRecord(a, "B", 0);
  AddRecord(0, "C", 1);
  Bind();
  TOtherLink other;
  other.SetDataSource(&Source);
  Data.First();
  Data.Next();
  Data.Edit();
  Data.FieldByName("NAME")->SetAsString("Renamed");
  // Key 3 is C, so B moves under a parent loaded after it.
  Data.FieldByName("PARENT")->SetAsInteger(3);  // a parent loaded after it
  Data.Post();
  EXPECT_EQ(Describe(Chart), "A,C(Renamed)");
  Data.Edit();
  Data.FieldByName("PARENT")->SetAsInteger(a);
  Data.FieldByName("ORDER")->SetAsInteger(9);
  Data.Post();
  AddRecord(a, "D", 5);
  // D (order 5) comes before Renamed (order 9).
  EXPECT_EQ(Describe(Chart), "A(D,Renamed),C");
  Data.First();
  // The remaining records name the deleted A as parent, so they drop out as orphans.
  Data.Delete();  // A goes, and its subtree with it
  EXPECT_EQ(Describe(Chart), "C");
  ExpectNodesMatchRecords();
  // The link leaves Source before it goes out of scope.
  other.SetDataSource(nullptr);
}

TEST_F(DbChartTest, TextsAreCutToTheFieldSize) {
  AddRecord(0, "A", 0);
  Bind();
  Node(1)->SetText(std::string(150, 'x'));
  // NAME holds 100 characters, so both the node and the record keep 100.
  EXPECT_EQ(Node(1)->Text(), std::string(100, 'x'));
  Chart->LocateNode(Node(1));
  EXPECT_EQ(Value("NAME").AsString(), std::string(100, 'x'));
}

TEST_F(DbChartTest, ImageValuesAreClampedNotWrapped) {
  for (int image : {70000, -5, 4}) {
    AddRecord(0, "N", 0);
    Data.Edit();
    Data.FieldByName("IMAGE")->SetAsInteger(image);
    Data.Post();
  }
  AddRecord(0, "Null image", 0);
  Bind();
  // 70000 clamps to 32767; -5 and a null image both give -1.
  EXPECT_EQ(Node(1)->ImageIndex(), 32767);
  EXPECT_EQ(Node(2)->ImageIndex(), -1);
  EXPECT_EQ(Node(3)->ImageIndex(), 4);
  EXPECT_EQ(Node(4)->ImageIndex(), -1);
}

TEST_F(DbChartTest, FailedReloadLeavesTheChartUsable) {
  AddRecord(0, "A", 2);
  AddRecord(0, "B", 1);
  AddRecord(0, "C", 0);
  Bind();
  Data.Last();
  Chart->OnLoadNode = TqvOcEvent([](TObject*, TqvOcNode* Node) {
    if (Node->Text() == "B") throw EDatabaseError("damaged record");
  });
  // Orders put C, B, A in that order; the handler throws on B during the reload.
  EXPECT_THROW(Chart->Reload(), EDatabaseError);
  EXPECT_TRUE(Chart->Linked());
  EXPECT_FALSE(Data.ControlsDisabled());
  // The chart stays linked, the table's controls are enabled again, and the chart is empty.
  EXPECT_EQ(Chart->Count(), 0);  // no node points at a stale record
  Chart->OnLoadNode = nullptr;
  Data.First();
  // The next table event reloads the tree in full.
  EXPECT_EQ(Describe(Chart), "C,B,A");
  ExpectNodesMatchRecords();
}

TEST_F(DbChartTest, PublishedProperties) {
  for (const char* name : {"DataSource", "KeyFieldName", "ParentFieldName", "TextFieldName", "OrderFieldName",
                           "ImageFieldName", "KeyOrder", "OnNewKey", "OnLoadNode", "Images", "Options"})
    EXPECT_TRUE(IsPublishedProp(TqvDbOrgChart::StaticClass(), name)) << name;
  EXPECT_EQ(FindClass("TqvDbOrgChart"), TqvDbOrgChart::StaticClass());
}

TEST_F(DbChartTest, FreedDataSourceUnbindsTheChart) {
  AddRecord(0, "A", 0);
  auto* source = new TDataSource(nullptr);
  source->SetDataSet(&Data);
  BindNodeTable(Chart, source);
  EXPECT_EQ(Chart->Count(), 1);
  delete source;
  // Freeing the source clears the binding and empties the chart.
  EXPECT_EQ(Chart->DataSource(), nullptr);
  EXPECT_EQ(Chart->Count(), 0);
}

}  // namespace
