// A session through the main window's own ways in: the toolbar, the menus,
// the inspector, the chart and its keys, all by injected mouse and key
// input. The table read back afterwards holds exactly what was done.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "bars/windows/bar.h"
#include "bars/windows/link_window.h"
#include "bars/items/item.h"
#include "bars/items/item_link.h"
#include "bars/manager/manager.h"
#include "inspector/data/db_inspector.h"
#include "platform/controls/screen.h"
#include "platform/services/scoped_services.h"
#include "platform/win/clipboard.h"
#include "platform/win/session_end.h"
#include "platform/win/virtual_keys.h"
#include "program_fixture.h"
#include "sidebar/side_bar.h"
#include "sidebar/view_info.h"

namespace {

class MainWindowSessionTest : public ProgramTest {
protected:
  MainWindowSessionTest() : ProgramTest({1280, 900}) {}

  // Clicks further apart than the double-click time, as a user's are. The
  // program's own loop, so that keys meet the form's dialog keys first.
  void Settle() {
    Application->ProcessMessages();
    Headless->AdvanceClock(1000);
    Application->ProcessMessages();
  }
  void Press(UINT Key, UINT Modifier = 0) {
    if (Modifier) Headless->KeyDown(Modifier);
    Headless->PressKey(Key);
    if (Modifier) Headless->KeyUp(Modifier);
    Settle();
  }
  void Type(const std::string& Text) {
    Headless->TypeText(Text);
    Settle();
  }
  void ClickAt(TPoint Screen) {
    Headless->Click(Screen);
    Settle();
  }
  void ClickOn(TqvOcNode* Node) {
    TRect rect = Form->Tree->GetDisplayRect(Node);
    rect.Top += Form->Tree->IndentY();
    ClickAt(Form->Tree->ClientToScreen({rect.Left + rect.Width() / 2, rect.Top + rect.Height() / 2}));
  }

  TqvBarItem* Item(const char* Name) const { return Form->qvBarManager1->ItemByName(Name); }
  // The link of the item on the window that shows Links.
  static TqvBarItemLink* LinkOf(TqvBarItemLinks* Links, TqvBarItem* Item) {
    for (int i = 0; i < Links->Count(); ++i)
      if (Links->Items(i)->Item() == Item) return Links->Items(i);
    return nullptr;
  }
  void ClickLink(TqvBarItemLinks* Links, const char* Name) {
    TqvBarItemLink* link = LinkOf(Links, Item(Name));
    ASSERT_NE(link, nullptr) << Name;
    ASSERT_NE(link->BarControl(), nullptr) << Name << " is not shown";
    TRect rect = link->ItemRect();
    ClickAt(link->BarControl()->ClientToScreen({rect.Left + rect.Width() / 2, rect.Top + rect.Height() / 2}));
  }
  TqvBarItemLinks* Toolbar() const { return Form->qvBarManager1->Bars()->Items(1)->ItemLinks(); }
  TqvBarItemLinks* MenuBar() const { return Form->qvBarManager1->Bars()->Items(0)->ItemLinks(); }
  TqvBarItemLinks* Menu(const char* Name) const { return static_cast<TCustomqvBarSubItem*>(Item(Name))->ItemLinks(); }
  // Opens the menu bar's sub item with a click, then runs its command.
  void RunFromMenu(const char* Menu, const char* Command) {
    ClickLink(MenuBar(), Menu);
    ClickLink(this->Menu(Menu), Command);
  }

  void ClickSideBarItem(int Index) {
    TqvSideBarItem* item = Form->SideBar->Groups()->Items(0)->Items()->Items(Index);
    TqvSideItemViewInfo* info = Form->SideBar->ViewInfo()->FindItem(item);
    ASSERT_NE(info, nullptr);
    TRect image = info->ImageRect;
    ClickAt(Form->SideBar->ClientToScreen({image.Left + image.Width() / 2, image.Top + image.Height() / 2}));
  }

