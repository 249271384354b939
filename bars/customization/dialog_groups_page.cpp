// The customization dialog's Groups page (design time): the manager's bar
// groups, the members of the selected one, and the buttons that add,
// delete and move groups and members. The move buttons act on the list
// that had the focus last.
// Unit qvBarCustForm.
#include <algorithm>
#include <string>
#include <vector>

#include "bars/customization/add_group_items_dialog.h"
#include "bars/customization/dialog_form.h"
#include "bars/items/group.h"
#include "bars/manager/manager.h"
#include "platform/controls/form_designer.h"
#include "platform/controls/stdctrls/button.h"
#include "platform/controls/stdctrls/list_box.h"
#include "platform/core/scoped_value.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/font.h"
#include "platform/win/virtual_keys.h"

namespace {

// Collects the selected row indices in ascending order; RowsAtEdge and the binary search in
// MovedOrder both depend on that order.
std::vector<int> SelectedRows(const TListBox* List) {
  std::vector<int> rows;
  for (int i = 0; i < List->Items()->Count(); ++i)
    if (List->Selected(i)) rows.push_back(i);
  return rows;
}

// The selected rows are the first (AtTop) or the last rows, in order.
bool RowsAtEdge(const std::vector<int>& Rows, int Count, bool AtTop) {
  // For the bottom edge the block must start at Count minus the selection size. For example, with
  // 5 rows and {3,4} selected, first is 3 and the check passes; with {2,4} it fails at 4 != 4? no,
  // at 2 != 3. An empty selection passes, so callers test for empty first.
  const int first = AtTop ? 0 : Count - int(Rows.size());
  for (size_t i = 0; i < Rows.size(); ++i)
    if (Rows[i] != first + int(i)) return false;
  return true;
}

// The members in their new order: the selected ones moved one place up
// (Delta -1) or down (+1) together, packed behind the first (or before the
// last) in their order, never past the ends.
std::vector<TComponent*> MovedOrder(const TqvBarGroup* Group, const std::vector<int>& Rows, int Delta) {
  // Splits the members into the selected and the others, each in its current order. Rows must be
  // sorted and non-empty and index Group as the member list mirrors it.
  std::vector<TComponent*> selected, others;
  for (int i = 0; i < Group->Count(); ++i)
    (std::binary_search(Rows.begin(), Rows.end(), i) ? selected : others).push_back(Group->Items(i));
  const int count = Group->Count();
  const int k = int(selected.size());
  // start is where the selected block begins in the new order, which is also how many of the
  // others stay in front of it. Up, 5 members with {2,3} selected: start is 1, so others [0,1,4]
  // give [0,2,3,1,4]. Down, {1,3}: start is min(4,4)-2+1 = 3, giving [0,2,4,1,3].
  const int start = Delta < 0 ? std::max(Rows.front() - 1, 0) : std::min(Rows.back() + 1, count - 1) - k + 1;
  std::vector<TComponent*> order(others.begin(), others.begin() + start);
  order.insert(order.end(), selected.begin(), selected.end());
  order.insert(order.end(), others.begin() + start, others.end());
  return order;
}

// Compared, not asked: the row's object may be on its way out.
bool IsManagerGroup(const TqvBarManager* Manager, const TObject* Object) {
  // A null Manager yields false.
  for (int i = 0; Manager && i < Manager->GroupCount(); ++i)
    if (static_cast<const TObject*>(Manager->Groups(i)) == Object) return true;
  return false;
}

}  // namespace

TqvBarGroup* TqvBarCustomizingForm::SelectedGroup() const {
  const int row = lbGroups->ItemIndex();
  // Each row's object is the group that FillGroups stored with it.
  return row >= 0 ? static_cast<TqvBarGroup*>(lbGroups->Items()->Objects(row)) : nullptr;
}

std::vector<TComponent*> TqvBarCustomizingForm::SelectedGroupItems() const {
  std::vector<TComponent*> members;
  for (int row : SelectedRows(lbGroupItems)) members.push_back(static_cast<TComponent*>(lbGroupItems->Items()->Objects(row)));
  return members;
}

void TqvBarCustomizingForm::FillGroups(TqvBarGroup* Select) {
  if (!Designing()) return;
  {
    // The raised counter keeps UpdateGroupButtons idle while the rows are rebuilt; it drops again
    // when the scope ends.
    TScopedValue<int> updating(FGroupsUpdating, FGroupsUpdating + 1);
    // Without an explicit choice the current group stays selected. When it is no longer listed,
    // the first row is selected, or none on an empty list.
    if (!Select) Select = SelectedGroup();
    TStrings* rows = lbGroups->Items();
    rows->BeginUpdate();
    rows->Clear();
    for (int i = 0; i < FManager->GroupCount(); ++i) rows->AddObject(FManager->Groups(i)->Name(), FManager->Groups(i));
    rows->EndUpdate();
    const int row = rows->IndexOfObject(Select);
    lbGroups->SetItemIndex(row >= 0 ? row : rows->Count() > 0 ? 0 : -1);
  }
  // Runs outside the scope above, so the member list and the buttons are refreshed once the
  // counter is back down.
  FillGroupItems({});
}

