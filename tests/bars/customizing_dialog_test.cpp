// The customization dialog: the forms it disables, its toolbar list and
// buttons, categories and commands, the options, and the design-time
// editing of categories and commands through a designer.
#include <vector>

#include "bars/manager/categories.h"
#include "bars/customization/commands_list.h"
#include "bars/customization/toolbar_check_list.h"
#include "bars/customization/dialog.h"
#include "bars/customization/open_dialog.h"
#include "bars/customization/options_page.h"
#include "bars/customization/name_dialog.h"
#include "platform/controls/edit.h"
#include "platform/controls/form_designer.h"
#include "platform/controls/screen.h"
#include "platform/controls/stdctrls/button.h"
#include "platform/controls/stdctrls/check_box.h"
#include "platform/controls/stdctrls/combo_box.h"
#include "platform/controls/stdctrls/label.h"
#include "platform/controls/stdctrls/list_box.h"
#include "platform/controls/stdctrls/page_control.h"
#include "platform/controls/stdctrls/panel.h"
#include "platform/core/filer.h"
#include "platform/gfx/surface.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_send.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"
#include "tests/bars/customizing_dialog_fixture.h"

namespace {

TEST_F(CustomizingDialogTest, OpeningDisablesTheFormsWithBarsAndClosingEnablesExactlyThose) {
  TOwned<TForm> other(TForm::CreateNew(nullptr));
  // Only the presence of a manager on this form matters here.
  new TqvBarManager(other.get());
  other->Show();
  TOwned<TForm> disabled(TForm::CreateNew(nullptr));
  new TqvBarManager(disabled.get());
  disabled->Show();
  // Disabled before the dialog opens, so closing must leave it disabled.
  EnableWindow(disabled->Handle(), false);
  TOwned<TForm> plain(TForm::CreateNew(nullptr));
  plain->Show();

  TqvBarCustomizingForm* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(CustomizingForm(), dialog);
  EXPECT_FALSE(IsWindowEnabled(Form->Handle()));
  EXPECT_FALSE(IsWindowEnabled(other->Handle()));
  EXPECT_TRUE(IsWindowEnabled(plain->Handle()));
  EXPECT_EQ(GetWindow(dialog->Handle(), GW_OWNER), Form->Handle()) << "it stays in front of the form";
  // A second request returns the dialog already open rather than a new one.
  ShowCustomizingForm(Manager, true);
  EXPECT_EQ(CurrentCustomizingForm(), dialog) << "one dialog at a time";

  dialog->BClose->Click();
  // Lets the close finish before the forms' states are read.
  Application->ProcessMessages();
  EXPECT_EQ(CurrentCustomizingForm(), nullptr);
  EXPECT_EQ(CustomizingForm(), nullptr);
  EXPECT_TRUE(IsWindowEnabled(Form->Handle()));
  EXPECT_TRUE(IsWindowEnabled(other->Handle()));
  EXPECT_FALSE(IsWindowEnabled(disabled->Handle())) << "a form that was disabled stays so";
}

TEST_F(CustomizingDialogTest, ClosingThroughTheManagerAndTheManagersEndFreeTheDialog) {
  int hidden = 0;
  // Counts the hide notifications. Closing through the manager must raise exactly one.
  Manager->OnHideCustomizingForm = [&](TObject*) { ++hidden; };
  Open();
  ShowCustomizingForm(Manager, false);
  EXPECT_EQ(CurrentCustomizingForm(), nullptr);
  EXPECT_TRUE(IsWindowEnabled(Form->Handle()));
  EXPECT_EQ(hidden, 1);

  Open();
  // Destroys the form, and with it the manager, while the dialog is still open.
  Form.reset();
  Application->ProcessMessages();
  EXPECT_EQ(CurrentCustomizingForm(), nullptr);
  // Keeps TearDown from touching the destroyed manager.
  Manager = nullptr;
}

// The form shows the dialog's activation as its own, except the change
// between the two of them.
TEST_F(CustomizingDialogTest, TheFormHearsTheDialogsActivationChanges) {
  TqvBarCustomizingForm* dialog = Open();
  TOwned<TForm> other(TForm::CreateNew(nullptr));
  other->Show();
  struct Case {
    HWND Other;
    bool Forwarded;
  } cases[] = {{other->Handle(), true}, {Form->Handle(), false}};
  for (const Case& c : cases) {
    Headless->StartMessageLog();
    // For WA_INACTIVE, the lParam is the window that gains activation.
    SendMessage(dialog->Handle(), WM_ACTIVATE, WA_INACTIVE, LPARAM(c.Other));
    Headless->StopMessageLog();
    bool forwarded = false;
    for (const TLoggedMessage& m : Headless->MessageLog())
      if (m.Window == Form->Handle() && m.Message == WM_ACTIVATE && HWND(m.LParam) == c.Other) forwarded = true;
    EXPECT_EQ(forwarded, c.Forwarded);
    // Cleared between cases so that the first case's messages do not count in the second.
    Headless->ClearMessageLog();
  }
}

TEST_F(CustomizingDialogTest, TheToolbarListSkipsHiddenBarsAndSelectsTheFirstVisibleOne) {
  TqvBarCustomizingForm* dialog = Open();
  // "Private" is hidden, so it is not listed. "Format" is not visible, so the first visible bar is
  // "Menu" at row 1.
  EXPECT_EQ(Rows(dialog->BarsList()), (std::vector<std::string>{"Format", "Menu", "Standard"}));
  EXPECT_EQ(dialog->BarsList()->ItemIndex(), 1);
  EXPECT_EQ(dialog->Caption(), "Customize");
}

TEST_F(CustomizingDialogTest, FormBarsKeepTheirNamesAndANewBarMayBeRenamedAndDeleted) {
  TqvBarCustomizingForm* dialog = Open();
  // Row 2 is "Standard", a bar read with the form, so it can be reset but not renamed or deleted.
  dialog->BarsList()->SetItemIndex(2);
  dialog->UpdateToolbarButtons();
  EXPECT_FALSE(dialog->BRename->Enabled());
  EXPECT_FALSE(dialog->BDelete->Enabled());
  EXPECT_TRUE(dialog->BReset->Enabled());

  // Queued before the click, because New runs the name dialog inside Click.
  AcceptName();
  dialog->BNew->Click();
  TqvBar* first = Manager->BarByCaption("Custom 1");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->Visible());
  EXPECT_EQ(dialog->BarsList()->SelectedBar(), first);
  EXPECT_TRUE(dialog->BRename->Enabled());
  EXPECT_TRUE(dialog->BDelete->Enabled());
  EXPECT_FALSE(dialog->BReset->Enabled());
  AcceptName();
  dialog->BNew->Click();
  EXPECT_NE(Manager->BarByCaption("Custom 2"), nullptr) << "the next free number";

