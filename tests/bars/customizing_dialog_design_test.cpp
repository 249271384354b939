// The customization dialog's own bar manager and popup menus, the Help
// button, the category list's right press and row drag, the category drop
// of a dragged command, and the design-time All commands and Groups pages.
#include <string>
#include <vector>

#include "bars/customization/add_group_items_dialog.h"
#include "bars/customization/checkable_button.h"
#include "bars/items/combo_item.h"
#include "bars/customization/commands_list.h"
#include "bars/items/group.h"
#include "bars/items/item.h"
#include "bars/menus/popup_menu.h"
#include "platform/controls/shortcuts.h"
#include "platform/controls/stdctrls/bit_btn.h"
#include "platform/controls/stdctrls/button.h"
#include "platform/controls/stdctrls/check_box.h"
#include "platform/controls/stdctrls/page_control.h"
#include "platform/core/form_parts.h"
#include "platform/gfx/bitmap.h"
#include "platform/win/cursor.h"
#include "platform/win/window.h"
#include "tests/bars/customizing_dialog_fixture.h"

namespace {

using TButtonKind = TInputEvent::TButton;

// Looks up a part of the dialog by component name and casts it to T. T is the base item type
// unless a test needs members of a combo or a button.
template <class T = TqvBarItem>
T* DialogItem(TqvBarCustomizingForm* Dialog, const char* Name) {
  return FindPart<T>(Dialog, Name);
}

// Names in the given order, so expectations compare readable names rather than pointers.
std::vector<std::string> Names(const std::vector<TComponent*>& Components) {
  std::vector<std::string> names;
  for (TComponent* c : Components) names.push_back(c->Name());
  return names;
}

// Screen point at the centre of a list row, from the row's client rectangle, used to aim presses
// and drags at rows.
TPoint RowCentre(TCustomListBox* List, int Row) {
  TRect r = List->ItemRect(Row);
  return List->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
}

TEST_F(CustomizingDialogTest, TheHelpButtonFollowsTheManagerAndReportsItsClick) {
  TqvBarCustomizingForm* dialog = Open();
  // While the dialog is open the button follows ShowHelpButton both ways, and the glyph assigned
  // to the manager reaches the button.
  EXPECT_FALSE(dialog->BHelp->Visible());
  Manager->SetShowHelpButton(true);
  EXPECT_TRUE(dialog->BHelp->Visible());
  TBitmap glyph;
  glyph.SetWidth(8);
  glyph.SetHeight(8);
  Manager->HelpButtonGlyph()->Assign(&glyph);
  EXPECT_EQ(dialog->BHelp->Glyph()->Width(), 8);
  int clicks = 0;
  Manager->OnHelpButtonClick = [&](TObject* Sender) {
    EXPECT_EQ(Sender, Manager);
    ++clicks;
  };
  // The button's click reaches the manager's handler with the manager as sender, not the dialog or
  // the button.
  dialog->BHelp->Click();
  EXPECT_EQ(clicks, 1);
  Manager->SetShowHelpButton(false);
  EXPECT_FALSE(dialog->BHelp->Visible());
}

TEST_F(CustomizingDialogTest, TheHelpButtonSettingsAreStoredOnlyWhenSet) {
  // With the defaults no HelpButton property is written at all. Once the flag is set, its line
  // appears.
  std::string plain = WriteComponentText(Manager);
  EXPECT_EQ(plain.find("HelpButton"), std::string::npos);
  Manager->SetShowHelpButton(true);
  std::string set = WriteComponentText(Manager);
  EXPECT_NE(set.find("ShowHelpButton = True"), std::string::npos);
}

TEST_F(CustomizingDialogTest, AtRunTimeTheDesignPagesAndModifyButtonsAreAbsent) {
  TqvBarCustomizingForm* dialog = Open();
  EXPECT_FALSE(dialog->tsAllCommands->TabVisible());
  EXPECT_FALSE(dialog->tsGroups->TabVisible());
  EXPECT_EQ(dialog->CategoriesModify, nullptr);
  EXPECT_EQ(dialog->CommandsModify, nullptr);
  // The modify buttons are not created at run time: there are no fields and no component with that
  // name.
  EXPECT_EQ(dialog->FindComponent("BCategoriesModify"), nullptr);
  // The dialog's own manager draws its menus in the customized one's font.
  ASSERT_NE(dialog->BarManager1, nullptr);
  EXPECT_EQ(dialog->BarManager1->Font()->Name(), Manager->Font()->Name());
  EXPECT_EQ(dialog->BarManager1->Font()->Height(), Manager->Font()->Height());
  // The dialog's manager keeps StretchGlyphs off, and a style change made after the dialog opened
  // still reaches it.
  EXPECT_FALSE(dialog->BarManager1->StretchGlyphs());
  Manager->SetStyle(bmsFlat);
  EXPECT_EQ(dialog->BarManager1->Style(), bmsFlat);
}

// At run time a right press on a category lists its commands; no menu opens.
TEST_F(CustomizingDialogTest, ARightPressOnACategorySelectsIt) {
  TqvBarCustomizingForm* dialog = Open();
  dialog->PageControl1->SetActivePage(dialog->tsCommands);
  Headless->RunUntilIdle();
  Headless->Click(RowCentre(Categories(dialog), 1), TButtonKind::Right);
  Headless->RunUntilIdle();
  EXPECT_EQ(Categories(dialog)->ItemIndex(), 1);
  EXPECT_EQ(Rows(dialog->CommandsList()), (std::vector<std::string>{"Cu&t", "Recent"}));
  // At run time the right press only selects row 1 and refills the commands list with that
  // category's commands.
  EXPECT_FALSE(dialog->CategoriesPopup->Showing());
}

TEST_F(CustomizingDialogDesignTest, TheDesignPagesShowAndTheModifyButtonsOpenTheirMenus) {
  TqvBarCustomizingForm* dialog = Open();
  EXPECT_TRUE(dialog->tsAllCommands->TabVisible());
  EXPECT_TRUE(dialog->tsGroups->TabVisible());
  ASSERT_NE(dialog->CategoriesModify, nullptr);
  EXPECT_EQ(dialog->CategoriesModify->Caption(), "Modify...");
  EXPECT_EQ(dialog->CommandsModify->DropDownMenu(), dialog->CommandsPopup);
  EXPECT_EQ(DialogItem(dialog, "CommandsMoveUp")->Caption(), "Move Up");

  dialog->PageControl1->SetActivePage(dialog->tsCommands);
  Headless->RunUntilIdle();
  TCheckableButton* button = dialog->CategoriesModify;
  // The button's centre in screen coordinates, reused for both presses below.
  TPoint centre = button->ClientToScreen({button->Width() / 2, button->Height() / 2});
  bool downWhileOpen = false;
  bool shown = false;
  // A press on the button while its menu is open closes the menu only.
  Headless->OnWait([&] {
    downWhileOpen = button->Down();
    shown = dialog->CategoriesPopup->Showing();
    Headless->ButtonDown();
  });
  Headless->Click(centre);
  Headless->RunUntilIdle();
  // Releasing that second press leaves the button up and the menu closed.
  Headless->ButtonUp();
  Headless->RunUntilIdle();
  EXPECT_TRUE(downWhileOpen);
  EXPECT_TRUE(shown);
  EXPECT_FALSE(button->Down());
  EXPECT_FALSE(dialog->CategoriesPopup->Showing());
  // The next press opens it again; Esc closes it.
  Headless->AdvanceClock(1000);
  // A later press opens the menu again, and Esc from inside closes it and lets the button come up.
  Headless->OnWait([&] {
    shown = dialog->CategoriesPopup->Showing();
    Headless->PressKey(VK_ESCAPE);
  });
  shown = false;
  Headless->Click(centre);
  Headless->RunUntilIdle();
  EXPECT_TRUE(shown);
  EXPECT_FALSE(button->Down());
}

TEST_F(CustomizingDialogDesignTest, TheCategoryMenuOffersWhatTheSelectedCategoryAllows) {
  TqvBarCustomizingForm* dialog = Open();
  Manager->SetCategoryVisible(1, false);
  // Hiding category 1 and setting it to ivInCustomizing makes row 1's states differ from row 0's.
  Manager->SetCategoryItemsVisible(1, ivInCustomizing);
  struct Case {
    int Row;
    bool Selected;
    bool Visible;
    int ItemsVisible;
  } cases[] = {{-1, false, false, -1}, {0, true, true, ivAlways}, {1, true, false, ivInCustomizing}};
  for (const Case& c : cases) {
    Categories(dialog)->SetItemIndex(c.Row);
    // CategoriesPopupShown is called directly, as on showing, to set the items' states from the
    // current row. With no row only Add is enabled. The combo's index equals the items-visible
    // value, or -1 with no row.
    dialog->CategoriesPopupShown(dialog->CategoriesPopup);
    EXPECT_TRUE(DialogItem(dialog, "CategoriesAdd")->Enabled()) << c.Row;
    EXPECT_EQ(DialogItem(dialog, "CategoriesRename")->Enabled(), c.Selected) << c.Row;
    EXPECT_EQ(DialogItem(dialog, "CategoriesItemsVisible")->Enabled(), c.Selected) << c.Row;
    EXPECT_EQ(DialogItem(dialog, "CategoriesDelete")->Enabled(), c.Selected) << c.Row;
    EXPECT_EQ(DialogItem<TqvBarButton>(dialog, "CategoriesVisible")->Down(), c.Visible) << c.Row;
    EXPECT_EQ(DialogItem<TqvBarCombo>(dialog, "CategoriesItemsVisible")->ItemIndex(), c.ItemsVisible) << c.Row;
  }
  // The menu's commands act on the selected category.
  DialogItem(dialog, "CategoriesVisible")->Click();
  EXPECT_TRUE(Manager->CategoryVisible(1));
  // Choosing ivNever in the combo applies it both to the category and to Hide, its command.
  DialogItem<TqvBarCombo>(dialog, "CategoriesItemsVisible")->SetItemIndex(ivNever);
  EXPECT_EQ(Manager->CategoryItemsVisible(1), ivNever);
  EXPECT_EQ(Manager->ItemByName("Hide")->Visible(), ivNever);
}

TEST_F(CustomizingDialogDesignTest, TheCommandMenuOffersWhatTheSelectedRowAllows) {
  TqvBarCustomizingForm* dialog = Open();
  dialog->SelectCategory(2);  // Cut, Recent
  struct Case {
    int Row;
    bool Delete, MoveUp, MoveDown, SubMenuEditor;
  } cases[] = {{-1, false, false, false, false}, {0, true, false, true, false}, {1, true, true, false, true}};
  for (const Case& c : cases) {
    dialog->CommandsList()->SetItemIndex(c.Row);
    dialog->CommandsPopupShown(dialog->CommandsPopup);
    EXPECT_EQ(DialogItem(dialog, "CommandsDelete")->Enabled(), c.Delete) << c.Row;
    EXPECT_TRUE(DialogItem(dialog, "CommandsClear")->Enabled()) << c.Row;
    EXPECT_EQ(DialogItem(dialog, "CommandsMoveUp")->Enabled(), c.MoveUp) << c.Row;
    EXPECT_EQ(DialogItem(dialog, "CommandsMoveDown")->Enabled(), c.MoveDown) << c.Row;
    EXPECT_EQ(DialogItem(dialog, "CommandsSubMenuEditor")->Enabled(), c.SubMenuEditor) << c.Row;
  }
  // Row 1 is still selected from the last case, so Move Up swaps Recent above Cut.
  DialogItem(dialog, "CommandsMoveUp")->Click();
  EXPECT_EQ(Rows(dialog->CommandsList()), (std::vector<std::string>{"Recent", "Cu&t"}));
  // Clear asks a confirmation naming the category. The list then empties, so the answer let it go
  // ahead.
  DialogItem(dialog, "CommandsClear")->Click();
  EXPECT_EQ(Boxes.back(), "Are you sure you want to delete all commands in the 'Edit' category?");
  EXPECT_TRUE(Rows(dialog->CommandsList()).empty());
  dialog->CommandsPopupShown(dialog->CommandsPopup);
  // With no commands left in the category, Clear is disabled.
  EXPECT_FALSE(DialogItem(dialog, "CommandsClear")->Enabled());
}

TEST_F(CustomizingDialogDesignTest, ARightPressOnACategoryOpensTheCategoryMenu) {
  TqvBarCustomizingForm* dialog = Open();
  dialog->PageControl1->SetActivePage(dialog->tsCommands);
  Headless->RunUntilIdle();
  bool shown = false;
  bool deletable = false;
  // Reads the menu's state while it shows, then closes it with Esc so the click below can return.
  Headless->OnWait([&] {
    shown = dialog->CategoriesPopup->Showing();
    deletable = DialogItem(dialog, "CategoriesDelete")->Enabled();
    Headless->PressKey(VK_ESCAPE);
  });
  Headless->Click(RowCentre(Categories(dialog), 2), TButtonKind::Right);
  Headless->RunUntilIdle();
  EXPECT_TRUE(shown);
  EXPECT_TRUE(deletable);
  // The press selected row 2 before the menu set its states, which is why Delete was enabled. The
  // designer is given the manager, which owns the categories.
  EXPECT_EQ(Categories(dialog)->ItemIndex(), 2);
  EXPECT_EQ(Designer->Selected, Manager) << "the category click tells the designer";
}

TEST_F(CustomizingDialogDesignTest, ARightPressOnACommandOpensTheCommandMenu) {
  TqvBarCustomizingForm* dialog = Open();
  dialog->PageControl1->SetActivePage(dialog->tsCommands);
  Headless->RunUntilIdle();
  bool shown = false;
  bool movesUp = false;
  Headless->OnWait([&] {
    shown = dialog->CommandsPopup->Showing();
    movesUp = DialogItem(dialog, "CommandsMoveUp")->Enabled();
    Headless->PressKey(VK_ESCAPE);
  });
  Headless->Click(RowCentre(dialog->CommandsList(), 1), TButtonKind::Right);
  Headless->RunUntilIdle();
  EXPECT_TRUE(shown);
  // Move Up was enabled, so the press selected row 1, Save, before the menu opened, and the
  // designer selects Save.
  EXPECT_TRUE(movesUp) << "the row under the pointer was selected first";
  EXPECT_EQ(Designer->Selected, Manager->ItemByName("Save"));
}

TEST_F(CustomizingDialogDesignTest, DraggingACategoryRowMovesTheCategoryWithItsCommands) {
  TqvBarCustomizingForm* dialog = Open();
  dialog->PageControl1->SetActivePage(dialog->tsCommands);
  Headless->RunUntilIdle();
  TListBox* list = Categories(dialog);
  // Pressed on row 0 and held. Running idle after each move lets every move be handled as the row
  // passes under the pointer.
  Headless->MoveMouse(RowCentre(list, 0));
  Headless->ButtonDown();
  Headless->RunUntilIdle();
  for (int row : {1, 2}) {
    Headless->MoveMouse(RowCentre(list, row));
    Headless->RunUntilIdle();
  }
  Headless->ButtonUp();
  Headless->RunUntilIdle();
  // The File row ends at row 2 and stays selected. Its command Open follows it to category 2, and
  // Cut's category is renumbered to 1.
  EXPECT_EQ(ManagerCategories(), (std::vector<std::string>{"Secret", "Edit", "File"}));
  EXPECT_EQ(Rows(list), ManagerCategories());
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_EQ(Manager->ItemByName("Open")->Category(), 2);
  EXPECT_EQ(Manager->ItemByName("Cut")->Category(), 1);
  // Once dropped, moving over the rows moves nothing.
  Headless->MoveMouse(RowCentre(list, 0));
  Headless->RunUntilIdle();
  EXPECT_EQ(ManagerCategories(), (std::vector<std::string>{"Secret", "Edit", "File"}));
}

// A command dragged from the list onto another category's row joins that
// category, after its last command; elsewhere its own row comes back.
TEST_F(CustomizingDialogDesignTest, ACommandDroppedOnACategoryJoinsIt) {
  // The drag holds the capture on the dialog while the manager customizes.
  Manager->SetCustomizing(true);
  Headless->RunUntilIdle();
  TqvBarCustomizingForm* dialog = CurrentCustomizingForm();
  ASSERT_NE(dialog, nullptr);
  dialog->PageControl1->SetActivePage(dialog->tsCommands);
  Headless->RunUntilIdle();
  TqvBarItem* open = Manager->ItemByName("Open");
  // Open is put in the designing state before it is dragged.
  open->SetComponentStateFlag(csDesigning, true);
  TListBox* list = Categories(dialog);
  std::vector<int> rowsSeen;
  // A point near the bottom of the dialog, off both lists.
  TPoint outside = dialog->ClientToScreen({dialog->ClientWidth() / 2, dialog->ClientHeight() - 4});
  TPoint press = RowCentre(dialog->CommandsList(), 0);
  // The press on the command's row turns into a drag once the pointer moves.
  Headless->OnWait([&] { Headless->MoveMouse({press.X + 8, press.Y}); });
  Headless->OnWait([&] { Headless->MoveMouse(RowCentre(list, 1)); });
  Headless->OnWait([&] {
    // Hovering a category row selects it, so row 1 is recorded here.
    rowsSeen.push_back(list->ItemIndex());
    Headless->MoveMouse(outside);
  });
  Headless->OnWait([&] {
    // Off the list the category selection returns to the command's own row, 0.
    rowsSeen.push_back(list->ItemIndex());
    Headless->MoveMouse(RowCentre(list, 2));
  });
  Headless->OnWait([&] { Headless->ButtonUp(); });
  Headless->MoveMouse(press);
  // The press starts the queued sequence, and the idle run below lasts until the drop ends it.
  Headless->ButtonDown();
  Headless->RunUntilIdle();
  EXPECT_EQ(rowsSeen, (std::vector<int>{1, 0})) << "over a row, then back to its own";
  EXPECT_EQ(open->Category(), 2);
  std::vector<std::string> order;
  for (int i = 0; i < Manager->ItemCount(); ++i) order.push_back(Manager->Items(i)->Name());
  // Open moves to the end of the manager's items, after Recent, the last command of category 2.
  EXPECT_EQ(order, (std::vector<std::string>{"Save", "Hide", "Cut", "Recent", "Open"}));
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_EQ(dialog->SelectedCommand(), open) << "the dialog follows the item";
}

TEST_F(CustomizingDialogDesignTest, SettingAnItemsCategorySelectsItInTheDialog) {
  TqvBarCustomizingForm* dialog = Open();
  TqvBarItem* save = Manager->ItemByName("Save");
  save->SetComponentStateFlag(csDesigning, true);
  // Changing a designing item's category makes the dialog select category 1 and list Save before
  // Hide, in the manager's order.
  save->SetCategory(1);
  EXPECT_EQ(Categories(dialog)->ItemIndex(), 1);
  EXPECT_EQ(Rows(dialog->CommandsList()), (std::vector<std::string>{"&Save", "Hide"})) << "in the manager's order";
  EXPECT_EQ(dialog->SelectedCommand(), save);
}

TEST_F(CustomizingDialogDesignTest, AllCommandsListsTheCommandsThatMayHaveAShortcut) {
  // A named combo in category 2, so the All commands list can show or hide it.
  auto* combo = new TqvBarCombo(Form.get());
  combo->SetName("Zoom");
  combo->SetCaption("Zoom");
  combo->SetCategory(2);
  // Cut gets Ctrl+X, so the shortcut column has a width.
  Manager->ItemByName("Cut")->SetShortCut(TShortCut(scCtrl | 'X'));
  TqvBarCustomizingForm* dialog = Open();
  auto rows = [&] { return Rows(dialog->LAllCommands); };
  // With the shortcut filter checked, Recent and Zoom are left out.
  EXPECT_EQ(rows(), (std::vector<std::string>{"Open", "Save", "Hide", "Cut"})) << "sub items and combos have none";
  dialog->CBShortCutCommands->SetChecked(false);
  EXPECT_EQ(rows(), (std::vector<std::string>{"Open", "Save", "Hide", "Cut", "Recent", "Zoom"}));
  EXPECT_GT(dialog->ColumnWidth(2), 0) << "Ctrl+X";
  // The list's horizontal extent is the three column widths summed plus 30.
  EXPECT_EQ(dialog->LAllCommands->HorizontalExtent(),
            dialog->ColumnWidth(0) + dialog->ColumnWidth(1) + dialog->ColumnWidth(2) + 30);

  dialog->PageControl1->SetActivePage(dialog->tsAllCommands);
  Headless->RunUntilIdle();
  // Clicking row 3 selects Cut in the designer.
  Headless->Click(RowCentre(dialog->LAllCommands, 3));
  Headless->RunUntilIdle();
  EXPECT_EQ(Designer->Selected, Manager->ItemByName("Cut"));
  // A command that goes leaves the list; the selected row stays.
  Manager->ItemByName("Zoom")->Free();
  EXPECT_EQ(rows().back(), "Recent");
  EXPECT_EQ(dialog->LAllCommands->ItemIndex(), 3);
}

// Tools holds four commands in the manager's order; Empty has none. Tools is kept for the checks.
class CustomizingDialogGroupsTest : public CustomizingDialogDesignTest {
protected:
  void SetUp() override {
    CustomizingDialogDesignTest::SetUp();
    Tools = Group("Tools", {"Open", "Save", "Hide", "Cut"});
    Group("Empty", {});
  }

