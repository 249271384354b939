/*
 * Checks the submenu editor, a single shared popup reached through free functions.
 * ShowSubMenuEditor gives it a links collection and shows those links in a submenu window placed
 * right below it at the same width, and a second call reuses the same editor while swapping the
 * window. The tests check that the window follows the editor's moves, the size limits it reports
 * through WM_GETMINMAXINFO, its closing with the links' owner or by WM_CLOSE or the close box, its
 * refusal of dragged items that may not go in, reopening by a caption press, and hiding with the
 * form. Messages are run until idle after each action so that queued work is done before the
 * checks.
 */
#include "bars/customization/submenu_editor.h"

#include "bars/menus/submenu_window.h"
#include "platform/core/string_table.h"
#include "platform/core/units.h"
#include "platform/win/focus.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_queue.h"
#include "platform/win/message_send.h"
#include "platform/win/messages.h"
#include "platform/win/metrics.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"
#include "tests/bars/bars_fixture.h"

namespace {

// File holds Open and "Save &As...", and Edit holds Cut, giving the editor two different links
// collections to show.
class SubMenuEditorTest : public BarsTest {
protected:
  void SetUp() override {
    BarsTest::SetUp();
    InitializeUnits();
    File = SubItem("File");
    Link(File->ItemLinks(), Button("Open"));
    Link(File->ItemLinks(), Button("SaveAs", "Save &As..."));
    Edit = SubItem("Edit");
    Link(Edit->ItemLinks(), Button("Cut"));
  }
  void TearDown() override {
    // The editor outlives a single test object, so it is freed before the units are finalized;
    // InitializeUnits in SetUp is paired with FinalizeUnits here.
    FreeSubMenuEditor();
    FinalizeUnits();
    BarsTest::TearDown();
  }

  // Null when no editor is open or when the open one is of another type.
  static TqvBarSubMenuEditor* Editor() { return dynamic_cast<TqvBarSubMenuEditor*>(OpenSubMenuEditor()); }

  static TRect WindowRect(HWND Window) {
    TRect r;
    GetWindowRect(Window, &r);
    return r;
  }

  static TqvBarSubMenuControl* WindowOf(TqvBarSubItem* Item) {
    // Null when the links are not shown in a submenu window.
    return dynamic_cast<TqvBarSubMenuControl*>(Item->ItemLinks()->BarControl());
  }

  // The submenu window stands just below the editor, as wide as the editor.
  static void ExpectBelowEditor(TqvBarSubMenuControl* Window) {
    ASSERT_NE(Window, nullptr);
    ASSERT_TRUE(Window->HandleAllocated());
    // Both rectangles are in screen coordinates, so the window's top must equal the editor's
    // bottom edge exactly.
    TRect editor = WindowRect(Editor()->Handle());
    TRect window = WindowRect(Window->Handle());
    EXPECT_EQ(window.Left, editor.Left);
    EXPECT_EQ(window.Top, editor.Bottom);
    EXPECT_EQ(editor.Width(), window.Width());
    EXPECT_TRUE(IsWindowVisible(Window->Handle()));
  }

