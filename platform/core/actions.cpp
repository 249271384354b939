/*
 * Implements actions, their links and action lists. A link joins an action through
 * RegisterChanges, which points the link at the action and lists it once among the action's
 * clients; UnRegisterChanges reverses both, and the destructors on each side detach. A custom
 * action's property setters hand the new value to every TActionLink before storing it, then Change
 * fires each remaining link's OnChange. Execute and Update of a contained action ask, in turn, its
 * action list's events, the application's handlers, its own events and the application's target
 * handlers, stopping at the first that answers true. The registrations at the top publish the
 * stored properties and events through each class's metaclass.
 */
#include "platform/core/actions.h"

#include <algorithm>

#include "platform/core/core_services.h"
#include "platform/core/list.h"
#include "platform/core/properties.h"

IMPLEMENT_ABSTRACT(TBasicActionLink, TObject, nullptr);
IMPLEMENT_ABSTRACT(TActionLink, TBasicActionLink, nullptr);
IMPLEMENT_COMPONENT(TBasicAction, TComponent, nullptr);
IMPLEMENT_COMPONENT(TContainedAction, TBasicAction, [](TMetaClass& cls) {
  TPropertyBuilder<TContainedAction> p(cls);
  p.String("Category", &TContainedAction::Category, &TContainedAction::SetCategory);
});
IMPLEMENT_COMPONENT(TCustomAction, TContainedAction, nullptr);
IMPLEMENT_COMPONENT(TAction, TCustomAction, [](TMetaClass& cls) {
  TPropertyBuilder<TAction> p(cls);
  p.String("Caption", &TAction::Caption, &TAction::SetCaption);
  // The defaults given match the fields' initial values in actions.h, e.g. Checked false, Enabled
  // true, ImageIndex -1.
  p.Bool("Checked", &TAction::Checked, &TAction::SetChecked, false);
  p.Bool("Enabled", &TAction::Enabled, &TAction::SetEnabled, true);
  p.Integer("HelpContext", &TAction::HelpContext, &TAction::SetHelpContext, 0);
  p.String("Hint", &TAction::Hint, &TAction::SetHint);
  p.Integer("ImageIndex", &TAction::ImageIndex, &TAction::SetImageIndex, -1);
  p.Integer("ShortCut", &TAction::ShortCut, &TAction::SetShortCut, 0);
  p.Bool("Visible", &TAction::Visible, &TAction::SetVisible, true);
  p.Event<void(TObject*)>("OnExecute", &TAction::OnExecute, &TAction::SetOnExecute);
  p.Event<void(std::string&, bool&)>("OnHint", &TAction::OnHint);
  p.Event<void(TObject*)>("OnUpdate", &TAction::OnUpdate);
});
IMPLEMENT_COMPONENT(TActionList, TComponent, [](TMetaClass& cls) {
  TPropertyBuilder<TActionList> p(cls);
  p.Event("OnExecute", &TActionList::OnExecute);
  p.Event("OnUpdate", &TActionList::OnUpdate);
});

namespace {

// A null handler counts as not handled.
bool Ask(TActionHandler Handler, TBasicAction* Action) { return Handler && Handler(Action); }

bool FireActionEvent(const TActionEvent& Event, TBasicAction* Action) {
  // Handled starts false, so an unassigned event answers false.
  bool handled = false;
  if (Event) Event(Action, handled);
  return handled;
}

}  // namespace

// TBasicActionLink

TBasicActionLink::~TBasicActionLink() {
  if (FAction) FAction->UnRegisterChanges(this);
}

// The link's FAction is not set here: UnRegisterChanges nulls it and RegisterChanges points it at
// Value, so a null Value leaves the link detached.
void TBasicActionLink::SetAction(TBasicAction* Value) {
  if (Value == FAction) return;
  if (FAction) FAction->UnRegisterChanges(this);
  if (Value) Value->RegisterChanges(this);
}

bool TBasicActionLink::Execute() { return FAction && FAction->Execute(); }

bool TBasicActionLink::Update() { return FAction && FAction->Update(); }

void TBasicActionLink::Change() {
  if (OnChange) OnChange(FAction);
}

// TBasicAction

TBasicAction::~TBasicAction() {
  while (!FClients.empty()) UnRegisterChanges(FClients.back());
}

