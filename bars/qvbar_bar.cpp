// A bar's state: its links, caption and name, where it docks or floats and
// whether it shows; values read with the form wait for the manager.
#include "bars/qvbar_bar.h"

#include "bars/qvbar_item.h"
#include "bars/qvbar_item_link.h"
#include "bars/qvbar_manager.h"
#include "platform/core/properties.h"

namespace {

const TEnumInfo DockingStyleInfo{"dsNone", "dsLeft", "dsTop", "dsRight", "dsBottom"};

// Registers each streamed property with its getter, setter and default; NotDocking is a set over
// the same names as the docking styles.
void BarProperties(TMetaClass& cls) {
  using T = TqvBar;
  TPropertyBuilder<T> b(cls);
  b.String("Caption", &T::Caption, &T::SetCaption);
  b.Enum("DockedDockingStyle", &T::DockedDockingStyle, &T::SetDockedDockingStyle, DockingStyleInfo, dsTop);
  b.Integer("DockedLeft", &T::DockedLeft, &T::SetDockedLeft, 0);
  b.Integer("DockedTop", &T::DockedTop, &T::SetDockedTop, 0);
  b.Enum("DockingStyle", &T::DockingStyle, &T::SetDockingStyle, DockingStyleInfo, dsTop);
  b.Integer("FloatLeft", &T::FloatLeft, &T::SetFloatLeft, 0);
  b.Integer("FloatTop", &T::FloatTop, &T::SetFloatTop, 0);
  b.Integer("FloatClientWidth", &T::FloatClientWidth, &T::SetFloatClientWidth, 0);
  b.Integer("FloatClientHeight", &T::FloatClientHeight, &T::SetFloatClientHeight, 0);
  b.Object<TqvBarItemLinks>("ItemLinks", &T::ItemLinks);
  b.String("Name", &T::Name, &T::SetName);
  b.Set("NotDocking", &T::NotDocking, &T::SetNotDocking, DockingStyleInfo, 0);
  b.Bool("OneOnRow", &T::OneOnRow, &T::SetOneOnRow, std::nullopt);
  b.Integer("Row", &T::Row, &T::SetRow, 0);
  b.Bool("UseRecentItems", &T::UseRecentItems, &T::SetUseRecentItems, true);
  b.Bool("Visible", &T::Visible, &T::SetVisible, std::nullopt);
}

}  // namespace

IMPLEMENT_COLLECTION_ITEM(TqvBar, TCollectionItem, &BarProperties);
IMPLEMENT_ABSTRACT(TqvBars, TCollection, nullptr);

// The item links take the manager found through the owning collection at construction.
TqvBar::TqvBar(TCollection* Collection)
    : TCollectionItem(Collection), FItemLinks(new TqvBarItemLinks(BarManager(), this)) {}

TqvBar::~TqvBar() = default;

TqvBarManager* TqvBar::BarManager() const {
  auto* bars = dynamic_cast<TqvBars*>(Collection());
  return bars ? bars->BarManager() : nullptr;
}

// The manager hears of a new bar only outside loading; bars read with the form are not announced
// one by one.
void TqvBar::AfterConstruction() {
  inherited::AfterConstruction();
  if (BarManager() && !BarManager()->IsLoading()) BarManager()->DoBarAdd(this);
}

// Unless the manager itself is being destroyed it hears of the deletion first; then every item of
// the manager gets a removal notice for this bar, and the links are freed before the inherited
// teardown.
void TqvBar::BeforeDestruction() {
  if (BarManager() && !BarManager()->IsDestroying()) BarManager()->DoBarDelete(this);
  if (TqvBarManager* manager = BarManager())
    for (int i = 0; i < manager->ItemCount(); ++i) manager->Items(i)->BarNotification(opRemove, this);
  FItemLinks.reset();
  inherited::BeforeDestruction();
}

// True while the manager loads but the bars collection itself is not loading; values set then are
// held in the FLoaded fields until ApplyLoadedState.
bool TqvBar::Staging() const {
  auto* bars = dynamic_cast<TqvBars*>(Collection());
  return BarManager() && BarManager()->IsLoading() && !(bars && bars->Loading());
}

void TqvBar::SetItemLinks(TqvBarItemLinks* Value) { FItemLinks->Assign(Value); }

// Appends 1, 2, ... to Base until no bar of the manager has that name; with bars "Tools" and
// "Tools1", Base "Tools" gives "Tools2". Without a manager Base comes back unchanged.
std::string TqvBar::UniqueName(const std::string& Base) const {
  TqvBarManager* manager = BarManager();
  std::string name = Base;
  for (int n = 1; manager && manager->BarByName(name); ++n) name = Base + std::to_string(n);
  return name;
}

// A caption another bar already has is refused silently. An empty name is derived from the new
// caption, except while the manager loads.
void TqvBar::SetCaption(const std::string& Value) {
  if (Value == FCaption) return;
  TqvBarManager* manager = BarManager();
  if (manager && manager->BarByCaption(Value)) return;
  FCaption = Value;
  if (FName.empty() && !(manager && manager->IsLoading())) FName = UniqueName(Value);
}

// The last style other than dsNone is kept in FDockedDockingStyle.
void TqvBar::SetDockingStyle(TqvBarDockingStyle Value) {
  if (Staging()) {
    FLoadedDockingStyle = Value;
    return;
  }
  FDockingStyle = Value;
  if (Value != dsNone) FDockedDockingStyle = Value;
}

bool TqvBar::UseRecentItems() const { return FItemLinks->UseRecentItems(); }

void TqvBar::SetUseRecentItems(bool Value) { FItemLinks->SetUseRecentItems(Value); }

// While staging the value is only held, even when it equals the current one; the manager hears of
// a change only when the value really changes.
void TqvBar::SetVisible(bool Value) {
  if (Staging()) {
    FLoadedVisible = Value;
    return;
  }
  if (Value == FVisible) return;
  FVisible = Value;
  if (TqvBarManager* manager = BarManager()) manager->DoBarVisibleChange(this);
}

// Replays the held values through the setters, so it must run once staging is over, or they would
// only be held again.
void TqvBar::ApplyLoadedState() {
  FItemLinks->ApplyLoadedState(true);
  SetDockingStyle(FLoadedDockingStyle);
  SetVisible(FLoadedVisible);
}

TqvBars::TqvBars(TqvBarManager* ABarManager) : TCollection(TqvBar::StaticClass(), ABarManager), FBarManager(ABarManager) {}

TqvBar* TqvBars::Items(int Index) const { return static_cast<TqvBar*>(TCollection::Items(Index)); }

TqvBar* TqvBars::Add() { return static_cast<TqvBar*>(TCollection::Add()); }
