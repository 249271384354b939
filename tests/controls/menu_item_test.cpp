/*
 * Checks TMenuItem without any windows: radio groups, list operations and their errors, shortcut
 * lookup through the tree, action links, and the parent links used for streaming. Every item is
 * made by the Item helper, which sets ownership and tree position separately.
 */
#include <gtest/gtest.h>

#include "platform/controls/menus/menu_item.h"
#include "platform/controls/menus/popup_menu.h"
#include "platform/controls/shortcuts.h"
#include "platform/core/actions.h"

namespace {
// The owner is given to the constructor, while Add puts the item under Parent.
TMenuItem* Item(TComponent* Owner, TMenuItem* Parent, const std::string& Caption) {
  auto* item = new TMenuItem(Owner);
  item->SetCaption(Caption);
  Parent->Add(item);
  return item;
}
}  // namespace

TEST(MenuItem, RadioItemsOfAGroupCheckOneAtATime) {
  TOwned<TPopupMenu> menu(new TPopupMenu(nullptr));
  TMenuItem* root = menu->Items();
  TMenuItem* a = Item(menu.get(), root, "A");
  TMenuItem* b = Item(menu.get(), root, "B");
  TMenuItem* other = Item(menu.get(), root, "Other");
  for (TMenuItem* item : {a, b, other}) item->SetRadioItem(true);
  a->SetGroupIndex(1);
  b->SetGroupIndex(1);
  other->SetGroupIndex(2);
  other->SetChecked(true);
  // Checking b unchecks a, which shares group 1 with it, while other in group 2 stays checked.
  a->SetChecked(true);
  b->SetChecked(true);
  EXPECT_FALSE(a->Checked());
  EXPECT_TRUE(b->Checked());
  EXPECT_TRUE(other->Checked());
}

TEST(MenuItem, ListOperationsAndErrors) {
  TOwned<TPopupMenu> menu(new TPopupMenu(nullptr));
  TMenuItem* root = menu->Items();
  TMenuItem* open = Item(menu.get(), root, "&Open");
  TMenuItem* save = Item(menu.get(), root, "&Save");
  // "open" finds "&Open", so Find ignores case and the & marker.
  EXPECT_EQ(root->Find("open"), open);
  EXPECT_EQ(root->Find("Nothing"), nullptr);
  EXPECT_EQ(save->MenuIndex(), 1);
  EXPECT_EQ(save->GetParentMenu(), menu.get());
  // Inserting an item that already has a parent throws, and so does index 2 when only indexes 0
  // and 1 exist.
  EXPECT_THROW(root->Insert(0, save), EMenuError);
  EXPECT_THROW(root->Items(2), EMenuError);
  // Delete detaches open without freeing it, so it can be inserted again.
  root->Delete(0);
  EXPECT_EQ(open->Parent(), nullptr);
  root->Insert(1, open);
  EXPECT_EQ(root->IndexOf(open), 1);
  // Freeing a child removes it from its parent's list.
  save->Free();
  EXPECT_EQ(root->Count(), 1);
}

TEST(MenuItem, ShortCutsSkipHiddenAndDisabledBranches) {
  TOwned<TPopupMenu> menu(new TPopupMenu(nullptr));
  TMenuItem* sub = Item(menu.get(), menu->Items(), "Sub");
  TMenuItem* deep = Item(menu.get(), sub, "Deep");
  TShortCut ctrlD = ShortCut('D', {ssCtrl});
  deep->SetShortCut(ctrlD);
  int clicks = 0;
  deep->OnClick = [&](TObject*) { ++clicks; };
  // deep is found one level down. This matching call is the one click counted at the end, because
  // FindItem only looks the item up.
  EXPECT_TRUE(menu->IsShortCut('D', {ssCtrl}));
  EXPECT_FALSE(menu->IsShortCut('D', {}));
  // A disabled parent takes its whole branch out of lookup, and a hidden item is also skipped.
  sub->SetEnabled(false);
  EXPECT_EQ(menu->FindItem(ctrlD), nullptr);
  sub->SetEnabled(true);
  deep->SetVisible(false);
  EXPECT_EQ(menu->FindItem(ctrlD), nullptr);
  EXPECT_EQ(clicks, 1);
}

TEST(MenuItem, FollowsItsActionAndRunsIt) {
  TOwned<TPopupMenu> menu(new TPopupMenu(nullptr));
  TOwned<TAction> action(new TAction(nullptr));
  int runs = 0;
  action->SetOnExecute([&](TObject*) { ++runs; });
  action->SetCaption("&Print");
  action->SetShortCut(ShortCut('P', {ssCtrl}));
  TMenuItem* item = Item(menu.get(), menu->Items(), "");
  // Linking the empty item copies the action's caption onto it, and later Enabled changes follow
  // the action.
  item->SetAction(action.get());
  EXPECT_EQ(item->Caption(), "&Print");
  action->SetEnabled(false);
  EXPECT_FALSE(item->Enabled());
  // This Click is ignored while the action is disabled, so only the second Click runs it.
  item->Click();
  action->SetEnabled(true);
  item->Click();
  EXPECT_EQ(runs, 1);
  // Freeing the action clears the item's link.
  action.reset();
  EXPECT_EQ(item->Action(), nullptr);
}

// Items are stored inside their menu or parent item.
TEST(MenuItem, StreamingParentsAndChildren) {
  TOwned<TComponent> form(new TComponent(nullptr));
  auto* menu = new TPopupMenu(form.get());
  auto* file = new TMenuItem(form.get());
  auto* open = new TMenuItem(form.get());
  // All three items are owned by form, but SetParentComponent builds the chain menu, file, open.
  // GetChildren then reports only file, the direct child.
  file->SetParentComponent(menu);
  open->SetParentComponent(file);
  EXPECT_EQ(file->GetParentComponent(), menu);
  EXPECT_EQ(open->GetParentComponent(), file);
  std::vector<TComponent*> children;
  menu->GetChildren([&](TComponent* C) { children.push_back(C); }, form.get());
  EXPECT_EQ(children, std::vector<TComponent*>{file});
}
