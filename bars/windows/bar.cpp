// A bar's state: its links, caption and name, where it docks or floats and
// whether it shows; values read with the form wait for the manager.
// Unit qvBar.
#include "bars/windows/bar.h"

#include <optional>
#include <utility>

#include "bars/docking/bar_dock_control.h"
#include "bars/docking/bar_drag.h"
#include "bars/windows/link_window.h"
#include "bars/customization/dialog.h"
#include "bars/docking/dockable_window.h"
#include "bars/items/item.h"
#include "bars/items/item_link.h"
#include "bars/manager/manager.h"
#include "platform/controls/form.h"
#include "platform/core/properties.h"
#include "platform/gfx/font.h"
#include "platform/win/coordinates.h"
#include "platform/win/metrics.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"

namespace {

// Names in enum order, from dsNone at index 0; the same table serves the single-style properties
// and the NotDocking set.
const TEnumInfo DockingStyleInfo{"dsNone", "dsLeft", "dsTop", "dsRight", "dsBottom"};
const TEnumInfo BorderStyleInfo{"bbsNone", "bbsSingle"};

// Room for the size grip of a borderless bottom bar.
int SizeGripWidth() { return GetSystemMetrics(SM_CXVSCROLL); }

// Climbs while the window has the child style, comparing the window's screen bottom with its
// parent's client bottom mapped to the screen. A single mismatch gives false, and a window that is
// not a child gives true at once.
bool LiesOnTheBottomOfItsTopLevel(HWND Window) {
  for (; GetWindowLongPtr(Window, GWL_STYLE) & WS_CHILD; Window = GetParent(Window)) {
    HWND parent = GetParent(Window);
    TRect bounds, client;
    GetWindowRect(Window, &bounds);
    GetClientRect(parent, &client);
    MapWindowPoints(parent, nullptr, &client);
    if (bounds.Bottom != client.Bottom) return false;
  }
  return true;
}

// Registers the bar's stored properties with their defaults. DockingStyle is stored only without a
// DockControl, DockedDockingStyle only without a DockedDockControl, and Font only while the bar
// uses its own.
void BarProperties(TMetaClass& cls) {
  using T = TqvBar;
  TPropertyBuilder<T> b(cls);
  b.Bool("AllowClose", &T::AllowClose, &T::SetAllowClose, true);
  b.Bool("AllowCustomizing", &T::AllowCustomizing, &T::SetAllowCustomizing, true);
  b.Bool("AllowQuickCustomizing", &T::AllowQuickCustomizing, &T::SetAllowQuickCustomizing, true);
  b.Bool("AllowReset", &T::AllowReset, &T::SetAllowReset, true);
  b.Enum("BorderStyle", &T::BorderStyle, &T::SetBorderStyle, BorderStyleInfo, bbsSingle);
  b.String("Caption", &T::Caption, &T::SetCaption);
  b.Reference<TqvBarDockControl>("DockControl", &T::DockControl, &T::SetDockControl);
  b.Reference<TqvBarDockControl>("DockedDockControl", &T::DockedDockControl, &T::SetDockedDockControl);
  b.Enum("DockedDockingStyle", &T::DockedDockingStyle, &T::SetDockedDockingStyle, DockingStyleInfo, dsTop)
      .SetStoredRule([](const TObject* o) { return !static_cast<const T*>(o)->DockedDockControl(); });
  b.Integer("DockedLeft", &T::DockedLeft, &T::SetDockedLeft, 0);
  b.Integer("DockedTop", &T::DockedTop, &T::SetDockedTop, 0);
  b.Enum("DockingStyle", &T::DockingStyle, &T::SetDockingStyle, DockingStyleInfo, dsNone)
      .SetStoredRule([](const TObject* o) { return !static_cast<const T*>(o)->DockControl(); });
  b.Integer("FloatLeft", &T::FloatLeft, &T::SetFloatLeft, 0);
  b.Integer("FloatTop", &T::FloatTop, &T::SetFloatTop, 0);
  b.Integer("FloatClientWidth", &T::FloatClientWidth, &T::SetFloatClientWidth, 0);
  b.Integer("FloatClientHeight", &T::FloatClientHeight, &T::SetFloatClientHeight, 0);
  b.Object<TFont>("Font", &T::Font).SetStoredRule([](const TObject* Instance) {
    return static_cast<const T*>(Instance)->UseOwnFont();
  });
  b.Bool("Hidden", &T::Hidden, &T::SetHidden, false);
  b.Bool("IsMainMenu", &T::IsMainMenu, &T::SetIsMainMenu, false);
  b.Object<TqvBarItemLinks>("ItemLinks", &T::ItemLinks);
  b.Bool("MultiLine", &T::MultiLine, &T::SetMultiLine, false);
  b.String("Name", &T::Name, &T::SetName);
  b.Set("NotDocking", &T::NotDocking, &T::SetNotDocking, DockingStyleInfo, 0);
  b.Bool("OneOnRow", &T::OneOnRow, &T::SetOneOnRow, std::nullopt);
  b.Bool("RotateWhenVertical", &T::RotateWhenVertical, &T::SetRotateWhenVertical, true);
  b.Integer("Row", &T::Row, &T::SetRow, 0);
  b.Bool("ShowMark", &T::ShowMark, &T::SetShowMark, true);
  b.Bool("SizeGrip", &T::SizeGrip, &T::SetSizeGrip, true);
  b.Bool("UseOwnFont", &T::UseOwnFont, &T::SetUseOwnFont, false);
  b.Bool("UseRecentItems", &T::UseRecentItems, &T::SetUseRecentItems, true);
  b.Bool("UseRestSpace", &T::UseRestSpace, &T::SetUseRestSpace, false);
  b.Bool("Visible", &T::Visible, &T::SetVisible, std::nullopt);
  b.Bool("WholeRow", &T::WholeRow, &T::SetWholeRow, std::nullopt);
}

}  // namespace

