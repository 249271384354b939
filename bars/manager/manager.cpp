// The manager: one per form, the owner of the bars, categories and groups
// and the list of the form's items; its Loaded applies what the bars,
// links, items and categories staged while the form was read.
// Unit qvBar.
#include "bars/manager/manager.h"

#include <algorithm>

#include "bars/windows/bar.h"
#include "bars/manager/categories.h"
#include "bars/windows/link_window.h"
#include "bars/customization/dialog.h"
#include "bars/docking/dock_control.h"
#include "bars/items/group.h"
#include "bars/hint.h"
#include "bars/items/caption_sizes.h"
#include "bars/menus/menu_line_pictures.h"
#include "bars/shadow.h"
#include "bars/items/item_control.h"
#include "bars/items/item.h"
#include "bars/items/item_link.h"
#include "bars/menus/popup_menu.h"
#include "bars/menus/popup_menu_links.h"
#include "bars/customization/quick_window.h"
#include "bars/manager/stored_form.h"
#include "bars/menus/submenu_window.h"
#include "bars/customization/submenu_editor.h"
#include "bars/menus/thread_hooks.h"
#include "platform/controls/application.h"
#include "platform/controls/form.h"
#include "platform/controls/utility_window.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/font.h"
#include "platform/gfx/image_list.h"
#include "platform/core/properties.h"
#include "platform/core/text.h"
#include "platform/win/focus.h"
#include "platform/core/weak_ref.h"

