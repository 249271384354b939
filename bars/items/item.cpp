// The item base: construction, the click path, caption and hint, category,
// visibility, and the fan-out of changes to the controls of every link.
// Unit qvBar.
#include "bars/items/item.h"

#include <algorithm>
#include <utility>

#include "bars/windows/bar.h"
#include "bars/manager/categories.h"
#include "bars/windows/link_window.h"
#include "bars/customization/dialog.h"
#include "bars/items/action_link.h"
#include "bars/items/item_control.h"
#include "bars/items/item_link.h"
#include "bars/manager/manager.h"
#include "bars/menus/popup_menu.h"
#include "bars/customization/temporary_items.h"
#include "platform/controls/application.h"
#include "platform/core/action_client.h"
#include "platform/core/properties.h"
#include "platform/core/weak_ref.h"
#include "platform/gfx/bitmap.h"

namespace {

const TEnumInfo ItemAlignInfo{"iaLeft", "iaCenter", "iaRight", "iaClient"};
const TEnumInfo ItemVisibleInfo{"ivNever", "ivInCustomizing", "ivAlways"};

// Caption, Enabled, HelpContext, Hint and Visible are not stored while the linked action supplies
// them, so they are read back from the action.
void ItemProperties(TMetaClass& cls) {
  using T = TqvBarItem;
  using L = TqvBarItemActionLink;
  TPropertyBuilder<T> b(cls);
  b.Reference<TBasicAction>("Action", &T::Action, &T::SetAction);
  b.Enum("Align", &T::Align, &T::SetAlign, ItemAlignInfo, iaLeft);
  b.String("Caption", &T::Caption, &T::SetCaption).SetStoredRule(UnlessActionSupplies(&L::IsCaptionLinked));
  b.Integer("Category", &T::Category, &T::SetCategory, std::nullopt);
  b.String("Description", &T::Description, &T::SetDescription);
  b.Bool("Enabled", &T::Enabled, &T::SetEnabled, true).SetStoredRule(UnlessActionSupplies(&L::IsEnabledLinked));
  b.Integer("HelpContext", &T::HelpContext, &T::SetHelpContext, 0)
      .SetStoredRule(UnlessActionSupplies(&L::IsHelpContextLinked));
  b.String("Hint", &T::Hint, &T::SetHint).SetStoredRule(UnlessActionSupplies(&L::IsHintLinked));
  b.Enum("Visible", &T::Visible, &T::SetVisible, ItemVisibleInfo, std::nullopt)
      .SetStoredRule(UnlessActionSupplies(&L::IsVisibleLinked));
  b.Event("OnDestroy", &T::OnDestroy);
}

// The caption as a hint shows it: without its first "&" and its first "...".
std::string HintTextOf(std::string Caption) {
  // For example, "&Open..." becomes "Open", while "Save && Exit" loses only its first "&" and
  // becomes "Save & Exit".
  if (auto amp = Caption.find('&'); amp != std::string::npos) Caption.erase(amp, 1);
  if (auto dots = Caption.find("..."); dots != std::string::npos) Caption.erase(dots, 3);
  return Caption;
}

}  // namespace

IMPLEMENT_ABSTRACT(TqvBarItem, TComponent, &ItemProperties);

// The glyph's OnChange calls GlyphChanged, so editing the bitmap in place refreshes every link.
TqvBarItem::TqvBarItem(TComponent* AOwner) : TComponent(AOwner), FGlyph(new TBitmap) {
  FGlyph->OnChange = [this](TObject*) { GlyphChanged(); };
  // The item joins the manager found for its owner; without one, it joins the first manager in the
  // global list, if any exists.
  TqvBarManager* manager = BarManagerByForm(AOwner);
  if (!manager && TqvBarManagerList::Count() > 0) manager = TqvBarManagerList::Items(0);
  if (manager) manager->AddItem(this);
  FBarManager = manager;
}

TqvBarItem::~TqvBarItem() = default;

void TqvBarItem::BeforeDestruction() {
  // FGoing is set before anything is torn down, and OnDestroy runs while links and manager are
  // still intact.
  FGoing = true;
  if (OnDestroy.Assigned()) OnDestroy(this);
  RemoveTemporaryItem(this);
  // Each link leaves this list as it goes.
  while (!FLinks.empty()) FLinks.back()->Free();
  // The manager lets the item go only after every link has been freed.
  if (FBarManager) FBarManager->RemoveItem(this);
  FBarManager = nullptr;
  CustomizingFormItemDestroyed(this);
  inherited::BeforeDestruction();
}