  AnswerName("Mine");
  dialog->BRename->Click();
  // The new bar stays selected after it is created, so the rename applies to "Custom 2", the last
  // bar.
  EXPECT_EQ(Manager->Bars()->Items(Manager->Bars()->Count() - 1)->Caption(), "Mine");
  EXPECT_EQ(Rows(dialog->BarsList()).back(), "Mine");
}

TEST_F(CustomizingDialogTest, ANewBarFloatsBesideTheDialog) {
  TqvBarCustomizingForm* dialog = Open();
  struct Case {
    int Left;
    bool LeftOfDialog;
  } cases[] = {{300, true}, {20, false}};
  for (const Case& c : cases) {
    dialog->SetBounds(c.Left, 200, dialog->Width(), dialog->Height());
    TRect r;
    GetWindowRect(dialog->Handle(), &r);
    AcceptName();
    dialog->BNew->Click();
    TqvBar* bar = dialog->BarsList()->SelectedBar();
    EXPECT_EQ(bar->FloatLeft(), c.LeftOfDialog ? r.Left - 50 : r.Right + 10) << c.Left;
    EXPECT_EQ(bar->FloatTop(), r.Top);
  }
}

TEST_F(CustomizingDialogTest, DeleteAsksAndOnlyOkDeletes) {
  TqvBarCustomizingForm* dialog = Open();
  AcceptName();
  dialog->BNew->Click();
  int bars = Manager->Bars()->Count();
  // The confirmation is answered with Cancel, so the bar count must not change.
  BoxAnswer = IDCANCEL;
  dialog->BDelete->Click();
  ASSERT_FALSE(Boxes.empty());
  EXPECT_EQ(Boxes.back(), "Are you sure you want to delete the 'Custom 1' toolbar?");
  EXPECT_EQ(Manager->Bars()->Count(), bars);
  BoxAnswer = IDOK;
  dialog->BDelete->Click();
  EXPECT_EQ(Manager->Bars()->Count(), bars - 1);
  EXPECT_EQ(Manager->BarByCaption("Custom 1"), nullptr);
  EXPECT_EQ(Rows(dialog->BarsList()), (std::vector<std::string>{"Format", "Menu", "Standard"}));
  // The deleted bar was the last row, row 3, so the selection moves back to row 2.
  EXPECT_EQ(dialog->BarsList()->ItemIndex(), 2) << "the new last row";
}