  // The inspector row of Field, by a click on its value.
  void ClickInspectorValue(const char* Field) {
    TqvDBInspector* inspector = Form->DBInspector;
    for (int y = 0; y < inspector->ClientHeight(); y += 2)
      for (int x = inspector->ClientWidth() - 8; x > 0; x -= 16) {
        TqvInspectorHitInfo hit = inspector->GetHitInfo({x, y});
        if (hit.Kind != ihValue || !hit.Node) continue;
        std::string field;
        inspector->GetNodeRow(hit.Node)->GetFieldName(field);
        if (field != Field) break;
        ClickAt(inspector->ClientToScreen({x, y}));
        return;
      }
    FAIL() << "no value cell for " << Field;
  }
  // Types over the value of Field's row and goes to the next row.
  void EnterInInspector(const char* Field, const std::string& Text) {
    ClickInspectorValue(Field);
    Press('A', VK_CONTROL);
    Type(Text);
    Press(VK_RETURN);
  }
  // Typing a description's start picks it in the row's list; Enter takes
  // it from the list, another posts it.
  void PickInInspector(const char* Field, const std::string& Text) {
    ClickInspectorValue(Field);
    Type(Text);
    Press(VK_RETURN);
    Press(VK_RETURN);
  }
};

TEST_F(MainWindowSessionTest, TheBarsTheInspectorAndTheChartChangeTheTableAsShown) {
  CopySampleTable();
  std::map<int, TRecord> before = ReadRecords(Folder.Path());
  std::vector<std::string> opened;
  TScopedServices shell([&](TServices& Record) {
    Record.DocumentOpener = [&](const std::string& Target) {
      opened.push_back(Target);
      return sorStarted;
    };
  });
  StartProgram();

  // The side bar's second item opens the maker's web site.
  ClickSideBarItem(1);
  EXPECT_EQ(opened, std::vector<std::string>{TMainForm::WebSiteAddress});

  ClickOn(Node(1));
  Type("+");
  ClickOn(Node(3));

  // The toolbar adds a child; the Edit menu renames it.
  ClickLink(Toolbar(), "bbAddChild");
  TqvOcNode* added = Form->Tree->Selected();
  ASSERT_EQ(added->Parent(), Node(3));
  RunFromMenu("bsEdit", "bbRenameNode");
  Press('A', VK_CONTROL);
  Type("Works Council");
  Press(VK_F2);
  EXPECT_EQ(added->Text(), "Works Council");

  // The inspector edits the selected node's record; the chart follows.
  EnterInInspector("WIDTH", "150");
  EXPECT_EQ(added->Width(), 150);
  PickInInspector("TYPE", "Diamond");
  EXPECT_EQ(added->Shape(), shDiamond);
  PickInInspector("COLOR", "clNavy");
  EXPECT_EQ(added->Color(), TColor(0x800000));
  PickInInspector("IMAGE", "Earth");
  EXPECT_EQ(added->ImageIndex(), 4);

  // The View menu zooms and rotates the chart, and back.
  RunFromMenu("sbView", "bbZoom");
  EXPECT_TRUE(Form->Tree->Zoom());
  EXPECT_TRUE(Form->bbZoom->Down());
  RunFromMenu("sbView", "bbRotate");
  EXPECT_TRUE(Form->Tree->Rotated());
  RunFromMenu("sbView", "bbZoom");
  RunFromMenu("sbView", "bbRotate");
  EXPECT_FALSE(Form->Tree->Zoom());
  EXPECT_FALSE(Form->Tree->Rotated());

  // Alt+F opens the File menu, E runs its Exit.
  Headless->KeyDown(VK_MENU);
  Press('F');
  Headless->KeyUp(VK_MENU);
  Press('E');
  EXPECT_TRUE(Application->Terminated());
  Options->Free();
  Form->Free();
  std::map<int, TRecord> expected = before;
  TRecord& record = expected[41];
  record = {{"ID", "41"},       {"PARENT", "3"},   {"NAME", "Works Council"}, {"CDATE", "null"},
            {"CBY", "null"},    {"WIDTH", "150"},  {"HEIGHT", "70"},          {"TYPE", "3"},
            {"COLOR", "8388608"}, {"IMAGE", "4"},  {"IMAGEALIGN", "0"},       {"ORDER", "3"},
            {"ALIGN", "1"}};
  std::map<int, TRecord> after = ReadRecords(Folder.Path());
  EXPECT_EQ(after[41], expected[41]);
  EXPECT_TRUE(after == expected) << "a record other than the new one changed";
}

// Deleting the top node from the Edit menu takes every record with it: the
// inspector stops editing until the toolbar adds a node again.
TEST_F(MainWindowSessionTest, TheInspectorEditsOnlyWhileTheTableHoldsRecords) {
  CopySampleTable();
  StartProgram();
  ClickOn(Node(1));
  RunFromMenu("bsEdit", "bbDeleteNode");
  EXPECT_EQ(Form->Tree->Count(), 0);
  EXPECT_FALSE(Form->DBInspector->Options().Contains(dioEditing));
  ClickLink(Toolbar(), "bsAddNode");
  ASSERT_EQ(Form->Tree->Count(), 1);
  EXPECT_TRUE(Form->DBInspector->Options().Contains(dioEditing));
  CloseProgram();
  std::map<int, TRecord> after = ReadRecords(Folder.Path());
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after.begin()->second["PARENT"], "null");
}

// Del deletes the selection without asking: Full Collapse over a selected
// department moves the selection to the top node it stays on, in the chart
// and in the inspector's record.
TEST_F(MainWindowSessionTest, FullCollapseLeavesNoHiddenNodeSelected) {
  CopySampleTable();
  StartProgram();
  ClickOn(Node(1));
  Type("+");
  Press(VK_DOWN);
  ASSERT_EQ(Form->Tree->Selected(), Node(2));
  RunFromMenu("sbView", "bbFullCollaps");
  EXPECT_EQ(Form->Tree->Selected(), Node(1));
  EXPECT_TRUE(Node(1)->IsVisible());
  EXPECT_EQ(Form->Table->FieldByName("ID")->AsInteger(), 1);
  CloseProgram();
}

