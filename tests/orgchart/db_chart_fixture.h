/*
 * Support for tests of the data-bound chart. AddNodeTableDefs declares the node table and
 * BindNodeTable points a chart at its fields. DescribeKeys writes the chart's tree by key, while
 * DescribeTable derives the expected tree straight from the records, so the two can be compared as
 * strings. DbChartTest owns a table, a source and a chart; AddRecord and Bind open the table on
 * first use. RunRandomEdits drives random edits through the chart, checking after each step that
 * the record and node counts match, and every 50 steps that the whole tree matches.
 */
#pragma once
// A data-bound chart over an in-memory node table, and the tree the table
// describes, built independently of the chart: "1(2,3),4" lists keys.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "chart_fixture.h"
#include "orgchart/db_chart.h"
#include "platform/data/data_source.h"
#include "platform/data/dataset.h"
#include "platform/data/field.h"
#include "platform/data/memory_dataset.h"

// The node table's fields, with the key's type chosen.
inline void AddNodeTableDefs(TDataSet& Data, TFieldType KeyType = ftAutoInc) {
  TFieldDefs& defs = Data.FieldDefs();
  // String keys need a size; PARENT takes the key's type for string keys and is an integer
  // otherwise.
  defs.Add("ID", KeyType, KeyType == ftString ? 20 : 0);
  defs.Add("PARENT", KeyType == ftString ? ftString : ftInteger, KeyType == ftString ? 20 : 0);
  defs.Add("NAME", ftString, 100);
  defs.Add("CDATE", ftDate);
  defs.Add("CBY", ftString, 100);
  for (const char* name : {"WIDTH", "HEIGHT", "TYPE", "COLOR", "IMAGE", "IMAGEALIGN", "ORDER", "ALIGN"})
    defs.Add(name, ftInteger);
}

inline void BindNodeTable(TqvDbOrgChart* Chart, TDataSource* Source, bool WithOrder = true) {
  Chart->SetKeyFieldName("ID");
  Chart->SetParentFieldName("PARENT");
  Chart->SetTextFieldName("NAME");
  Chart->SetImageFieldName("IMAGE");
  // Without WithOrder the ORDER field is not bound and siblings follow their keys.
  if (WithOrder) Chart->SetOrderFieldName("ORDER");
  Chart->SetDataSource(Source);
}

// "null" doubles as the top-level parent in DescribeTable.
inline std::string KeyText(const TVariant& Key) { return Key.IsNull() ? "null" : Key.AsString(); }

inline std::string DescribeKeys(const TqvOcNode* First) {
  std::string result;
  for (const TqvOcNode* node = First; node; node = node->GetNextSibling()) {
    if (!result.empty()) result += ",";
    result += KeyText(static_cast<const TqvDbOcNode*>(node)->Key());
    if (node->Count() > 0) result += "(" + DescribeKeys(node->GetFirstChild()) + ")";
  }
  return result;
}

inline std::string DescribeKeys(TqvCustomOrgChart* Chart) {
  return Chart->RootNodeCount() ? DescribeKeys(Chart->RootNodes(0)) : "";
}

// The tree the records describe: children by ascending ORDER (then by
// position), self-parents at the top, records under a missing parent left
// out. Relative moves only, and back: a bound chart does not reload.
struct TTableRecord {
  std::string Key, Parent;
  TVariant Order;
};

inline std::string DescribeTable(TDataSet& Data, const char* OrderField = "ORDER") {
  std::map<std::string, std::vector<TTableRecord>> children;
  int start = Data.RecNo();
  // Moves back from the current record to the first one, and afterwards returns by the same
  // relative distance.
  Data.MoveBy(-start);
  for (int i = 0; i < Data.RecordCount(); ++i, Data.MoveBy(1)) {
    TTableRecord info{KeyText(Data.FieldByName("ID")->Value()), KeyText(Data.FieldByName("PARENT")->Value()),
                     Data.FieldByName(OrderField)->Value()};
    // Records with a null key are left out of the tree.
    if (info.Key == "null") continue;
    if (info.Parent == info.Key) info.Parent = "null";
    if (info.Order.IsNull()) info.Order = 0;
    // A record whose parent key names no record is filed under that key, which is never reached
    // from "null", so it and its subtree drop out (key 4 under 99).
    children[info.Parent].push_back(info);
  }
  Data.MoveBy(start - Data.RecNo());
  std::function<std::string(const std::string&)> describe = [&](const std::string& parent) {
    std::vector<TTableRecord>& list = children[parent];
    // stable_sort keeps table order among equal orders.
    std::stable_sort(list.begin(), list.end(),
                     [](const TTableRecord& a, const TTableRecord& b) { return VarCompare(a.Order, b.Order) < 0; });
    std::string result;
    for (const TTableRecord& info : list) {
      if (!result.empty()) result += ",";
      result += info.Key;
      if (!children[info.Key].empty()) result += "(" + describe(info.Key) + ")";
    }
    return result;
  };
  return describe("null");
}