void TqvBarItem::Loaded() {
  inherited::Loaded();
  if (Action()) ActionChange(Action(), true);
}

// Leaves the old manager before joining the new one; BarManagerChanged then lets derived items
// follow, as a sub item moves its links.
void TqvBarItem::SetBarManager(TqvBarManager* Value) {
  if (Value == FBarManager) return;
  if (FBarManager) FBarManager->RemoveItem(this);
  FBarManager = Value;
  if (Value) Value->AddItem(this);
  BarManagerChanged();
}

bool TqvBarItem::HasParent() const { return true; }
// Only items with a category of 0 or more report the manager as their parent; items with a
// negative category have none.
TComponent* TqvBarItem::GetParentComponent() const { return FCategory >= 0 ? FBarManager : nullptr; }

void TqvBarItem::SetParentComponent(TComponent* Value) {
  if (auto* manager = dynamic_cast<TqvBarManager*>(Value)) SetBarManager(manager);
}

// Staging ends when the manager's Loaded begins: it runs before the items'
// own and applies what they staged.
void TqvBarItem::SetName(const std::string& NewName) {
  const bool renamed = NewName != Name();
  inherited::SetName(NewName);
  if (renamed && FBarManager) CustomizingFormItemRenamed();
}

// The item counts as loading only while it has csLoading and either has no manager or its manager
// still loads. Once the manager's loading ends, the setters act at once even though the item still
// has csLoading.
bool TqvBarItem::IsLoading() const {
  if (!ComponentState().Contains(csLoading)) return false;
  return !FBarManager || FBarManager->IsLoading();
}

TqvBarItemLink* TqvBarItem::Links(int Index) const {
  // An index out of range gives null instead of failing.
  return Index >= 0 && Index < LinkCount() ? FLinks[size_t(Index)] : nullptr;
}

void TqvBarItem::AddLink(TqvBarItemLink* Link) { FLinks.push_back(Link); }

void TqvBarItem::RemoveLink(TqvBarItemLink* Link) { std::erase(FLinks, Link); }

template <class F>
void TqvBarItem::ForEachControl(F Action) const {
  // A control's notification may free links: walk a copy.
  std::vector<TqvBarItemLink*> links = FLinks;
  // Links that have no control are skipped.
  for (TqvBarItemLink* link : links)
    if (TqvBarItemControl* control = link->Control()) Action(link, control);
}

bool TqvBarItem::Enabled() const {
  // While customizing at run time, every item in a category of 0 or more reports enabled whatever
  // FEnabled holds; at design time FEnabled is returned.
  if (FBarManager && FBarManager->IsCustomizing() && !FBarManager->IsDesigning() && FCategory >= 0) return true;
  return FEnabled;
}

bool TqvBarItem::ActuallyVisible() const {
  // ivInCustomizing shows the item only while its manager customizes; without a manager it is
  // hidden.
  return FVisible == ivAlways || (FVisible == ivInCustomizing && FBarManager && FBarManager->IsCustomizing());
}

TqvBarItemLink* TqvBarItem::ActiveLink() const {
  for (TqvBarItemLink* link : FLinks)
    if (link->Control() && link->Control()->IsActive()) return link;
  return nullptr;
}

bool TqvBarItem::HasControls() const {
  return std::any_of(FLinks.begin(), FLinks.end(), [](TqvBarItemLink* link) { return link->Control(); });
}

int TqvBarItem::IndexInManager() const {
  if (!FBarManager) return -1;
  // A linear search; -1 when the item has no manager or the manager does not list it.
  for (int i = 0; i < FBarManager->ItemCount(); ++i)
    if (FBarManager->Items(i) == this) return i;
  return -1;
}

bool TqvBarItem::IsFlat() const { return FBarManager && FBarManager->IsFlat(); }

void TqvBarItem::NotifyManagerItemChanged() {
  if (FBarManager) FBarManager->ItemChanged(this);
}

// --- setters -------------------------------------------------------------------

void TqvBarItem::SetAlign(TqvBarItemAlign Value) {
  if (Value == FAlign) return;
  FAlign = Value;
  if (!IsLoading()) AlignChanged();
}