TEST_F(CustomizingDialogTest, TheCheckCellSwitchesBarsButNotTheMainMenu) {
  TqvBarCustomizingForm* dialog = Open();
  TCustomListBox* list = dialog->BarsList();
  // Clicks 3 px inside the row's check cell, converted to screen coordinates.
  auto pressCheck = [&](int Row) {
    TRect cell = dialog->BarsList()->CheckRect(Row);
    Headless->Click(list->ClientToScreen({cell.Left + 3, cell.Top + 3}));
    Headless->RunUntilIdle();
  };
  TqvBar* standard = Manager->BarByCaption("Standard");
  pressCheck(2);
  EXPECT_FALSE(standard->Visible());
  // Space acts on the row the click selected, switching "Standard" back on.
  Headless->PressKey(VK_SPACE);
  Headless->RunUntilIdle();
  EXPECT_TRUE(standard->Visible());
  // Row 1 is "Menu", the main menu.
  pressCheck(1);
  EXPECT_TRUE(Manager->BarByCaption("Menu")->Visible()) << "the main menu's check is inactive";
  // A bar switched elsewhere shows in its row.
  standard->SetCaption("Tools");
  EXPECT_EQ(Rows(list)[2], "Tools");
}

TEST_F(CustomizingDialogTest, OnlyVisibleCategoriesAreListedAndRowsMapToThem) {
  TqvBarCustomizingForm* dialog = Open();
  // "Secret" is not visible, so dialog rows 0 and 1 stand for the manager's categories 0 and 2.
  EXPECT_EQ(Rows(Categories(dialog)), (std::vector<std::string>{"File", "Edit"}));
  EXPECT_EQ(Rows(dialog->CommandsList()), (std::vector<std::string>{"&Open", "&Save"}));
  dialog->SelectCategory(1);
  EXPECT_EQ(Rows(dialog->CommandsList()), (std::vector<std::string>{"Cu&t", "Recent"}));
  // Selecting a command in another category also moves the category row back to "File" and shows
  // its description.
  dialog->SelectItem(Manager->ItemByName("Open"), false);
  EXPECT_EQ(Categories(dialog)->ItemIndex(), 0);
  EXPECT_EQ(dialog->SelectedCommand(), Manager->ItemByName("Open"));
  EXPECT_EQ(dialog->LDescription->Caption(), "Opens a chart");
  // A command that goes leaves the list.
  Manager->ItemByName("Save")->Free();
  EXPECT_EQ(Rows(dialog->CommandsList()), (std::vector<std::string>{"&Open"}));
}

