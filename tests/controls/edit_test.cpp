/*
 * Tests TEdit through its window: change events, state carried over when the window is recreated,
 * selection, clipboard and undo, the password and case options, read-only, class registration and
 * painting. The fixture places one edit on a shown form and counts OnChange calls in Changes. Type
 * sends text through the headless host and processes the queue, so every typed character arrives
 * as input.
 */
#include "controls_fixture.h"
#include "platform/controls/edit.h"
#include "platform/controls/text_edit/edit_messages.h"
#include "platform/win/clipboard.h"
#include "platform/win/message_send.h"
#include "platform/win/virtual_keys.h"

namespace {
struct EditTest : ControlsTest {
  TEdit* Edit = nullptr;
  int Changes = 0;
  void OnEditChange(TObject*) { ++Changes; }

  void SetUp() override {
    ControlsTest::SetUp();
    TForm* form = ShownForm();
    Edit = Add<TEdit>(form, 10, 10, 150, 24);
    // OnChange is bound to a member function of the fixture, so Changes counts every change event
    // for each test.
    Edit->OnChange = {this, &EditTest::OnEditChange};
  }
  void Type(std::string_view Text) {
    Headless->TypeText(Text);
    Process();
  }
};
}  // namespace

TEST_F(EditTest, ChangeFiresForTypedAndProgrammaticText) {
  Edit->SetFocus();
  Type("ab");
  // Each typed character fires its own change, so "ab" fires two.
  EXPECT_EQ(Changes, 2);
  Edit->SetText("xyz");
  EXPECT_EQ(Changes, 3);
  Edit->SetSelStart(1);
  Edit->SetSelLength(1);
  Edit->SetSelText("Y");
  EXPECT_EQ(Changes, 4);
  EXPECT_EQ(Edit->Text(), "xYz");
}

TEST_F(EditTest, StateSurvivesANewWindow) {
  Edit->SetMaxLength(4);
  Edit->SetFocus();
  Type("abcdef");
  // The limit of 4 stops typing at "abcd", and only those four characters count as changes.
  EXPECT_EQ(Edit->Text(), "abcd");
  EXPECT_TRUE(Edit->Modified());
  HWND before = Edit->Handle();
  // Changing the border style recreates the window, as the new handle shows. The checks below show
  // that the text, the modified flag and the limit move to the new window.
  Edit->SetBorderStyle(bsNone);
  EXPECT_NE(Edit->Handle(), before);
  EXPECT_EQ(Edit->Text(), "abcd");
  EXPECT_TRUE(Edit->Modified());
  EXPECT_EQ(SendMessage(Edit->Handle(), EM_GETLIMITTEXT, 0, 0), 4);
  // Carrying the text into the new window does not fire OnChange, so Changes stays at 4.
  EXPECT_EQ(Changes, 4);  // the new window's text is no change
  // A negative limit is clamped to 0.
  Edit->SetMaxLength(-5);
  EXPECT_EQ(Edit->MaxLength(), 0);
}

TEST_F(EditTest, SelectionClipboardAndUndo) {
  Edit->SetText("hello world");
  Edit->SetSelStart(6);
  Edit->SetSelLength(5);
  EXPECT_EQ(Edit->SelText(), "world");
  Edit->CutToClipboard();
  EXPECT_EQ(GetClipboardText(), "world");
  EXPECT_TRUE(Edit->CanUndo());
  Edit->Undo();
  EXPECT_EQ(Edit->Text(), "hello world");
  Edit->SelectAll();
  EXPECT_EQ(Edit->SelLength(), 11);
  Edit->ClearSelection();
  EXPECT_EQ(Edit->Text(), "");
  Edit->PasteFromClipboard();
  EXPECT_EQ(Edit->Text(), "world");
}

TEST_F(EditTest, PasswordCharAndCharCase) {
  SetClipboardText("kept");
  Edit->SetPasswordChar(U'*');
  Edit->SetText("secret");
  Edit->SelectAll();
  Edit->CopyToClipboard();
  // With a password character set, copying and cutting do nothing. The clipboard keeps "kept" and
  // the text is not cut.
  Edit->CutToClipboard();
  EXPECT_EQ(GetClipboardText(), "kept");
  EXPECT_EQ(Edit->Text(), "secret");
  // Setting the character case converts the text already present as well as text typed afterwards.
  Edit->SetCharCase(ecUpperCase);
  EXPECT_EQ(Edit->Text(), "SECRET");
  Edit->SetFocus();
  Type("x");
  EXPECT_EQ(Edit->Text().back(), 'X');
}

TEST_F(EditTest, EnteringSelectsAllWhenAutoSelect) {
  Edit->SetText("all of it");
  Edit->SetSelStart(0);
  Edit->SetFocus();
  // Focus selects all nine characters even though the selection was placed at 0 beforehand.
  EXPECT_EQ(Edit->SelLength(), 9);
}

TEST_F(EditTest, ReadOnlyKeepsTheText) {
  Edit->SetText("fixed");
  Edit->SetReadOnly(true);
  Edit->SetFocus();
  Type("x");
  EXPECT_EQ(Edit->Text(), "fixed");
  EXPECT_FALSE(Edit->Modified());
}

TEST_F(EditTest, TheClassIsRegisteredWithItsProperties) {
  const TMetaClass* cls = GetClass("TEdit");
  ASSERT_NE(cls, nullptr);
  for (const char* name : {"MaxLength", "PasswordChar", "ReadOnly", "CharCase", "Text", "OnChange", "TabOrder"})
    EXPECT_NE(cls->FindProperty(name), nullptr) << name;
}

TEST_F(EditTest, TextIsPaintedInTheControl) {
  Process();
  TSurface empty = Headless->Snapshot(Edit->Handle());
  Edit->SetText("WWWW");
  Process();
  TSurface shown = Headless->Snapshot(Edit->Handle());
  int changed = 0;
  for (int y = 0; y < shown.Height(); ++y)
    for (int x = 0; x < shown.Width(); ++x) changed += shown.Pixel(x, y) != empty.Pixel(x, y);
  // A threshold of 20 pixels requires that visible glyphs were drawn, not that any particular
  // pixels match.
  EXPECT_GT(changed, 20);
}
