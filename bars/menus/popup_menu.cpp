// The popup menu as a component of the form: its manager, its font and its
// links. Showing it is bars/menus/popup_menu_show.cpp.
// Unit qvBar.
#include "bars/menus/popup_menu.h"

#include "bars/items/item_link.h"
#include "bars/manager/manager.h"
#include "bars/menus/submenu_window.h"
#include "bars/window_helpers.h"
#include "platform/controls/form.h"
#include "platform/controls/form_designer.h"
#include "platform/core/properties.h"
#include "platform/gfx/font.h"

namespace {

void PopupMenuProperties(TMetaClass& cls) {
  using T = TqvBarPopupMenu;
  TPropertyBuilder<T> b(cls);
  b.Reference<TqvBarManager>("BarManager", &T::BarManager, &T::SetBarManager);
  b.Integer("BarSize", &T::BarSize, &T::SetBarSize, 0);
  // The font is written to the form only while the menu uses a font of its own; otherwise the menu
  // shows the manager's font and stores nothing.
  b.Object<TFont>("Font", &T::Font).SetStoredRule([](const TObject* Instance) {
    return static_cast<const T*>(Instance)->UseOwnFont();
  });
  b.Object<TqvBarItemLinks>("ItemLinks", &T::ItemLinks);
  b.Bool("UseOwnFont", &T::UseOwnFont, &T::SetUseOwnFont, false);
  b.Bool("UseRecentItems", &T::UseRecentItems, &T::SetUseRecentItems, false);
  b.Event<void(TObject*)>("OnCloseUp", &T::OnCloseUp);
  b.Event("OnPaintBar", &T::OnPaintBar);
  b.Event<void(TObject*)>("OnPopup", &T::OnPopup);
}

// Asked before the menu joins its owner, so a refused one leaves nothing behind.
TComponent* OwnerWhenAManagerExists(TComponent* Owner) {
  // This runs in the base-class initializer, before TComponent's constructor, so it throws before
  // any owner sees the menu. The message text comes from string resource 39005.
  if (TqvBarManagerList::Count() == 0) throw Exception(Exception::ResString(39005));
  return Owner;
}

TqvBarManager* ManagerFor(TComponent* Owner) {
  // Only a form owner is looked up. Any other owner, or a form with no manager, falls back to the
  // first listed manager, which exists because the count was checked first.
  TqvBarManager* manager = Is<TCustomForm>(Owner) ? BarManagerByForm(Owner) : nullptr;
  return manager ? manager : TqvBarManagerList::Items(0);
}

}  // namespace

IMPLEMENT_COMPONENT(TqvBarPopupMenu, TComponent, &PopupMenuProperties);

TqvBarPopupMenu::TqvBarPopupMenu(TComponent* AOwner) : TComponent(OwnerWhenAManagerExists(AOwner)) {
  TqvBarManager* manager = ManagerFor(AOwner);
  // The links must exist before SetBarManager, which hands the manager on to them.
  FItemLinks.reset(new TqvBarItemLinks(manager, this));
  FItemLinks->SetUseRecentItems(false);
  // FBarManager is still null here and the manager is not, so the menu is registered with it.
  SetBarManager(manager);
  FOwnFont.TakeManagerFont(manager);
  // The handler is hooked last, so taking the manager's font above does not reach FontChanged.
  FOwnFont.Font()->OnChange = TNotifyEvent(this, &TqvBarPopupMenu::FontChanged);
}

TqvBarPopupMenu::~TqvBarPopupMenu() = default;

void TqvBarPopupMenu::BeforeDestruction() {
  inherited::BeforeDestruction();
  // A RunLoop still running for this menu sees the flag drop and stops. Its guard then leaves
  // FLoopAlive alone on the menu being destroyed.
  if (FLoopAlive) *FLoopAlive = false;
  // The open window is freed while the links still exist, because SubMenuControl reaches it
  // through them.
  if (TqvBarSubMenuControl* window = SubMenuControl()) window->FreeSubMenu();
  // From here on, HandleShortCut answers false and SubMenuControl answers null.
  FItemLinks.reset();
  if (FBarManager) FBarManager->RemovePopupMenu(this);
  FBarManager = nullptr;
}

void TqvBarPopupMenu::Loaded() {
  inherited::Loaded();
  FItemLinks->ApplyLoadedState(true);
}

void TqvBarPopupMenu::SetBarManager(TqvBarManager* Value) {
  // An equal value returns, so the manager never gets the same menu added twice.
  if (Value == FBarManager || (!Value && !ComponentState().Contains(csDestroying))) return;
  if (FBarManager) FBarManager->RemovePopupMenu(this);
  FBarManager = Value;
  if (FBarManager) FBarManager->AddPopupMenu(this);
  FItemLinks->SetBarManager(Value);
  // A menu that uses its own font keeps it across a change of manager.
  if (!UseOwnFont() && FBarManager) FOwnFont.TakeManagerFont(FBarManager);
}

// The menu keeps its own collection and copies Value into it.
void TqvBarPopupMenu::SetItemLinks(TqvBarItemLinks* Value) { FItemLinks->Assign(Value); }

void TqvBarPopupMenu::SetUseRecentItems(bool Value) {
  FUseRecentItems = Value;
  FItemLinks->SetUseRecentItems(Value);
}

// --- font ----------------------------------------------------------------------

void TqvBarPopupMenu::SetFont(TFont* Value) { FOwnFont.Font()->Assign(Value); }

HFONT TqvBarPopupMenu::FontHandle() const { return FOwnFont.Handle(FBarManager); }

// A font given to the menu makes it the menu's own.
void TqvBarPopupMenu::FontChanged(TObject* Sender) { FOwnFont.Changed(); }

void TqvBarPopupMenu::SetUseOwnFont(bool Value) { FOwnFont.SetInUse(Value, FBarManager); }

void TqvBarPopupMenu::ManagerFontChanged() {
  if (!UseOwnFont()) FOwnFont.TakeManagerFont(FBarManager);
  if (TqvBarSubMenuControl* window = SubMenuControl()) window->RebuildBar();
}

// --- notifications -------------------------------------------------------------

void TqvBarPopupMenu::DoPaintBar(TCanvas* Canvas, const TRect& R) {
  if (OnPaintBar.Assigned()) OnPaintBar(this, Canvas, R);
}

// FItemLinks is null once BeforeDestruction has run, so no shortcut is handled then.
bool TqvBarPopupMenu::HandleShortCut(uint16_t ShortCut) { return FItemLinks && FItemLinks->HandleShortCut(ShortCut); }

void TqvBarPopupMenu::Modified() {
  TComponentState state = ComponentState();
  // Only edits made at design time reach the designer. Changes made while streaming or destroying
  // are not reported.
  if (!state.Contains(csDesigning) || state.Contains(csLoading) || state.Contains(csDestroying)) return;
  if (FBarManager) FBarManager->DesignerModified();
  // If the owner is not a form, only the manager is told.
  if (auto* form = dynamic_cast<TCustomForm*>(Owner())) form->Designer()->Modified();
}
