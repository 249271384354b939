#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/controls/screen.h"
#include "platform/controls/stdctrls/bit_btn.h"
#include "platform/controls/stdctrls/check_box.h"
#include "platform/controls/stdctrls/spin_edit.h"
#include "platform/core/numbers.h"
#include "platform/data/data_source.h"
#include "platform/data/paradox_file.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/font.h"
#include "platform/gfx/image_list.h"
#include "platform/gfx/surface.h"
#include "platform/win/surface_reuse.h"
#include "platform/win/virtual_keys.h"
#include "program_fixture.h"

namespace {

class MainFormTest : public ProgramTest {
protected:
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
  EXPECT_EQ(Node(20)->StoredWidth(), 0);
  EXPECT_EQ(Node(20)->Width(), 90);
  EXPECT_EQ(Node(20)->Height(), 70);
  EXPECT_EQ(Node(12)->Shape(), shDiamond);
  EXPECT_EQ(Node(9)->Shape(), shEllipse);
}

// The start makes pixels for what it shows, once: the main form's surface
// at its shown size, none for the sizes the form passes through while it is
// read and placed, none for the windows still hidden.
TEST_F(MainFormTest, TheStartMakesOneSurfaceForTheMainForm) {
  CopySampleTable();
  std::size_t before = TopLevelSurfaceAllocationCount();
  StartProgram();
  EXPECT_EQ(TopLevelSurfaceAllocationCount() - before, 1u);
}

// A node loaded from its record takes its looks from the fields the form
// holds: a start compares as many field names on a table of a hundred
// records as on a table of one.
TEST_F(MainFormTest, TheStartLooksUpNoFieldByNameForEachRecord) {
  std::vector<std::size_t> comparisons;
  for (int records : {1, 100}) {
    const std::string folder = Folder.File(std::to_string(records));
    std::filesystem::create_directory(folder);
    TMainForm::TableFolder = [folder] { return folder + "/"; };
    WriteNodeTable(folder + "/ZENDRIK.DB", records, [](int Id, TNodeRecord& Record) {
      Record.Set("NAME", "Person " + std::to_string(Id));
      if (Id > 1) Record.Set("PARENT", 1);
      Record.Set("WIDTH", 100 + Id);
      Record.Set("TYPE", Id % 4);
    });
    const std::size_t before = TDataSet::FieldNameComparisons();
    StartProgram();
    comparisons.push_back(TDataSet::FieldNameComparisons() - before);
    ASSERT_EQ(Form->Tree->Count(), records);
    EXPECT_EQ(Node(records)->StoredWidth(), 100 + records);
    CloseProgram();
  }
  EXPECT_EQ(comparisons[1], comparisons[0]);
}

// What the descriptions store reaches the components: the chart's settings,
// the table and its fields with their handlers, the options dialog's controls.
TEST_F(MainFormTest, StoredValuesAreReadBackFromTheDescriptions) {
  CopySampleTable();
  StartProgram();
  TqvDbOrgChart* tree = Form->Tree;
  EXPECT_EQ(tree->KeyFieldName(), "ID");
  EXPECT_EQ(tree->ParentFieldName(), "PARENT");
  EXPECT_EQ(tree->TextFieldName(), "NAME");
  EXPECT_EQ(tree->OrderFieldName(), "ORDER");
  EXPECT_EQ(tree->ImageFieldName(), "IMAGE");
  EXPECT_EQ(tree->DataSource(), Form->DataSource);
  EXPECT_EQ(Form->DataSource->DataSet(), Form->Table);
  EXPECT_EQ(tree->DefaultNodeWidth(), 90);
  EXPECT_EQ(tree->DefaultNodeHeight(), 70);
  EXPECT_EQ(tree->Options(), (TqvOcOptions{ocSelect, ocFocus, ocButtons, ocDblClick, ocEdit, ocCanDrag, ocShowDrag,
                                           ocInsDel, ocRect3D, ocAnimate}));
  EXPECT_EQ(tree->EditMode(), (TqvOcEditMode{emCenter, emVCenter, emWrap}));
  EXPECT_EQ(tree->Images(), Form->TreeLarge);
  EXPECT_EQ(tree->DefaultImageAlign(), iaLT);
  EXPECT_TRUE(bool(tree->OnCreateNode));
  EXPECT_EQ(tree->Font()->Name(), "Arial");
  EXPECT_EQ(tree->Font()->Height(), MulDiv(-15, Screen->PixelsPerInch(), 120));
  EXPECT_FALSE(tree->ParentFont());

  TTable* table = Form->Table;
  EXPECT_EQ(table->TableName(), "ZENDRIK.DB");
  EXPECT_TRUE(bool(table->AfterInsert));
  struct Field {
    const char* Name;
    bool Handled;  // has an OnChange handler
  } fields[] = {{"ID", false},    {"PARENT", false}, {"NAME", false},  {"CDATE", false},      {"CBY", false},
                {"WIDTH", true},  {"HEIGHT", true},  {"TYPE", true},   {"COLOR", true},       {"IMAGE", false},
                {"IMAGEALIGN", true}, {"ORDER", false}, {"ALIGN", true}};
  ASSERT_EQ(table->FieldCount(), 13);
  for (int i = 0; i < 13; ++i) {
    SCOPED_TRACE(fields[i].Name);
    EXPECT_EQ(table->Fields(i)->FieldName(), fields[i].Name);
    EXPECT_EQ(bool(table->Fields(i)->OnChange), fields[i].Handled);
  }
  EXPECT_EQ(table->FieldByName("NAME")->Size(), 100);

  EXPECT_EQ(Options->Caption(), "ZaviredOrgChart Options");
  EXPECT_EQ(Options->BorderStyle(), bsDialog);
  EXPECT_EQ(Options->Position(), poScreenCenter);
  EXPECT_TRUE(bool(Options->OnActivate));
  struct Box {
    TCheckBox* Control;
    const char* Caption;
  } boxes[] = {{Options->cbLeft, "Left"},          {Options->cbCenter, "Center"},       {Options->cbRight, "Right"},
               {Options->cbVCenter, "Vert Center"}, {Options->cbWrap, "Wrap"},           {Options->cbUpper, "Upper"},
               {Options->cbLower, "Lower"},         {Options->cbGrow, "Grow"},           {Options->cbSelect, "Show Select"},
               {Options->cbFocus, "Show Focus"},    {Options->cbButtons, "Show Buttons"}, {Options->cbEdit, "Edit"},
               {Options->cbCanDrag, "Can Drag"},    {Options->cbShowDrag, "Show Drag"},   {Options->cbInsDel, "Insert, Delete"},
               {Options->cbShowImages, "Show Images"}};
  for (const Box& box : boxes) {
    ASSERT_NE(box.Control, nullptr) << box.Caption;
    EXPECT_EQ(box.Control->Caption(), box.Caption);
  }
  for (TSpinEdit* edit : {Options->seX, Options->seY, Options->seLineWidth}) {
    EXPECT_EQ(edit->MinValue(), 0) << edit->Name();
    EXPECT_EQ(edit->MaxValue(), 0) << edit->Name();
    EXPECT_TRUE(bool(edit->OnChange)) << edit->Name();
  }
  EXPECT_EQ(Options->BitBtn2->Caption(), "&OK");
  EXPECT_TRUE(Options->BitBtn2->Default());
  EXPECT_EQ(Options->BitBtn2->ModalResult(), mrOk);
  EXPECT_TRUE(bool(Options->BitBtn2->OnClick));
  EXPECT_EQ(Options->BitBtn1->Caption(), "&Cancel");
  EXPECT_TRUE(Options->BitBtn1->Cancel());
  EXPECT_EQ(Options->BitBtn1->ModalResult(), mrCancel);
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
  CloseProgram();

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

TEST_F(MainFormTest, FindsTheTableWhateverTheCaseOfItsFileName) {
  std::filesystem::copy_file(ExecutableFolder() + "ZENDRIK.DB", Folder.File("zendrik.db"));
  StartProgram();
  EXPECT_TRUE(Boxes.empty());
  EXPECT_EQ(Form->Tree->Count(), 40);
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
    CloseProgram();
    EXPECT_EQ(std::filesystem::exists(TablePath()), c.Exists);
    EXPECT_EQ(TTempFolder::Read(TablePath()), bytes);
  }
}

// A post goes to the table's log; the next quiet moment moves it into the
// table and empties the log.
TEST_F(MainFormTest, AQuietMomentEmptiesTheTablesLog) {
  CopySampleTable();
  StartProgram();
  Node(11)->SetSelected(true);
  Form->bbAddChildClick(nullptr);
  ASSERT_GT(std::filesystem::file_size(TablePath() + "-log"), 0u);
  Application->ProcessMessages();
  Headless->OnWait([] {});
  Application->HandleMessage();  // nothing waits: idle
  EXPECT_EQ(std::filesystem::file_size(TablePath() + "-log"), 0u);
  CloseProgram();
}

// A log beside the table that is not its own is never applied: the table
// opens as it is and the user is told where the log was kept.
TEST_F(MainFormTest, AForeignLogBesideTheTableIsKeptAsideAndReported) {
  CopySampleTable();
  std::string bytes = TTempFolder::Read(TablePath());
  std::string log(200, 'q');
  TTempFolder::Write(TablePath() + "-log", log);
  Boxes.clear();
  StartProgram();
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_NE(Boxes[0].find(TablePath() + "-log.kept"), std::string::npos) << Boxes[0];
  EXPECT_GT(Form->Tree->Count(), 0);
  CloseProgram();
  EXPECT_EQ(TTempFolder::Read(TablePath()), bytes);
  EXPECT_EQ(TTempFolder::Read(TablePath() + "-log.kept"), log);
}

// The program's entry makes only the main form; the options dialog is read
// the first time it is asked for, and kept.
TEST_F(MainFormTest, TheOptionsDialogIsReadOnFirstUse) {
  CopySampleTable();
  Form = Application->CreateForm<TMainForm>();
  Form->Show();
  Application->ProcessMessages();
  EXPECT_EQ(Application->FindComponent("OptionsForm"), nullptr);
  Headless->OnWait([&] { Headless->PressKey(VK_ESCAPE); });
  Form->bbOptionsClick(nullptr);
  Options = As<TOptionsForm>(Application->FindComponent("OptionsForm"));
  ASSERT_NE(Options, nullptr);
  EXPECT_FALSE(Options->Visible());
  Headless->OnWait([&] { Headless->PressKey(VK_ESCAPE); });
  Form->bbOptionsClick(nullptr);
  EXPECT_EQ(Application->FindComponent("OptionsForm"), Options);
  CloseProgram();
}

// A table another program is reading opens for reading only: the program
// says so once, naming the file, and the keys change nothing.
TEST_F(MainFormTest, AReadOnlyTableIsReportedOnceByName) {
  CopySampleTable();
  std::string bytes = TTempFolder::Read(TablePath());
  TTable reader(nullptr);
  reader.SetDatabaseName(Folder.Path() + "/");
  reader.SetTableName("ZENDRIK.DB");
  reader.SetReadOnly(true);
  reader.Open();
  StartProgram();
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_NE(Boxes[0].find(TablePath()), std::string::npos) << Boxes[0];
  EXPECT_EQ(Form->Tree->Count(), 40);
  Node(11)->SetSelected(true);
  Form->bbDeleteNodeClick(nullptr);
  Form->bbAddChildClick(nullptr);
  EXPECT_EQ(Form->Tree->Count(), 40);
  Form->Hide();
  Form->Show();
  Application->ProcessMessages();
  CloseProgram();
  EXPECT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(TTempFolder::Read(TablePath()), bytes);
}

// A record left in edit state (as the inspector leaves it) is posted by
// closing the program, not dropped with the table. The top node's record:
// no later selection moves off it and posts it on the way.
TEST_F(MainFormTest, ClosingPostsAPendingEdit) {
  CopySampleTable();
  StartProgram();
  ASSERT_EQ(Form->Tree->Selected(), Node(1));
  Form->Table->Edit();
  Form->Table->FieldByName("CBY")->SetAsString("Audit");
  Form->Table->FieldByName("IMAGE")->SetAsInteger(5);
  ASSERT_EQ(Form->Table->State(), dsEdit);
  EXPECT_EQ(Node(1)->ImageIndex(), 5);
  CloseProgram();
  TRecord record = ReadRecords(Folder.Path())[1];
  EXPECT_EQ(record["CBY"], "Audit");
  EXPECT_EQ(record["IMAGE"], "5");
}

// Only the first load styles the nodes from their records; nodes made by a
// later reload are white and carry their record's name.
TEST_F(MainFormTest, NodesOfALaterReloadAreWhiteWithTheirRecordsNames) {
  CopySampleTable();
  StartProgram();
  ASSERT_EQ(Node(12)->Color(), TColor(13428223));
  Form->Table->Close();
  Form->Table->Open();
  ASSERT_EQ(Form->Tree->Count(), 40);
  for (int id : {1, 12, 40}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Node(id)->Color(), clWhite);
    EXPECT_EQ(Node(id)->Shape(), shRectangle);
    EXPECT_EQ(Node(id)->StoredWidth(), 0);
  }
  EXPECT_EQ(Node(1)->Text(), "Helena Varga, Managing Director");
  EXPECT_EQ(Node(40)->Text(), "Xenia Blum");
}

