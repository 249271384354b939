// The customization dialog's Commands page: categories, the commands of
// the selected one and its description; at design time the editing of
// categories and commands through the owner form's designer.
// Unit qvBarCustForm.
#include <algorithm>
#include <string>
#include <vector>

#include "bars/manager/categories.h"
#include "bars/customization/commands_list.h"
#include "bars/customization/dialog_form.h"
#include "bars/items/item.h"
#include "bars/customization/item_add_dialog.h"
#include "bars/manager/manager.h"
#include "bars/customization/name_dialog.h"
#include "bars/menus/popup_menu.h"
#include "platform/controls/form_designer.h"
#include "platform/controls/stdctrls/label.h"
#include "platform/controls/stdctrls/list_box.h"
#include "platform/controls/stdctrls/page_control.h"
#include "platform/core/scoped_value.h"
#include "platform/core/weak_ref.h"
#include "platform/win/cursor.h"
#include "platform/win/virtual_keys.h"

namespace {

// The item's position in the manager's own item list, -1 when absent; MoveCommand needs these
// positions, not list rows.
int IndexOfItem(TqvBarManager* Manager, const TqvBarItem* Item) {
  for (int i = 0; i < Manager->ItemCount(); ++i)
    if (Manager->Items(i) == Item) return i;
  return -1;
}

}  // namespace

void TqvBarCustomizingForm::FillCategories() {
  TqvBarManagerCategories* categories = FManager->Categories();
  // Hidden categories are skipped unless designing, so rows and category indices can differ;
  // CategoryOfRow maps between them.
  for (int i = 0; i < categories->Count(); ++i)
    if (Designing() || FManager->CategoryVisible(i)) LCategories->Items()->Add(categories->Strings(i));
  if (LCategories->Items()->Count() > 0) LCategories->SetItemIndex(0);
  // CategoryClick runs even for an empty list, so the commands list and description are reset.
  CategoryClick(this);
}

int TqvBarCustomizingForm::CategoryOfRow(int Row) const {
  // Row -1 gives category -1; other rows are mapped by the manager's VisibleCategoryIndex.
  return Row < 0 ? -1 : FManager->VisibleCategoryIndex(Row);
}

TqvBarItem* TqvBarCustomizingForm::SelectedCommand() const {
  int row = FCommandsList->ItemIndex();
  return row >= 0 ? FCommandsList->Commands(row) : nullptr;
}

void TqvBarCustomizingForm::ListCommands(int KeepRow) {
  std::vector<TqvBarItem*> commands;
  // Each row holds the item as its object and the caption as its text.
  FManager->GetCommandsByCategory(CategoryOfRow(LCategories->ItemIndex()), commands);
  TStrings* rows = FCommandsList->Items();
  rows->BeginUpdate();
  rows->Clear();
  for (TqvBarItem* item : commands) rows->AddObject(item->Caption(), item);
  rows->EndUpdate();
  // KeepRow -1 leaves nothing selected; larger rows are clamped, so keeping row 7 in a list of 3
  // selects row 2.
  if (KeepRow >= 0 && rows->Count() > 0) FCommandsList->SetItemIndex(std::min(KeepRow, rows->Count() - 1));
}

void TqvBarCustomizingForm::CategoryClick(TObject*) {
  if (!FManager) return;
  // While FUpdating is set the dialog is following the designer, so it must not push a selection
  // back.
  if (Designing() && !FUpdating) Designer()->SelectComponent(FManager);
  ListCommands(-1);
  LDescription->SetCaption("");
}

void TqvBarCustomizingForm::CommandClick(TObject*) {
  if (!FManager) return;
  // Choosing a command clears any item control selected on a bar.
  FManager->SelectItemControl(nullptr);
  TqvBarItem* item = SelectedCommand();
  if (Designing() && !FUpdating) Designer()->SelectComponent(item ? static_cast<TPersistent*>(item) : FManager);
  LDescription->SetCaption(item ? item->Description() : "");
  // Repaints at once so the new description shows.
  Update();
}

void TqvBarCustomizingForm::SelectItem(TqvBarItem* Item, bool Force) {
  if (Item->BarManager() != FManager) return;
  // FUpdating keeps the clicks below from reselecting in the designer.
  TScopedValue<bool> updating(FUpdating, true);
  int row = -1;
  // The last matching row wins; an item whose category has no row leaves row -1.
  for (int i = 0; i < LCategories->Items()->Count(); ++i)
    if (CategoryOfRow(i) == Item->Category()) row = i;
  // Without Force the commands list is refilled only when the category row changes.
  if (Force || row != LCategories->ItemIndex()) {
    LCategories->SetItemIndex(row);
    CategoryClick(this);
  }
  // IndexOfCommand gives -1 for an item not listed, which clears the selection.
  FCommandsList->SetItemIndex(FCommandsList->IndexOfCommand(Item));
  CommandClick(this);
}

void TqvBarCustomizingForm::RefreshCommands() {
  FCommandsList->Invalidate();
  // Refills keeping the current row, clamped to the new count; the All commands column widths are
  // recomputed as well.
  ListCommands(FCommandsList->ItemIndex());
  CalcColumnWidths();
}