TEST_F(CustomizingDialogTest, TheStyleChoosesTheOptionsPanelAndTheListColour) {
  TqvBarCustomizingForm* dialog = Open();
  struct Case {
    TqvBarManagerStyle Style;
    bool Standard;
    TColor ListColour;
  } cases[] = {{bmsStandard, true, clBtnFace}, {bmsFlat, false, clWindow}, {bmsEnhanced, false, clBtnFace}};
  for (const Case& c : cases) {
    Manager->SetStyle(c.Style);
    EXPECT_EQ(dialog->Options()->Standard->Visible(), c.Standard) << c.Style;
    EXPECT_EQ(dialog->Options()->Enhanced->Visible(), !c.Standard) << c.Style;
    EXPECT_EQ(dialog->CommandsList()->Color(), c.ListColour) << c.Style;
  }
}

TEST_F(CustomizingDialogTest, TheOptionsWriteTheManagerAtOnce) {
  TqvBarCustomizingForm* dialog = Open();
  TqvBarCustomizingForm::TOptionsPanel* options = dialog->Options();
  // The options come in pairs, one control per panel. Checking either one writes the manager and
  // updates its twin.
  options->LargeIcons[1]->SetChecked(true);
  EXPECT_TRUE(Manager->LargeIcons());
  EXPECT_TRUE(options->LargeIcons[0]->Checked()) << "both panels show it";
  // Turning off recent items first disables the delay option that depends on it.
  options->MenusShowRecentItemsFirst->SetChecked(false);
  EXPECT_FALSE(Manager->MenusShowRecentItemsFirst());
  EXPECT_FALSE(options->ShowFullMenusAfterDelay->Enabled());
  // With hints off, the shortcut-in-hint option is disabled.
  options->ShowHint[1]->SetChecked(false);
  EXPECT_FALSE(Manager->ShowHint());
  EXPECT_FALSE(options->ShowShortCutInHint[1]->Enabled());
  options->MenuAnimations[1]->SetItemIndex(3);
  // Setting ItemIndex does not raise OnChange here, so the handler is called directly. Row 3 gives
  // maSlide.
  options->MenuAnimations[1]->OnChange(options->MenuAnimations[1]);
  EXPECT_EQ(Manager->MenuAnimations(), maSlide);
  EXPECT_EQ(options->MenuAnimations[1]->Items()->Strings(0), "(None)");
}

TEST_F(CustomizingDialogDesignTest, CategoriesAreAddedInsertedRenamedAndDeleted) {
  TqvBarCustomizingForm* dialog = Open();
  // At design time every category is listed, including "Secret", and so is the hidden bar
  // "Private".
  EXPECT_EQ(Rows(Categories(dialog)), (std::vector<std::string>{"File", "Secret", "Edit"})) << "all of them";
  EXPECT_EQ(Rows(dialog->BarsList()).front(), "Private");

  AnswerName("View");
  // False appends at the end. True inserts before the selected row, so "Insert" lands ahead of
  // "Secret" at row 1 and becomes the selection.
  dialog->AddCategory(false);
  Categories(dialog)->SetItemIndex(1);
  AnswerName("Insert");
  dialog->AddCategory(true);
  EXPECT_EQ(ManagerCategories(), (std::vector<std::string>{"File", "Insert", "Secret", "Edit", "View"}));
  EXPECT_EQ(Categories(dialog)->ItemIndex(), 1);
  AnswerName("Tools");
  dialog->RenameCategory();
  EXPECT_EQ(Rows(Categories(dialog)), (std::vector<std::string>{"File", "Tools", "Secret", "Edit", "View"}));

  Categories(dialog)->SetItemIndex(2);
  // Row 2 is "Secret". After it is deleted, row 2 holds "Edit" and stays selected.
  dialog->DeleteCategory();
  EXPECT_EQ(Boxes.back(), "Are you sure you want to delete the 'Secret' category?");
  EXPECT_EQ(ManagerCategories(), (std::vector<std::string>{"File", "Tools", "Edit", "View"}));
  EXPECT_EQ(Manager->ItemByName("Hide"), nullptr) << "its items went with it";
  EXPECT_EQ(Categories(dialog)->ItemIndex(), 2);
}

