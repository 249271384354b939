#include "app/main_form.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/temp_folder.h"
#include "orgchart/qvdborgc.h"
#include "platform/controls/application.h"
#include "platform/controls/message_box.h"
#include "platform/data/field.h"
#include "platform/data/paradox_file.h"
#include "platform/data/table.h"
#include "platform/gfx/text.h"
#include "platform/os/file_names.h"
#include "platform/win/headless/headless_backend.h"

namespace {

const char* const FieldNames[] = {"ID",    "PARENT", "NAME",  "CDATE",      "CBY",   "WIDTH", "HEIGHT",
                                  "TYPE",  "COLOR",  "IMAGE", "IMAGEALIGN", "ORDER", "ALIGN"};

using TRecord = std::map<std::string, std::string>;  // field name -> text, "null" for null

// Every record of a table by its ID.
std::map<int, TRecord> ReadRecords(const std::string& Folder) {
  TTable table(nullptr);
  table.SetDatabaseName(Folder + "/");
  table.SetTableName("ZENDRIK.DB");
  table.Open();
  std::map<int, TRecord> records;
  for (table.First(); !table.Eof(); table.Next()) {
    TRecord& record = records[table.FieldByName("ID")->AsInteger()];
    for (const char* name : FieldNames) {
      TField* field = table.FieldByName(name);
      record[name] = field->IsNull() ? "null" : field->AsString();
    }
  }
  return records;
}

// The main form on a copy of the sample table, on the headless screen, with
// message boxes recorded instead of shown.
class MainFormTest : public ::testing::Test {
protected:
  void SetUp() override {
    Headless = &THeadlessBackend::Install({1024, 768});
    SetDeterministicFonts(true);
    FFormerApplication = Application;
    Application = new TApplication(nullptr);
    FFormerBoxProc = SetMessageBoxProc([this](const std::string& Text, const std::string&, UINT) {
      Boxes.push_back(Text);
      return IDOK;
    });
    TMainForm::TableFolder = [this] { return Folder.Path() + "/"; };
  }

  void TearDown() override {
    Application->Free();
    Application = FFormerApplication;
    SetMessageBoxProc(FFormerBoxProc);
    TMainForm::TableFolder = ExecutableFolder;
    DoneWindowSystem();
    SetDeterministicFonts(false);
  }

  std::string TablePath() const { return Folder.File("ZENDRIK.DB"); }
  void CopySampleTable() { std::filesystem::copy_file(ExecutableFolder() + "ZENDRIK.DB", TablePath()); }

  // Edits records of the table before the program starts.
  void EditRecord(int Id, const std::map<std::string, int>& Values) {
    TTable table(nullptr);
    table.SetDatabaseName(Folder.Path() + "/");
    table.SetTableName("ZENDRIK.DB");
    table.Open();
    for (table.First(); table.FieldByName("ID")->AsInteger() != Id; table.Next()) ASSERT_FALSE(table.Eof());
    table.Edit();
    for (const auto& [name, value] : Values) table.FieldByName(name)->SetAsInteger(value);
    table.Post();
  }

  void StartProgram() {
    Form = Application->CreateForm<TMainForm>();
    Form->Show();
    Application->ProcessMessages();
  }

  TqvDbOcNode* Node(int Id) const { return Form->Tree->FindNode(Id); }

  TTempFolder Folder;
  THeadlessBackend* Headless = nullptr;
  TMainForm* Form = nullptr;
  std::vector<std::string> Boxes;

private:
  TApplication* FFormerApplication = nullptr;
  TMessageBoxProc FFormerBoxProc;
};

TEST_F(MainFormTest, StartsOnTheSampleTableWithEachNodeStyledByItsRecord) {
  CopySampleTable();
  StartProgram();
  EXPECT_TRUE(Boxes.empty());
  EXPECT_EQ(Form->Tree->Count(), 40);
  ASSERT_EQ(Form->Tree->RootNodeCount(), 1);
  EXPECT_EQ(Form->Tree->Selected(), Form->Tree->RootNodes(0));
  EXPECT_EQ(Form->Table->FieldByName("ID")->AsInteger(), 1);

  TqvOcNode* top = Node(1);
  EXPECT_EQ(top->StoredWidth(), 140);
  EXPECT_EQ(top->StoredHeight(), 80);
  EXPECT_EQ(top->Shape(), shRoundRect);
  EXPECT_EQ(top->Color(), TColor(0xCCFFFF));
  EXPECT_EQ(top->Text(), "Helena Varga, Managing Director");
  // WIDTH 40 and HEIGHT 0 leave the chart's defaults.
  EXPECT_EQ(Node(8)->StoredWidth(), 0);
  EXPECT_EQ(Node(8)->Width(), 90);
  EXPECT_EQ(Node(8)->Height(), 70);
  EXPECT_EQ(Node(12)->Shape(), shDiamond);
  EXPECT_EQ(Node(9)->Shape(), shEllipse);
}

TEST_F(MainFormTest, CommandsAreWrittenToTheTableWithTheNewRecordsDefaults) {
  CopySampleTable();
  std::map<int, TRecord> before = ReadRecords(Folder.Path());
  StartProgram();

  Form->bbAddChildClick(nullptr);
  TqvOcNode* added = Form->Tree->Selected();
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->Parent(), Node(1));
  EXPECT_TRUE(Node(1)->Expanded());
  EXPECT_EQ(added->Text(), "New topic");
  EXPECT_EQ(added->Color(), clWhite);
  added->SetText("Works Council");
  Node(16)->SetSelected(true);
  Form->bbDeleteNodeClick(nullptr);
  EXPECT_EQ(Form->Tree->Count(), 40 + 1 - 3);
  Form->Close();
  Application->ProcessMessages();
  Form->Free();

