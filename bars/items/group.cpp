// Bar groups: members set together, nested without cycles, stored by name.
// Unit qvBar.
#include "bars/items/group.h"

#include <algorithm>

#include "bars/customization/dialog.h"
#include "bars/items/item.h"
#include "bars/manager/manager.h"
#include "platform/core/filer.h"
#include "platform/core/properties.h"

namespace {
const TEnumInfo GroupVisibleInfo{"ivNever", "ivInCustomizing", "ivAlways"};

void GroupProperties(TMetaClass& cls) {
  using T = TqvBarGroup;
  TPropertyBuilder<T> b(cls);
  b.Bool("Enabled", &T::Enabled, &T::SetEnabled, true);
  b.Enum("Visible", &T::Visible, &T::SetVisible, GroupVisibleInfo, ivAlways);
}
}  // namespace

IMPLEMENT_COMPONENT(TqvBarGroup, TComponent, &GroupProperties);

TqvBarGroup::TqvBarGroup(TComponent* AOwner) : TComponent(AOwner) {}

// A destroyed group leaves its manager's group list.
TqvBarGroup::~TqvBarGroup() {
  if (FBarManager) FBarManager->RemoveGroup(this);
}

TComponent* TqvBarGroup::GetParentComponent() const { return FBarManager; }

void TqvBarGroup::SetParentComponent(TComponent* Value) {
  // Only a manager is accepted as parent; AddGroup first takes the group out of any other manager.
  if (auto* manager = dynamic_cast<TqvBarManager*>(Value)) manager->AddGroup(this);
}

int TqvBarGroup::IndexOf(const TComponent* Member) const {
  auto it = std::find(FMembers.begin(), FMembers.end(), Member);
  return it == FMembers.end() ? -1 : int(it - FMembers.begin());
}

// The search goes through nested groups to any depth but does not compare this group with Group.
// Add refuses cycles, so the recursion ends.
bool TqvBarGroup::Contains(const TqvBarGroup* Group) const {
  for (TComponent* member : FMembers) {
    auto* group = dynamic_cast<TqvBarGroup*>(member);
    if (group && (group == Group || group->Contains(Group))) return true;
  }
  return false;
}

void TqvBarGroup::Add(TComponent* Member) {
  if (!Member || IndexOf(Member) >= 0) return;
  auto* group = dynamic_cast<TqvBarGroup*>(Member);
  if (!group && !Is<TqvBarItem>(Member)) return;
  // With group A holding B, B->Add(A) finds A->Contains(B) true and raises, so no cycle is ever
  // stored.
  if (group && (group == this || group->Contains(this))) throw Exception(Exception::ResString(39012));
  FMembers.push_back(Member);
  // With the free notification, a destroyed member is dropped in Notification.
  Member->FreeNotification(this);
}

void TqvBarGroup::Remove(TComponent* Member) {
  if (IndexOf(Member) < 0) return;
  std::erase(FMembers, Member);
  Member->RemoveFreeNotification(this);
}

void TqvBarGroup::Move(int FromIndex, int ToIndex) {
  // An index out of range on either side leaves the list unchanged.
  if (FromIndex < 0 || FromIndex >= Count() || ToIndex < 0 || ToIndex >= Count()) return;
  TComponent* member = FMembers[size_t(FromIndex)];
  FMembers.erase(FMembers.begin() + FromIndex);
  // ToIndex counts in the list after the removal: [a,b,c] with Move(0,2) gives [b,c,a].
  FMembers.insert(FMembers.begin() + ToIndex, member);
}

void TqvBarGroup::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation == opRemove) std::erase(FMembers, AComponent);
}

template <class F>
void TqvBarGroup::ForEachMember(F Action) {
  // Nothing is applied to members while the group loads or is destroyed; the stored value alone
  // changes.
  if (ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying)) return;
  // The list is copied, so a member setter that changes membership does not disturb the walk.
  std::vector<TComponent*> members = FMembers;
  auto apply = [&] {
    for (TComponent* member : members) Action(member);
  };
  if (!FBarManager) return apply();
  // With a manager, the whole walk runs inside one update lock on it.
  TqvBarUpdateLock lock(FBarManager);
  apply();
}