void TqvBarCustomizingForm::FillGroupItems(const std::vector<TComponent*>& Select) {
  {
    TScopedValue<int> updating(FGroupsUpdating, FGroupsUpdating + 1);
    // PassGroupSelection does nothing while the rows are rebuilt and reselected here.
    TScopedValue<bool> selecting(FSelectingGroupItems, true);
    TStrings* rows = lbGroupItems->Items();
    rows->BeginUpdate();
    rows->Clear();
    if (TqvBarGroup* group = SelectedGroup())
      for (int i = 0; i < group->Count(); ++i) rows->AddObject(group->Items(i)->Name(), group->Items(i));
    rows->EndUpdate();
    bool first = true;
    for (TComponent* member : Select) {
      const int row = rows->IndexOfObject(member);
      if (row < 0) continue;
      // The first member still in the group becomes the current row and every listed one is
      // selected. Members that left the group are skipped.
      if (first) lbGroupItems->SetItemIndex(row);
      first = false;
      lbGroupItems->SetSelected(row, true);
    }
  }
  UpdateGroupButtons();
}

void TqvBarCustomizingForm::UpdateGroupButtons() {
  // Idle during a refill, and before the group list exists.
  if (FGroupsUpdating != 0 || !lbGroups) return;
  TqvBarGroup* group = SelectedGroup();
  const std::vector<int> rows = SelectedRows(lbGroupItems);
  BGroupDelete->SetEnabled(group);
  BGroupItemAdd->SetEnabled(group);
  BGroupItemDelete->SetEnabled(!rows.empty());
  // With members focused, a button stays enabled unless the selection already forms a block at
  // that edge. For example, with 4 rows and {0,2} selected, Up is enabled and packs the selection
  // to rows 0 and 1.
  if (FGroupItemsFocused) {
    const int count = lbGroupItems->Items()->Count();
    BMoveUp->SetEnabled(group && !rows.empty() && !RowsAtEdge(rows, count, true));
    BMoveDown->SetEnabled(group && !rows.empty() && !RowsAtEdge(rows, count, false));
  } else {
    // With groups focused, the single current group can move up unless it is first and down unless
    // it is last.
    const int row = lbGroups->ItemIndex();
    BMoveUp->SetEnabled(row > 0);
    BMoveDown->SetEnabled(row >= 0 && row < lbGroups->Items()->Count() - 1);
  }
}

void TqvBarCustomizingForm::PassGroupSelection() {
  if (!Designing() || FSelectingGroupItems) return;
  const std::vector<TComponent*> members = SelectedGroupItems();
  TPersistent* selection = FManager;
  // The designer gets the one selected member, else the current group, else the manager.
  if (members.size() == 1) selection = members.front();
  else if (TqvBarGroup* group = SelectedGroup()) selection = group;
  Designer()->SelectComponent(selection);
}

void TqvBarCustomizingForm::GroupsClick(TObject*) {
  FillGroupItems({});
  PassGroupSelection();
}

void TqvBarCustomizingForm::GroupItemsClick(TObject*) {
  UpdateGroupButtons();
  PassGroupSelection();
}

void TqvBarCustomizingForm::GroupListEnter(TObject* Sender) {
  // Records which list has the focus, so the move buttons follow the list entered last.
  FGroupItemsFocused = Sender == lbGroupItems;
  UpdateGroupButtons();
}

void TqvBarCustomizingForm::GroupListKeyDown(TObject* Sender, WORD& Key, TShiftState Shift) {
  // Only Insert and Delete without modifiers are handled. Key is cleared so the list does not
  // handle it as well, and a disabled button ignores it.
  if (!Shift.Empty() || (Key != VK_INSERT && Key != VK_DELETE)) return;
  const bool items = Sender == lbGroupItems;
  TButton* button = Key == VK_INSERT ? (items ? BGroupItemAdd : BGroupAdd) : (items ? BGroupItemDelete : BGroupDelete);
  Key = 0;
  if (button->Enabled()) button->Click();
}

void TqvBarCustomizingForm::DrawGroupRow(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState) {
  auto* list = static_cast<TListBox*>(Control);
  TCanvas* canvas = list->Canvas();
  canvas->FillRect(Rect);
  // A row is bold when its object is one of the manager's groups. The style is set for every row
  // so it never carries over from the row drawn before.
  const bool isGroup = IsManagerGroup(FManager, list->Items()->Objects(Index));
  canvas->Font()->SetStyle(isGroup ? TFontStyles{fsBold} : TFontStyles{});
  canvas->TextOut(Rect.Left + 2, Rect.Top + 1, list->Items()->Strings(Index));
}