  TqvBarSubItem* File = nullptr;
  TqvBarSubItem* Edit = nullptr;
};

TEST_F(SubMenuEditorTest, ShowsTheLinksInASubmenuWindowBelowOneEditor) {
  ShowSubMenuEditor(File->ItemLinks());
  Headless->RunUntilIdle();
  TqvBarSubMenuEditor* editor = Editor();
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(Manager->IsCustomizing());
  // The caption comes from string 39214 in the string table, and the zero client height leaves
  // only the caption bar visible.
  EXPECT_EQ(editor->Caption(), LoadStr(39214));
  EXPECT_EQ(editor->Tag(), 100);
  EXPECT_EQ(editor->ClientHeight(), 0);
  EXPECT_EQ(editor->Links(), File->ItemLinks());
  DWORD style = DWORD(GetWindowLongPtr(editor->Handle(), GWL_STYLE));
  // Only the popup, caption and system-menu bits are checked; other style bits may be set.
  EXPECT_EQ(style & (WS_POPUP | WS_CAPTION | WS_SYSMENU), DWORD(WS_POPUP | WS_CAPTION | WS_SYSMENU));
  ExpectBelowEditor(WindowOf(File));

  ShowSubMenuEditor(Edit->ItemLinks());
  Headless->RunUntilIdle();
  // The second call keeps the same editor and closes File's window before opening Edit's.
  EXPECT_EQ(Editor(), editor);
  EXPECT_EQ(WindowOf(File), nullptr);
  ExpectBelowEditor(WindowOf(Edit));
}

TEST_F(SubMenuEditorTest, TheSubmenuWindowFollowsTheEditorsMoves) {
  ShowSubMenuEditor(File->ItemLinks());
  Headless->RunUntilIdle();
  TqvBarSubMenuEditor* editor = Editor();
  // The editor moves by 40 pixels right and 25 down at its old size.
  editor->SetBounds(editor->Left() + 40, editor->Top() + 25, editor->Width(), editor->Height());
  Headless->RunUntilIdle();
  ExpectBelowEditor(WindowOf(File));
}

TEST_F(SubMenuEditorTest, TheHeightStaysAndTheWidthIsTheSubmenuWindows) {
  ShowSubMenuEditor(File->ItemLinks());
  Headless->RunUntilIdle();
  TqvBarSubMenuEditor* editor = Editor();
  MINMAXINFO info;
  // PackRecord puts the pointer to info into the message's parameter so the editor can fill in its
  // limits.
  SendMessage(editor->Handle(), WM_GETMINMAXINFO, 0, PackRecord<WM_GETMINMAXINFO>(&info));
  int width = WindowOf(File)->Width();
  // Minimum and maximum height both equal the current height, and every width limit equals the
  // submenu window's width, so the editor cannot be resized by hand.
  EXPECT_EQ(info.ptMinTrackSize.Y, editor->Height());
  EXPECT_EQ(info.ptMaxTrackSize.Y, editor->Height());
  EXPECT_EQ(info.ptMinTrackSize.X, width);
  EXPECT_EQ(info.ptMaxTrackSize.X, width);
  EXPECT_EQ(info.ptMaxSize.X, width);
}

TEST_F(SubMenuEditorTest, GoesWithItsLinksOwnerAndWhenClosed) {
  ShowSubMenuEditor(File->ItemLinks());
  Headless->RunUntilIdle();
  HWND window = WindowOf(File)->Handle();
  // Freeing the links' owner frees the editor and destroys its submenu window at once, with no
  // message loop run.
  File->Free();
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_FALSE(IsWindow(window));

  ShowSubMenuEditor(Edit->ItemLinks());
  Headless->RunUntilIdle();
  HWND editor = Editor()->Handle();
  window = WindowOf(Edit)->Handle();
  SendMessage(editor, WM_CLOSE, 0, 0);
  Headless->RunUntilIdle();
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_FALSE(IsWindow(editor));
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(WindowOf(Edit), nullptr);
}

// An item that is, or contains, the links' owner may not go into them, so
// a drag of it opens no window there.
TEST_F(SubMenuEditorTest, ADraggedItemThatMayNotGoIntoTheLinksOpensNothing) {
  TqvBarSubItem* outer = SubItem("Outer");
  Link(outer->ItemLinks(), File);
  struct Case {
    TqvBarItem* Dragged;
    bool Opens;
  } cases[] = {{nullptr, true}, {Edit, true}, {File, false}, {outer, false}};
  ShowSubMenuEditor(File->ItemLinks());
  Headless->RunUntilIdle();
  for (const Case& c : cases) {
    // Any window left open by the previous case is freed first, so only ActivateSubMenuEditor can
    // make WindowOf non-null.
    if (TqvBarSubMenuControl* window = WindowOf(File)) window->FreeSubMenu();
    Manager->SetDraggedItem(c.Dragged);
    ActivateSubMenuEditor();
    EXPECT_EQ(WindowOf(File) != nullptr, c.Opens) << (c.Dragged ? c.Dragged->Name() : "none");
  }
  // The dragged item is cleared so it does not stay in the manager after the test.
  Manager->SetDraggedItem(nullptr);
}

TEST_F(SubMenuEditorTest, APressOnTheCaptionOpensTheSubmenuWindowAgain) {
  ShowSubMenuEditor(File->ItemLinks());
  Headless->RunUntilIdle();
  WindowOf(File)->FreeSubMenu();
  TRect editor = WindowRect(Editor()->Handle());
  // The point is 20 pixels into the editor and halfway down its caption.
  Headless->MoveMouse({editor.Left + 20, editor.Top + GetSystemMetrics(SM_CYCAPTION) / 2});
  // The release is queued for the first wait for input inside the press handling, which lets that
  // handling finish.
  Headless->OnWait([this] { Headless->ButtonUp(); });
  Headless->ButtonDown();
  Headless->RunUntilIdle();
  ExpectBelowEditor(WindowOf(File));
}

// The press on the close box closes the submenu window; its release closes
// the editor.
TEST_F(SubMenuEditorTest, TheCloseBoxClosesTheSubmenuWindowThenTheEditor) {
  ShowSubMenuEditor(File->ItemLinks());
  Headless->RunUntilIdle();
  HWND editor = Editor()->Handle();
  TRect frame = WindowRect(editor);
  // The close box is found from the dialog frame and a button 5 pixels shorter than the caption;
  // with a 3-pixel border and a 22-pixel caption the centre is 13 pixels in from the right and top
  // edges.
  int border = GetSystemMetrics(SM_CXDLGFRAME), button = GetSystemMetrics(SM_CYCAPTION) - 5;
  TPoint closeBox{frame.Right - border - 2 - button / 2, frame.Top + border + 2 + button / 2};
  // The hit test is asserted first, so the press below really lands on the close box.
  ASSERT_EQ(SendMessage(editor, WM_NCHITTEST, 0, PointToLParam(closeBox)), HTCLOSE);
  Headless->MoveMouse(closeBox);
  Headless->ButtonDown();
  Headless->RunUntilIdle();
  EXPECT_EQ(WindowOf(File), nullptr);
  EXPECT_NE(Editor(), nullptr);
  Headless->ButtonUp();
  Headless->RunUntilIdle();
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_FALSE(IsWindow(editor));
}

TEST_F(SubMenuEditorTest, HidesAndShowsWithTheCustomizedForm) {
  Form->Show();
  ShowSubMenuEditor(File->ItemLinks());
  Headless->RunUntilIdle();
  HWND editor = Editor()->Handle();
  Form->Hide();
  EXPECT_FALSE(IsWindowVisible(editor));
  Form->Show();
  EXPECT_TRUE(IsWindowVisible(editor));
  // Showing the editor again with the form does not make it the active window.
  EXPECT_NE(GetActiveWindow(), editor);
}

}  // namespace
