// The inspector with rows: rows and nodes bound both ways, naming, hiding,
// the rows' settings, editing a text row and the layout saved on the way out.

#include "editors/text/text_editor.h"
#include "inspector/core/screen_canvas.h"
#include "platform/os/reg_ini_file.h"
#include "platform/win/virtual_keys.h"
#include "tests/inspector/control_fixture.h"

namespace {

// Tests the inspector with rows through the ControlTest fixture and its AddText helper. The tests
// cover naming, row and node pairing, hiding, and the row settings that follow the inspector until
// assigned, together with how Assign and RestoreDefaults copy or reset them. They also cover
// rename notices, posted edits, handlers that free the edited row, draw-handler order, and the
// layout saved on Free. Further tests cover CopyRowsFrom, renaming rows along with the inspector
// at design time, when NeedsHint asks for a hint, and the style of the hosted editor. Many rows
// are found again by the generated names InspRow1, InspRow2 and so on, in the order they were
// added.
TEST_F(ControlTest, AddRowNamesAfterTheInspectorAndSkipsTakenNames) {
  for (int i = 0; i < 3; ++i) AddText("R", "");
  EXPECT_EQ(Insp->Rows(2)->Name(), "InspRow3");
  EXPECT_EQ(Insp->Rows(2)->Owner(), Form);
  auto* squatter = new TqvInspectorTextRow(Form);
  squatter->SetName("InspRow4");
  EXPECT_EQ(AddText("R", "")->Name(), "InspRow5");
  EXPECT_EQ(Insp->FindRow("insprow1"), Insp->Rows(0));
  EXPECT_EQ(Insp->FindRow("nothing"), nullptr);
}

TEST_F(ControlTest, RowsAndNodesComeInPairs) {
  // AddNode creates a text row for its node, and CreateRow creates a node for its row and makes
  // the inspector its owner. Freeing the row takes its node away, and deleting the node takes its
  // row.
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
  // A height below the inspector's is ignored, while a larger one is kept and marked assigned.
  // Unlike the height, an empty caption counts as assigned here.
  row->SetRowHeight(height - 3);
  EXPECT_FALSE(row->RowHeightAssigned());
  EXPECT_EQ(row->RowHeight(), height);
  row->SetRowHeight(height + 10);
  EXPECT_TRUE(row->RowHeightAssigned());
  EXPECT_EQ(Insp->GetNodeHeight(row->Node()), height + 10);
  row->SetCaption("");
  EXPECT_TRUE(row->CaptionAssigned()) << "a caption equal to the default is still assigned";

  TqvInspectorTextRow* copy = AddText("", "");
  // The source is a fresh AddRow row with nothing assigned, so Assign leaves the copy's caption
  // unassigned even though AddText set an empty one.
  copy->Assign(Insp->AddRow(TqvInspectorTextRow::StaticClass()));
  EXPECT_FALSE(copy->CaptionAssigned()) << "an unassigned caption is not copied";
  copy->Assign(row);
  EXPECT_EQ(copy->Caption(), "");
  EXPECT_EQ(copy->RowHeight(), height + 10);
}

// Assign starts from the defaults: what the source never assigned is
// forgotten by the copy; the image and password character stay the copy's
// own, and RestoreDefaults keeps them, the hint and the visibility.
TEST_F(ControlTest, AssignCopiesTheSettingsButTheLookAndRestoreDefaultsKeepsTheHintTheLookAndVisibility) {
  const int height = Insp->RowHeight();
  TqvInspectorTextRow* source = AddText("Source", "");
  source->SetAlignment(taRightJustify);
  source->SetReadOnly(true);
  source->SetMaxLength(9);
  source->SetRowHeight(height + 10);
  source->SetHint("tip");
  source->SetShowHint(true);
  source->SetCharCase(ecUpperCase);
  source->SetImageIndex(3);
  source->SetPasswordChar(U'*');
  TqvInspectorTextRow* copy = AddText("Mine", "");
  copy->SetImageIndex(5);
  copy->SetPasswordChar(U'#');
  // Everything but the image index and the password character comes from the source, including the
  // caption and the height + 10.
  copy->Assign(source);
  EXPECT_EQ(copy->Alignment(), taRightJustify);
  EXPECT_EQ(copy->Caption(), "Source");
  EXPECT_TRUE(copy->ReadOnly());
  EXPECT_EQ(copy->MaxLength(), 9);
  EXPECT_EQ(copy->RowHeight(), height + 10);
  EXPECT_EQ(copy->Hint(), "tip");
  EXPECT_TRUE(copy->ShowHint());
  EXPECT_EQ(copy->CharCase(), ecUpperCase);
  EXPECT_EQ(copy->ImageIndex(), 5);
  EXPECT_EQ(copy->PasswordChar(), U'#');

  copy->SetVisible(false);
  // RestoreDefaults clears the assigned flags and resets the alignment, ShowHint and CharCase. The
  // hint, the image, the password character and Visible, set false just above, are kept.
  copy->RestoreDefaults();
  EXPECT_FALSE(copy->CaptionAssigned() || copy->ReadOnlyAssigned() || copy->MaxLengthAssigned() ||
               copy->RowHeightAssigned());
  EXPECT_EQ(copy->Alignment(), taLeftJustify);
  EXPECT_FALSE(copy->ShowHint());
  EXPECT_EQ(copy->CharCase(), ecNormal);
  EXPECT_EQ(copy->Hint(), "tip");
  EXPECT_EQ(copy->ImageIndex(), 5);
  EXPECT_EQ(copy->PasswordChar(), U'#');
  EXPECT_FALSE(copy->Visible());

  copy->SetCaption("Mine");
  // The source is a fresh CreateRow row, so its empty hint and its visibility replace the copy's
  // and the caption set just before is dropped.
  copy->Assign(Insp->CreateRow(TqvInspectorTextRow::StaticClass()));
  EXPECT_FALSE(copy->CaptionAssigned()) << "a caption the source never assigned is forgotten";
  EXPECT_EQ(copy->Hint(), "") << "the hint is copied whatever it holds";
  EXPECT_TRUE(copy->Visible());
}

// The height is copied before IsCategory, so it is measured against a plain
// line: a category's height that only its shorter line allows is not kept.
TEST_F(ControlTest, AssignCopiesTheRowHeightBeforeTheCategory) {
  Insp->SetPaintStyle(ipsCategorized);
  const int height = Insp->RowHeight();
  TqvInspectorTextRow* category = AddText("Group", "");
  category->SetIsCategory(true);
  category->SetRowHeight(height - 1);
  ASSERT_TRUE(category->RowHeightAssigned());
  TqvInspectorTextRow* copy = AddText("", "");
  copy->Assign(category);
  EXPECT_TRUE(copy->IsCategory());
  EXPECT_FALSE(copy->RowHeightAssigned());
  // The category accepted height - 1 because an unassigned category line here reads height - 2.
  // The copy applies the height as a plain line, where height - 1 is too low, so it ends up
  // unassigned and then reads the category default.
  EXPECT_EQ(copy->RowHeight(), height - 2);
}

TEST_F(ControlTest, ARenamedRowTellsItsNameChangeListener) {
  TqvInspectorTextRow* row = AddText("Name", "");
  std::vector<std::string> heard;
  row->OnNameChange = [&](TObject* Sender) { heard.push_back(static_cast<TComponent*>(Sender)->Name()); };
  // Renaming a row through SetName calls OnNameChange once, with the row as sender and the new
  // name already in place.
  row->SetName("InspName");
  EXPECT_EQ(heard, std::vector<std::string>{"InspName"});
  Insp->SetComponentStateFlag(csDesigning, true);
  // At design time, renaming the inspector from Insp to Grid changes the row's prefix, so InspName
  // becomes GridName.
  Insp->SetName("Grid");
  EXPECT_EQ(row->Name(), "GridName");
  EXPECT_EQ(heard, std::vector<std::string>{"InspName"}) << "silent while the inspector renames its rows";
  // The listener frees the row inside its own rename notice, so no row is left afterwards.
  row->OnNameChange = [&](TObject*) { row->Free(); };
  row->SetName("Freed");
  EXPECT_EQ(Insp->RowCount(), 0) << "a listener may free the row";
}

struct TEditedLog : TObject {
  std::vector<std::string> Rows;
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
  // The row keeps its old text until the edit is posted. Moving down posts it, fires OnEdited
  // once, and loads the Rank row's value.
  Insp->SetEditingText("Berta");
  EXPECT_EQ(name->Text(), "Anna");
  Insp->Perform(WM_KEYDOWN, VK_DOWN);
  EXPECT_EQ(name->Text(), "Berta");
  EXPECT_EQ(log.Rows, std::vector<std::string>{name->Name()});
  EXPECT_EQ(Insp->LastEditValue().AsString(), "Major") << "the next line's value is loaded";
}

// The inspector's change and validation handlers may free the edited row;
// the row's own handler is then not asked, and the inspector goes on.
TEST_F(ControlTest, AnInspectorHandlerMayFreeTheEditedRow) {
  for (bool validating : {false, true}) {
    SCOPED_TRACE(validating ? "validation" : "change");
    TqvInspectorTextRow* name = AddText("Name", "Anna");
    TqvInspectorTextRow* rank = AddText("Rank", "Major");
    bool rowAsked = false;
    name->OnChange = [&](TObject*) { rowAsked = true; };
    name->OnValidate = [&](TObject*, std::string&, bool&) { rowAsked = true; };
    // Each handler frees the row it is given, and for both handlers that is the edited Name row.
    if (validating)
      Insp->OnEditValidate = [](TObject* Row, std::string&, bool&) { Row->Free(); };
    else
      Insp->OnEditChange = [](TObject* Row) { Row->Free(); };
    Insp->SetFocusedNode(name->Node());
    Insp->SetFocus();
    Insp->ShowEditor();
    Insp->SetEditingText("Berta");
    // In the validation pass no inspector change handler is set, so the row's OnChange ran on
    // SetEditingText and the flag has to be cleared. The key press then posts the edit and runs
    // validation.
    if (validating) {
      rowAsked = false;  // the row heard the change, which nothing freed
      Insp->Perform(WM_KEYDOWN, VK_DOWN);
    }
    EXPECT_FALSE(rowAsked);
    // Tree lists the lines by caption, with children in parentheses, so only Rank is left.
    EXPECT_EQ(Tree(Insp), "Rank");
    // The handlers are cleared and Rank freed so the next pass starts with an empty inspector.
    Insp->OnEditValidate = nullptr;
    Insp->OnEditChange = nullptr;
    rank->Free();
  }
}

struct TDrawLog : TObject {
  std::vector<std::string> Calls;
  bool SetDone = false;
  void Inspector(TObject*, TCanvas*, const TRect&, std::string&, TFont*, TColor&, bool& Done) {
    Calls.push_back("inspector");
    // Done comes from SetDone, so the test decides whether the row's handler may follow.
    Done = SetDone;
  }
  void Row(TObject*, TCanvas*, const TRect&, std::string&, TFont*, TColor&, bool&) { Calls.push_back("row"); }
};

TEST_F(ControlTest, AValueDrawingHandlerThatIsDoneStopsTheRowsHandler) {
  TqvInspectorTextRow* row = AddText("Name", "Anna");
  TDrawLog log;
  Insp->OnDrawValue = {&log, &TDrawLog::Inspector};
  row->OnDrawValue = {&log, &TDrawLog::Row};
  // The first repaint runs both handlers, the inspector's first. With Done set, only the
  // inspector's handler runs.
  Insp->Repaint();
  EXPECT_EQ(log.Calls, (std::vector<std::string>{"inspector", "row"}));
  log.Calls.clear();
  log.SetDone = true;
  Insp->Repaint();
  EXPECT_EQ(log.Calls, std::vector<std::string>{"inspector"});
}

TEST_F(ControlTest, FreeingTheInspectorSavesItsLayoutFirstAndFreesEveryRow) {
  AddText("Name", "Anna");
  // Free writes DividerPos under the given path before the rows go. The read uses a leading
  // backslash, no trailing one, and -1 as the value when nothing was stored.
  Insp->SetOptions(Insp->Options() + ioStoreToRegistry);
  Insp->SetRegistryPath("Software\\Tests\\Inspector\\");
  Insp->SetDividerPos(111);
  Insp->Free();
  EXPECT_EQ(Form->ComponentCount(), 0) << "rows owned by the form go with the inspector";
  TOwned<TRegIniFile> registry(new TRegIniFile(""));
  EXPECT_EQ(registry->ReadInteger("\\Software\\Tests\\Inspector", "DividerPos", -1), 111);
}

TEST_F(ControlTest, CopyRowsFromCopiesRowsAndTheirLineOrder) {
  TqvInspectorTextRow* person = AddText("Person", "");
  person->SetIsCategory(true);
  TqvInspectorTextRow* name = AddText("Name", "Anna");
  name->SetReadOnly(true);
  // Rows in creation order are Person, Name, Rank, Hidden and First, named InspRow1 to InspRow5,
  // so Hidden is InspRow4. Rank and then Name go under Person with mode 1, and First is placed
  // with mode 2 relative to Person, giving the asserted order.
  AddText("Rank", "Major")->Node()->MoveTo(person->Node(), 1);
  name->Node()->MoveTo(person->Node(), 1);
  AddText("Hidden", "")->SetVisible(false);
  AddText("First", "")->Node()->MoveTo(person->Node(), 2);
  ASSERT_EQ(Tree(Insp), "First Person(Rank Name)");

  TForm* other = TForm::CreateNew(Application);
  auto* copy = new TCustomqvInspectorControl(other);
  copy->SetName("Insp");
  copy->SetParent(other);
  // The copy lives on another form, so the copied names do not clash. Its own row is dropped, and
  // names, line order, ReadOnly and the hidden row without a node all carry over.
  copy->AddRow(TqvInspectorTextRow::StaticClass());
  copy->CopyRowsFrom(Insp);
  ASSERT_EQ(copy->RowCount(), Insp->RowCount()) << "the row it had is gone";
  for (int i = 0; i < Insp->RowCount(); ++i) EXPECT_EQ(copy->Rows(i)->Name(), Insp->Rows(i)->Name());
  EXPECT_EQ(Tree(copy), "First Person(Rank Name)");
  EXPECT_TRUE(copy->FindRow(name->Name())->ReadOnly());
  EXPECT_FALSE(copy->FindRow("InspRow4")->Visible());
  EXPECT_EQ(copy->FindRow("InspRow4")->Node(), nullptr);

  // Copying from itself must leave the rows as they are.
  copy->CopyRowsFrom(copy);
  EXPECT_EQ(copy->RowCount(), Insp->RowCount()) << "copying from itself changes nothing";
  other->Free();
}

TEST_F(ControlTest, CopyRowsFromAnInspectorOfTheSameOwnerFailsOnTheFirstName) {
  AddText("Name", "Anna");
  AddText("Rank", "Major");
  auto* copy = new TCustomqvInspectorControl(Form);
  copy->SetName("Copy");
  copy->SetParent(Form);
  // Both inspectors belong to Form, so the first copied name, InspRow1, is already taken and the
  // copy throws. The row it had just made keeps its generated name CopyRow1 and stays.
  EXPECT_THROW(copy->CopyRowsFrom(Insp), EComponentError);
  ASSERT_EQ(copy->RowCount(), 1);
  EXPECT_EQ(copy->Rows(0)->Name(), "CopyRow1");
}

TEST_F(ControlTest, RenamingTheInspectorAtDesignTimeRenamesItsRows) {
  AddText("A", "");
  AddText("B", "")->SetName("inspectorRowB");
  AddText("C", "")->SetName("Other");
  Insp->CreateRow(TqvInspectorTextRow::StaticClass())->SetName("InspOwn");
  // The last row would be renamed GridTaken, which a form component already holds, so it keeps
  // InspTaken.
  AddText("D", "")->SetName("InspTaken");
  (new TqvInspectorTextRow(Form))->SetName("GridTaken");
  auto names = [this] {
    std::vector<std::string> list;
    for (int i = 0; i < Insp->RowCount(); ++i) list.push_back(Insp->Rows(i)->Name());
    return list;
  };
  const std::vector<std::string> before = names();
  // Renaming outside design time, and back again, leaves every row name as it was.
  Insp->SetName("Running");
  Insp->SetName("Insp");
  EXPECT_EQ(names(), before) << "rows are renamed only at design time";

  Insp->SetComponentStateFlag(csDesigning, true);
  Insp->SetName("Grid");
  // A prefix matched without case is replaced; rows the inspector owns and
  // rows whose new name is taken keep theirs.
  EXPECT_EQ(names(), (std::vector<std::string>{"GridRow1", "GridectorRowB", "Other", "InspOwn", "InspTaken"}));
}

// Whether a text needs a hint: the caption measured in bold for a category.
struct HintCase {
  const char* Name;
  bool Category;
  bool ForValue;
  int Width;  // of the cell; -1: one pixel narrower than the plain text
  bool Expected;
};

// Runs the NeedsHint test once for each HintCase.
class NeedsHintTest : public ControlTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(NeedsHintTest, ComparesTheTextWidthWithTheCell) {
  const HintCase& c = GetParam();
  TqvInspectorTextRow* row = AddText("A caption of some length", "a value of some length");
  row->SetIsCategory(c.Category);
  const std::string expected = c.ForValue ? "a value of some length" : "A caption of some length";
  TScreenCanvas screen;
  screen.Canvas()->SetFont(Insp->Font());
  const int plain = screen.Canvas()->TextWidth(expected);
  std::string text;
  // A Width of 0 gives a cell exactly as wide as the plain text, so the text fits unless it is
  // drawn wider. The cell is given a height of 10, and the text argument always receives the
  // caption or the value.
  EXPECT_EQ(row->NeedsHint(c.ForValue, Rect(0, 0, c.Width < 0 ? plain - 1 : c.Width + plain, 10), text), c.Expected);
  EXPECT_EQ(text, expected);
}

INSTANTIATE_TEST_SUITE_P(Cells, NeedsHintTest,
                         ::testing::Values(HintCase{"CaptionCut", false, false, -1, true},
                                           HintCase{"CaptionFits", false, false, 0, false},
                                           HintCase{"ValueCut", false, true, -1, true},
                                           HintCase{"ValueFits", false, true, 0, false},
                                           HintCase{"BoldCategoryCaptionIsWider", true, false, 0, true}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(ControlTest, NoHintWithoutAnInspector) {
  auto* row = new TqvInspectorTextRow(Form);
  row->SetCaption("A caption of some length");
  std::string text = "kept";
  // A row that belongs to no inspector never needs a hint and leaves the text argument unchanged.
  EXPECT_FALSE(row->NeedsHint(false, Rect(0, 0, 1, 1), text));
  EXPECT_EQ(text, "kept");
}

// The hosted editors' look follows the inspector's paint style and Flat.
struct EditStyleCase {
  TqvInspectorPaintStyle Style;
  bool Flat;
  TqvEditBorderStyle Border;
  TqvEditButtonViewStyle Buttons;
};

class InspectorEditStyleTest : public ControlTest, public ::testing::WithParamInterface<EditStyleCase> {};

TEST_P(InspectorEditStyleTest, DefaultsFollowTheInspector) {
  const EditStyleCase& c = GetParam();
  Insp->SetFocusedNode(AddText("Name", "Anna")->Node());
  Insp->SetFocus();
  Insp->ShowEditor();
  TqvInplaceEdit* editor = Insp->Editor();
  ASSERT_NE(editor, nullptr);
  // The style and Flat change after the editor is shown, so the open editor's style must follow
  // them.
  Insp->SetPaintStyle(c.Style);
  Insp->SetFlat(c.Flat);
  TqvEditStyle* style = editor->Style();
  EXPECT_EQ(style->BorderStyle(), c.Border);
  EXPECT_EQ(style->ButtonStyle(), c.Buttons);
  EXPECT_EQ(style->BorderColor(), clWindowFrame);
  EXPECT_EQ(style->ButtonTransparence(), ebtNone);
  EXPECT_EQ(style->Edges(), AllEdges);
  EXPECT_FALSE(style->HotTrack());
  EXPECT_FALSE(style->Shadow());
}

INSTANTIATE_TEST_SUITE_P(Styles, InspectorEditStyleTest,
                         ::testing::Values(EditStyleCase{ipsStandard, false, xbsNone, bts3D},
                                           EditStyleCase{ipsNET, true, xbsNone, btsFlat},
                                           EditStyleCase{ipsCategorized, false, xbsFlat, btsFlat}));

}  // namespace