IMPLEMENT_COLLECTION_ITEM(TqvBar, TCollectionItem, &BarProperties);
IMPLEMENT_ABSTRACT(TqvBars, TCollection, nullptr);

// BarManager() works here because the base constructor has already joined the collection. The bar
// starts with the manager's font, and every change to it routes to FontChanged.
TqvBar::TqvBar(TCollection* Collection)
    : TCollectionItem(Collection), FItemLinks(new TqvBarItemLinks(BarManager(), this)) {
  FOwnFont.TakeManagerFont(BarManager());
  FOwnFont.Font()->OnChange = TNotifyEvent(this, &TqvBar::FontChanged);
}

void TqvBar::SetFont(TFont* Value) { FOwnFont.Font()->Assign(Value); }

// The window is rebuilt because the handle its text uses differs between the own font and the
// manager's.
void TqvBar::SetUseOwnFont(bool Value) {
  if (Value == UseOwnFont()) return;
  FOwnFont.SetInUse(Value, BarManager());
  if (TCustomqvBarControl* window = FItemLinks->BarControl()) window->RebuildBar();
}

// A font given to the bar makes it the bar's own; its window takes it.
void TqvBar::FontChanged(TObject* Sender) {
  if (!FOwnFont.Changed()) return;
  if (TCustomqvBarControl* window = FItemLinks->BarControl()) window->RebuildBar();
}

// The window is rebuilt even when the bar keeps its own font.
void TqvBar::ManagerFontChanged() {
  if (!UseOwnFont()) FOwnFont.TakeManagerFont(BarManager());
  if (TCustomqvBarControl* window = FItemLinks->BarControl()) window->RebuildBar();
}

TqvBar::~TqvBar() = default;

// Null when the bar is not in a TqvBars.
TqvBarManager* TqvBar::BarManager() const {
  auto* bars = dynamic_cast<TqvBars*>(Collection());
  return bars ? bars->BarManager() : nullptr;
}

void TqvBar::AfterConstruction() {
  inherited::AfterConstruction();
  // Bars read while the manager loads are not announced through DoBarAdd.
  if (BarManager() && !BarManager()->IsLoading()) BarManager()->DoBarAdd(this);
}

