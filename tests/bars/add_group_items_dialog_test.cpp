/*
 * Checks the dialog that offers items to add to a bar group. Rows lists the other groups under a
 * heading, then each category that has commands, with headings marked by a leading '~'. Selecting
 * rows and pressing Enter returns the chosen groups and commands; heading rows add nothing and Esc
 * adds nothing. The paint fixture keeps a shown dialog and inspects snapshot pixels to check how
 * members are greyed and how the list background is painted.
 */
#include "bars/customization/add_group_items_dialog.h"

#include <set>

#include "bars/manager/categories.h"
#include "bars/items/group.h"
#include "platform/controls/screen.h"
#include "platform/gfx/color.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/surface.h"
#include "platform/win/messages.h"
#include "platform/win/paint.h"
#include "platform/win/coordinates.h"
#include "platform/win/message_send.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_pos.h"
#include "tests/bars/bars_fixture.h"

namespace {

class AddGroupItemsDialogTest : public BarsTest {
protected:
  void SetUp() override {
    BarsTest::SetUp();
    // With these two added, Cut's category index 2 is "Edit"; "Empty" holds no command, so Rows
    // shows no heading for it.
    Manager->Categories()->Add("Empty");
    Manager->Categories()->Add("Edit");
    Open = Button("Open", "&Open");
    Cut = Button("Cut", "Cu&t");
    Cut->SetCategory(2);
    Group = Manager->NewGroup();
    Group->SetName("Files");
  }

  // Prepares a fresh dialog for Edited without showing it and returns the list box's strings in
  // display order. The TOwned holder frees the dialog on return.
  std::vector<std::string> Rows(TqvBarGroup* Edited) {
    TOwned<TfrmAddGroupItems> dialog(TCustomForm::Create<TfrmAddGroupItems>(nullptr));
    dialog->Prepare(Edited);
    std::vector<std::string> rows;
    for (int i = 0; i < dialog->lbGroupItems->Items()->Count(); ++i) rows.push_back(dialog->lbGroupItems->Items()->Strings(i));
    return rows;
  }

  // Runs the dialog for Group, selecting the rows Selected and pressing Key.
  bool Run(const std::vector<int>& Selected, WORD Key, std::vector<TComponent*>& List) {
    // The callback runs while the modal dialog waits. It finds the dialog as the screen's active
    // form, marks the given rows selected and closes it with Key.
    Headless->OnWait([this, Selected, Key] {
      auto* dialog = dynamic_cast<TfrmAddGroupItems*>(Screen->ActiveForm());
      ASSERT_NE(dialog, nullptr);
      for (int row : Selected) dialog->lbGroupItems->SetSelected(row, true);
      Headless->PressKey(Key);
    });
    // The result is true only for confirmation, and List receives the components behind the
    // selected non-heading rows.
    return ShowAddGroupItemsDialog(Group, List);
  }

  TqvBarButton* Open = nullptr;
  TqvBarButton* Cut = nullptr;
  TqvBarGroup* Group = nullptr;
};

TEST_F(AddGroupItemsDialogTest, RowsAreTheOtherGroupsThenEachCategoryWithCommands) {
  EXPECT_EQ(Rows(Group), (std::vector<std::string>{"~Default", "&Open", "~Edit", "Cu&t"}));
  TqvBarGroup* other = Manager->NewGroup();
  other->SetName("Clipboard");
  EXPECT_EQ(Rows(Group), (std::vector<std::string>{"~< Groups >", "Clipboard", "~Default", "&Open", "~Edit", "Cu&t"}));
}

TEST_F(AddGroupItemsDialogTest, OkAddsTheObjectsOfTheSelectedRowsAndHeadingsNone) {
  TqvBarGroup* other = Manager->NewGroup();
  other->SetName("Clipboard");
  std::vector<TComponent*> list;
  // With the other group present the rows are heading, Clipboard, heading, Open, heading, Cut.
  // Rows 0, 2 and 4 are the three headings.
  EXPECT_TRUE(Run({0, 2, 4}, VK_RETURN, list));
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(Run({0, 1, 3, 5}, VK_RETURN, list));
  EXPECT_EQ(list, (std::vector<TComponent*>{other, Open, Cut}));
  std::vector<TComponent*> cancelled;
  EXPECT_FALSE(Run({1}, VK_ESCAPE, cancelled));
  EXPECT_TRUE(cancelled.empty());
}

class AddGroupItemsPaintTest : public AddGroupItemsDialogTest {
protected:
  void SetUp() override {
    AddGroupItemsDialogTest::SetUp();
    Dialog.reset(TCustomForm::Create<TfrmAddGroupItems>(nullptr));
    Dialog->Prepare(Group);
    Dialog->Show();
    Headless->RunUntilIdle();
  }
  void TearDown() override {
    Dialog.reset();
    AddGroupItemsDialogTest::TearDown();
  }