bool TBasicAction::Execute() {
  // True only means a handler ran, not what it did.
  if (!FOnExecute) return false;
  FOnExecute(this);
  return true;
}

bool TBasicAction::Update() {
  if (!OnUpdate) return false;
  OnUpdate(this);
  return true;
}

void TBasicAction::RegisterChanges(TBasicActionLink* Value) {
  Value->FAction = this;
  // A link registered twice is listed once; it is not taken off any other action's list here.
  if (std::find(FClients.begin(), FClients.end(), Value) == FClients.end()) FClients.push_back(Value);
}

void TBasicAction::UnRegisterChanges(TBasicActionLink* Value) {
  auto it = std::find(FClients.begin(), FClients.end(), Value);
  // A link not listed is left untouched, its FAction included.
  if (it == FClients.end()) return;
  FClients.erase(it);
  Value->FAction = nullptr;
}

void TBasicAction::SetOnExecute(const TNotifyEvent& Value) {
  if (Value == FOnExecute) return;
  // Links compare their client's handler with the old one, so they go first.
  for (TBasicActionLink* link : std::vector(FClients)) link->SetOnExecute(Value);
  FOnExecute = Value;
  // Stored first, so the links' OnChange handlers see the new handler.
  Change();
}

void TBasicAction::Change() {
  // A link's handler may free other links; only those still here are told.
  for (TBasicActionLink* link : std::vector(FClients))
    if (std::find(FClients.begin(), FClients.end(), link) != FClients.end()) link->Change();
}

// TContainedAction

TContainedAction::~TContainedAction() {
  if (FActionList) FActionList->RemoveAction(this);
}

bool TContainedAction::Execute() {
  TApplicationActionHandlers app = CoreServices().ApplicationActions;
  // Short-circuit: once OnExecute is assigned it answers true, so ExecuteTarget is then never
  // asked.
  return (FActionList && FActionList->ExecuteAction(this)) || Ask(app.Execute, this) ||
         TBasicAction::Execute() || Ask(app.ExecuteTarget, this);
}

bool TContainedAction::Update() {
  TApplicationActionHandlers app = CoreServices().ApplicationActions;
  return (FActionList && FActionList->UpdateAction(this)) || Ask(app.Update, this) ||
         TBasicAction::Update() || Ask(app.UpdateTarget, this);
}

void TContainedAction::SetActionList(TActionList* Value) {
  if (Value == FActionList) return;
  if (FActionList) FActionList->RemoveAction(this);
  // FActionList itself is set and cleared by AddAction and RemoveAction.
  if (Value) Value->AddAction(this);
}

void TContainedAction::SetCategory(const std::string& Value) { FCategory = Value; }

TComponent* TContainedAction::GetParentComponent() const { return FActionList; }

// The parent the reader hands over becomes the action list.
void TContainedAction::SetParentComponent(TComponent* Value) { SetActionList(As<TActionList>(Value)); }

// TCustomAction

namespace {
// Tells the links before storing the value: a link's test compares its
// client with the action's old value. False when the value is unchanged.
template <class V, class A>
bool ChangeProperty(const std::vector<TBasicActionLink*>& Clients, V& Field, const V& Value,
                    void (TActionLink::*Tell)(A)) {
  // E.g. SetEnabled(false) on an enabled action: each TActionLink gets SetEnabled(false) while
  // Enabled() still answers true; links of other kinds are skipped.
  if (Value == Field) return false;
  for (TBasicActionLink* link : std::vector(Clients))
    if (auto* actionLink = dynamic_cast<TActionLink*>(link)) (actionLink->*Tell)(Value);
  Field = Value;
  return true;
}
}  // namespace

bool TCustomAction::Execute() {
  // Update runs first so OnUpdate can disable the action; a disabled action then runs nothing and
  // answers false.
  Update();
  return FEnabled && TContainedAction::Execute();
}

bool TCustomAction::DoHint(std::string& HintStr) {
  bool canShow = true;
  // CanShow starts true: without OnHint the hint is shown unchanged.
  if (OnHint) OnHint(HintStr, canShow);
  return canShow;
}

void TCustomAction::SetCaption(const std::string& Value) {
  // Change fires only when the value really changed; each setter below works the same way.
  if (ChangeProperty(Clients(), FCaption, Value, &TActionLink::SetCaption)) Change();
}