class DbChartTest : public ::testing::Test {
protected:
  DbChartTest() {
    AddNodeTableDefs(Data);
    Source.SetDataSet(&Data);
  }
  // The body runs before Data and Source are destroyed, so the chart is freed while its source
  // still exists.
  ~DbChartTest() override { FreeAndNil(Chart); }

  // Appends a record; Parent 0 leaves PARENT null.
  int AddRecord(int Parent, const std::string& Name, int Order, int Id = 0) {
    if (!Data.Active()) Data.Open();
    Data.Append();
    // Id 0 lets the autoincrement pick the key.
    if (Id) Data.FieldByName("ID")->SetAsInteger(Id);
    if (Parent) Data.FieldByName("PARENT")->SetAsInteger(Parent);
    Data.FieldByName("NAME")->SetAsString(Name);
    Data.FieldByName("ORDER")->SetAsInteger(Order);
    Data.Post();
    return Data.FieldByName("ID")->AsInteger();
  }

  void Bind(bool WithOrder = true) {
    if (!Data.Active()) Data.Open();
    BindNodeTable(Chart, &Source, WithOrder);
  }

  TqvDbOcNode* Node(int Key) {
    TqvDbOcNode* node = Chart->FindNode(Key);
    EXPECT_NE(node, nullptr) << Key;
    return node;
  }

  // The current record's value of a field.
  TVariant Value(const char* Field) { return Data.FieldByName(Field)->Value(); }

  // Every node's record holds its key, parent, order and text.
  void ExpectNodesMatchRecords() {
    for (TqvOcNode* n = Chart->RootNodeCount() ? Chart->RootNodes(0) : nullptr; n; n = n->GetNext()) {
      auto* node = static_cast<TqvDbOcNode*>(n);
      // LocateNode moves the cursor to the node's record, so Value reads that record.
      ASSERT_TRUE(Chart->LocateNode(node)) << KeyText(node->Key());
      EXPECT_EQ(VarToStr(Value("NAME")), node->Text());
      EXPECT_TRUE(VarEqual(Value("ORDER"), node->Order())) << KeyText(node->Key());
    }
  }

  TMemoryDataSet Data{nullptr};
  TDataSource Source{nullptr};
  TqvDbOrgChart* Chart = new TqvDbOrgChart(nullptr);
};

inline std::vector<TqvOcNode*> AllNodes(TqvCustomOrgChart* Chart) {
  std::vector<TqvOcNode*> nodes;
  for (TqvOcNode* node = Chart->RootNodeCount() ? Chart->RootNodes(0) : nullptr; node; node = node->GetNext())
    nodes.push_back(node);
  return nodes;
}

// Inserts, moves, deletes and renames at random (a fixed seed), checking
// after every step that table and tree are in step.
inline void RunRandomEdits(TqvDbOrgChart* Chart, TDataSet& Data, int Steps, unsigned Seed) {
  std::mt19937 random(Seed);
  auto pick = [&random](int Count) { return int(std::uniform_int_distribution<int>(0, Count - 1)(random)); };
  int names = 0;
  for (int step = 0; step < Steps; ++step) {
    std::vector<TqvOcNode*> nodes = AllNodes(Chart);
    TqvOcNode* some = nodes.empty() ? nullptr : nodes[size_t(pick(int(nodes.size())))];
    // Below five nodes the step is always an insert. Otherwise the 20 choices split into 8
    // inserts, 5 moves, 4 renames, 2 deletes and 1 selection.
    int action = nodes.size() < 5 ? 0 : pick(20);
    if (action < 8) {
      TqvOcNode* parent = pick(4) == 0 ? nullptr : some;
      int count = parent ? parent->Count() : Chart->RootNodeCount();
      // Position drawn from -1 to count.
      TqvOcNode* node = Chart->InsertNode(parent, 0, pick(count + 2) - 1);
      ASSERT_NE(node, nullptr);
      node->SetText("N" + std::to_string(++names));
    } else if (action < 13) {
      TqvOcNode* parent = pick(5) == 0 ? nullptr : nodes[size_t(pick(int(nodes.size())))];
      // A node cannot move under itself or its descendants, so such a target falls back to the top
      // level.
      if (parent && (parent == some || parent->HasAsParent(some))) parent = nullptr;
      int count = parent ? parent->Count() : Chart->RootNodeCount();
      Chart->MoveNode(parent, some, pick(count + 1));
    } else if (action < 17) {
      some->SetText("R" + std::to_string(++names));
    } else if (action < 19) {
      Chart->Delete(some);
    } else {
      Chart->SetSelected(some);
    }
    ASSERT_EQ(Chart->Count(), Data.RecordCount()) << "step " << step;
    // Full tree comparison on steps 49, 99 and so on.
    if (step % 50 == 49) {
      std::string tree = DescribeKeys(Chart);
      ASSERT_EQ(tree, DescribeTable(Data)) << "step " << step;
    }
  }
}