namespace {

// These are the names streamed for each enumeration, listed in the order of their values.
const TEnumInfo StyleInfo{"bmsStandard", "bmsEnhanced", "bmsFlat"};
const TEnumInfo AnimationsInfo{"maNone", "maRandom", "maUnfold", "maSlide"};
const TEnumInfo DockingStyleInfo{"dsNone", "dsLeft", "dsTop", "dsRight", "dsBottom"};

// Registers the streamed properties with their defaults. HelpButtonGlyph is stored only while the
// glyph is not empty, and DockColor only while AutoDockColor is off.
void ManagerProperties(TMetaClass& cls) {
  using T = TqvBarManager;
  TPropertyBuilder<T> b(cls);
  b.Bool("AllowCallFromAnotherForm", &T::AllowCallFromAnotherForm, &T::SetAllowCallFromAnotherForm, false);
  b.Bool("AllowReset", &T::AllowReset, &T::SetAllowReset, true);
  b.Bool("AlwaysMerge", &T::AlwaysMerge, &T::SetAlwaysMerge, false);
  b.Bool("AlwaysSaveText", &T::AlwaysSaveText, &T::SetAlwaysSaveText, false);
  b.Bool("AutoDockColor", &T::AutoDockColor, &T::SetAutoDockColor, true);
  b.Bool("AutoHideEmptyBars", &T::AutoHideEmptyBars, &T::SetAutoHideEmptyBars, false);
  b.Object<TqvBars>("Bars", &T::Bars);
  b.Integer("ButtonArrowWidth", &T::ButtonArrowWidth, &T::SetButtonArrowWidth, 11);
  b.Object<TFont>("Font", &T::Font);
  b.Reference<TCustomImageList>("HotImages", &T::HotImages, &T::SetHotImages);
  b.Reference<TCustomImageList>("Images", &T::Images, &T::SetImages);
  b.Reference<TCustomImageList>("LargeImages", &T::LargeImages, &T::SetLargeImages);
  b.Bool("Scaled", &T::Scaled, &T::SetScaled, true);
  b.Bool("UseSystemFont", &T::UseSystemFont, &T::SetUseSystemFont, std::nullopt);
  b.Bool("CanCustomize", &T::CanCustomize, &T::SetCanCustomize, true);
  b.Object<TqvBarManagerCategories>("Categories", &T::Categories);
  b.Bool("FlatCloseButton", &T::FlatCloseButton, &T::SetFlatCloseButton, false);
  b.Object<TBitmap>("HelpButtonGlyph", &T::HelpButtonGlyph).SetStoredRule([](const TObject* Instance) {
    return !static_cast<const T*>(Instance)->HelpButtonGlyph()->Empty();
  });
  b.Integer("DockColor", &T::DockColor, &T::SetDockColor, clBtnFace, &ColorIdentMap()).SetStoredRule([](const TObject* Instance) {
    return !static_cast<const T*>(Instance)->AutoDockColor();
  });
  b.Integer("HelpContext", &T::HelpContext, &T::SetHelpContext, 0);
  b.Bool("HideFloatingBarsWhenInactive", &T::HideFloatingBarsWhenInactive, &T::SetHideFloatingBarsWhenInactive,
         true);
  b.Integer("ImageListBkColor", &T::ImageListBkColor, &T::SetImageListBkColor, clFuchsia, &ColorIdentMap());
  b.String("IniFileName", &T::IniFileName, &T::SetIniFileName);
  b.Integer("LargeButtonArrowWidth", &T::LargeButtonArrowWidth, &T::SetLargeButtonArrowWidth, 13);
  b.Bool("LargeIcons", &T::LargeIcons, &T::SetLargeIcons, false);
  b.Enum("MenuAnimations", &T::MenuAnimations, &T::SetMenuAnimations, AnimationsInfo, maNone);
  b.Bool("MenusShowRecentItemsFirst", &T::MenusShowRecentItemsFirst, &T::SetMenusShowRecentItemsFirst, true);
  b.Integer("MostRecentItemsPercents", &T::MostRecentItemsPercents, &T::SetMostRecentItemsPercents, 95);
  // The default 0 is the empty set, so by default no docking style is refused.
  b.Set("NotDocking", &T::NotDocking, &T::SetNotDocking, DockingStyleInfo, 0);
  b.Object<TqvBarPopupMenuLinks>("PopupMenuLinks", &T::PopupMenuLinks);
  b.String("RegistryPath", &T::RegistryPath, &T::SetRegistryPath);
  b.Bool("ShowFullMenusAfterDelay", &T::ShowFullMenusAfterDelay, &T::SetShowFullMenusAfterDelay, true);
  b.Bool("ShowCloseButton", &T::ShowCloseButton, &T::SetShowCloseButton, false);
  b.Bool("ShowHelpButton", &T::ShowHelpButton, &T::SetShowHelpButton, false);
  b.Bool("ShowHint", &T::ShowHint, &T::SetShowHint, true);
  b.Bool("ShowHintForDisabledItems", &T::ShowHintForDisabledItems, &T::SetShowHintForDisabledItems, true);
  b.Bool("ShowShortCutInHint", &T::ShowShortCutInHint, &T::SetShowShortCutInHint, false);
  b.Bool("StoreInIniFile", &T::StoreInIniFile, &T::SetStoreInIniFile, false);
  b.Bool("StoreInRegistry", &T::StoreInRegistry, &T::SetStoreInRegistry, false);
  b.Bool("StretchGlyphs", &T::StretchGlyphs, &T::SetStretchGlyphs, true);
  b.Bool("SunkenBorder", &T::SunkenBorder, &T::SetSunkenBorder, false);
  b.Enum("Style", &T::Style, &T::SetStyle, StyleInfo, bmsEnhanced);
  b.Bool("UseF10ForMenu", &T::UseF10ForMenu, &T::SetUseF10ForMenu, true);
  b.Bool("UseFullReset", &T::UseFullReset, &T::SetUseFullReset, false);
  b.Integer("WaitForDockingTime", &T::WaitForDockingTime, &T::SetWaitForDockingTime, 21);
  b.Event("OnBarAdd", &T::OnBarAdd);
  b.Event("OnBarAfterReset", &T::OnBarAfterReset);
  b.Event("OnBarBeforeReset", &T::OnBarBeforeReset);
  b.Event("OnBarClose", &T::OnBarClose);
  b.Event("OnBarDelete", &T::OnBarDelete);
  b.Event("OnBarDockingStyleChange", &T::OnBarDockingStyleChange);
  b.Event("OnBarVisibleChange", &T::OnBarVisibleChange);
  b.Event("OnClickItem", &T::OnClickItem);
  b.Event("OnCloseButtonClick", &T::OnCloseButtonClick);
  b.Event("OnDocking", &T::OnDocking);
  b.Event("OnHelpButtonClick", &T::OnHelpButtonClick);
  b.Event("OnHideCustomizingForm", &T::OnHideCustomizingForm);
  b.Event("OnItemLinkAdd", &T::OnItemLinkAdd);
  b.Event("OnItemLinkChange", &T::OnItemLinkChange);
  b.Event("OnItemLinkDelete", &T::OnItemLinkDelete);
  b.Event("OnMenuMerge", &T::OnMenuMerge);
  b.Event("OnShowCustomizingForm", &T::OnShowCustomizingForm);
  b.Event("OnShowCustomizingPopup", &T::OnShowCustomizingPopup);
  b.Event("OnShowToolbarsPopup", &T::OnShowToolbarsPopup);
}

// Never destroyed: a form freed at exit still asks for its manager (its
// windows' messages pass the call-window hook) after static destructors ran.
std::vector<TqvBarManager*>& Managers() {
  static std::vector<TqvBarManager*>& managers = *new std::vector<TqvBarManager*>;
  return managers;
}

// A manager made without owner belongs to the application's main form.
TComponent* OwnerOrMainForm(TComponent* AOwner) {
  // When there is no Application, a null owner stays null, and the constructor then throws.
  if (!AOwner && Application) return Application->MainForm();
  return AOwner;
}

}  // namespace

