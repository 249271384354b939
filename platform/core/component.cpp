/*
 * Implements ownership and free notification for components. An owner lists the components it
 * frees, keeps their names unique and tells every owned component when one joins or leaves. Free
 * notifications are kept as a list on both sides. Destruction first marks the owned tree
 * csDestroying, then empties the notification list, frees owned components last first, and only
 * then leaves its owner.
 */
#include "platform/core/component.h"

#include <algorithm>

#include "platform/core/list.h"
#include "platform/core/properties.h"

// Registers Name and Tag as the class's streamed properties.
IMPLEMENT_ABSTRACT(TComponent, TPersistent, [](TMetaClass& cls) {
  TPropertyBuilder<TComponent> p(cls);
  p.String("Name", &TComponent::Name, &TComponent::SetName);
  p.Integer("Tag", &TComponent::Tag, &TComponent::SetTag, 0);
});

TComponent::TComponent(TComponent* AOwner) {
  // A new component's name is empty, which ValidateRename accepts, so joining here never clashes.
  if (AOwner) AOwner->InsertComponent(this);
}

// The order is the class library's: subscribers hear of the removal first,
// then owned components go in reverse creation order, then the owner forgets us.
TComponent::~TComponent() {
  // BeforeDestruction may already have run Destroying; the flag check keeps it from running again.
  if (!FComponentState.Contains(csDestroying)) Destroying();
  while (!FFreeNotifies.empty()) {
    TComponent* subscriber = FFreeNotifies.back();
    FFreeNotifies.pop_back();
    // The subscriber drops this component first, so it never calls back into one being destroyed.
    subscriber->RemoveNotification(this);
    subscriber->Notification(this, opRemove);
  }
  // Owned components are freed while this one is still whole and still has its own owner.
  DestroyComponents();
  if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::BeforeDestruction() {
  if (!FComponentState.Contains(csDestroying)) Destroying();
}

void TComponent::Destroying() {
  if (FComponentState.Contains(csDestroying)) return;
  FComponentState += csDestroying;
  // The recursion marks the whole owned tree before any destructor in it runs.
  for (TComponent* c : FComponents) c->Destroying();
}

void TComponent::DestroyComponents() {
  while (!FComponents.empty()) {
    TComponent* last = FComponents.back();
    // Removing before Free leaves the child without an owner, so its destructor does not call
    // RemoveComponent on this one.
    Remove(last);
    last->Free();
  }
}

TComponent* TComponent::Components(int Index) const {
  if (Index < 0 || Index >= ComponentCount()) ListIndexError(Index);
  return FComponents[size_t(Index)];
}

int TComponent::ComponentIndex() const {
  if (!FOwner) return -1;
  auto& list = FOwner->FComponents;
  return int(std::find(list.begin(), list.end(), this) - list.begin());
}

TComponent* TComponent::FindComponent(std::string_view AName) const {
  // An empty name never matches, since any number of components may be unnamed.
  if (AName.empty()) return nullptr;
  for (TComponent* c : FComponents)
    if (SameIdent(c->FName, AName)) return c;
  return nullptr;
}

void TComponent::InsertComponent(TComponent* AComponent) {
  ValidateRename(AComponent, "", AComponent->FName);
  Insert(AComponent);
  // opInsert reaches this component and each owned one, the new one included.
  Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  // Notifying first keeps the leaving component in the list, so it hears its own removal.
  Notification(AComponent, opRemove);
  Remove(AComponent);
}

void TComponent::Insert(TComponent* AComponent) {
  FComponents.push_back(AComponent);
  AComponent->FOwner = this;
}

void TComponent::Remove(TComponent* AComponent) {
  auto it = std::find(FComponents.begin(), FComponents.end(), AComponent);
  if (it != FComponents.end()) FComponents.erase(it);
  AComponent->FOwner = nullptr;
}

void TComponent::SetName(const std::string& NewName) {
  if (FName == NewName) return;
  if (!NewName.empty() && !IsValidIdent(NewName))
    throw EComponentError("'" + NewName + "' is not a valid component name");
  // Without an owner, ValidateRename(nullptr, ...) returns at once, so only the identifier check
  // applies.
  if (FOwner)
    FOwner->ValidateRename(this, FName, NewName);
  else
    ValidateRename(nullptr, FName, NewName);
  ChangeName(NewName);
}

void TComponent::ValidateRename(TComponent* AComponent, const std::string& CurName,
                                const std::string& NewName) {
  // A change of case alone is always allowed.
  if (!AComponent || NewName.empty() || SameIdent(CurName, NewName)) return;
  TComponent* other = FindComponent(NewName);
  if (other && other != AComponent)
    throw EComponentError("A component named " + NewName + " already exists");
}

void TComponent::SetComponentStateFlag(TComponentStateItem Flag, bool On) {
  if (On)
    FComponentState += Flag;
  else
    FComponentState -= Flag;
}

void TComponent::FreeNotification(TComponent* AComponent) {
  if (!AComponent || AComponent == this) return;
  // Both sides keep the other, so whichever goes first tells the other.
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end()) {
    // Listing before the reverse call lets that call find this one and stop. Example:
    // A->FreeNotification(B) lists B and calls B->FreeNotification(A), which lists A and calls
    // A->FreeNotification(B), which finds B and only sets the flag.
    FFreeNotifies.push_back(AComponent);
    AComponent->FreeNotification(this);
  }
  FComponentState += csFreeNotification;
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  RemoveNotification(AComponent);
  AComponent->RemoveNotification(this);
}

void TComponent::RemoveNotification(TComponent* AComponent) {
  auto it = std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent);
  if (it != FFreeNotifies.end()) FFreeNotifies.erase(it);
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  // A component that is going leaves this list, so no later call reaches it.
  if (Operation == opRemove) RemoveNotification(AComponent);
  // Owned components hear of their siblings too. The list may shrink
  // while we walk it when a handler frees a component.
  for (size_t i = FComponents.size(); i-- > 0;) {
    // A handler may free components, so indexes past the shrunken list are skipped.
    if (i >= FComponents.size()) continue;
    FComponents[i]->Notification(AComponent, Operation);
  }
}

void TComponent::Loaded() { FComponentState -= csLoading; }

void TComponent::SetLoading() { FComponentState += csLoading; }

void TComponent::SetReading(bool Reading) { SetComponentStateFlag(csReading, Reading); }

std::string TComponent::GetNamePath() const { return FName; }