// The pictures are the program's own: eleven, each different, and a node
// whose record names one shows it.
TEST_F(MainFormTest, NodesShowThePictureTheirRecordNames) {
  CopySampleTable();
  StartProgram();
  TImageList* images = Form->TreeLarge;
  ASSERT_EQ(images->Count(), 11);
  EXPECT_EQ(images->Width(), 32);
  EXPECT_EQ(images->Height(), 32);
  std::vector<std::vector<uint32_t>> pictures;
  for (int i = 0; i < images->Count(); ++i) {
    TBitmap bitmap;
    images->GetBitmap(i, &bitmap);
    std::vector<uint32_t> pixels;
    int drawn = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        pixels.push_back(ColorToRGB(bitmap.Canvas()->Pixels(x, y)));
        drawn += bitmap.Canvas()->Pixels(x, y) != bitmap.TransparentColor();
      }
    EXPECT_GT(drawn, 200) << "image " << i;
    for (size_t j = 0; j < pictures.size(); ++j) EXPECT_NE(pixels, pictures[j]) << i << " like " << j;
    pictures.push_back(pixels);
  }

  // The skyline of the top node has lit windows.
  EXPECT_EQ(Node(1)->ImageIndex(), 9);
  auto litWindows = [&] {
    Headless->RunUntilIdle();
    TSurface shot = Headless->Snapshot(Form->Tree->Handle());
    TRect box = Form->Tree->GetDisplayRect(Node(1));
    int count = 0;
    for (int y = std::max(box.Top, 0); y < box.Bottom; ++y)
      for (int x = std::max(box.Left, 0); x < box.Right; ++x)
        count += (ColorRefFromPixel(shot.Pixel(x, y)) & 0xFFFFFF) == RGB(250, 220, 100);
    return count;
  };
  EXPECT_GT(litWindows(), 10);
  Form->Tree->SetImages(nullptr);
  EXPECT_EQ(litWindows(), 0);
}

}  // namespace