IMPLEMENT_COMPONENT(TqvBarManager, TComponent, &ManagerProperties);

namespace TqvBarManagerList {
int Count() { return int(Managers().size()); }
// An index out of range gives null.
TqvBarManager* Items(int Index) { return Index >= 0 && Index < Count() ? Managers()[size_t(Index)] : nullptr; }
// A null Form never matches. Otherwise the first manager owned by the form is returned; the
// constructor allows one manager per form.
TqvBarManager* ByForm(const TComponent* Form) {
  for (TqvBarManager* manager : Managers())
    if (Form && manager->Owner() == Form) return manager;
  return nullptr;
}
TqvBarManager* Customizing() {
  for (TqvBarManager* manager : Managers())
    if (manager->IsCustomizing()) return manager;
  return nullptr;
}
}  // namespace TqvBarManagerList

TqvBarManager* BarManagerByForm(const TComponent* Form) { return TqvBarManagerList::ByForm(Form); }

// The owner must be a form that has no manager yet, and both checks run before the manager joins
// the global list. After that it installs the hooks and acquires the hints, which
// BeforeDestruction releases. Next come the collections, drawing resources and the hidden window,
// and the manager's docks are created last.
TqvBarManager::TqvBarManager(TComponent* AOwner)
    : TComponent(OwnerOrMainForm(AOwner)), FShadowStore(std::make_unique<TqvBarShadowStore>()),
      FMenuLinePictures(std::make_unique<TqvMenuLinePictures>()),
      FCaptionSizes(std::make_unique<TqvCaptionSizes>()) {
  // Checked before the manager joins anything, so a refused one leaves nothing behind.
  FOwnerForm = dynamic_cast<TCustomForm*>(Owner());
  if (!FOwnerForm) throw Exception(Exception::ResString(39004));
  if (TqvBarManagerList::ByForm(FOwnerForm)) throw Exception(Exception::ResString(39003));
  Managers().push_back(this);
  InstallBarHooks();
  TqvBarHints::Acquire();
  FCategories.reset(new TqvBarManagerCategories(this));
  FBars.reset(new TqvBars(this));
  FPopupMenuLinks.reset(new TqvBarPopupMenuLinks(this));
  CreateDrawingResources();
  CreateHelpButtonGlyph();
  // The hidden window's messages go to ShowAgainWndProc.
  FShowAgainWindow = AllocateHWnd([this](TMessage& Message) { ShowAgainWndProc(Message); });
  // The form counts as active only when its handle already exists and is the active window.
  FFormActive = FOwnerForm->HandleAllocated() && GetActiveWindow() == FOwnerForm->Handle();
  FBars->CreateManagerDocks();
}