// Sub items never follow the caption, and an empty hint always does. Otherwise the part before "|"
// must equal the hint form of the caption: caption "&Open..." with hint "Open|Opens a file"
// follows.
bool TqvBarItem::HintFollowsCaption() const {
  if (Is<TCustomqvBarSubItem>(this)) return false;
  if (FHint.empty()) return true;
  return FHint.substr(0, FHint.find('|')) == HintTextOf(FCaption);
}

void TqvBarItem::SetCaption(const std::string& Value) {
  if (Value == FCaption) return;
  // The test must run before the caption changes, since it compares the hint with the old caption.
  bool follows = HintFollowsCaption();
  FCaption = Value;
  if (IsLoading()) return;
  // Only the part before "|" is rewritten: hint "Open|Opens a file" with the new caption "&Load"
  // becomes "Load|Opens a file".
  if (follows) {
    auto bar = FHint.find('|');
    FHint = bar == std::string::npos ? HintTextOf(Value) : HintTextOf(Value) + FHint.substr(bar);
  }
  CaptionChanged();
}

void TqvBarItem::SetCategory(int Value) {
  if (Value == FCategory) return;
  // Outside loading, a category must be a valid index into the manager's categories; any other
  // value, or an item without a manager, is ignored without error. While loading, any value is
  // taken.
  if (!IsLoading() && !(FBarManager && Value >= 0 && Value < FBarManager->Categories()->Count())) return;
  FCategory = Value;
  // The designer's dialog follows the item into its new category.
  const TComponentState state = ComponentState();
  // Only in the designer's customizing, and not while loading or being destroyed.
  if (FBarManager && FBarManager->IsCustomizing() && state.Contains(csDesigning) && !IsLoading() &&
      !state.Contains(csDestroying))
    CustomizingFormSelectItem(this, true);
  if (FBarManager) FBarManager->DesignerModified();
}

void TqvBarItem::SetDescription(const std::string& Value) {
  if (Value == FDescription) return;
  FDescription = Value;
  NotifyManagerItemChanged();
}

void TqvBarItem::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  if (!IsLoading()) EnabledChanged();
}

void TqvBarItem::SetGlyph(TBitmap* Value) { FGlyph->Assign(Value); }

// A static stored rule; the Glyph properties of TqvBarEdit and TCustomqvBarSubItem use it too.
bool TqvBarItem::GlyphStored(const TObject* Item) { return !static_cast<const TqvBarItem*>(Item)->FGlyph->Empty(); }

void TqvBarItem::SetImageIndex(int Value) {
  if (Value == FImageIndex) return;
  FImageIndex = Value;
  if (!IsLoading()) GlyphChanged();
}

void TqvBarItem::SetShortCut(uint16_t Value) {
  if (Value == FShortCut) return;
  FShortCut = Value;
  if (!IsLoading()) ShortCutChanged();
}

void TqvBarItem::SetVisible(TqvBarItemVisible Value) {
  // While loading, the value is only staged, even when it equals the current one, and FVisible
  // stays as it was.
  if (IsLoading()) {
    FLoadedVisible = Value;
    return;
  }
  if (Value == FVisible) return;
  FVisible = Value;
  VisibleChanged();
}

// It has effect only once IsLoading is false; called earlier it merely stages the value again.
void TqvBarItem::ApplyLoadedVisible() { SetVisible(FLoadedVisible); }

// --- notifications -------------------------------------------------------------

void TqvBarItem::CaptionChanged() {
  ForEachControl([](TqvBarItemLink* link, TqvBarItemControl* control) {
    // A link with its own caption (udCaption) keeps it.
    if (!link->UserDefine().Contains(udCaption)) control->CaptionChanged();
  });
  NotifyManagerItemChanged();
}

void TqvBarItem::EnabledChanged() {
  ForEachControl([](TqvBarItemLink*, TqvBarItemControl* control) { control->EnabledChanged(); });
}

void TqvBarItem::GlyphChanged() {
  ForEachControl([](TqvBarItemLink* link, TqvBarItemControl* control) {
    // A link with its own glyph (udGlyph) keeps it.
    if (!link->UserDefine().Contains(udGlyph)) control->GlyphChanged();
  });
  NotifyManagerItemChanged();
}