TEST_F(CustomizingDialogDesignTest, TheLastCategoryIsNotOfferedForDeletion) {
  TqvBarCustomizingForm* dialog = Open();
  // Row 0 is deleted twice, first "File", then "Secret", which leaves only "Edit".
  for (int i = 0; i < 2; ++i) {
    Categories(dialog)->SetItemIndex(0);
    EXPECT_TRUE(dialog->CanDeleteCategory());
    dialog->DeleteCategory();
  }
  Categories(dialog)->SetItemIndex(0);
  EXPECT_FALSE(dialog->CanDeleteCategory());
  // With one category left the call changes nothing.
  dialog->DeleteCategory();
  EXPECT_EQ(ManagerCategories(), (std::vector<std::string>{"Edit"}));
}

TEST_F(CustomizingDialogDesignTest, CommandsMoveAlongTheManagersItemsAndAreSelectedInTheDesigner) {
  TqvBarCustomizingForm* dialog = Open();
  TqvBarItem* open = Manager->ItemByName("Open");
  dialog->CommandsList()->SetItemIndex(0);
  // The dialog passes itself as sender. The clicked command becomes the designer's selection.
  dialog->CommandClick(dialog);
  EXPECT_EQ(Designer->Selected, open);
  // Moves the selected command down one row, in the list and in the manager's item order alike.
  dialog->MoveCommand(1);
  EXPECT_EQ(Rows(dialog->CommandsList()), (std::vector<std::string>{"&Save", "&Open"}));
  EXPECT_EQ(dialog->CommandsList()->ItemIndex(), 1);
  EXPECT_EQ(Manager->Items(0), Manager->ItemByName("Save"));
  EXPECT_EQ(Manager->Items(1), open);
  dialog->MoveCommand(1);
  EXPECT_EQ(Manager->Items(1), open) << "not past the last row";
  dialog->MoveCommand(-1);
  EXPECT_EQ(Manager->Items(0), open);

  // Deletes "&Open" at row 0. "&Save" then fills row 0 and is selected.
  dialog->DeleteCommand();
  EXPECT_EQ(Rows(dialog->CommandsList()), (std::vector<std::string>{"&Save"}));
  EXPECT_EQ(dialog->CommandsList()->ItemIndex(), 0);
}

// The picture of the three run-time pages side by side, for review by eye.
TEST_F(CustomizingDialogTest, Screenshot) {
  // Names the folder for the image. The test is skipped when it is unset.
  const char* folder = std::getenv("ORGCHART_SCREENSHOTS");
  if (!folder) GTEST_SKIP() << "ORGCHART_SCREENSHOTS not set";
  TqvBarCustomizingForm* dialog = Open();
  dialog->SelectCategory(1);
  dialog->CommandsList()->SetItemIndex(0);
  dialog->CommandClick(dialog);
  std::vector<TSurface> pages;
  for (TTabSheet* page : {dialog->tsToolbars, dialog->tsCommands, dialog->tsOptions}) {
    dialog->PageControl1->SetActivePage(page);
    // Each page is pumped twice so that it is painted before the snapshot.
    Headless->RunUntilIdle();
    Application->ProcessMessages();
    Headless->RunUntilIdle();
    pages.push_back(Headless->Snapshot(dialog->Handle()));
  }
  int width = pages[0].Width();
  // Three pages with 8 px gaps. A width of 400 gives 1216 px, with the pages at x 0, 408 and 816.
  TSurface picture(width * 3 + 16, pages[0].Height());
  // Filled white first, so the gaps stay white.
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) picture.SetPixel(x, y, 0xFFFFFF);
  for (int i = 0; i < 3; ++i)
    for (int y = 0; y < pages[i].Height(); ++y)
      for (int x = 0; x < pages[i].Width(); ++x) picture.SetPixel(i * (width + 8) + x, y, pages[i].Pixel(x, y));
  Headless->SavePng(picture, std::string(folder) + "/customization.png");
}

}  // namespace
