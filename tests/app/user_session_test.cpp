// A whole session as the user has it: the program on a copy of the sample
// table, worked with the mouse and keyboard, closed by its close box; the
// table then holds exactly what was done.

#include <gtest/gtest.h>

#include "platform/controls/dialogs/message_dialog.h"
#include "platform/win/clipboard.h"
#include "platform/win/focus.h"
#include "platform/win/virtual_keys.h"
#include "program_fixture.h"

namespace {

class UserSessionTest : public ProgramTest {
protected:
  // Room for the chart beside the side bar and the inspector, as a user's
  // screen has.
  UserSessionTest() : ProgramTest({1280, 900}) {}

  // A point on the node's box, in screen coordinates.
  TPoint OnBox(TqvOcNode* Node, int Below = 0) {
    TRect rect = Form->Tree->GetDisplayRect(Node);
    rect.Top += Form->Tree->IndentY();
    TPoint middle{rect.Left + rect.Width() / 2, rect.Top + rect.Height() / 2};
    if (Below) middle.Y = rect.Bottom + Below;
    return Form->Tree->ClientToScreen(middle);
  }
  void Settle() { Headless->RunUntilIdle(); }
  void Press(UINT Key, UINT Modifier = 0) {
    if (Modifier) Headless->KeyDown(Modifier);
    Headless->PressKey(Key);
    if (Modifier) Headless->KeyUp(Modifier);
    Settle();
  }
  void ClickOn(TqvOcNode* Node) {
    Headless->Click(OnBox(Node));
    Settle();
  }
  // Opens the node's text, types over all of it and leaves the editor open.
  void Retype(TqvOcNode* Node, const std::string& Text) {
    ClickOn(Node);
    Press(VK_F2);
    Press('A', VK_CONTROL);
    SetClipboardText(Text);
    Press('V', VK_CONTROL);
  }
  // The close box, as the window manager reports it; the forms go after.
  void CloseByCloseBox() {
    TNativeWindowEvent close;
    close.Kind = TNativeWindowEvent::TKind::Close;
    close.Window = Form->Handle();
    Headless->SimulateWindowManager(close);
    Settle();
  }
  void FreeForms() {
    Options->Free();
    Form->Free();
  }
  void Drag(TqvOcNode* Node, TPoint To) {
    TPoint from = OnBox(Node);
    Headless->MoveMouse(from);
    Headless->ButtonDown();
    Settle();
    Headless->MoveMouse({from.X + 10, from.Y + 3});
    Settle();
    Headless->MoveMouse(To);
    Settle();
    Headless->ButtonUp();
    Settle();
  }
};

TEST_F(UserSessionTest, EditsMadeByMouseAndKeyboardAreInTheTableAfterwards) {
  CopySampleTable();
  std::map<int, TRecord> before = ReadRecords(Folder.Path());
  StartProgram();

  // Open the top node and select Engineering.
  ClickOn(Node(1));
  Headless->TypeText("+");
  Settle();
  ClickOn(Node(3));
  ASSERT_EQ(Form->Tree->Selected(), Node(3));

  // Ctrl+Ins adds a child; F2 opens its text, typed over and accepted with F2.
  Press(VK_INSERT, VK_CONTROL);
  TqvOcNode* added = Form->Tree->Selected();
  ASSERT_NE(added, Node(3));
  ASSERT_EQ(added->Parent(), Node(3));
  Press(VK_F2);
  for (int i = 0; i < int(std::string("New Item").size()); ++i) Press(VK_DELETE);
  Headless->TypeText("Works Council");
  Settle();
  Press(VK_F2);
  EXPECT_EQ(added->Text(), "Works Council");

  // Dragged below Sales, which is collapsed: it becomes Sales' last child.
  Drag(added, OnBox(Node(4), 20));
  EXPECT_EQ(added->Parent(), Node(4));

  // Quality goes with its two people.
  ClickOn(Node(11));
  Press(VK_DELETE);
  EXPECT_EQ(Node(11), nullptr);

  CloseByCloseBox();
  FreeForms();

  std::map<int, TRecord> after = ReadRecords(Folder.Path());
  std::map<int, TRecord> expected = before;
  for (int id : {11, 28, 29}) expected.erase(id);
  expected[41] = {{"ID", "41"},      {"PARENT", "4"},        {"NAME", "Works Council"}, {"CDATE", "null"},
                  {"CBY", "null"},   {"WIDTH", "90"},        {"HEIGHT", "70"},          {"TYPE", "0"},
                  {"COLOR", "16777215"}, {"IMAGE", "-1"},    {"IMAGEALIGN", "0"},       {"ORDER", "3"},
                  {"ALIGN", "1"}};
  EXPECT_EQ(after, expected);
}

// Dialogs and message boxes hand the activation back to the main form; the
// node the user chose stays selected, so Del takes only its subtree.
TEST_F(UserSessionTest, ClosingADialogKeepsTheSelectionThatDelActsOn) {
  CopySampleTable();
  TScopedServices dialogs([](TServices& Record) { Record.MessageBox = MessageDialogBox; });
  StartProgram();
  ClickOn(Node(1));
  Headless->TypeText("+");
  Settle();
  ClickOn(Node(3));
  Headless->TypeText("+");
  Settle();
  ClickOn(Node(11));
  ASSERT_EQ(Form->Tree->Selected(), Node(11));

  Headless->OnWait([&] { Headless->PressKey(VK_ESCAPE); });
  Press('O', VK_MENU);
  EXPECT_FALSE(Options->Visible());
  Headless->OnWait([&] { Headless->PressKey(VK_RETURN); });
  Application->MessageBox("Saved.", "", MB_OK);
  Settle();
  ASSERT_EQ(GetActiveWindow(), Form->Handle());
  EXPECT_EQ(Form->Tree->Selected(), Node(11));

  Press(VK_DELETE);
  EXPECT_EQ(Form->Tree->Count(), 40 - 3);
  CloseProgram();
  std::map<int, TRecord> after = ReadRecords(Folder.Path());
  EXPECT_EQ(after.size(), 37u);
  for (int id : {11, 28, 29}) EXPECT_EQ(after.count(id), 0u) << id;
}

// The close box while a name is being typed keeps the name, as a click
// elsewhere would.
TEST_F(UserSessionTest, ClosingWhileRenamingKeepsTheTypedName) {
  CopySampleTable();
  StartProgram();
  Retype(Node(1), "Helena Varga, Chair");
  CloseByCloseBox();
  EXPECT_TRUE(Headless->QuitSeen());
  FreeForms();
  EXPECT_EQ(ReadRecords(Folder.Path())[1]["NAME"], "Helena Varga, Chair");
}

// A name with a character the table's code page cannot hold is refused in
// a box with the program's title; the node shows what the table holds, and
// the editor keeps the typed text to be mended. Closing meanwhile is refused
// the same way and the program stays.
TEST_F(UserSessionTest, ARefusedNameLeavesTheNodeShowingTheTablesText) {
  CopySampleTable();
  std::map<int, TRecord> before = ReadRecords(Folder.Path());
  std::vector<std::string> captions;
  TScopedServices recorder([&](TServices& Record) {
    Record.MessageBox = [&](const std::string& Text, const std::string& Caption, UINT) {
      Boxes.push_back(Text);
      captions.push_back(Caption);
      return IDOK;
    };
  });
  StartProgram();
  const std::string stored = Node(3)->Text();
  Retype(Node(3), "Ines Okafor, \u6F22");
  Press(VK_F2);
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_NE(Boxes[0].find(TablePath()), std::string::npos) << Boxes[0];
  EXPECT_EQ(captions[0], "ZaviredOrgChart Demo");
  EXPECT_EQ(Node(3)->Text(), stored);

  CloseByCloseBox();
  EXPECT_EQ(Boxes.size(), 2u);
  EXPECT_FALSE(Headless->QuitSeen());
  EXPECT_EQ(Node(3)->Text(), stored);
  Press(VK_ESCAPE);
  EXPECT_EQ(Node(3)->Text(), stored);
  CloseByCloseBox();
  EXPECT_TRUE(Headless->QuitSeen());
  FreeForms();
  EXPECT_EQ(ReadRecords(Folder.Path()), before);
}

}  // namespace