  // The list's pixel at a point of its client area (the snapshot holds its
  // border too).
  COLORREF ListPixel(const TSurface& Shot, int X, int Y) {
    HWND list = Dialog->lbGroupItems->Handle();
    TPoint client{0, 0};
    ClientToScreen(list, &client);
    TRect window;
    GetWindowRect(list, &window);
    return ColorRefFromPixel(Shot.Pixel(X + client.X - window.Left, Y + client.Y - window.Top));
  }

  // The colours found along a row's left half, where its caption is.
  std::set<COLORREF> RowColors(int Row) {
    TSurface shot = Headless->Snapshot(Dialog->lbGroupItems->Handle());
    TRect r = Dialog->lbGroupItems->ItemRect(Row);
    std::set<COLORREF> colors;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < (r.Left + r.Right) / 2 - 1; ++x) colors.insert(ListPixel(shot, x, y));
    return colors;
  }

  TOwned<TfrmAddGroupItems> Dialog;
};

TEST_F(AddGroupItemsPaintTest, MembersShowGreyedAndTheRestOfTheListIsButtonFace) {
  const COLORREF window = ColorToRGB(clWindow), text = ColorToRGB(clWindowText), face = ColorToRGB(clBtnFace);
  // Row 1 is "&Open". Before Open joins the group, its caption shows only window background and
  // window text.
  EXPECT_EQ(RowColors(1), (std::set<COLORREF>{window, text}));
  Group->Add(Open);
  // Invalidating without erase and running until idle repaints the list with Open now a member of
  // the group.
  InvalidateRect(Dialog->lbGroupItems->Handle(), nullptr, false);
  Headless->RunUntilIdle();
  EXPECT_EQ(RowColors(1), (std::set<COLORREF>{window, face}));
  EXPECT_EQ(RowColors(0).count(face), 1u);
  TSurface shot = Headless->Snapshot(Dialog->lbGroupItems->Handle());
  TRect last = Dialog->lbGroupItems->ItemRect(3);
  // Two pixels below the last row's rectangle lies list area that has no row, and it must be
  // painted in button face.
  EXPECT_EQ(ListPixel(shot, last.Left + 1, last.Bottom + 2), face);
}

TEST_F(AddGroupItemsPaintTest, TheListLeavesItsBackgroundUnerased) {
  HDC screen = CreateScreenDC();
  HDC dc = CreateCompatibleDC(screen);
  // A 4×4 bitmap filled red shows whether the list's WM_ERASEBKGND handling paints anything into
  // the DC it is given.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 4, 4);
  HGDIOBJ former = SelectObject(dc, bitmap);
  TRect all{0, 0, 4, 4};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(dc, all, red);
  // Returning 1 reports the background as erased, while the red pixel shows nothing was drawn.
  EXPECT_EQ(SendMessage(Dialog->lbGroupItems->Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 1);
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(255, 0, 0));
  // Reselects the former bitmap before deleting the objects, since a bitmap still selected into a
  // DC cannot be deleted.
  SelectObject(dc, former);
  DeleteObject(red);
  DeleteObject(bitmap);
  DeleteDC(dc);
  DeleteDC(screen);
}

}  // namespace
