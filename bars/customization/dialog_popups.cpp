// The customization dialog's two popup menus, shown by the design-time
// "Modify..." buttons and by right presses on the category and command
// lists: what they offer follows the selected rows each time they open.
// Unit qvBarCustForm.
#include <functional>
#include <string>

#include "bars/customization/checkable_button.h"
#include "bars/items/combo_item.h"
#include "bars/customization/dialog_form.h"
#include "bars/items/item.h"
#include "bars/manager/manager.h"
#include "bars/menus/popup_menu.h"
#include "bars/customization/submenu_editor.h"
#include "bars/customization/commands_list.h"
#include "platform/controls/stdctrls/list_box.h"
#include "platform/core/form_parts.h"
#include "platform/core/scoped_value.h"
#include "platform/core/string_table.h"

namespace {

// Captions of the popup menus' commands.
const TqvFormPartText CommandTexts[] = {
    {"CategoriesAdd", 39202},   {"CategoriesInsert", 39215}, {"CategoriesRename", 39206},
    {"CategoriesVisible", 39209}, {"CategoriesDelete", 39207}, {"CommandsAdd", 39202},
    {"CommandsDelete", 39207},  {"CommandsClear", 39208},    {"CommandsMoveUp", 39216},
    {"CommandsMoveDown", 39217}, {"CommandsSubMenuEditor", 39213},
};

}  // namespace

// The dialog's own manager draws its popup menus in the customized
// manager's font and style; at design time the "Modify..." buttons open
// them, at run time there are none.
void TqvBarCustomizingForm::BuildPopups() {
  // The dialog's own manager takes the customized manager's font and style before its menus are
  // shown.
  BarManager1 = FindPart<TqvBarManager>(this, "BarManager1");
  BarManager1->SetFont(FManager->Font());
  BarManager1->SetStyle(FManager->Style());
  CategoriesPopup = FindPart<TqvBarPopupMenu>(this, "CategoriesPopup");
  CommandsPopup = FindPart<TqvBarPopupMenu>(this, "CommandsPopup");
  // Each popup command takes its caption from the string table; the Add and Delete commands of
  // both menus share one entry each.
  for (const TqvFormPartText& t : CommandTexts) FindPart<TqvBarItem>(this, t.Name)->SetCaption(LoadStr(t.Ident));
  CategoriesPopup->OnPopup = TNotifyEvent(this, &TqvBarCustomizingForm::CategoriesPopupShown);
  CommandsPopup->OnPopup = TNotifyEvent(this, &TqvBarCustomizingForm::CommandsPopupShown);
  // bind turns an action without parameters into the named item's click handler, ignoring the
  // sender.
  auto bind = [this](const char* Name, std::function<void()> Action) {
    FindPart<TqvBarItem>(this, Name)->OnClick = [Action](TObject*) { Action(); };
  };
  // The focus goes back to the category list after the visibility controls change, when the list
  // can take it.
  auto focusCategories = [this] {
    if (LCategories->CanFocus()) LCategories->SetFocus();
  };
  bind("CategoriesAdd", [this] { AddCategory(false); });
  bind("CategoriesInsert", [this] { AddCategory(true); });
  bind("CategoriesRename", [this] { RenameCategory(); });
  bind("CategoriesVisible", [=, this] {
    SetCategoryVisible(FindPart<TqvBarButton>(this, "CategoriesVisible")->Down());
    focusCategories();
  });
  FindPart<TqvBarCombo>(this, "CategoriesItemsVisible")->OnChange = [=, this](TObject* Sender) {
    // CategoriesPopupShown sets the combo's index under FUpdating, so showing the menu does not
    // write back to the manager.
    if (FUpdating) return;
    SetCategoryItemsVisible(As<TqvBarCombo>(Sender)->ItemIndex());
    focusCategories();
  };
  bind("CategoriesDelete", [this] { DeleteCategory(); });
  bind("CommandsAdd", [this] { AddCommand(); });
  bind("CommandsDelete", [this] { DeleteCommand(); });
  bind("CommandsClear", [this] { ClearCommands(); });
  bind("CommandsMoveUp", [this] { MoveCommand(-1); });
  bind("CommandsMoveDown", [this] { MoveCommand(1); });
  bind("CommandsSubMenuEditor", [this] { OpenSubMenuEditor(); });
  // Both placeholders are looked up first; at run time they are freed and the two Modify fields
  // stay null.
  TControl* placeholders[] = {FindPart<TControl>(this, "BCategoriesModify"), FindPart<TControl>(this, "BCommandsModify")};
  if (!Designing()) {
    for (TControl* placeholder : placeholders) placeholder->Free();
    return;
  }
  CategoriesModify = new TCheckableButton(this);
  CommandsModify = new TCheckableButton(this);
  ReplacePlaceholder("BCategoriesModify", CategoriesModify);
  ReplacePlaceholder("BCommandsModify", CommandsModify);
  CategoriesModify->SetDropDownMenu(CategoriesPopup);
  CommandsModify->SetDropDownMenu(CommandsPopup);
  // Both buttons show the same caption.
  for (TCheckableButton* button : {CategoriesModify, CommandsModify}) button->SetCaption(LoadStr(39336));
}