// The window goes first while the links it shows still exist. Then the manager is told unless it
// is being destroyed, every item hears opRemove for this bar, and the links are freed before the
// base class tears down.
void TqvBar::BeforeDestruction() {
  HideControl();
  if (BarManager() && !BarManager()->IsDestroying()) BarManager()->DoBarDelete(this);
  if (TqvBarManager* manager = BarManager())
    for (int i = 0; i < manager->ItemCount(); ++i) manager->Items(i)->BarNotification(opRemove, this);
  FItemLinks.reset();
  inherited::BeforeDestruction();
}

// True while the manager reads its form but the bars are not yet applying it; SetDockingStyle and
// SetVisible then only record their values.
bool TqvBar::Staging() const {
  auto* bars = dynamic_cast<TqvBars*>(Collection());
  return BarManager() && BarManager()->IsLoading() && !(bars && bars->Loading());
}

void TqvBar::SetItemLinks(TqvBarItemLinks* Value) { FItemLinks->Assign(Value); }

// Unlocked, the window shows what changed meanwhile. A lock that changed
// nothing (a dock laying itself out) keeps the window's controls, which a
// running drag or an open submenu may hold.
void TqvBar::SetUpdateLocked(bool Value) {
  if (FUpdateLocked == Value) return;
  FUpdateLocked = Value;
  // std::exchange clears the deferred flag, so one unlock runs at most one rebuild.
  if (!Value && std::exchange(FRebuildDeferred, false)) RebuildWindow();
}

// A locked bar's window rebuilds when the bar unlocks.
void TqvBar::RebuildWindow() {
  if (!FControl) return;
  // A window that is not a TCustomqvBarControl is left as it is.
  if (auto* window = dynamic_cast<TCustomqvBarControl*>(FControl->Window())) window->RebuildBar();
}

std::string TqvBar::UniqueName(const std::string& Base) const {
  TqvBarManager* manager = BarManager();
  std::string name = Base;
  // Tries Base, then Base1, Base2 and so on. For example, with "Tools" and "Tools1" taken the
  // result is "Tools2". Without a manager, Base comes back unchanged.
  for (int n = 1; manager && manager->BarByName(name); ++n) name = Base + std::to_string(n);
  return name;
}

void TqvBar::SetCaption(const std::string& Value) {
  if (Value == FCaption) return;
  TqvBarManager* manager = BarManager();
  if (manager && manager->BarByCaption(Value)) return;
  FCaption = Value;
  // Names read with a form are left as read; only an unnamed bar outside loading gets one.
  if (FName.empty() && !(manager && manager->IsLoading())) FName = UniqueName(Value);
  CustomizingFormBarChanged(this);
}

void TqvBar::SetDockingStyle(TqvBarDockingStyle Value) {
  if (Staging()) {
    FLoadedDockingStyle = Value;
    return;
  }
  if (Value == FDockingStyle) return;
  // The window is shown anew only when it exists, no dock change is running, and its current style
  // differs from Value.
  const bool reshow = FControl && !FDockChanging && FControl->DockingStyle() != Value;
  if (reshow) HideControl();
  FDockingStyle = Value;
  // DockedDockingStyle keeps the last real side, so a bar that floats still knows where to dock
  // again.
  if (Value != dsNone) FDockedDockingStyle = Value;
  // SetDockControl passes its dock's style here and fires the change itself.
  if (FDockChanging) return;
  // The manager's dock for the new style takes over from any placed dock.
  FDockControl = nullptr;
  FItemLinks->SetRecentItemCount(-1);
  if (reshow) ShowControl();
  if (TqvBarManager* manager = BarManager()) manager->DoBarDockingStyleChange(this);
}

bool TqvBar::UseRecentItems() const { return FItemLinks->UseRecentItems(); }

void TqvBar::SetUseRecentItems(bool Value) {
  if (Value == UseRecentItems()) return;
  FItemLinks->SetUseRecentItems(Value);
  RebuildWindow();
}

void TqvBar::SetVisible(bool Value) {
  if (Staging()) {
    FLoadedVisible = Value;
    return;
  }
  if (Value == FVisible) return;
  TqvBarManager* manager = BarManager();
  // A bar is not shown while its manager is being destroyed, though it can still be hidden.
  if (Value && manager && manager->IsDestroying()) return;
  // The window goes before the flag clears and comes only after it is set.
  if (!Value) HideControl();
  FVisible = Value;
  if (Value) ShowControl();
  if (manager) manager->DoBarVisibleChange(this);
  CustomizingFormBarChanged(this);
}

