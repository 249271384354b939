// The program's path through the data-bound inspector: editing WIDTH in its
// spin row fires the field's change handler, which makes the bound chart
// write the node's record back and post it, from inside the inspector's own
// write. One post, no recursion, the editor shows the stored value, the
// chart the new width, and the value is there after the data set reopens;
// on an in-memory data set and on a Paradox table on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "inspector/data_rows/spin_row.h"
#include "inspector/data/db_inspector.h"
#include "inspector/data/data_link.h"
#include "orgchart/db_chart.h"
#include "platform/controls/form.h"
#include "platform/data/data_source.h"
#include "platform/data/memory_dataset.h"
#include "platform/data/paradox_file.h"
#include "platform/data/table.h"
#include "platform/win/virtual_keys.h"
#include "tests/orgchart/db_chart_fixture.h"
#include "tests/support/headless_app.h"
#include "tests/support/node_table.h"
#include "tests/support/temp_folder.h"

namespace {

enum class TNodeStore { Memory, Paradox };

void CtrlPress(THeadlessBackend& Keyboard, UINT Key) {
  Keyboard.KeyDown(VK_CONTROL);
  Keyboard.PressKey(Key);
  Keyboard.KeyUp(VK_CONTROL);
}

class DBInspectorChartTest : public HeadlessAppTest, public ::testing::WithParamInterface<TNodeStore> {
protected:
  void SetUp() override {
    HeadlessAppTest::SetUp();
    Form = TForm::CreateNew(Application);
    Form->SetBounds(0, 0, 800, 600);
    Data = CreateNodeStore();
    Data->Open();
    for (const char* name : {"Boss", "Aide"}) {
      Data->Append();
      Data->FieldByName("NAME")->SetAsString(name);
      Data->FieldByName("WIDTH")->SetAsInteger(90);
      Data->Post();
    }
    Source = new TDataSource(Form);
    Source->SetDataSet(Data);
    Chart = new TqvDbOrgChart(Form);
    Chart->SetParent(Form);
    Chart->SetBounds(0, 0, 400, 600);
    BindNodeTable(Chart, Source);
    Insp = new TqvDBInspector(Form);
    Insp->SetName("Insp");
    Insp->SetParent(Form);
    Insp->SetBounds(400, 0, 300, 300);
    Insp->SetDefaultFields(false);
    Width = static_cast<TqvInspectorDBSpinRow*>(Insp->AddRow(TqvInspectorDBSpinRow::StaticClass()));
    Width->SetFieldName("WIDTH");
    Insp->SetDataSource(Source);
    Form->Show();
    Process();
  }

  TDataSet* CreateNodeStore() {
    if (GetParam() == TNodeStore::Memory) {
      auto* data = new TMemoryDataSet(Form);
      AddNodeTableDefs(*data);
      return data;
    }
    TParadoxFile::Create(Folder.File("ZENDRIK.DB"), NodeColumns(), {}, 0);
    auto* table = new TTable(Form);
    table->SetDatabaseName(Folder.Path() + "/");
    table->SetTableName("ZENDRIK.DB");
    return table;
  }

  void Process() { Application->ProcessMessages(); }

  // What the program's WIDTH handler does; counts how deep it runs.
  void HandleWidthChangesAsTheProgramDoes(int& Deepest) {
    Data->FieldByName("WIDTH")->OnChange = [this, &Deepest, depth = 0](TField* Sender) mutable {
      Deepest = std::max(Deepest, ++depth);
      if (Data->State() == dsEdit) Chart->Selected()->SetWidth(QvOcClampToWord(Sender->AsInteger()));
      --depth;
    };
  }

  TTempFolder Folder;
  TForm* Form = nullptr;
  TDataSet* Data = nullptr;
  TDataSource* Source = nullptr;
  TqvDbOrgChart* Chart = nullptr;
  TqvDBInspector* Insp = nullptr;
  TqvInspectorDBSpinRow* Width = nullptr;
};

struct TWidthEdit {
  const char* Name;
  std::function<void(THeadlessBackend&)> Keys;
  int Expected;
};

TEST_P(DBInspectorChartTest, EditingWidthInItsSpinRowPostsOnceFromInsideTheInspectorsWrite) {
  TqvOcNode* aide = Chart->FindNode(2);
  ASSERT_NE(aide, nullptr);
  Chart->SetSelected(aide);
  ASSERT_EQ(Data->FieldByName("NAME")->AsString(), "Aide");
  int posts = 0, deepest = 0;
  Data->AfterPost = [&](TDataSet*) { ++posts; };
  HandleWidthChangesAsTheProgramDoes(deepest);
  const std::vector<TWidthEdit> edits = {
      {"typed", [](THeadlessBackend& Keyboard) {
         Keyboard.PressKey(VK_BACK);
         Keyboard.PressKey(VK_BACK);
         Keyboard.TypeText("150");
       }, 150},
      {"spin step", [](THeadlessBackend& Keyboard) { CtrlPress(Keyboard, VK_UP); }, 151},
  };
  Insp->SetFocus();
  for (const TWidthEdit& edit : edits) {
    SCOPED_TRACE(edit.Name);
    posts = 0;
    Insp->SetFocusedNode(Width->Node());
    Insp->ShowEditor();
    Process();
    edit.Keys(*Headless);
    Process();
    EXPECT_EQ(Data->State(), dsEdit);
    Headless->PressKey(VK_DOWN);
    Process();
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(deepest, 1) << "the handler ran inside itself";
    EXPECT_EQ(Data->State(), dsBrowse);
    EXPECT_EQ(Data->FieldByName("WIDTH")->AsInteger(), edit.Expected);
    EXPECT_EQ(Data->FieldByName("NAME")->AsString(), "Aide");
    EXPECT_EQ(aide->StoredWidth(), edit.Expected);
    ASSERT_TRUE(Insp->Editor());
    EXPECT_EQ(Insp->Editor()->GetValueText(), std::to_string(edit.Expected));
    EXPECT_FALSE(Insp->DataLink()->IsModified());
  }
  // The record as the data set reads it again, from the file for a table.
  Data->Close();
  Data->Open();
  TqvDbOcNode* reloaded = Chart->FindNode(2);
  ASSERT_NE(reloaded, nullptr);
  ASSERT_TRUE(Chart->LocateNode(reloaded));
  EXPECT_EQ(Data->FieldByName("WIDTH")->AsInteger(), 151);
  EXPECT_EQ(Data->FieldByName("NAME")->AsString(), "Aide");
}

INSTANTIATE_TEST_SUITE_P(NodeStores, DBInspectorChartTest, ::testing::Values(TNodeStore::Memory, TNodeStore::Paradox),
                         [](const ::testing::TestParamInfo<TNodeStore>& info) {
                           return info.param == TNodeStore::Memory ? "InMemory" : "ParadoxTable";
                         });

}  // namespace