// Only the flat brushes and the menu font are released here. Everything else goes in
// BeforeDestruction.
TqvBarManager::~TqvBarManager() {
  DeleteFlatBrushes();
  if (FMenuFontHandle) DeleteObject(FMenuFontHandle);
}

// Popups are hidden and customizing is ended before the inherited step. Then the hidden window,
// popup menus, groups, bars with their docks, and items are freed, each from the back of its list.
// The while loops end only because each freed object leaves its list.
void TqvBarManager::BeforeDestruction() {
  // A popup of its own (the toolbars popup) belongs to no component.
  HideAll();
  // A manager that goes while customizing closes its dialog.
  if (FIsCustomizing) {
    FIsCustomizing = false;
    ShowCustomizingForm(this, false);
  }
  inherited::BeforeDestruction();
  DeallocateHWnd(FShowAgainWindow);
  while (!FPopupMenus.empty()) FPopupMenus.back()->Free();
  while (!FGroups.empty()) FGroups.back()->Free();
  FBars->FreeBarsAndDocks();
  FBars.reset();
  while (!FItems.empty()) FItems.back()->Free();
  // The last manager to go removes the hooks shared by all managers.
  std::erase(Managers(), this);
  if (Managers().empty()) RemoveBarHooks();
  TqvBarHints::Release(this);
}

// Saves the layout only when the owner form is itself being destroyed, this manager is not already
// destroying, it is not at design time, and the form's handle is already gone.
void TqvBarManager::Destroying() {
  bool formGoing = FOwnerForm->ComponentState().Contains(csDestroying);
  if (formGoing && !IsDestroying() && !IsDesigning() && !FOwnerForm->HandleAllocated()) SaveStoredLayout();
  inherited::Destroying();
}

// An open quick customization window's bar is no bar of the layout.
void TqvBarManager::SaveStoredLayout() {
  if (TqvBarQuickControl* quick = CurrentQuickControl(); quick && quick->BarManager() == this) CloseQuickControl();
  // A failed save is reported through Application instead of escaping, so destruction goes on.
  try {
    if (FStoreInRegistry) SaveToRegistry(FRegistryPath);
    if (FStoreInIniFile) SaveToIniFile(FIniFileName);
  } catch (const Exception&) {
    if (Application) Application->HandleException(this);
  }
}

// Counts each time the manager's state is read from a stream.
void TqvBarManager::ReadState(TReader* Reader) {
  inherited::ReadState(Reader);
  ++FFormReadings;
}

// Groups are reported first, then only the items owned by Root whose category is not negative.
void TqvBarManager::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  for (TqvBarGroup* group : FGroups) Proc(group);
  for (TqvBarItem* item : FItems)
    if (item->Owner() == Root && item->Category() >= 0) Proc(item);
}

// At design time, items whose names start with the old manager name (without case) get the new
// name as their start. For example, renaming "BarManager1" to "Bars" turns "BarManager1Button3"
// into "BarsButton3". An item whose name equals the old name exactly is left alone.
void TqvBarManager::SetName(const std::string& NewName) {
  std::string oldName = Name();
  inherited::SetName(NewName);
  if (!IsDesigning() || oldName.empty() || SameText(oldName, NewName) || !Owner()) return;
  for (int i = 0; i < Owner()->ComponentCount(); ++i) {
    auto* item = dynamic_cast<TqvBarItem*>(Owner()->Components(i));
    if (!item || item->Name().size() <= oldName.size() || !SameText(item->Name().substr(0, oldName.size()), oldName))
      continue;
    try {
      item->SetName(NewName + item->Name().substr(oldName.size()));
    } catch (const EComponentError&) {
      // A name the form refuses keeps the item's old one.
    }
  }
}

