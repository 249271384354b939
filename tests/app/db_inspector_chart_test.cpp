// The program's path through the data-bound inspector: editing WIDTH fires
// the field's change handler, which makes the bound chart write the node's
// record back and post it, from inside the inspector's own write. One post,
// no recursion, the editor shows the stored value, the chart the new width.
#include <gtest/gtest.h>

#include <algorithm>

#include "inspector/qvDBInsp.h"
#include "inspector/qvDBInsp_link.h"
#include "inspector/qvDBInsp_row.h"
#include "orgchart/qvdborgc.h"
#include "platform/controls/form.h"
#include "platform/data/data_source.h"
#include "platform/data/memory_dataset.h"
#include "platform/win/virtual_keys.h"
#include "tests/orgchart/qvdborgc_fixture.h"
#include "tests/support/headless_app.h"

namespace {

class DBInspectorChartTest : public HeadlessAppTest {
protected:
  void SetUp() override {
    HeadlessAppTest::SetUp();
    Form = TForm::CreateNew(Application);
    Form->SetBounds(0, 0, 800, 600);
    Data = new TMemoryDataSet(Form);
    AddNodeTableDefs(*Data);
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
    Width = static_cast<TqvInspectorDBRow*>(Insp->AddRow(TqvInspectorDBRow::StaticClass()));
    Width->SetFieldName("WIDTH");
    Insp->SetDataSource(Source);
    Form->Show();
    Process();
  }
  void Process() { Application->ProcessMessages(); }

  TForm* Form = nullptr;
  TMemoryDataSet* Data = nullptr;
  TDataSource* Source = nullptr;
  TqvDbOrgChart* Chart = nullptr;
  TqvDBInspector* Insp = nullptr;
  TqvInspectorDBRow* Width = nullptr;
};

TEST_F(DBInspectorChartTest, EditingWidthPostsOnceFromInsideTheInspectorsWrite) {
  TqvOcNode* aide = Chart->FindNode(2);
  Chart->SetSelected(aide);
  ASSERT_EQ(Data->FieldByName("NAME")->AsString(), "Aide");
  int posts = 0, depth = 0, deepest = 0;
  Data->AfterPost = [&](TDataSet*) { ++posts; };
  // What the program's WIDTH handler does.
  Data->FieldByName("WIDTH")->OnChange = [&](TField* Sender) {
    deepest = std::max(deepest, ++depth);
    if (Data->State() == dsEdit) Chart->Selected()->SetWidth(QvOcClampToWord(Sender->AsInteger()));
    --depth;
  };
  Insp->SetFocus();
  Insp->SetFocusedNode(Width->Node());
  Insp->ShowEditor();
  Process();
  Headless->PressKey(VK_BACK);
  Headless->PressKey(VK_BACK);
  Headless->TypeText("150");
  Process();
  EXPECT_EQ(Data->State(), dsEdit);
  Headless->PressKey(VK_DOWN);
  Process();
  EXPECT_EQ(posts, 1);
  EXPECT_EQ(deepest, 1) << "the handler ran inside itself";
  EXPECT_EQ(Data->State(), dsBrowse);
  EXPECT_EQ(Data->FieldByName("WIDTH")->AsInteger(), 150);
  EXPECT_EQ(Data->FieldByName("NAME")->AsString(), "Aide");
  EXPECT_EQ(aide->StoredWidth(), 150);
  ASSERT_TRUE(Insp->Editor());
  EXPECT_EQ(Insp->Editor()->GetValueText(), "150");
  EXPECT_FALSE(Insp->DataLink()->IsModified());
}

}  // namespace