// The name row takes no more than the NAME field holds, typed or pasted: the
// chart, the inspector and the file agree.
TEST_F(MainWindowSessionTest, TheNameRowTakesNoMoreThanTheFieldHolds) {
  CopySampleTable();
  StartProgram();
  ClickOn(Node(1));
  const std::string typed(131, 'n');
  ClickInspectorValue("NAME");
  Press('A', VK_CONTROL);
  Type(typed);
  ASSERT_NE(Form->DBInspector->Editor(), nullptr);
  EXPECT_EQ(Form->DBInspector->Editor()->Text(), typed.substr(0, 100)) << "the editor shows what the field keeps";
  Press(VK_RETURN);
  EXPECT_EQ(Node(1)->Text(), typed.substr(0, 100));
  ClickInspectorValue("NAME");
  Press('A', VK_CONTROL);
  SetClipboardText(std::string(131, 'p'));
  Press('V', VK_CONTROL);
  Press(VK_RETURN);
  EXPECT_EQ(Node(1)->Text(), std::string(100, 'p'));
  CloseProgram();
  EXPECT_EQ(ReadRecords(Folder.Path())[1]["NAME"], std::string(100, 'p'));
}

// A typo in the date row is refused with "Invalid Date": the text stays as
// typed, the focus stays in the row, and the record keeps its date.
TEST_F(MainWindowSessionTest, ADateTypoIsRefusedAndTheRecordKeepsItsDate) {
  CopySampleTable();
  const std::string before = ReadRecords(Folder.Path())[1]["CDATE"];
  ASSERT_NE(before, "null");
  StartProgram();
  ClickOn(Node(1));
  ClickInspectorValue("CDATE");
  Press(VK_END);
  Type(" Zq");
  Press(VK_DOWN);
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_NE(Boxes[0].find("Invalid Date"), std::string::npos) << Boxes[0];
  TqvInplaceEdit* editor = Form->DBInspector->Editor();
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->Focused());
  EXPECT_NE(editor->Text().find("Zq"), std::string::npos) << editor->Text();
  std::string field;
  Form->DBInspector->GetNodeRow(Form->DBInspector->FocusedNode())->GetFieldName(field);
  EXPECT_EQ(field, "CDATE");
  Press(VK_ESCAPE);
  Press(VK_ESCAPE);
  CloseProgram();
  EXPECT_EQ(ReadRecords(Folder.Path())[1]["CDATE"], before);
}

// From the inspector's value editor, Ctrl+Tab and Ctrl+Shift+Tab leave the
// inspector for the form's next and previous controls; Tab stays inside.
TEST_F(MainWindowSessionTest, CtrlTabLeavesTheInspectorFromItsEditor) {
  CopySampleTable();
  StartProgram();
  ClickOn(Node(1));
  const std::string name = Node(1)->Text();
  TqvDBInspector* inspector = Form->DBInspector;
  auto inInspector = [inspector] {
    TWinControl* focused = Screen->ActiveControl();
    return focused == inspector || (focused && focused->Parent() == inspector);
  };
  ClickInspectorValue("NAME");
  Press(VK_TAB);
  EXPECT_TRUE(inInspector()) << "Tab";
  for (bool backward : {false, true, false}) {
    ClickInspectorValue("NAME");
    ASSERT_TRUE(inspector->Editor() && inspector->Editor()->Focused());
    Headless->KeyDown(VK_CONTROL);
    if (backward) Headless->KeyDown(VK_SHIFT);
    Headless->PressKey(VK_TAB);
    if (backward) Headless->KeyUp(VK_SHIFT);
    Headless->KeyUp(VK_CONTROL);
    Settle();
    EXPECT_EQ(Screen->ActiveControl(), Form->Tree) << (backward ? "Ctrl+Shift+Tab" : "Ctrl+Tab");
    Type(backward ? "-" : "+");
  }
  EXPECT_EQ(Node(1)->Text(), name);
  CloseProgram();
}

// The web item says so when no program can be started for the address.
TEST_F(MainWindowSessionTest, AWebSiteThatCannotBeOpenedIsReported) {
  CopySampleTable();
  TScopedServices shell([](TServices& Record) { Record.DocumentOpener = [](const std::string&) { return sorNoOpener; }; });
  StartProgram();
  ClickSideBarItem(1);
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_NE(Boxes[0].find(TMainForm::WebSiteAddress), std::string::npos) << Boxes[0];
  CloseProgram();
}

// Ended by a termination signal, the program posts the name still pending
// in the inspector and closes the table before the signal ends it.
TEST_F(MainWindowSessionTest, ATerminationSignalSavesThePendingInspectorEdit) {
  CopySampleTable();
  EXPECT_EXIT(
      {
        StartProgram();
        ClickOn(Node(1));
        EnterInInspector("NAME", "Helena Varga, Chair");
        if (Form->Table->State() != dsEdit) std::_Exit(2);
        WatchTerminationSignals();
        std::raise(SIGTERM);
        for (;;) Application->HandleMessage();
      },
      ::testing::KilledBySignal(SIGTERM), "");
  EXPECT_EQ(ReadRecords(Folder.Path())[1]["NAME"], "Helena Varga, Chair");
}

}  // namespace