// --- loading -------------------------------------------------------------------

void TqvBarManager::Loaded() {
  // Does nothing while updates are locked. With the bars marked as loading, it applies the states
  // staged during reading and then loads the stored layout. The layout is loaded only at run time,
  // and not while resetting from or reading a stored form.
  inherited::Loaded();
  if (FLockUpdate) return;
  FBars->SetLoading(true);
  ApplyStagedStates();
  if (!IsDesigning() && !FResettingFromStoredForm && !IsReadingStoredForm()) LoadStoredLayout();
  FBars->SetLoading(false);
  // The categories' stored switches go in under one lock, whose release
  // lays the docks out once for them and the bars as read.
  TqvBarUpdateLock lock(this);
  FCategories->ApplyLoadedItemsVisible();
}

void TqvBarManager::ApplyStagedStates() {
  // The loop walks a copy of FItems, so changes to the list during the loop cannot disturb it.
  std::vector<TqvBarItem*> items = FItems;
  for (TqvBarItem* item : items) {
    // A sub item's links get their loaded state before the item's own loaded visibility is
    // applied.
    if (auto* subItem = dynamic_cast<TCustomqvBarSubItem*>(item)) subItem->ItemLinks()->ApplyLoadedState(true);
    item->ApplyLoadedVisible();
  }
  for (int i = 0; i < FBars->Count(); ++i) FBars->Items(i)->ApplyLoadedState();
}

void TqvBarManager::LoadStoredLayout() {
  if (FStoreInRegistry) LoadFromRegistry(FRegistryPath);
  if (FStoreInIniFile) LoadFromIniFile(FIniFileName);
}

// --- items ---------------------------------------------------------------------

TqvBarItem* TqvBarManager::Items(int Index) const {
  // An index out of range gives null.
  return Index >= 0 && Index < ItemCount() ? FItems[size_t(Index)] : nullptr;
}

// Compared without case; the first match wins.
TqvBarItem* TqvBarManager::ItemByName(const std::string& Name) const {
  for (TqvBarItem* item : FItems)
    if (SameText(item->Name(), Name)) return item;
  return nullptr;
}

// An item already listed is not added twice.
void TqvBarManager::AddItem(TqvBarItem* Item) {
  if (std::find(FItems.begin(), FItems.end(), Item) == FItems.end()) FItems.push_back(Item);
}

void TqvBarManager::RemoveItem(TqvBarItem* Item) { std::erase(FItems, Item); }

// --- popup menus ---------------------------------------------------------------

void TqvBarManager::AddPopupMenu(TqvBarPopupMenu* PopupMenu) {
  if (std::find(FPopupMenus.begin(), FPopupMenus.end(), PopupMenu) == FPopupMenus.end())
    FPopupMenus.push_back(PopupMenu);
}

void TqvBarManager::RemovePopupMenu(TqvBarPopupMenu* PopupMenu) { std::erase(FPopupMenus, PopupMenu); }

void TqvBarManager::SetPopupMenuLinks(TqvBarPopupMenuLinks* Value) { FPopupMenuLinks->Assign(Value); }

// Does nothing unless both indexes are valid. The item is erased first and then inserted at
// ToIndex in the shortened list. For example, A B C D with MoveItem(0, 2) gives B C A D.
void TqvBarManager::MoveItem(int FromIndex, int ToIndex) {
  if (!Items(FromIndex) || !Items(ToIndex)) return;
  TqvBarItem* item = FItems[size_t(FromIndex)];
  FItems.erase(FItems.begin() + FromIndex);
  FItems.insert(FItems.begin() + ToIndex, item);
  DesignerModified();
}

void TqvBarManager::ExchangeItems(int Index1, int Index2) {
  if (!Items(Index1) || !Items(Index2)) return;
  std::swap(FItems[size_t(Index1)], FItems[size_t(Index2)]);
  DesignerModified();
}

void TqvBarManager::DoClickItem(TqvBarItem* Item) {
  if (OnClickItem.Assigned()) OnClickItem(this, Item);
}