  TqvBarGroup* Group(const std::string& Name, const std::vector<std::string>& Members) {
    // The new group is named, then its members are added in the order given.
    TqvBarGroup* group = Manager->NewGroup();
    group->SetName(Name);
    for (const std::string& member : Members) group->Add(Manager->ItemByName(member));
    return group;
  }

  std::vector<std::string> Members(TqvBarGroup* Group) const {
    std::vector<std::string> names;
    for (int i = 0; i < Group->Count(); ++i) names.push_back(Group->Items(i)->Name());
    return names;
  }

  // The move buttons then move members.
  void FocusMembers(TqvBarCustomizingForm* Dialog) {
    Dialog->PageControl1->SetActivePage(Dialog->tsGroups);
    Headless->RunUntilIdle();
    Dialog->lbGroupItems->SetFocus();
    Headless->RunUntilIdle();
  }

  void SelectMembers(TqvBarCustomizingForm* Dialog, std::vector<int> RowsToSelect) {
    TListBox* list = Dialog->lbGroupItems;
    list->ClearSelection();
    for (int row : RowsToSelect) list->SetSelected(row, true);
    if (!RowsToSelect.empty()) list->SetItemIndex(RowsToSelect.front());
    // Called after setting the selection directly, so the move and delete buttons reflect the rows
    // chosen here.
    Dialog->UpdateGroupButtons();
  }