void TqvBarItem::ShortCutChanged() {
  ForEachControl([](TqvBarItemLink*, TqvBarItemControl* control) { control->ShortCutChanged(); });
  NotifyManagerItemChanged();
}

void TqvBarItem::AlignChanged() {
  ForEachControl([](TqvBarItemLink*, TqvBarItemControl* control) { control->RebuildBar(); });
}

void TqvBarItem::RepaintLinks() {
  ForEachControl([](TqvBarItemLink*, TqvBarItemControl* control) { control->Repaint(); });
}

void TqvBarItem::RebuildLinkBars() {
  ForEachControl([](TqvBarItemLink*, TqvBarItemControl* control) { control->RebuildBar(); });
}

void TqvBarItem::VisibleChanged() {
  // Without a manager, or at design time, nothing is rebuilt and the manager is not told.
  if (!FBarManager || FBarManager->IsDesigning()) return;
  {
    TqvBarUpdateLock lock(FBarManager);
    // The loop works on a copy, because clearing a control below may change the link list.
    std::vector<TqvBarItemLink*> links = FLinks;
    for (TqvBarItemLink* link : links) {
      link->Owner()->RebuildLists();
      // A shown item registers a use on each link. A hidden one is sent to the end of the recent
      // list, and its control is told before it is cleared.
      if (ActuallyVisible()) {
        link->RegisterUse(false);
        if (link->Control()) link->Control()->VisibleChanged();
      } else {
        link->SendToRecentEnd();
        if (link->Control()) {
          link->Control()->VisibleChanged();
          link->SetControl(nullptr);
        }
      }
    }
  }
  NotifyManagerItemChanged();
}

// --- clicks --------------------------------------------------------------------

void TqvBarItem::Click() {
  // Items whose CanClick is false, such as window items, ignore Click; DirectClick still reaches
  // them.
  if (CanClick()) DirectClick();
}

void TqvBarItem::DirectClick() {
  // A disabled item does nothing. Any exception from the manager's click hook or from DoClick goes
  // to Application->HandleException, and is dropped when there is no Application.
  if (!Enabled()) return;
  try {
    if (FBarManager) FBarManager->DoClickItem(this);
    DoClick();
  } catch (...) {
    if (Application) Application->HandleException(this);
  }
}

// The handler may free the item: the former link goes back only to an item
// that still exists.
void TqvBarItem::ClickThrough(TqvBarItemLink* Link) {
  // FClickedLink names Link for the length of the click, and the former value comes back
  // afterwards even after an exception, which is then passed on.
  TqvBarItemLink* former = std::exchange(FClickedLink, Link);
  TWeakRef self(this);
  try {
    DirectClick();
  } catch (...) {
    if (self) FClickedLink = former;
    throw;
  }
  if (self) FClickedLink = former;
}

bool TqvBarItem::OnClickIsActions() const { return FActionLink && FActionLink->IsOnExecuteLinked(); }

void TqvBarItem::FocusFirstLink() {
  // Only the first link whose control has a window is used; any other link is not tried.
  auto first = std::find_if(FLinks.begin(), FLinks.end(),
                            [](TqvBarItemLink* link) { return link->Control() && link->Control()->HasWindow(); });
  if (first == FLinks.end()) return;
  TqvBarItemControl* control = (*first)->Control();
  // Weak references are taken because EnterMenuMode may destroy the bar window or the control;
  // Execute runs only if both survive.
  TWeakRef window((*first)->BarControl());
  TWeakRef controlRef(control);
  if (!window || !window->EnterMenuMode(control)) return;
  if (window && controlRef) control->Execute(false);
}

void TqvBarItem::DoClick() {
  // When OnClick is the action's own OnExecute, the action is executed instead, so its update and
  // execute path runs. At design time an action is never executed.
  if (OnClick.Assigned() && !OnClickIsActions())
    OnClick(this);
  else if (FActionLink && !ComponentState().Contains(csDesigning))
    FActionLink->Execute();
}

// --- action --------------------------------------------------------------------

TBasicAction* TqvBarItem::Action() const { return FActionLink ? FActionLink->Action() : nullptr; }

TqvBarItemActionLink* TqvBarItem::CreateActionLink() { return new TqvBarItemActionLink(this); }

void TqvBarItem::SetAction(TBasicAction* Value) {
  AssignAction(this, FActionLink, Value, &TqvBarItem::CreateActionLink, &TqvBarItem::ActionChange);
}