void TqvBarManager::DoItemLinkAdd(TqvBarItemLink* Link) {
  if (OnItemLinkAdd.Assigned()) OnItemLinkAdd(this, Link);
}
void TqvBarManager::DoItemLinkChange(TqvBarItemLink* Link) {
  if (OnItemLinkChange.Assigned()) OnItemLinkChange(this, Link);
}
void TqvBarManager::DoItemLinkDelete(TqvBarItemLink* Link) {
  if (OnItemLinkDelete.Assigned()) OnItemLinkDelete(this, Link);
}
void TqvBarManager::DoBarAdd(TqvBar* Bar) {
  if (OnBarAdd.Assigned()) OnBarAdd(this, Bar);
}
void TqvBarManager::DoBarDelete(TqvBar* Bar) {
  if (OnBarDelete.Assigned()) OnBarDelete(this, Bar);
}
void TqvBarManager::DoBarVisibleChange(TqvBar* Bar) {
  if (OnBarVisibleChange.Assigned()) OnBarVisibleChange(this, Bar);
}
void TqvBarManager::DoBarBeforeReset(TqvBar* Bar) {
  if (OnBarBeforeReset.Assigned()) OnBarBeforeReset(this, Bar);
}
void TqvBarManager::DoBarAfterReset(TqvBar* Bar) {
  if (OnBarAfterReset.Assigned()) OnBarAfterReset(this, Bar);
}
void TqvBarManager::DoBarClose(TqvBar* Bar) {
  if (OnBarClose.Assigned()) OnBarClose(this, Bar);
}
// The event is held back while loading, so reading a layout does not report the docking changes it
// makes.
void TqvBarManager::DoBarDockingStyleChange(TqvBar* Bar) {
  if (!IsLoading() && OnBarDockingStyleChange.Assigned()) OnBarDockingStyleChange(this, Bar);
}

// --- bars ----------------------------------------------------------------------

TqvBar* TqvBarManager::BarByCaption(const std::string& Caption) const {
  // Compared exactly, with case; the first bar with that caption wins.
  for (int i = 0; i < FBars->Count(); ++i)
    if (FBars->Items(i)->Caption() == Caption) return FBars->Items(i);
  return nullptr;
}

// Compared exactly, with case; the first bar with that name wins.
TqvBar* TqvBarManager::BarByName(const std::string& Name) const {
  for (int i = 0; i < FBars->Count(); ++i)
    if (FBars->Items(i)->Name() == Name) return FBars->Items(i);
  return nullptr;
}

// The bar's own NotDocking refuses first. A placed dock answers through CanDockBar, and a manager
// dock or no dock falls back to the manager's NotDocking. OnDocking is called with the computed
// answer before it is returned.
bool TqvBarManager::CanDock(TqvBar* Bar, TqvBarDockingStyle Style, TqvDockControl* DockControl) {
  // A placed dock decides for itself what the manager's NotDocking would.
  bool canDock = !Bar->NotDocking().Contains(Style) &&
                 (DockControl && !DockControl->IsManagerDock() ? DockControl->CanDockBar(Bar)
                                                               : !FNotDocking.Contains(Style));
  if (OnDocking.Assigned()) OnDocking(Bar, Style, DockControl, canDock);
  return canDock;
}

namespace {
// The bar window at the top of the control's chain of submenus; null for a
// submenu that stands alone.
TCustomqvBarControl* RootBarWindow(const TqvBarItemControl* Control) {
  // Follows the control's bar window up to its root and keeps the root only if it is not a
  // submenu.
  TCustomqvBarControl* root = RootBarControl(Control->BarControl());
  return root && !root->IsSubMenu() ? root : nullptr;
}
}  // namespace