void TqvBarCustomizingForm::CategoriesPopupShown(TObject*) {
  // Setting Down and ItemIndex below happens under FUpdating, so the handlers bound in BuildPopups
  // skip those changes.
  TScopedValue<bool> updating(FUpdating, true);
  const int category = CategoryOfRow(LCategories->ItemIndex());
  // A category below 0 means none is selected: every category command except Add and Delete is
  // disabled.
  const bool selected = category >= 0;
  for (const char* name : {"CategoriesInsert", "CategoriesRename", "CategoriesVisible", "CategoriesItemsVisible"})
    FindPart<TqvBarItem>(this, name)->SetEnabled(selected);
  FindPart<TqvBarButton>(this, "CategoriesVisible")->SetDown(selected && FManager->CategoryVisible(category));
  // Index -1 clears the combo when there is no category.
  FindPart<TqvBarCombo>(this, "CategoriesItemsVisible")->SetItemIndex(selected ? FManager->CategoryItemsVisible(category) : -1);
  // Delete follows CanDeleteCategory rather than the selection alone.
  FindPart<TqvBarItem>(this, "CategoriesDelete")->SetEnabled(CanDeleteCategory());
}

void TqvBarCustomizingForm::CommandsPopupShown(TObject*) {
  const int row = FCommandsList->ItemIndex();
  const int count = FCommandsList->Items()->Count();
  const bool selected = row >= 0;
  FindPart<TqvBarItem>(this, "CommandsDelete")->SetEnabled(selected);
  FindPart<TqvBarItem>(this, "CommandsClear")->SetEnabled(count > 0);
  FindPart<TqvBarItem>(this, "CommandsMoveUp")->SetEnabled(row > 0);
  // Move down needs a row below the current one, just as move up needs row > 0.
  FindPart<TqvBarItem>(this, "CommandsMoveDown")->SetEnabled(selected && row < count - 1);
  FindPart<TqvBarItem>(this, "CommandsSubMenuEditor")
      ->SetEnabled(selected && dynamic_cast<TCustomqvBarSubItem*>(SelectedCommand()));
}

void TqvBarCustomizingForm::SetCategoryItemsVisible(int Value) {
  const int category = CategoryOfRow(LCategories->ItemIndex());
  // Values outside ivNever to ivAlways, such as -1 from a cleared combo, are ignored, as is a
  // missing category.
  if (category >= 0 && Value >= ivNever && Value <= ivAlways)
    FManager->SetCategoryItemsVisible(category, TqvBarItemVisible(Value));
}

void TqvBarCustomizingForm::OpenSubMenuEditor() {
  // Other commands, or no selected command, open nothing.
  if (auto* subItem = dynamic_cast<TCustomqvBarSubItem*>(SelectedCommand())) ShowSubMenuEditor(subItem->ItemLinks());
}
