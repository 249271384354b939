/*
 * Implements menu items as a tree: each item keeps its subitems in FItems and a pointer to its
 * parent, and GetParentMenu reaches the menu through the root item. Every change to how an item
 * looks goes up through MenuChanged to the menu, and the main menu repaints its bar on it. Radio
 * items in one group under one parent uncheck each other. An action link lets an item follow an
 * action. GetParentComponent, SetParentComponent and GetChildren make the tree stream as
 * components under the menu.
 */
#include "platform/controls/menus/menu_item.h"

#include <algorithm>

#include "platform/controls/menus/menu.h"
#include "platform/controls/menus/menu_action_link.h"
#include "platform/controls/shortcuts.h"
#include "platform/core/action_client.h"
#include "platform/core/properties.h"
#include "platform/core/text.h"
#include "platform/gfx/bitmap.h"

IMPLEMENT_COMPONENT(TMenuItem, TComponent, [](TMetaClass& cls) {
  TPropertyBuilder<TMenuItem> p(cls);
  p.Reference<TBasicAction>("Action", &TMenuItem::Action, &TMenuItem::SetAction);
  // The bitmap is stored only when it is not empty; HasBitmap is used for the test so that saving
  // does not create a bitmap.
  p.Object<TBitmap>("Bitmap", &TMenuItem::Bitmap).SetStoredRule([](const TObject* o) {
    return static_cast<const TMenuItem*>(o)->HasBitmap();
  });
  p.String("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption);
  p.Bool("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked, false);
  p.Bool("Default", &TMenuItem::Default, &TMenuItem::SetDefault, false);
  p.Bool("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled, true);
  p.Integer("GroupIndex", &TMenuItem::GroupIndex, &TMenuItem::SetGroupIndex, 0);
  p.String("Hint", &TMenuItem::Hint, &TMenuItem::SetHint);
  p.Integer("ImageIndex", &TMenuItem::ImageIndex, &TMenuItem::SetImageIndex, -1);
  p.Bool("RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem, false);
  p.Integer("ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut, 0);
  p.Bool("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible, true);
  p.Event("OnClick", &TMenuItem::OnClick);
});

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem() {
  // Leaves the parent's list first.
  if (FParent) FParent->Remove(this);
  while (!FItems.empty()) {
    TMenuItem* child = FItems.back();
    FItems.pop_back();
    // Clearing the parent pointer keeps the child's destructor from calling Remove on this item
    // while this item is being destroyed.
    child->FParent = nullptr;
    child->Free();
  }
  FActionLink.reset();
  FBitmap.reset();
}

// --- what is shown ---------------------------------------------------------------

void TMenuItem::SetCaption(const std::string& Value) {
  if (FCaption == Value) return;
  FCaption = Value;
  MenuChanged();
}

void TMenuItem::SetShortCut(TShortCut Value) {
  if (FShortCut == Value) return;
  FShortCut = Value;
  MenuChanged();
}

void TMenuItem::SetImageIndex(int Value) {
  if (FImageIndex == Value) return;
  FImageIndex = Value;
  MenuChanged();
}

TBitmap* TMenuItem::Bitmap() const {
  if (!FBitmap) {
    // The bitmap is made on first use, so Bitmap always answers one; resetting it inside a const
    // method requires FBitmap to be mutable.
    FBitmap.reset(new TBitmap());
    FBitmap->OnChange = TNotifyEvent(const_cast<TMenuItem*>(this), &TMenuItem::BitmapChanged);
  }
  return FBitmap.get();
}

void TMenuItem::SetBitmap(TBitmap* Value) { Bitmap()->Assign(Value); }

bool TMenuItem::HasBitmap() const { return FBitmap && !FBitmap->Empty(); }

// --- state -------------------------------------------------------------------------

void TMenuItem::SetChecked(bool Value) {
  if (FChecked == Value) return;
  FChecked = Value;
  // Checking a radio item unchecks the rest of its group; unchecking an item does not check any
  // other.
  if (Value && FRadioItem) UncheckGroupSiblings();
  MenuChanged();
}

void TMenuItem::SetRadioItem(bool Value) {
  if (FRadioItem == Value) return;
  FRadioItem = Value;
  if (FChecked && FRadioItem) UncheckGroupSiblings();
  MenuChanged();
}

void TMenuItem::SetGroupIndex(int Value) {
  if (FGroupIndex == Value) return;
  FGroupIndex = Value;
  // Moving a checked radio item into a group unchecks the others in its new group.
  if (FChecked && FRadioItem) UncheckGroupSiblings();
}

void TMenuItem::UncheckGroupSiblings() {
  // While loading, the checked states are left as they were read; an item without a parent has no
  // siblings.
  if (!FParent || ComponentState().Contains(csLoading)) return;
  for (TMenuItem* sibling : FParent->FItems)
    if (sibling != this && sibling->FRadioItem && sibling->FGroupIndex == FGroupIndex) sibling->SetChecked(false);
}

void TMenuItem::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  MenuChanged();
}

void TMenuItem::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  MenuChanged();
}

void TMenuItem::SetDefault(bool Value) {
  if (FDefault == Value) return;
  // Setting a default clears it on every sibling directly, and the single MenuChanged below covers
  // them all.
  if (Value && FParent)
    for (TMenuItem* sibling : FParent->FItems) sibling->FDefault = false;
  FDefault = Value;
  MenuChanged();
}

// --- the submenu -------------------------------------------------------------------

TMenuItem* TMenuItem::Items(int Index) const {
  // An index out of range raises EMenuError instead of reading past the list.
  if (Index < 0 || Index >= Count()) throw EMenuError("Menu index out of range");
  return FItems[size_t(Index)];
}

void TMenuItem::Add(TMenuItem* Item) { Insert(Count(), Item); }

void TMenuItem::Insert(int Index, TMenuItem* Item) {
  if (!Item) return;
  // An item must be removed from its old parent before it is inserted again. Index may equal
  // Count, which appends.
  if (Item->FParent) throw EMenuError("Menu inserted twice");
  if (Index < 0 || Index > Count()) throw EMenuError("Menu index out of range");
  FItems.insert(FItems.begin() + Index, Item);
  Item->FParent = this;
  // An item inserted already checked unchecks the other items of its group in its new parent.
  if (Item->FChecked && Item->FRadioItem) Item->UncheckGroupSiblings();
  MenuChanged();
}

void TMenuItem::Delete(int Index) {
  TMenuItem* item = Items(Index);
  // The item is detached but not freed.
  FItems.erase(FItems.begin() + Index);
  item->FParent = nullptr;
  MenuChanged();
}

void TMenuItem::Remove(TMenuItem* Item) {
  int index = IndexOf(Item);
  if (index >= 0) Delete(index);
}

void TMenuItem::Clear() {
  while (!FItems.empty()) FItems.back()->Free();
}

int TMenuItem::IndexOf(const TMenuItem* Item) const {
  auto it = std::find(FItems.begin(), FItems.end(), Item);
  return it == FItems.end() ? -1 : int(it - FItems.begin());
}

TMenuItem* TMenuItem::Find(const std::string& ACaption) const {
  // Hotkey markers are stripped from both captions before the text comparison.
  std::string wanted = StripHotkey(ACaption);
  for (TMenuItem* item : FItems)
    if (SameText(StripHotkey(item->FCaption), wanted)) return item;
  return nullptr;
}

TMenu* TMenuItem::GetParentMenu() const {
  const TMenuItem* item = this;
  while (item->FParent) item = item->FParent;
  return item->FMenu;
}

TMenuItem* TMenuItem::FindShortCut(TShortCut Value) {
  // A disabled or hidden item hides its whole submenu, and 0 is never a shortcut.
  if (Value == 0 || !FEnabled || !FVisible) return nullptr;
  // The parent check keeps the root from matching. The search is depth first, and the first match
  // in item order wins.
  if (FShortCut == Value && FParent) return this;
  for (TMenuItem* item : FItems)
    if (TMenuItem* found = item->FindShortCut(Value)) return found;
  return nullptr;
}

// --- commands ----------------------------------------------------------------------

void TMenuItem::Click() {
  if (!FEnabled) return;
  // An OnClick equal to the action's OnExecute was copied from the action, so it counts as the
  // action's handler and not as the item's own.
  bool onClickIsAction = FActionLink && FActionLink->Action() && OnClick == FActionLink->Action()->OnExecute();
  // The item's own handler wins. Otherwise the action runs, except at design time. Otherwise the
  // copied handler is called.
  if (OnClick && !onClickIsAction) OnClick(this);
  else if (FActionLink && !ComponentState().Contains(csDesigning)) FActionLink->Execute();
  else if (OnClick) OnClick(this);
}

TBasicAction* TMenuItem::Action() const { return FActionLink ? FActionLink->Action() : nullptr; }

void TMenuItem::SetAction(TBasicAction* Value) {
  AssignAction(this, FActionLink, Value, &TMenuItem::CreateActionLink, &TMenuItem::ActionChange);
}

TMenuActionLink* TMenuItem::CreateActionLink() { return new TMenuActionLink(this); }

void TMenuItem::ActionChange(TObject* Sender, bool CheckDefaults) {
  auto* action = dynamic_cast<TCustomAction*>(Sender);
  if (!action) return;
  // With CheckDefaults, only properties still at their defaults take the action's value. An empty
  // caption takes the action's caption, but a caption already set is kept. Enabled and Visible
  // count as default while true, Checked while false, ImageIndex at -1 and ShortCut at 0.
  if (!CheckDefaults || FCaption.empty()) SetCaption(action->Caption());
  if (!CheckDefaults || !FChecked) SetChecked(action->Checked());
  if (!CheckDefaults || FEnabled) SetEnabled(action->Enabled());
  if (!CheckDefaults || FHint.empty()) SetHint(action->Hint());
  if (!CheckDefaults || FImageIndex == -1) SetImageIndex(action->ImageIndex());
  if (!CheckDefaults || FShortCut == 0) SetShortCut(action->ShortCut());
  if (!CheckDefaults || FVisible) SetVisible(action->Visible());
  if (!CheckDefaults || !OnClick) OnClick = action->OnExecute();
}

void TMenuItem::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  // The action is being freed, so the link is dropped and nothing points at the action.
  if (Operation == opRemove && FActionLink && AComponent == FActionLink->Action()) SetAction(nullptr);
}

void TMenuItem::MenuChanged() {
  // An item outside any menu reports no change.
  if (TMenu* menu = GetParentMenu()) menu->MenuChanged(this);
}

// --- streaming ---------------------------------------------------------------------

TComponent* TMenuItem::GetParentComponent() const {
  // Top-level items report the menu as their parent, so the root item never appears as a parent
  // component.
  if (FParent && FParent->FMenu) return FParent->FMenu;
  return FParent;
}

void TMenuItem::SetParentComponent(TComponent* Value) {
  if (FParent) FParent->Remove(this);
  // Joining a menu means joining its root item's list.
  if (auto* menu = dynamic_cast<TMenu*>(Value)) menu->Items()->Add(this);
  else if (auto* item = dynamic_cast<TMenuItem*>(Value)) item->Add(this);
}

void TMenuItem::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  // Iterates over a copy, since Proc may change FItems; only items owned by Root are reported.
  for (TMenuItem* item : std::vector<TMenuItem*>(FItems))
    if (item->Owner() == Root) Proc(item);
}

void TMenuItem::SetChildOrder(TComponent* Child, int Order) {
  auto* item = dynamic_cast<TMenuItem*>(Child);
  int index = IndexOf(item);
  // Invalid or unchanged positions are ignored. Order is checked against the count before the
  // erase, and any such Order is still a valid insert position afterwards. For example, moving
  // index 0 to Order 2 in a list of 3 puts the item last.
  if (index < 0 || Order < 0 || Order >= Count() || index == Order) return;
  FItems.erase(FItems.begin() + index);
  FItems.insert(FItems.begin() + Order, item);
  MenuChanged();
}