void TqvBar::SetIsMainMenu(bool Value) {
  if (Value == FIsMainMenu) return;
  TqvBarManager* manager = BarManager();
  std::optional<TqvBarUpdateLock> lock;
  // The optional holds the manager's update lock until the end of the call, and only when there is
  // a manager.
  if (manager) lock.emplace(manager);
  if (Value && manager) {
    auto* bars = manager->Bars();
    // Clearing the other bars through their own setter keeps at most one main menu per manager.
    for (int i = 0; i < bars->Count(); ++i)
      if (bars->Items(i) != this) bars->Items(i)->SetIsMainMenu(false);
  }
  FIsMainMenu = Value;
  // MultiLine and WholeRow follow the flag directly, bypassing their setters, so no rebuild or
  // reshow happens here.
  FMultiLine = Value;
  FWholeRow = Value;
}

void TqvBar::SetMultiLine(bool Value) {
  // While the bar is the main menu, MultiLine cannot be turned off; only a docked window rebuilds.
  if ((FIsMainMenu && !Value) || Value == FMultiLine) return;
  FMultiLine = Value;
  if (FControl && FControl->DockControl()) RebuildWindow();
}

// Only a floating window shows the close button.
void TqvBar::SetAllowClose(bool Value) {
  if (Value == FAllowClose) return;
  FAllowClose = Value;
  if (FControl && !FControl->DockControl()) RebuildWindow();
  CustomizingFormBarChanged(this);
}

// The mark opens the quick customization only outside the standard style.
void TqvBar::SetAllowQuickCustomizing(bool Value) {
  if (Value == FAllowQuickCustomizing) return;
  FAllowQuickCustomizing = Value;
  // In the standard style the mark looks the same either way, so no rebuild happens.
  if (BarManager() && BarManager()->Style() != bmsStandard) RebuildWindow();
}

void TqvBar::SetRotateWhenVertical(bool Value) {
  if (Value == FRotateWhenVertical) return;
  FRotateWhenVertical = Value;
  RebuildWindow();
}

void TqvBar::SetShowMark(bool Value) {
  if (Value == FShowMark) return;
  FShowMark = Value;
  RebuildWindow();
}

void TqvBar::SetUseRestSpace(bool Value) {
  if (Value == FUseRestSpace) return;
  FUseRestSpace = Value;
  RebuildWindow();
}

// The dock places a whole-row bar as it takes it in.
void TqvBar::SetWholeRow(bool Value) {
  if (Value == FWholeRow) return;
  FWholeRow = Value;
  if (FControl && FControl->DockControl()) ShowControlAgain();
}

void TqvBar::SetBorderStyle(TqvBarBorderStyle Value) {
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  if (FControl) FControl->RecalcFrame();
}

void TqvBar::SetSizeGrip(bool Value) {
  if (Value == FSizeGrip) return;
  FSizeGrip = Value;
  // Only a borderless bottom bar has a grip, so only its frame changes.
  if (FControl && IsBorderlessBottom()) FControl->RecalcFrame();
}

// A grip sizes the form from its corner, so it shows only in that corner:
// the form is not maximized, and the window (while it has one) ends where
// its parent's client area ends, and so on up to the top-level window.
bool TqvBar::ShowsSizeGrip() const {
  if (!IsBorderlessBottom() || !FSizeGrip) return false;
  TqvBarManager* manager = BarManager();
  TCustomForm* form = manager ? manager->OwnerForm() : nullptr;
  if (form && form->WindowState() == wsMaximized) return false;
  TWinControl* window = FControl ? FControl->Window() : nullptr;
  // Without a window or handle the grip counts as shown.
  return !window || !window->HandleAllocated() || LiesOnTheBottomOfItsTopLevel(window->Handle());
}

int TqvBar::FrameSizeHorz(TqvBarDockingStyle Style) const {
  TqvFrameInsets insets = FrameInsets(Style);
  return insets.Left + insets.Right;
}

int TqvBar::FrameSizeVert(TqvBarDockingStyle Style) const {
  TqvFrameInsets insets = FrameInsets(Style);
  return insets.Top + insets.Bottom;
}