// With CheckDefaults, as Loaded calls it, only properties still at their defaults take the
// action's values: empty caption, enabled, help context 0, empty hint, image -1, no shortcut,
// ivAlways, no OnClick. Without it, every property is overwritten.
void TqvBarItem::ActionChange(TObject* Sender, bool CheckDefaults) {
  auto* action = dynamic_cast<TCustomAction*>(Sender);
  if (!action) return;
  if (!CheckDefaults || FCaption.empty()) SetCaption(action->Caption());
  if (!CheckDefaults || FEnabled) SetEnabled(action->Enabled());
  if (!CheckDefaults || FHelpContext == 0) SetHelpContext(action->HelpContext());
  if (!CheckDefaults || FHint.empty()) SetHint(action->Hint());
  if (!CheckDefaults || FImageIndex == -1) SetImageIndex(action->ImageIndex());
  if (!CheckDefaults || FShortCut == 0) SetShortCut(action->ShortCut());
  // The action's bool maps onto the item's visibility; ivInCustomizing cannot come from an action.
  if (!CheckDefaults || FVisible == ivAlways) SetVisible(BoolToItemVisible(action->Visible()));
  if (!CheckDefaults || !OnClick.Assigned()) OnClick = action->OnExecute();
}

void TqvBarItem::AssignTo(TPersistent* Dest) {
  auto* action = dynamic_cast<TCustomAction*>(Dest);
  if (!action) {
    inherited::AssignTo(Dest);
    return;
  }
  action->SetCaption(FCaption);
  // Enabled() is used instead of FEnabled, so an item copied while customizing at run time gives
  // the action the forced true.
  action->SetEnabled(Enabled());
  action->SetHelpContext(FHelpContext);
  action->SetHint(FHint);
  action->SetImageIndex(FImageIndex);
  action->SetShortCut(FShortCut);
  // ivInCustomizing has no bool form, so the action's Visible is left untouched.
  if (FVisible != ivInCustomizing) action->SetVisible(FVisible == ivAlways);
  action->SetOnExecute(OnClick);
}

void TqvBarItem::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  // A freed action is dropped, so the link never points to a destroyed object.
  if (Operation == opRemove && FActionLink && AComponent == FActionLink->Action()) SetAction(nullptr);
}

// --- sub items -----------------------------------------------------------------

namespace {
void SubItemProperties(TMetaClass& cls) {
  using T = TCustomqvBarSubItem;
  TPropertyBuilder<T> b(cls);
  b.Integer("ImageIndex", &T::ImageIndex, &T::SetImageIndex, -1)
      .SetStoredRule(UnlessActionSupplies(&TqvBarItemActionLink::IsImageIndexLinked));
  b.Integer("BarSize", &T::BarSize, &T::SetBarSize, 0);
  b.Bool("Detachable", &T::Detachable, &T::SetDetachable, false);
  b.Integer("DetachingBar", &T::DetachingBar, &T::SetDetachingBar, -1);
  b.Object<TBitmap>("Glyph", &T::Glyph).SetStoredRule(&TqvBarItem::GlyphStored);
  b.Bool("ShowCaption", &T::ShowCaption, &T::SetShowCaption, true);
  b.Event<void(TObject*)>("OnClick", &T::OnClick)
      .SetStoredRule(UnlessActionSupplies(&TqvBarItemActionLink::IsOnExecuteLinked));
  b.Event<void(TObject*)>("OnDetaching", &T::OnDetaching);
  b.Event("OnPaintBar", &T::OnPaintBar);
}

void PublishedSubItemProperties(TMetaClass& cls) {
  using T = TqvBarSubItem;
  TPropertyBuilder<T> b(cls);
  b.Object<TqvBarItemLinks>("ItemLinks", &T::ItemLinks);
  b.Bool("AllowCustomizing", &T::AllowCustomizing, &T::SetAllowCustomizing, true);
  b.Event<void(TObject*)>("OnCloseUp", &T::OnCloseUp);
  b.Event<void(TObject*)>("OnPopup", &T::OnPopup);
}
}  // namespace

IMPLEMENT_ABSTRACT(TCustomqvBarSubItem, TqvBarItem, &SubItemProperties);
IMPLEMENT_COMPONENT(TqvBarSubItem, TCustomqvBarSubItem, &PublishedSubItemProperties);