void TCustomAction::SetChecked(bool Value) {
  if (ChangeProperty(Clients(), FChecked, Value, &TActionLink::SetChecked)) Change();
}

void TCustomAction::SetEnabled(bool Value) {
  if (ChangeProperty(Clients(), FEnabled, Value, &TActionLink::SetEnabled)) Change();
}

void TCustomAction::SetHelpContext(int Value) {
  if (ChangeProperty(Clients(), FHelpContext, Value, &TActionLink::SetHelpContext)) Change();
}

void TCustomAction::SetHint(const std::string& Value) {
  if (ChangeProperty(Clients(), FHint, Value, &TActionLink::SetHint)) Change();
}

void TCustomAction::SetImageIndex(int Value) {
  if (ChangeProperty(Clients(), FImageIndex, Value, &TActionLink::SetImageIndex)) Change();
}

void TCustomAction::SetShortCut(TShortCut Value) {
  if (ChangeProperty(Clients(), FShortCut, Value, &TActionLink::SetShortCut)) Change();
}

void TCustomAction::SetVisible(bool Value) {
  if (ChangeProperty(Clients(), FVisible, Value, &TActionLink::SetVisible)) Change();
}

void TCustomAction::AssignTo(TPersistent* Dest) {
  auto* dest = dynamic_cast<TCustomAction*>(Dest);
  // Other destinations are left to the base class.
  if (!dest) {
    TContainedAction::AssignTo(Dest);
    return;
  }
  dest->SetCaption(FCaption);
  dest->SetChecked(FChecked);
  dest->SetEnabled(FEnabled);
  dest->SetHelpContext(FHelpContext);
  dest->SetHint(FHint);
  dest->SetImageIndex(FImageIndex);
  dest->SetShortCut(FShortCut);
  dest->SetVisible(FVisible);
  // Through the setter, so the destination's links hear of the new handler; OnHint and OnUpdate
  // are plain fields.
  dest->SetOnExecute(OnExecute());
  dest->OnHint = OnHint;
  dest->OnUpdate = OnUpdate;
}

// TActionLink

namespace {
// All eight base tests give this one answer.
bool LinkedToCustomAction(const TActionLink* Link) { return Is<TCustomAction>(Link->Action()); }
}  // namespace

bool TActionLink::IsCaptionLinked() const { return LinkedToCustomAction(this); }
bool TActionLink::IsCheckedLinked() const { return LinkedToCustomAction(this); }
bool TActionLink::IsEnabledLinked() const { return LinkedToCustomAction(this); }
bool TActionLink::IsHelpContextLinked() const { return LinkedToCustomAction(this); }
bool TActionLink::IsHintLinked() const { return LinkedToCustomAction(this); }
bool TActionLink::IsImageIndexLinked() const { return LinkedToCustomAction(this); }
bool TActionLink::IsShortCutLinked() const { return LinkedToCustomAction(this); }
bool TActionLink::IsVisibleLinked() const { return LinkedToCustomAction(this); }

// TActionList

TActionList::~TActionList() {
  while (!FActions.empty()) FActions.back()->Free();
}

TContainedAction* TActionList::Actions(int Index) const {
  // Both negative and past-the-end indices go to ListIndexError.
  if (Index < 0 || Index >= ActionCount()) ListIndexError(Index);
  return FActions[size_t(Index)];
}

bool TActionList::ExecuteAction(TBasicAction* Action) { return FireActionEvent(OnExecute, Action); }

bool TActionList::UpdateAction(TBasicAction* Action) { return FireActionEvent(OnUpdate, Action); }

void TActionList::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  // Only actions owned by Root are listed.
  for (TContainedAction* action : FActions)
    if (action->Owner() == Root) Proc(action);
}

void TActionList::AddAction(TContainedAction* Action) {
  // No duplicate check: SetActionList returns early for the same list and removes the action from
  // its old one first.
  FActions.push_back(Action);
  Action->FActionList = this;
  // So this list hears when the action is freed.
  Action->FreeNotification(this);
}

void TActionList::RemoveAction(TContainedAction* Action) {
  auto it = std::find(FActions.begin(), FActions.end(), Action);
  // An action not in the list is ignored.
  if (it == FActions.end()) return;
  FActions.erase(it);
  Action->FActionList = nullptr;
  // Stops the free notification set up in AddAction.
  Action->RemoveFreeNotification(this);
}