void TqvBarCustomizingForm::ShowCommandsPage() {
  PageControl1->SetActivePage(tsCommands);
  PageChange(this);
}

int TqvBarCustomizingForm::CategoryAt(TPoint ScreenPoint) {
  // -2 when the list cannot be hit: no manager, no window, not showing, or the point outside its
  // client area; otherwise ItemAtPos gives -1 below the last row.
  if (!FManager || !LCategories->HandleAllocated() || !LCategories->Showing()) return -2;
  TPoint p = LCategories->ScreenToClient(ScreenPoint);
  if (!PtInRect(LCategories->ClientRect(), p)) return -2;
  return LCategories->ItemAtPos(p, true);
}

void TqvBarCustomizingForm::SelectCategory(int Row) {
  LCategories->SetItemIndex(Row);
  CategoryClick(this);
}

// The item has left its manager already; the dialog's own items are not
// listed anywhere.
void TqvBarCustomizingForm::ItemDestroyed(TqvBarItem* Item) {
  if (Item->Owner() == this) return;
  ForgetGroupMember(Item);
  // During DeleteCommand or ClearCommands those methods update the lists themselves, so only group
  // membership is forgotten here.
  if (FDeleting) return;
  // Keeps the current row, or row 0 when none was selected.
  ListCommands(std::max(FCommandsList->ItemIndex(), 0));
  FillAllCommands();
  if (PageControl1->ActivePage() == tsAllCommands) RefreshAllCommandsSelection();
}

// --- the category list's right press and row drag ---------------------------------

void TqvBarCustomizingForm::CategoryMouseDown(TObject*, TMouseButton Button, TShiftState Shift, int X, int Y) {
  int row = LCategories->ItemAtPos({X, Y}, true);
  // A left press on a row at design time starts a manual drag of that row; a double click does
  // not.
  if (Button == mbLeft && Designing() && row >= 0 && !Shift.Contains(ssDouble)) {
    FDraggedCategory = row;
    LCategories->BeginDrag(false);
    return;
  }
  if (Button != mbRight) return;
  // The weak reference tells whether the dialog survived SetFocus; if it did not, nothing more is
  // touched.
  TWeakRef watch(this);
  if (LCategories->CanFocus()) LCategories->SetFocus();
  if (!watch.Alive()) return;
  if (row >= 0) LCategories->SetItemIndex(row);
  CategoryClick(this);
  // At run time a right press only selects the row; the category commands popup is for design
  // time.
  if (!Designing()) return;
  TPoint cursor;
  GetCursorPos(&cursor);
  // The popup opens at the screen cursor, since X and Y are list coordinates.
  CategoriesPopup->Popup(cursor.X, cursor.Y);
}

// A dragged category row moves to the row under the pointer, with its category.
void TqvBarCustomizingForm::CategoryDragOver(TObject*, TObject* Source, int X, int Y, TDragState, bool& Accept) {
  // Only a drag that started on a category row of this list is accepted.
  Accept = Source == LCategories && FDraggedCategory >= 0;
  if (!Accept) return;
  int row = LCategories->ItemAtPos({X, Y}, true);
  if (row < 0 || row == FDraggedCategory) return;
  // The category moves in the manager and its row in the list together, then FDraggedCategory
  // follows, so dragging from row 1 across rows 2 and 3 moves it one row at a time.
  FManager->Categories()->Move(CategoryOfRow(FDraggedCategory), CategoryOfRow(row));
  LCategories->Items()->Move(FDraggedCategory, row);
  LCategories->SetItemIndex(row);
  FDraggedCategory = row;
}

// Reset so later drags are not taken for a category drag.
void TqvBarCustomizingForm::CategoryEndDrag(TObject*, TObject*, int, int) { FDraggedCategory = -1; }

// --- design-time editing ---------------------------------------------------------

void TqvBarCustomizingForm::AddCategory(bool InsertBefore) {
  std::string name;
  int row = LCategories->ItemIndex();
  // Inserting needs a selected row; otherwise the new category is appended.
  bool insert = InsertBefore && row >= 0;
  // When ShowNameDialog returns false nothing changes.
  if (!ShowNameDialog(name, true, insert ? 1 : 0, nullptr, FManager)) return;
  TqvBarManagerCategories* categories = FManager->Categories();
  if (insert) {
    // The new category goes before the selected row's category in the manager, and its row before
    // the selected row in the list.
    categories->Insert(CategoryOfRow(row), name);
    LCategories->Items()->Insert(row, name);
  } else {
    categories->Add(name);
    row = LCategories->Items()->Add(name);
  }
  SelectCategory(row);
  if (LCategories->CanFocus()) LCategories->SetFocus();
}

void TqvBarCustomizingForm::RenameCategory() {
  int row = LCategories->ItemIndex();
  if (row < 0) return;
  std::string name = LCategories->Items()->Strings(row);
  // The dialog starts from the row's current text.
  if (!ShowNameDialog(name, true, 2, nullptr, FManager)) return;
  FManager->Categories()->SetStrings(CategoryOfRow(row), name);
  LCategories->Items()->SetStrings(row, name);
  LCategories->SetItemIndex(row);
  if (LCategories->CanFocus()) LCategories->SetFocus();
}