void TqvBarCustomizingForm::AddGroup() {
  TqvBarGroup* group = FManager->NewGroup();
  // The designer supplies a component name not yet used on its form.
  group->SetName(Designer()->UniqueName("qvBarGroup"));
  FillGroups(group);
  PassGroupSelection();
}

void TqvBarCustomizingForm::DeleteGroup() {
  const int row = lbGroups->ItemIndex();
  if (row < 0) return;
  TStrings* rows = lbGroups->Items();
  // The neighbour is taken before Free while the rows still hold the group: the row below, else
  // the row above, else none (-1).
  const int neighbour = row + 1 < rows->Count() ? row + 1 : row - 1;
  auto* next = neighbour >= 0 ? static_cast<TqvBarGroup*>(rows->Objects(neighbour)) : nullptr;
  SelectedGroup()->Free();
  FillGroups(next);
  PassGroupSelection();
}

void TqvBarCustomizingForm::AddGroupItems() {
  TqvBarGroup* group = SelectedGroup();
  std::vector<TComponent*> chosen;
  if (!group || !ShowAddGroupItemsDialog(group, chosen)) return;
  // The destructor refills the members with the chosen ones selected when the scope ends, also if
  // an Add throws, so the list matches the group either way.
  struct TRefresh {
    TqvBarCustomizingForm* Dialog;
    const std::vector<TComponent*>& Chosen;
    ~TRefresh() { Dialog->FillGroupItems(Chosen); }
  } refresh{this, chosen};
  for (TComponent* member : chosen) group->Add(member);
  FManager->DesignerModified();
}

void TqvBarCustomizingForm::DeleteGroupItems() {
  TqvBarGroup* group = SelectedGroup();
  const std::vector<int> rows = SelectedRows(lbGroupItems);
  if (!group || rows.empty()) return;
  const int count = lbGroupItems->Items()->Count();
  // The member to keep selected is the first unselected row after the current one, else the
  // nearest before it; with no current row the search starts from 0. For example, with 5 rows,
  // current 1 and {1,2} selected, row 3 is kept.
  const int current = std::max(lbGroupItems->ItemIndex(), 0);
  TComponent* keep = nullptr;
  for (int i = current + 1; i < count && !keep; ++i)
    if (!lbGroupItems->Selected(i)) keep = group->Items(i);
  for (int i = current - 1; i >= 0 && !keep; --i)
    if (!lbGroupItems->Selected(i)) keep = group->Items(i);
  // Members are removed by pointer only after keep is found, since each removal shifts the rows.
  for (TComponent* member : SelectedGroupItems()) group->Remove(member);
  FillGroupItems(keep ? std::vector<TComponent*>{keep} : std::vector<TComponent*>{});
  FManager->DesignerModified();
}

void TqvBarCustomizingForm::MoveGroupSelection(int Delta) {
  TqvBarGroup* group = SelectedGroup();
  if (!group) return;
  if (FGroupItemsFocused) {
    const std::vector<int> rows = SelectedRows(lbGroupItems);
    if (rows.empty()) return;
    // The moved members are remembered before moving, so they are selected again after the refill.
    const std::vector<TComponent*> selected = SelectedGroupItems();
    const std::vector<TComponent*> order = MovedOrder(group, rows, Delta);
    for (int i = 0; i < int(order.size()); ++i)
      if (int from = group->IndexOf(order[size_t(i)]); from != i) group->Move(from, i);
    FManager->DesignerModified();
    FillGroupItems(selected);
    return;
  }
  // The group moves one place; the buttons are enabled only where the new index stays in range.
  FManager->MoveGroup(group, FManager->IndexOfGroup(group) + Delta);
  FManager->DesignerModified();
  FillGroups(group);
}

// A member that goes leaves its row at once: its group hears of it later.
void TqvBarCustomizingForm::ForgetGroupMember(TComponent* Member) {
  if (!lbGroupItems) return;
  // Deletes the row directly, without a refill; a member not listed is ignored.
  const int row = lbGroupItems->Items()->IndexOfObject(Member);
  if (row < 0) return;
  lbGroupItems->Items()->Delete(row);
  UpdateGroupButtons();
}

void TqvBarCustomizingForm::GroupRenamed() { FillGroups(SelectedGroup()); }

void TqvBarCustomizingForm::ItemRenamed() {
  // Column widths come from names, so a rename can widen them; the members are relisted with the
  // same selection.
  CalcColumnWidths();
  if (Designing()) FillGroupItems(SelectedGroupItems());
}