void TqvBarGroup::SetEnabled(bool Value) {
  // An equal value stops here, so a nested group that already holds the value is not walked again.
  if (Value == FEnabled) return;
  FEnabled = Value;
  // Members get the value even when it differs from their own, and nested groups pass it on to
  // their members.
  ForEachMember([Value](TComponent* member) {
    if (auto* item = dynamic_cast<TqvBarItem*>(member)) item->SetEnabled(Value);
    if (auto* group = dynamic_cast<TqvBarGroup*>(member)) group->SetEnabled(Value);
  });
}

void TqvBarGroup::SetVisible(TqvBarItemVisible Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  ForEachMember([Value](TComponent* member) {
    if (auto* item = dynamic_cast<TqvBarItem*>(member)) item->SetVisible(Value);
    if (auto* group = dynamic_cast<TqvBarGroup*>(member)) group->SetVisible(Value);
  });
}

void TqvBarGroup::SetName(const std::string& NewName) {
  // The comparison runs before inherited SetName, since afterwards Name() already holds the new
  // name.
  const bool renamed = NewName != Name();
  inherited::SetName(NewName);
  if (renamed) CustomizingFormGroupRenamed();
}

void TqvBarGroup::Loaded() {
  inherited::Loaded();
  // Stored names are resolved among the components of the manager's owner, or of the group's own
  // owner without a manager.
  TComponent* form = FBarManager ? FBarManager->Owner() : Owner();
  std::vector<std::string> names = std::move(FLoadedNames);
  // The list is emptied before resolving, so a second Loaded adds nothing again.
  FLoadedNames.clear();
  if (!form) return;
  for (const std::string& name : names) {
    TComponent* member = form->FindComponent(name);
    // A name with no matching component is skipped.
    if (!member) continue;
    try {
      Add(member);
    } catch (const Exception&) {
      // A stored cycle is dropped like a member that no longer exists.
    }
  }
}

// Items are stored as a list of member names, and only when there are members. Reading only
// collects the names, and Loaded resolves them once all components exist.
void TqvBarGroup::DefineProperties(TFiler* Filer) {
  inherited::DefineProperties(Filer);
  auto readItems = [this](TReader* Reader) {
    Reader->ReadListBegin();
    while (!Reader->EndOfList()) FLoadedNames.push_back(Reader->ReadString());
    Reader->ReadListEnd();
  };
  auto writeItems = [this](TWriter* Writer) {
    Writer->WriteListBegin();
    for (TComponent* member : FMembers) Writer->WriteString(member->Name());
    Writer->WriteListEnd();
  };
  Filer->DefineProperty("Items", readItems, writeItems, !FMembers.empty());
}

// --- the manager's list --------------------------------------------------------

void TqvBarManager::AddGroup(TqvBarGroup* Group) {
  // A group already in the list is ignored; one held by another manager is moved here.
  if (IndexOfGroup(Group) >= 0) return;
  if (Group->BarManager()) Group->BarManager()->RemoveGroup(Group);
  FGroups.push_back(Group);
  Group->SetBarManager(this);
}

void TqvBarManager::RemoveGroup(TqvBarGroup* Group) {
  std::erase(FGroups, Group);
  // The group's manager is cleared even when it was not in this list.
  Group->SetBarManager(nullptr);
}

TqvBarGroup* TqvBarManager::NewGroup() {
  // The new group is owned by the manager's owner, not by the manager.
  auto* group = new TqvBarGroup(Owner());
  AddGroup(group);
  return group;
}

int TqvBarManager::IndexOfGroup(const TqvBarGroup* Group) const {
  auto it = std::find(FGroups.begin(), FGroups.end(), Group);
  return it == FGroups.end() ? -1 : int(it - FGroups.begin());
}

void TqvBarManager::MoveGroup(TqvBarGroup* Group, int NewIndex) {
  int index = IndexOfGroup(Group);
  // An unknown group or a NewIndex out of range leaves the order unchanged.
  if (index < 0 || NewIndex < 0 || NewIndex >= GroupCount()) return;
  FGroups.erase(FGroups.begin() + index);
  FGroups.insert(FGroups.begin() + NewIndex, Group);
}
