// The inspector with rows: rows and nodes bound both ways, naming, hiding,
// the rows' settings, editing a text row and the layout saved on the way out.

#include "editors/qvEditor.h"
#include "inspector/qvInspct_control.h"
#include "platform/os/reg_ini_file.h"
#include "platform/win/virtual_keys.h"
#include "tests/inspector/control_fixture.h"

namespace {

// Tests for the inspector with rows, built on ControlFixture's Form and Insp and on the AddText
// helper, which adds a text row through AddRow and then sets its caption and text. The tests check
// the names AddRow gives and how FindRow looks them up, that each row has a node and each node a
// row, and that hiding a category takes its lines away. They also cover row settings that fall
// back to the inspector's until set, an edit that reaches the row only when posted, the order of
// the value-drawing handlers, and the layout written to the registry when the inspector is freed.
class ControlTest : public ControlFixture {
public:
  TqvInspectorTextRow* AddText(const std::string& Caption, const std::string& Text) {
    auto* row = static_cast<TqvInspectorTextRow*>(Insp->AddRow(TqvInspectorTextRow::StaticClass()));
    row->SetCaption(Caption);
    row->SetText(Text);
    return row;
  }
};

TEST_F(ControlTest, AddRowNamesAfterTheInspectorAndSkipsTakenNames) {
  // Three rows get InspRow1 to InspRow3, which shows that the names are the inspector's name
  // followed by a running count.
  for (int i = 0; i < 3; ++i) AddText("R", "");
  EXPECT_EQ(Insp->Rows(2)->Name(), "InspRow3");
  EXPECT_EQ(Insp->Rows(2)->Owner(), Form);
  // A component on the form already holds InspRow4, so the next AddRow passes over that name and
  // takes InspRow5.
  auto* squatter = new TqvInspectorTextRow(Form);
  squatter->SetName("InspRow4");
  EXPECT_EQ(AddText("R", "")->Name(), "InspRow5");
  // FindRow matches names without regard to case, and returns null when no row has the name.
  EXPECT_EQ(Insp->FindRow("insprow1"), Insp->Rows(0));
  EXPECT_EQ(Insp->FindRow("nothing"), nullptr);
}

TEST_F(ControlTest, RowsAndNodesComeInPairs) {
  // AddNode makes a text row for its node, while CreateRow makes a node for its row and gives the
  // row to the inspector. Freeing that row removes its node (Count goes from 2 to 1), and deleting
  // a node removes its row.
  TqvInspectorNode* node = Insp->AddNode();
  ASSERT_EQ(Insp->RowCount(), 1);
  EXPECT_EQ(Insp->GetNodeRow(node), Insp->Rows(0));
  EXPECT_TRUE(Insp->Rows(0)->InheritsFrom(TqvInspectorTextRow::StaticClass()));
  TqvInspectorRow* made = Insp->CreateRow(TqvInspectorTextRow::StaticClass());
  EXPECT_EQ(Insp->Count(), 2);
  EXPECT_EQ(made->Owner(), Insp);
  made->Free();
  EXPECT_EQ(Insp->Count(), 1);
  EXPECT_EQ(Insp->RowCount(), 1);
  delete node;
  EXPECT_EQ(Insp->RowCount(), 0) << "a node that goes takes its row";
}

TEST_F(ControlTest, HidingACategoryHidesItsSubtreeAndShowingItBringsItBackAlone) {
  TqvInspectorTextRow* category = AddText("Person", "");
  category->SetIsCategory(true);
  TqvInspectorTextRow* name = AddText("Name", "Anna");
  TqvInspectorTextRow* rank = AddText("Rank", "Major");
  AddText("Loose", "");
  // Both rows go under the category with the same mode, and the category is then hidden. Only
  // Loose stays as a line, and the hidden children lose their nodes.
  name->Node()->MoveTo(category->Node(), 1);
  rank->Node()->MoveTo(category->Node(), 1);
  category->SetVisible(false);
  EXPECT_EQ(Insp->Count(), 1);
  EXPECT_FALSE(name->Visible());
  EXPECT_EQ(name->Node(), nullptr);
  EXPECT_EQ(Insp->VisibleRowCount(), 1);
  category->SetVisible(true);
  EXPECT_EQ(Insp->Count(), 2);
  EXPECT_EQ(Insp->Items(1), category->Node());
  EXPECT_FALSE(category->Node()->HasChildren());
}

TEST_F(ControlTest, RowSettingsFollowTheInspectorUntilAssigned) {
  TqvInspectorTextRow* row = AddText("Name", "");
  const int height = Insp->RowHeight();
  // A height below the inspector's is ignored: it is not marked assigned and the row still reads
  // the inspector's height. A larger one is kept and reaches GetNodeHeight.
  row->SetRowHeight(height - 3);
  EXPECT_FALSE(row->RowHeightAssigned());
  EXPECT_EQ(row->RowHeight(), height);
  row->SetRowHeight(height + 10);
  EXPECT_TRUE(row->RowHeightAssigned());
  EXPECT_EQ(Insp->GetNodeHeight(row->Node()), height + 10);
  row->SetCaption("");
  EXPECT_FALSE(row->CaptionAssigned()) << "the default caption is not kept";

  TqvInspectorTextRow* copy = AddText("", "");
  // Assigning from a fresh row, which has nothing assigned, leaves the copy's caption unassigned.
  // Assigning from row brings over its empty caption and its height + 10.
  copy->Assign(AddText("", ""));
  EXPECT_FALSE(copy->CaptionAssigned());
  copy->Assign(row);
  EXPECT_EQ(copy->Caption(), "");
  EXPECT_EQ(copy->RowHeight(), height + 10);
}

struct TEditedLog : TObject {
  std::vector<std::string> Rows;
  // Records the name of each row that OnEdited reports.
  void Edited(TObject*, TqvInspectorNode*, TqvInspectorRow* Row) { Rows.push_back(Row->Name()); }
};

TEST_F(ControlTest, AnEditedTextReachesTheRowOnlyWhenPosted) {
  TqvInspectorTextRow* name = AddText("Name", "Anna");
  AddText("Rank", "Major");
  TEditedLog log;
  Insp->OnEdited = {&log, &TEditedLog::Edited};
  Insp->SetFocusedNode(name->Node());
  Insp->SetFocus();
  Insp->ShowEditor();
  ASSERT_NE(dynamic_cast<TqvInplaceTextEdit*>(Insp->Editor()), nullptr);
  EXPECT_EQ(Insp->GetEditingText(), "Anna");
  // SetEditingText changes only the editor, so the row keeps its old text until the key press
  // below posts the edit.
  Insp->SetEditingText("Berta");
  EXPECT_EQ(name->Text(), "Anna");
  // Moving down posts the edit to the row, fires OnEdited once for it, and loads the Rank row's
  // value into the editor.
  Insp->Perform(WM_KEYDOWN, VK_DOWN);
  EXPECT_EQ(name->Text(), "Berta");
  EXPECT_EQ(log.Rows, std::vector<std::string>{name->Name()});
  EXPECT_EQ(Insp->LastEditValue().AsString(), "Major") << "the next line's value is loaded";
}

struct TDrawLog : TObject {
  std::vector<std::string> Calls;
  bool SetDone = false;
  void Inspector(TObject*, TCanvas*, const TRect&, std::string&, TFont*, TColor&, bool& Done) {
    Calls.push_back("inspector");
    // Done is set from SetDone, so a test decides whether the row's handler runs after this one.
    Done = SetDone;
  }
  void Row(TObject*, TCanvas*, const TRect&, std::string&, TFont*, TColor&, bool&) { Calls.push_back("row"); }
};

TEST_F(ControlTest, AValueDrawingHandlerThatIsDoneStopsTheRowsHandler) {
  TqvInspectorTextRow* row = AddText("Name", "Anna");
  TDrawLog log;
  Insp->OnDrawValue = {&log, &TDrawLog::Inspector};
  row->OnDrawValue = {&log, &TDrawLog::Row};
  // The inspector's handler runs before the row's, and a Done of true stops the row's handler.
  Insp->Repaint();
  EXPECT_EQ(log.Calls, (std::vector<std::string>{"inspector", "row"}));
  log.Calls.clear();
  log.SetDone = true;
  Insp->Repaint();
  EXPECT_EQ(log.Calls, std::vector<std::string>{"inspector"});
}

TEST_F(ControlTest, FreeingTheInspectorSavesItsLayoutFirstAndFreesEveryRow) {
  AddText("Name", "Anna");
  // With ioStoreToRegistry and a path, Free writes DividerPos under that path, read back here with
  // a leading backslash and no trailing one. The default of -1 tells a missing value apart from a
  // stored one.
  Insp->SetOptions(Insp->Options() + ioStoreToRegistry);
  Insp->SetRegistryPath("Software\\Tests\\Inspector\\");
  Insp->SetDividerPos(111);
  Insp->Free();
  EXPECT_EQ(Form->ComponentCount(), 0) << "rows owned by the form go with the inspector";
  TOwned<TRegIniFile> registry(new TRegIniFile(""));
  EXPECT_EQ(registry->ReadInteger("\\Software\\Tests\\Inspector", "DividerPos", -1), 111);
}

}  // namespace