  // Answers the next add-group-items dialog with Member's row.
  void Choose(TComponent* Member) {
    // Registered before the click that opens the chooser. It selects the row whose object is
    // Member, then confirms.
    Headless->OnWait([this, Member] {
      auto* chooser = As<TfrmAddGroupItems>(Screen->ActiveForm());
      chooser->lbGroupItems->SetSelected(chooser->lbGroupItems->Items()->IndexOfObject(Member), true);
      chooser->btnOk->Click();
    });
  }

  TqvBarGroup* Tools = nullptr;
};

TEST_F(CustomizingDialogGroupsTest, MembersMoveTogetherWithinTheEnds) {
  TqvBarCustomizingForm* dialog = Open();
  EXPECT_EQ(Rows(dialog->lbGroups), (std::vector<std::string>{"Tools", "Empty"}));
  EXPECT_EQ(Rows(dialog->lbGroupItems), (std::vector<std::string>{"Open", "Save", "Hide", "Cut"}));
  FocusMembers(dialog);
  // Each case starts from the order the one before left.
  struct Case {
    std::vector<int> Selected;
    int Delta;
    std::vector<std::string> Order;
  } cases[] = {
      {{1, 3}, -1, {"Save", "Cut", "Open", "Hide"}},
      {{0, 2}, 1, {"Cut", "Hide", "Save", "Open"}},
      {{0, 3}, 1, {"Hide", "Save", "Cut", "Open"}},
      {{0, 1}, -1, {"Hide", "Save", "Cut", "Open"}},
  };
  // The selected rows move as one block, clamped to the ends, while the other rows keep their
  // order. Moving up, the block starts at the first selected row plus Delta; moving down, it ends
  // at the last selected row plus Delta. Example: Save and Cut at rows 1 and 3, moved up, land at
  // rows 0 and 1, then Open and Hide.
  for (const Case& c : cases) {
    SelectMembers(dialog, c.Selected);
    dialog->MoveGroupSelection(c.Delta);
    EXPECT_EQ(Members(Tools), c.Order) << c.Delta;
    EXPECT_EQ(dialog->SelectedGroupItems().size(), c.Selected.size()) << "the selection is kept";
  }
  SelectMembers(dialog, {0, 1});
  // The buttons are disabled only when the block already touches that end.
  EXPECT_FALSE(dialog->BMoveUp->Enabled()) << "already the top rows";
  EXPECT_TRUE(dialog->BMoveDown->Enabled());
  SelectMembers(dialog, {2, 3});
  EXPECT_TRUE(dialog->BMoveUp->Enabled());
  EXPECT_FALSE(dialog->BMoveDown->Enabled()) << "already the bottom rows";
}

TEST_F(CustomizingDialogGroupsTest, DeletedMembersLeaveTheNextUnselectedOneSelected) {
  TqvBarCustomizingForm* dialog = Open();
  SelectMembers(dialog, {1, 2});
  dialog->BGroupItemDelete->Click();
  // Save and Hide go. The selection moves to the first unselected member after them, Cut.
  EXPECT_EQ(Members(Tools), (std::vector<std::string>{"Open", "Cut"}));
  EXPECT_EQ(Names(dialog->SelectedGroupItems()), (std::vector<std::string>{"Cut"}));
  SelectMembers(dialog, {1});
  dialog->BGroupItemDelete->Click();
  // Cut was last, so the member before it, Open, is selected.
  EXPECT_EQ(Names(dialog->SelectedGroupItems()), (std::vector<std::string>{"Open"})) << "failing that, before it";
}

TEST_F(CustomizingDialogGroupsTest, GroupsAreAddedMovedAndDeleted) {
  TqvBarCustomizingForm* dialog = Open();
  // The new group gets the default name qvBarGroup1, goes last, and is selected in both the dialog
  // and the designer.
  dialog->BGroupAdd->Click();
  EXPECT_EQ(Rows(dialog->lbGroups), (std::vector<std::string>{"Tools", "Empty", "qvBarGroup1"}));
  EXPECT_EQ(dialog->SelectedGroup(), Manager->Groups(2));
  EXPECT_EQ(Designer->Selected, Manager->Groups(2));
  EXPECT_FALSE(dialog->BMoveDown->Enabled()) << "the last group";
  // Move Up swaps the new group above Empty and keeps it selected at row 1.
  dialog->BMoveUp->Click();
  EXPECT_EQ(Rows(dialog->lbGroups), (std::vector<std::string>{"Tools", "qvBarGroup1", "Empty"}));
  EXPECT_EQ(dialog->lbGroups->ItemIndex(), 1);
  dialog->BGroupDelete->Click();
  EXPECT_EQ(Rows(dialog->lbGroups), (std::vector<std::string>{"Tools", "Empty"}));
  // Deleting selects the neighbour after; deleting the last group selects the one before.
  EXPECT_EQ(dialog->SelectedGroup()->Name(), "Empty") << "the neighbour after it";
  dialog->BGroupDelete->Click();
  EXPECT_EQ(dialog->SelectedGroup(), Tools) << "the last one's neighbour before it";
  // Renaming shows at once.
  Tools->SetName("Editing");
  Manager->ItemByName("Open")->SetName("OpenChart");
  EXPECT_EQ(Rows(dialog->lbGroups), (std::vector<std::string>{"Editing"}));
  EXPECT_EQ(Rows(dialog->lbGroupItems).front(), "OpenChart");
}

TEST_F(CustomizingDialogGroupsTest, InsertAndDeleteKeysPressTheListsButtons) {
  TqvBarCustomizingForm* dialog = Open();
  dialog->PageControl1->SetActivePage(dialog->tsGroups);
  Headless->RunUntilIdle();
  dialog->lbGroups->SetFocus();
  // Insert on the focused group list adds a group, as the add button does.
  Headless->PressKey(VK_INSERT);
  Headless->RunUntilIdle();
  EXPECT_EQ(Manager->GroupCount(), 3);
  dialog->lbGroups->SetItemIndex(0);
  // GroupsClick is called directly so the member list shows row 0's group, Tools.
  dialog->GroupsClick(dialog);
  FocusMembers(dialog);
  SelectMembers(dialog, {0});
  // Delete on the focused member list removes the selected member, Open.
  Headless->PressKey(VK_DELETE);
  Headless->RunUntilIdle();
  EXPECT_EQ(Members(Tools), (std::vector<std::string>{"Save", "Hide", "Cut"}));
}

TEST_F(CustomizingDialogGroupsTest, MembersAreAddedThroughTheirDialogAndRecursionIsRefused) {
  TqvBarGroup* empty = Manager->Groups(1);
  TqvBarCustomizingForm* dialog = Open();
  dialog->lbGroups->SetItemIndex(1);
  dialog->GroupsClick(dialog);
  // The queued answer picks Tools when the add button's chooser opens.
  Choose(Tools);
  dialog->BGroupItemAdd->Click();
  EXPECT_EQ(Members(empty), (std::vector<std::string>{"Tools"}));
  EXPECT_EQ(Names(dialog->SelectedGroupItems()), (std::vector<std::string>{"Tools"}));

  dialog->lbGroups->SetItemIndex(0);
  dialog->GroupsClick(dialog);
  Choose(empty);
  // Tools is already a member of Empty, so adding Empty into Tools would make a group contain
  // itself. AddGroupItems throws, and the queued answer had chosen Empty.
  EXPECT_THROW(dialog->AddGroupItems(), Exception);
  EXPECT_EQ(Members(Tools).size(), 4u) << "the group is unchanged";
}

}  // namespace