bool TqvBarCustomizingForm::CanDeleteCategory() const {
  // A selected row is needed and at least two categories must exist, so the last category is never
  // deleted.
  return LCategories->ItemIndex() >= 0 && FManager->Categories()->Count() >= 2;
}

void TqvBarCustomizingForm::DeleteCategory() {
  int row = LCategories->ItemIndex();
  // Asks with the category's name and goes ahead only on OK.
  if (!CanDeleteCategory() || !Confirm(39007, LCategories->Items()->Strings(row))) return;
  FManager->Categories()->Delete(CategoryOfRow(row));
  LCategories->Items()->Delete(row);
  // Selects the row now at the deleted position, or the new last row: deleting row 4 of 5 selects
  // row 3.
  SelectCategory(std::min(row, LCategories->Items()->Count() - 1));
  if (LCategories->CanFocus()) LCategories->SetFocus();
}

void TqvBarCustomizingForm::SetCategoryVisible(bool Visible) {
  int category = CategoryOfRow(LCategories->ItemIndex());
  if (category >= 0) FManager->SetCategoryVisible(category, Visible);
}

void TqvBarCustomizingForm::MoveCommand(int Delta) {
  int row = FCommandsList->ItemIndex();
  // Delta is -1 or 1; a move past either end does nothing.
  int target = row + Delta;
  if (row < 0 || target < 0 || target >= FCommandsList->Items()->Count()) return;
  // The items swap places in the manager's item list, not only in this list, which is why their
  // manager positions are looked up.
  FManager->ExchangeItems(IndexOfItem(FManager, FCommandsList->Commands(row)),
                          IndexOfItem(FManager, FCommandsList->Commands(target)));
  FCommandsList->Items()->Exchange(row, target);
  FCommandsList->SetItemIndex(target);
  FManager->DesignerModified();
}

void TqvBarCustomizingForm::DeleteCommand() {
  int row = FCommandsList->ItemIndex();
  if (row < 0) return;
  {
    // FDeleting makes ItemDestroyed skip refilling the lists during the designer's deletion.
    TScopedValue<bool> deleting(FDeleting, true);
    if (!Designer()->DeleteComponent(FCommandsList->Commands(row))) {
      // If the designer does not delete it, the list is refilled keeping the row.
      ListCommands(row);
      return;
    }
  }
  FCommandsList->Items()->Delete(row);
  FManager->DesignerModified();
  // Selects the next row, or the new last one.
  FCommandsList->SetItemIndex(std::min(row, FCommandsList->Items()->Count() - 1));
  CommandClick(this);
}

void TqvBarCustomizingForm::ClearCommands() {
  int row = LCategories->ItemIndex();
  if (row < 0 || FCommandsList->Items()->Count() == 0) return;
  if (!Confirm(39008, LCategories->Items()->Strings(row))) return;
  {
    TScopedValue<bool> deleting(FDeleting, true);
    std::vector<TqvBarItem*> commands;
    // The items are collected before any deletion, so the loop does not read rows while components
    // are being freed.
    for (int i = 0; i < FCommandsList->Items()->Count(); ++i) commands.push_back(FCommandsList->Commands(i));
    for (TqvBarItem* item : commands) Designer()->DeleteComponent(item);
  }
  FManager->DesignerModified();
  // CategoryClick refills the emptied commands list and clears the description.
  CategoryClick(this);
}

void TqvBarCustomizingForm::AddCommand() {
  TqvBarItem* item = ShowItemAddDialog(FManager, CategoryOfRow(LCategories->ItemIndex()));
  if (!item) return;
  // Force makes the category's list refill so the new item is in it.
  SelectItem(item, true);
  FillAllCommands();
  if (FCommandsList->CanFocus()) FCommandsList->SetFocus();
}

void TqvBarCustomizingForm::CategoryKeyDown(TObject*, WORD& Key, TShiftState Shift) {
  if (!Designing() || !Shift.Empty()) return;
  // Insert adds a category before the selected one, Delete removes it; a handled key is zeroed so
  // the list does not act on it too.
  if (Key == VK_INSERT) AddCategory(true);
  else if (Key == VK_DELETE) DeleteCategory();
  else return;
  Key = 0;
}

void TqvBarCustomizingForm::CommandKeyDown(TObject*, WORD& Key, TShiftState Shift) {
  if (!Designing()) return;
  // Only Ctrl alone with Up or Down moves a command; Insert and Delete work only with no
  // modifiers.
  if (Shift == TShiftState{ssCtrl} && (Key == VK_UP || Key == VK_DOWN)) MoveCommand(Key == VK_UP ? -1 : 1);
  else if (Shift.Empty() && Key == VK_INSERT) AddCommand();
  else if (Shift.Empty() && Key == VK_DELETE) DeleteCommand();
  else return;
  Key = 0;
}