TCustomqvBarSubItem::TCustomqvBarSubItem(TComponent* AOwner)
    : TqvBarItem(AOwner), FItemLinks(new TqvBarItemLinks(BarManager(), this)) {}

TCustomqvBarSubItem::~TCustomqvBarSubItem() = default;

void TCustomqvBarSubItem::SetItemLinks(TqvBarItemLinks* Value) { FItemLinks->Assign(Value); }

void TCustomqvBarSubItem::SetShowCaption(bool Value) {
  if (Value == FShowCaption) return;
  FShowCaption = Value;
  if (!IsLoading()) RebuildLinkBars();
}

void TCustomqvBarSubItem::SetDetachingBar(int Value) {
  // Outside loading, a value beyond the bars becomes -1: with 3 bars, 5 gives -1. While loading,
  // any value is kept.
  if (!IsLoading()) {
    int bars = BarManager() ? BarManager()->Bars()->Count() : 0;
    if (Value < -1 || Value >= bars) Value = -1;
  }
  FDetachingBar = Value;
}

void TCustomqvBarSubItem::BarNotification(TOperation Operation, TqvBar* Bar) {
  if (Operation != opRemove || FDetachingBar < 0) return;
  // The removed bar's index is taken as still valid here: the detaching bar itself gives -1, and a
  // bar below it moves the index down. With the removed bar at 1 and DetachingBar 3, the result is
  // 2.
  if (Bar->Index() == FDetachingBar)
    FDetachingBar = -1;
  else if (Bar->Index() < FDetachingBar)
    --FDetachingBar;
}

void TCustomqvBarSubItem::DoPopup() {
  if (OnPopup.Assigned()) OnPopup(this);
}

void TCustomqvBarSubItem::DoCloseUp() {
  if (OnCloseUp.Assigned()) OnCloseUp(this);
}

void TCustomqvBarSubItem::DoDetaching() {
  if (OnDetaching.Assigned()) OnDetaching(this);
}

void TCustomqvBarSubItem::DoPaintBar(TCanvas* Canvas, const TRect& R) {
  if (OnPaintBar.Assigned()) OnPaintBar(this, Canvas, R);
}

// The sub item's own links follow the item to its new manager.
void TCustomqvBarSubItem::BarManagerChanged() { FItemLinks->SetBarManager(BarManager()); }

bool TCustomqvBarSubItem::FindShortCutLink(uint16_t ShortCut) { return FItemLinks->HandleShortCut(ShortCut); }

TqvBarSubItem::TqvBarSubItem(TComponent* AOwner) : TCustomqvBarSubItem(AOwner) {}

namespace {

// The links of the menu Item opens: a sub item's, a drop-down button's menu's.
const TqvBarItemLinks* OpenedLinks(const TqvBarItem* Item) {
  // Sub items open their own links, and buttons those of their drop-down menu; any other item
  // opens none.
  if (auto* subItem = dynamic_cast<const TCustomqvBarSubItem*>(Item)) return subItem->ItemLinks();
  auto* button = dynamic_cast<const TqvBarButton*>(Item);
  return button && button->DropDownMenu() ? button->DropDownMenu()->ItemLinks() : nullptr;
}

// Whether Links, or a menu opened from them, belong to Target. A form may
// hold a cycle already, so a collection is walked once.
bool ReachesOwner(const TqvBarItemLinks* Links, const TObject* Target, std::vector<const TqvBarItemLinks*>& Seen) {
  // A collection seen before ends the walk, so a cycle already on the form cannot recurse forever.
  if (!Links || std::find(Seen.begin(), Seen.end(), Links) != Seen.end()) return false;
  if (Links->OwnerObject() == Target) return true;
  Seen.push_back(Links);
  for (int i = 0; i < Links->Count(); ++i)
    if (ReachesOwner(OpenedLinks(Links->Items(i)->Item()), Target, Seen)) return true;
  return false;
}

}  // namespace

// Refused when Target owns the menu Item opens, or any menu reached from it. Inserting sub item A
// into A's own menu, or into a menu opened from inside it, is refused; items that open no menu may
// always be inserted.
bool CanInsertItemInto(TObject* Target, TqvBarItem* Item) {
  std::vector<const TqvBarItemLinks*> seen;
  return !ReachesOwner(OpenedLinks(Item), Target, seen);
}