  std::map<int, TRecord> after = ReadRecords(Folder.Path());
  TRecord expected = {{"ID", "41"},    {"PARENT", "1"}, {"NAME", "Works Council"}, {"CDATE", "null"},
                      {"CBY", "null"}, {"WIDTH", "90"}, {"HEIGHT", "70"},         {"TYPE", "0"},
                      {"COLOR", "16777215"}, {"IMAGE", "-1"}, {"IMAGEALIGN", "0"}, {"ORDER", "4"},
                      {"ALIGN", "1"}};
  EXPECT_EQ(after[41], expected);
  for (int id : {16, 39, 40, 41}) before.erase(id);
  after.erase(41);
  EXPECT_EQ(after, before);
}

TEST_F(MainFormTest, AddNodeInsertsBeforeTheSelectionOrAppendsAtTheTop) {
  CopySampleTable();
  StartProgram();
  Node(3)->SetSelected(true);
  Form->bsAddNodeClick(nullptr);
  TqvOcNode* sibling = Form->Tree->Selected();
  EXPECT_EQ(sibling->Parent(), Node(1));
  EXPECT_EQ(sibling->GetNextSibling(), Node(3));
  EXPECT_EQ(sibling->Text(), "New topic");

  Form->Tree->SetSelected(nullptr);
  Form->bsAddNodeClick(nullptr);
  ASSERT_EQ(Form->Tree->RootNodeCount(), 2);
  EXPECT_EQ(Form->Tree->Selected(), Form->Tree->RootNodes(1));
}

// Values another program may have written are brought into range on their
// way into the nodes; the table keeps them.
TEST_F(MainFormTest, OutOfRangeTableValuesAreMappedOnEntry) {
  CopySampleTable();
  EditRecord(2, {{"WIDTH", 70000}, {"HEIGHT", 100}, {"TYPE", 7}});
  EditRecord(3, {{"TYPE", -1}});
  StartProgram();
  EXPECT_EQ(Node(2)->StoredWidth(), 0xFFFF);
  EXPECT_EQ(Node(2)->StoredHeight(), 100);
  EXPECT_EQ(Node(2)->Shape(), shRectangle);
  EXPECT_EQ(Node(3)->Shape(), shRectangle);

  Node(2)->SetSelected(true);
  struct TEdit {
    const char* Field;
    int Value;
    std::function<int(TqvOcNode*)> Read;
    int Expected;
  };
  const TEdit edits[] = {
      {"WIDTH", -1, [](TqvOcNode* n) { return int(n->StoredWidth()); }, 0},
      {"HEIGHT", 120, [](TqvOcNode* n) { return int(n->StoredHeight()); }, 120},
      {"TYPE", 2, [](TqvOcNode* n) { return int(n->Shape()); }, shEllipse},
      {"TYPE", 9, [](TqvOcNode* n) { return int(n->Shape()); }, shRectangle},
      {"COLOR", 0x00FF00, [](TqvOcNode* n) { return int(n->Color()); }, 0x00FF00},
      {"IMAGEALIGN", 12, [](TqvOcNode* n) { return int(n->ImageAlign()); }, iaBR},
      {"IMAGEALIGN", 13, [](TqvOcNode* n) { return int(n->ImageAlign()); }, iaNone},
      {"ALIGN", 0, [](TqvOcNode* n) { return int(n->ChildAlign()); }, caLeft},
      {"ALIGN", 5, [](TqvOcNode* n) { return int(n->ChildAlign()); }, caCenter},
  };
  for (const TEdit& edit : edits) {
    Form->Table->Edit();
    Form->Table->FieldByName(edit.Field)->SetAsInteger(edit.Value);
    EXPECT_EQ(edit.Read(Node(2)), edit.Expected) << edit.Field << " " << edit.Value;
    EXPECT_EQ(Form->Table->FieldByName(edit.Field)->AsInteger(), edit.Value) << edit.Field;
  }
}

TEST_F(MainFormTest, AnUnusableTableIsReportedByNameAndLeftUntouched) {
  struct TCase {
    const char* Name;
    bool Exists;
    std::function<void(const std::string& Path)> Make;
  };
  const TCase cases[] = {
      {"missing", false, [](const std::string&) {}},
      {"damaged", true, [](const std::string& Path) { TTempFolder::Write(Path, std::string(3000, '\x5A')); }},
      {"other fields", true,
       [](const std::string& Path) {
         TParadoxColumns columns = {{"ID", TParadoxType::AutoInc, 4}, {"PARENT", TParadoxType::Alpha, 20}};
         LayOutColumns(columns);
         TParadoxFile::Create(Path, columns, {}, 0);
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::filesystem::remove(TablePath());
    c.Make(TablePath());
    std::string bytes = TTempFolder::Read(TablePath());
    Boxes.clear();
    StartProgram();
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_NE(Boxes[0].find(TablePath()), std::string::npos) << Boxes[0];
    EXPECT_EQ(Form->Tree->Count(), 0);
    Form->bsAddNodeClick(nullptr);
    Form->bbAddChildClick(nullptr);
    EXPECT_EQ(Form->Tree->Count(), 0);
    Form->Close();
    Application->ProcessMessages();
    EXPECT_EQ(std::filesystem::exists(TablePath()), c.Exists);
    EXPECT_EQ(TTempFolder::Read(TablePath()), bytes);
    Form->Free();
  }
}

}  // namespace