// With an SM_CXFRAME and SM_CYFRAME of 4 and a small caption of 17, a floating bar gets {8, 23, 8,
// 5}, or {4, 21, 4, 4} in the flat look. A bordered bar docked at the top with a grip of 5 gets
// {7, 2, 2, 2}, and one docked at the side gets {2, 7, 2, 2}.
TqvFrameInsets TqvBar::FrameInsets(TqvBarDockingStyle Style) const {
  TqvBarManager* manager = BarManager();
  if (Style == dsNone) {
    int frameX = GetSystemMetrics(SM_CXFRAME), frameY = GetSystemMetrics(SM_CYFRAME);
    int caption = GetSystemMetrics(SM_CYSMCAPTION);
    if (manager && manager->IsFlat()) return {frameX, frameY + caption, frameX, frameY};
    return {frameX + 4, frameY + caption + 2, frameX + 4, frameY + 1};
  }
  if (FBorderStyle == bbsNone) {
    // The borderless test uses the bar's current docking, not Style.
    return {0, IsBorderlessBottom() ? 2 : 0, ShowsSizeGrip() ? SizeGripWidth() : 0, 0};
  }
  int grip = manager ? manager->GripSize() : 0;
  if (Style == dsTop || Style == dsBottom) return {2 + grip, 2, 2, 2};
  return {2, 2 + grip, 2, 2};
}

void TqvBar::Assign(TPersistent* Source) {
  // Any source that is not a bar goes to the base Assign.
  auto* source = dynamic_cast<TqvBar*>(Source);
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  SetAllowClose(source->AllowClose());
  SetAllowCustomizing(source->AllowCustomizing());
  SetAllowQuickCustomizing(source->AllowQuickCustomizing());
  SetAllowReset(source->AllowReset());
  SetCaption(source->Caption());
  SetDockedDockControl(source->DockedDockControl());
  SetDockedDockingStyle(source->DockedDockingStyle());
  SetDockedLeft(source->DockedLeft());
  SetDockedTop(source->DockedTop());
  SetFloatLeft(source->FloatLeft());
  SetFloatTop(source->FloatTop());
  SetFloatClientWidth(source->FloatClientWidth());
  SetFloatClientHeight(source->FloatClientHeight());
  SetHidden(source->Hidden());
  SetIsMainMenu(source->IsMainMenu());
  SetItemLinks(source->ItemLinks());
  SetNotDocking(source->NotDocking());
  SetOneOnRow(source->OneOnRow());
  SetRotateWhenVertical(source->RotateWhenVertical());
  SetRow(source->Row());
  SetWholeRow(source->WholeRow());
  // Docking goes through MoveToDock after the docked and floating positions are set. The font
  // comes before UseOwnFont, and Visible comes last so the window shows with everything else
  // already in place.
  MoveToDock(source->DockingStyle(), source->DockControl());
  SetUseRecentItems(source->UseRecentItems());
  SetUseRestSpace(source->UseRestSpace());
  SetFont(source->Font());
  SetUseOwnFont(source->UseOwnFont());
  SetVisible(source->Visible());
}

// SetDockingStyle and SetVisible act here only when Staging is false, such as while the bars'
// Loading is set; otherwise they just stage the values again. A dock applied from the form takes
// precedence over the loaded docking style.
void TqvBar::ApplyLoadedState() {
  FFromForm = true;
  FItemLinks->ApplyLoadedState(true);
  ApplyLoadedDocks();
  if (!FDockControl) SetDockingStyle(FLoadedDockingStyle);
  SetVisible(FLoadedVisible);
}

// The manager is the collection's owner, and each bar in the collection is of class TqvBar.
TqvBars::TqvBars(TqvBarManager* ABarManager)
    : TCollection(TqvBar::StaticClass(), ABarManager), FBarManager(ABarManager), FDrag(new TqvBarDrag(this)) {}

// The cast relies on the collection making only TqvBar items.
TqvBar* TqvBars::Items(int Index) const { return static_cast<TqvBar*>(TCollection::Items(Index)); }

TqvBar* TqvBars::Add() { return static_cast<TqvBar*>(TCollection::Add()); }
