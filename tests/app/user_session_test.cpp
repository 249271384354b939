// A whole session as the user has it: the program on a copy of the sample
// table, worked with the mouse and keyboard, closed by its close box; the
// table then holds exactly what was done.

#include <gtest/gtest.h>

#include "platform/win/virtual_keys.h"
#include "program_fixture.h"

namespace {

class UserSessionTest : public ProgramTest {
protected:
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

  TNativeWindowEvent close;
  close.Kind = TNativeWindowEvent::TKind::Close;
  close.Window = Form->Handle();
  Headless->SimulateWindowManager(close);
  Settle();
  Options->Free();
  Form->Free();

  std::map<int, TRecord> after = ReadRecords(Folder.Path());
  std::map<int, TRecord> expected = before;
  for (int id : {11, 28, 29}) expected.erase(id);
  expected[41] = {{"ID", "41"},      {"PARENT", "4"},        {"NAME", "Works Council"}, {"CDATE", "null"},
                  {"CBY", "null"},   {"WIDTH", "90"},        {"HEIGHT", "70"},          {"TYPE", "0"},
                  {"COLOR", "16777215"}, {"IMAGE", "-1"},    {"IMAGEALIGN", "0"},       {"ORDER", "3"},
                  {"ALIGN", "1"}};
  EXPECT_EQ(after, expected);
}

}  // namespace