// While customizing, a selection moving to another bar takes the former
// bar's highlight along.
void TqvBarManager::SelectItemControl(TqvBarItemControl* Control) {
  // The old control is held as a weak reference because LeaveSelectedRoot can close windows. The
  // reference is checked again before the repaint.
  if (Control == FSelectedItemControl) return;
  TWeakRef<TqvBarItemControl> old(FSelectedItemControl);
  if (old && (IsCustomizing() || IsDesigning())) LeaveSelectedRoot(old.Get(), Control);
  FSelectedItemControl = Control;
  // The old control is repainted only while its window exists and no item is being dragged.
  if (old && old->WindowAlive() && !DraggingItem()) old->Repaint();
  // At design time the newly selected item is also selected in the form designer.
  if (Control && IsDesigning() && !DraggingItem() && FOwnerForm && FOwnerForm->Designer())
    FOwnerForm->Designer()->SelectComponent(Control->Item());
}

// Does nothing when the new control shares the old one's root bar. When the old control has a root
// bar, only that bar's hot-tracking is cleared. Otherwise the old control sits on a standalone
// submenu, which is closed when it is the submenu editor's.
void TqvBarManager::LeaveSelectedRoot(TqvBarItemControl* Old, TqvBarItemControl* Control) {
  TCustomqvBarControl* root = RootBarWindow(Old);
  if (Control && RootBarWindow(Control) == root) return;
  if (root) return root->HotTrackItem(nullptr);
  auto* editor = dynamic_cast<TqvBarSubMenuEditor*>(OpenSubMenuEditor());
  if (editor && editor->SubMenu() && editor->SubMenu() == Old->BarControl()) editor->CloseSubMenu();
}

// Tells the designer only at design time, and not while loading or destroying.
void TqvBarManager::DesignerModified() {
  if (!IsDesigning() || IsLoading() || IsDestroying() || !FOwnerForm) return;
  FOwnerForm->Designer()->Modified();
}

// Passes the flag to every bar. Docks are laid out once, on unlocking, instead of once per change.
void TqvBarManager::LockUpdate(bool Locked) {
  if (Locked == FLockUpdate) return;
  FLockUpdate = Locked;
  for (int i = 0; i < FBars->Count(); ++i) FBars->Items(i)->SetUpdateLocked(Locked);
  if (!Locked) FBars->UpdateDocks();
}

// --- properties ----------------------------------------------------------------

void TqvBarManager::SetCategories(TqvBarManagerCategories* Value) { FCategories->Assign(Value); }

// Turning the switch off shows again every bar it had auto-hidden.
void TqvBarManager::SetAutoHideEmptyBars(bool Value) {
  if (Value == FAutoHideEmptyBars) return;
  FAutoHideEmptyBars = Value;
  if (!Value)
    for (int i = 0; i < FBars->Count(); ++i) FBars->Items(i)->SetAutoHidden(false);
}

// Values below 2 are ignored. Image metrics are recalculated before the bar windows are rebuilt,
// which SetLargeButtonArrowWidth does not do.
void TqvBarManager::SetButtonArrowWidth(int Value) {
  if (Value < 2 || Value == FButtonArrowWidth) return;
  FButtonArrowWidth = Value;
  CalcImageMetrics();
  RebuildBarWindows();
}

void TqvBarManager::SetLargeButtonArrowWidth(int Value) {
  if (Value < 2 || Value == FLargeButtonArrowWidth) return;
  FLargeButtonArrowWidth = Value;
  RebuildBarWindows();
}

// Clamps the value to 0..100, then sets FNewLinkUseCount to 100 divided by the remaining
// percentage, rounded up. For example, 95 leaves 5, giving (100 + 4) / 5 = 20. 100 leaves nothing
// and gives 0, and 0 leaves 100, giving 199 / 100 = 1.
void TqvBarManager::SetMostRecentItemsPercents(int Value) {
  FMostRecentItemsPercents = std::clamp(Value, 0, 100);
  int rest = 100 - FMostRecentItemsPercents;
  FNewLinkUseCount = rest == 0 ? 0 : (100 + rest - 1) / rest;
}

// Negative values are ignored; zero is accepted.
void TqvBarManager::SetWaitForDockingTime(int Value) {
  if (Value >= 0) FWaitForDockingTime = Value;
}
