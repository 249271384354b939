// One placement of an item: its own settings, the effective separator, and
// the usage record that personalized menus read.
// Unit qvBar.
#include "bars/items/item_link.h"

#include <algorithm>
#include <climits>

#include "bars/windows/bar.h"
#include "bars/windows/link_window.h"
#include "bars/customization/customizing_popup.h"
#include "bars/items/item.h"
#include "bars/items/item_control.h"
#include "bars/manager/manager.h"
#include "bars/menus/popup_menu.h"
#include "platform/core/form_parts.h"
#include "platform/core/properties.h"
#include "platform/core/text.h"
#include "platform/gfx/bitmap.h"
#include "platform/win/keyboard_layout.h"
#include "platform/win/message_queue.h"

namespace {

// Each link binds one item to one place in a TqvBarItemLinks collection and keeps per-place
// overrides, flagged in FUserDefine, that the effective getters prefer over the item's own values.
// Every setter tells the link's control, when it has one, and then calls Changed, which reports to
// the manager unless it is loading. AfterConstruction appends the link to its collection's recent
// order. RegisterUse moves it to the front of that order and SendToRecentEnd moves it to the back.
// The index getters find the link in the collection's derived lists, starting from cached hints,
// and BeforeDestruction unhooks the link from everything that points at it.
const TEnumInfo PaintStyleInfo{"psStandard", "psCaption", "psCaptionInMenu", "psCaptionGlyph"};
const TEnumInfo UserDefineInfo{"udCaption", "udGlyph", "udPaintStyle", "udWidth"};

void LinkProperties(TMetaClass& cls) {
  using T = TqvBarItemLink;
  TPropertyBuilder<T> b(cls);
  b.Bool("BeginGroup", &T::OwnBeginGroup, &T::SetBeginGroup, false);
  b.Reference<TqvBarItem>("Item", &T::Item, &T::SetItem);
  b.Bool("MostRecentlyUsed", &T::MostRecentlyUsed, &T::SetMostRecentlyUsed, true);
  b.String("UserCaption", &T::UserCaption, &T::SetUserCaption);
  // UserDefine is a set over the four names of UserDefineInfo and defaults to empty, so no
  // override is in force. Visible alone is given no default value.
  b.Set("UserDefine", &T::UserDefine, &T::SetUserDefine, UserDefineInfo, 0);
  b.Object<TBitmap>("UserGlyph", &T::UserGlyph);
  b.Enum("UserPaintStyle", &T::UserPaintStyle, &T::SetUserPaintStyle, PaintStyleInfo, psStandard);
  b.Integer("UserWidth", &T::UserWidth, &T::SetUserWidth, 0);
  b.Bool("Visible", &T::Visible, &T::SetVisible, std::nullopt);
}

}  // namespace

IMPLEMENT_COLLECTION_ITEM(TqvBarItemLink, TCollectionItem, &LinkProperties);

// The glyph bitmap exists from construction, so UserGlyph never returns null and the setters can
// Assign into it.
TqvBarItemLink::TqvBarItemLink(TCollection* Collection) : TCollectionItem(Collection), FUserGlyph(new TBitmap) {}

TqvBarItemLink::~TqvBarItemLink() = default;

void TqvBarItemLink::AfterConstruction() {
  inherited::AfterConstruction();
  TqvBarManager* manager = BarManager();
  // A new link takes its starting use count from the manager and goes to the end of the recent
  // order; the add notice is skipped while loading.
  if (manager) FUseCount = manager->NewLinkUseCount();
  if (TqvBarItemLinks* links = Links()) links->FRecentOrder.push_back(this);
  if (manager && !manager->IsLoading()) manager->DoItemLinkAdd(this);
}

void TqvBarItemLink::BeforeDestruction() {
  TqvBarManager* manager = BarManager();
  // The manager hears of the deletion first, while the link still has its item and its place in
  // the lists.
  if (manager && !manager->IsDestroying()) manager->DoItemLinkDelete(this);
  CustomizingPopupLinkDeleted(this);
  // A link being dragged away first passes its separator on, while it still has its visible index.
  if (manager && manager->DragLink() == this) {
    HandSeparatorOn();
    manager->SetDragLink(nullptr);
  }
  // The window forgets the control, then the item drops the link, and ForgetLink erases it from
  // all four derived lists so none keeps a dangling pointer.
  SetControl(nullptr);
  if (FItem) FItem->RemoveLink(this);
  FItem = nullptr;
  if (TqvBarItemLinks* links = Links()) links->ForgetLink(this);
  inherited::BeforeDestruction();
}

// A dragged link that goes keeps the group structure of what stays.
void TqvBarItemLink::HandSeparatorOn() {
  TqvBarItemLinks* links = Links();
  int visibleIndex = VisibleIndex();
  // A link that is not visible, or is the last visible one, changes nothing.
  if (!links || visibleIndex < 0 || visibleIndex + 1 >= links->VisibleItemCount()) return;
  TqvBarItemLink* next = links->VisibleItems(visibleIndex + 1);
  // Example with visible [A, B, C]: removing B when only B begins a group gives C the flag, so C
  // still starts a group. Removing A when C's neighbour B has the flag clears B's flag, because B
  // becomes first.
  if ((visibleIndex == 0 && next->FBeginGroup) || (FBeginGroup && !next->FBeginGroup))
    next->FBeginGroup = !next->FBeginGroup;
}

TqvBarItemLinks* TqvBarItemLink::Links() const { return static_cast<TqvBarItemLinks*>(Collection()); }
TqvBarItemLinks* TqvBarItemLink::Owner() const { return Links(); }
// Each accessor returns null while the link has no collection, and callers throughout check for
// that.
TqvBarManager* TqvBarItemLink::BarManager() const { return Links() ? Links()->BarManager() : nullptr; }
TCustomqvBarControl* TqvBarItemLink::BarControl() const { return Links() ? Links()->BarControl() : nullptr; }

void TqvBarItemLink::Changed() {
  TqvBarManager* manager = BarManager();
  if (manager && !manager->IsLoading()) manager->DoItemLinkChange(this);
}

// The window forgets a control before it goes, so no selection dangles.
void TqvBarItemLink::SetControl(TqvBarItemControl* Value) {
  // ControlRemoved is called only when both a control and a window exist; the old control is then
  // replaced by Value, which may be null.
  if (FControl && BarControl()) BarControl()->ControlRemoved(FControl.get());
  FControl.reset(Value);
}

// --- item ----------------------------------------------------------------------

void TqvBarItemLink::SetItem(TqvBarItem* Value) {
  // Setting the same item again does nothing. Otherwise the old item drops the link before
  // anything is checked.
  if (Value == FItem) return;
  if (FItem) FItem->RemoveLink(this);
  FItem = nullptr;
  if (!Value) {
    // Free ends the link itself, so callers must not touch it after passing null.
    Free();
    return;
  }
  TqvBarItemLinks* links = Links();
  TPersistent* owner = links ? links->OwnerObject() : nullptr;
  // The owner check runs only for submenus and popup menus. Resource string 39009 is raised after
  // Changed has reported the empty item.
  if ((Is<TCustomqvBarSubItem>(owner) || Is<TqvBarPopupMenu>(owner)) && !CanInsertItemInto(owner, Value)) {
    // The field stays empty: clearing it through this setter would free the link.
    Changed();
    throw Exception(Exception::ResString(39009));
  }
  FItem = Value;
  Value->AddLink(this);
  if (links) {
    // The derived lists must include the new item before ResetUsage, because RegisterUse looks at
    // the visible and shown indexes.
    links->RebuildLists();
    auto* component = dynamic_cast<TComponent*>(owner);
    // A loading owner keeps the usage it is about to read back; only live changes restart it.
    if (component && !component->ComponentState().Contains(csLoading)) ResetUsage();
  }
  Changed();
}

void TqvBarItemLink::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TqvBarItemLink*>(Source);
  // Any source that is not a link goes to the inherited Assign.
  if (!source) return inherited::Assign(Source);
  FData = source->FData;
  // Each SetUser* call adds its own flag, and SetUserDefine later replaces the whole set. Example:
  // a source with only udCaption ends with the glyph, paint style and width cleared again.
  SetUserCaption(source->FUserCaption);
  SetUserGlyph(source->UserGlyph());
  SetUserPaintStyle(source->FUserPaintStyle);
  SetUserWidth(source->FUserWidth);
  if (TqvBarItem* item = source->FItem) {
    TqvBarManager* manager = BarManager();
    // While resetting from a stored form, the item is looked up by name in the manager's owner.
    // When no item is found, SetItem is skipped, because a null value would free this link.
    if (manager && manager->ResettingFromStoredForm() && manager->Owner())
      item = FindStoredPart<TqvBarItem>(manager->Owner(), item->Name());
    if (item) SetItem(item);
  }
  SetUserDefine(source->FUserDefine);
  // The source's effective separator is copied, not its own flag. Visible is set last, and during
  // a collection Assign it lands in FLoadedVisible.
  SetBeginGroup(source->BeginGroup());
  SetVisible(source->FVisible);
}

// --- own settings --------------------------------------------------------------

bool TqvBarItemLink::BeginGroup() const {
  TqvBarItemLinks* links = Links();
  int shown = links ? ShownIndex() : -1;
  // A link with no collection, or one that is not shown, reports its own flag.
  if (shown < 0) return FBeginGroup;
  if (shown == 0) return false;
  if (FBeginGroup) return true;
  // Available links hidden between the previous shown link and this one hand their flags on.
  // Example: available [A, B, C, D] with B flagged and shown [A, D] gives D a separator, because
  // i=1 finds B.
  int from = links->ShownItems(shown - 1)->AvailableIndex();
  int to = AvailableIndex();
  for (int i = from + 1; i < to; ++i)
    if (links->AvailableItems(i)->FBeginGroup) return true;
  return false;
}

void TqvBarItemLink::SetBeginGroup(bool Value) {
  if (Value == FBeginGroup) return;
  FBeginGroup = Value;
  if (FControl) FControl->BeginGroupChanged();
  Changed();
}

void TqvBarItemLink::SetMostRecentlyUsed(bool Value) {
  if (Value == FMostRecentlyUsed) return;
  FMostRecentlyUsed = Value;
  ResetUsage();
  if (FControl) FControl->RebuildBar();
  Changed();
}

void TqvBarItemLink::SetUserCaption(const std::string& Value) {
  // The early return needs the flag already set, so setting a caption equal to the current one
  // still makes it user-defined. Example: setting "" on an unflagged link makes Caption return ""
  // instead of the item's caption.
  if (Value == FUserCaption && FUserDefine.Contains(udCaption)) return;
  FUserCaption = Value;
  FUserDefine.Include(udCaption);
  if (FControl) FControl->CaptionChanged();
  Changed();
}

void TqvBarItemLink::SetUserGlyph(TBitmap* Value) {
  // There is no equality check, so every call flags the glyph and repaints.
  FUserGlyph->Assign(Value);
  FUserDefine.Include(udGlyph);
  if (FControl) FControl->GlyphChanged();
  Changed();
}

void TqvBarItemLink::SetUserPaintStyle(TqvBarPaintStyle Value) {
  // This compares against the effective style. Setting the style the item already gives stores
  // nothing and sets no flag, so the link keeps following the item.
  if (Value == PaintStyle()) return;
  FUserPaintStyle = Value;
  FUserDefine.Include(udPaintStyle);
  if (FControl) FControl->RebuildBar();
  Changed();
}

void TqvBarItemLink::SetUserWidth(int Value) {
  // Widths under 20 become 20. Example: 5 becomes 20, and if the item's EditWidth is already 20,
  // nothing is stored.
  Value = std::max(Value, 20);
  if (Value == Width()) return;
  FUserWidth = Value;
  FUserDefine.Include(udWidth);
  if (FControl) FControl->RebuildBar();
  Changed();
}

void TqvBarItemLink::SetUserDefine(TqvBarUserDefine Value) {
  if (Value == FUserDefine) return;
  FUserDefine = Value;
  // Removing a flag also clears its stored value, so the effective getters fall back to the item.
  // Only the caption and glyph are announced here; no rebuild follows for the paint style or
  // width.
  if (!Value.Contains(udCaption)) FUserCaption.clear();
  if (!Value.Contains(udGlyph)) FUserGlyph->Assign(nullptr);
  if (!Value.Contains(udPaintStyle)) FUserPaintStyle = psStandard;
  if (!Value.Contains(udWidth)) FUserWidth = 0;
  if (FControl) {
    FControl->CaptionChanged();
    FControl->GlyphChanged();
  }
  Changed();
}

void TqvBarItemLink::SetVisible(bool Value) {
  TqvBarItemLinks* links = Links();
  TqvBarManager* manager = BarManager();
  // While the collection is being assigned or the manager is loading, the value is only recorded,
  // to be applied later by Assign or ApplyLoadedState.
  if ((links && links->Assigning()) || (manager && manager->IsLoading())) {
    FLoadedVisible = Value;
    return;
  }
  if (Value == FVisible) return;
  FVisible = Value;
  if (links && !links->IsDesigning()) {
    links->RebuildLists();
    // Showing the link puts it at the front of the recent order without counting a use, and hiding
    // it puts it at the end; neither happens in design mode.
    if (Value)
      RegisterUse(false);
    else
      SendToRecentEnd();
  }
  if (!Value && FControl) {
    FControl->VisibleChanged();
    // A hidden link has no control: the control is told, then released.
    FControl.reset();
  } else if (Value && links && links->BarControl() && links->BarControl()->WindowHandle()) {
    // A window that shows the link again makes its control and lays out anew.
    links->CreateControl(this);
    if (FControl) FControl->VisibleChanged();
  }
  Changed();
}

void TqvBarItemLink::SetLoadedUsage(int RecentIndex, int UseCount) {
  // A loaded recent index of -1 matches no position in ApplyLoadedState, so the link stays where
  // ResetUsage left it.
  FLoadedRecentIndex = RecentIndex;
  FLoadedUseCount = UseCount;
}

// --- effective values ----------------------------------------------------------

std::string TqvBarItemLink::Caption() const {
  return FUserDefine.Contains(udCaption) || !FItem ? FUserCaption : FItem->Caption();
}

TBitmap* TqvBarItemLink::Glyph() const {
  return FUserDefine.Contains(udGlyph) || !FItem ? FUserGlyph.get() : FItem->Glyph();
}

TqvBarPaintStyle TqvBarItemLink::PaintStyle() const {
  // With no item, the stored user values are used even when unflagged.
  if (FUserDefine.Contains(udPaintStyle) || !FItem) return FUserPaintStyle;
  auto* button = dynamic_cast<TqvBarButton*>(FItem);
  // Items that are not buttons always paint as psStandard.
  return button ? button->PaintStyle() : psStandard;
}

int TqvBarItemLink::Width() const {
  if (FUserDefine.Contains(udWidth)) return FUserWidth;
  // Without a width flag, a link with no item reports 0, not FUserWidth.
  return FItem ? FItem->EditWidth() : 0;
}

// --- positions -----------------------------------------------------------------

namespace {
// This counter is shared by every link and is never reset by the code shown.
std::size_t IndexSearchStepCount = 0;

// Menus ask each line's place while painting and laying out: the place
// found last time is tried first, and the list searched only when it moved.
int IndexIn(const std::vector<TqvBarItemLink*>& list, const TqvBarItemLink* link, int& hint) {
  if (hint >= 0 && hint < int(list.size()) && list[size_t(hint)] == link) return hint;
  auto it = std::find(list.begin(), list.end(), link);
  // A miss counts the whole list and leaves the hint unchanged. Example: a list of 5 with hint 2
  // and the link at 4 counts 4 steps and sets the hint to 4, so the next call counts none.
  IndexSearchStepCount += size_t(it - list.begin());
  if (it == list.end()) return -1;
  hint = int(it - list.begin());
  return hint;
}
}  // namespace

std::size_t TqvBarItemLink::IndexSearchSteps() { return IndexSearchStepCount; }

int TqvBarItemLink::VisibleIndex() const {
  // The hints are mutable, so these const getters can update their cache.
  return Links() ? IndexIn(Links()->FVisible, this, FIndexHints.Visible) : -1;
}
int TqvBarItemLink::ShownIndex() const { return Links() ? IndexIn(Links()->FShown, this, FIndexHints.Shown) : -1; }
int TqvBarItemLink::AvailableIndex() const {
  return Links() ? IndexIn(Links()->FAvailable, this, FIndexHints.Available) : -1;
}
int TqvBarItemLink::RecentIndex() const {
  return Links() ? IndexIn(Links()->FRecentOrder, this, FIndexHints.Recent) : -1;
}

// --- usage ---------------------------------------------------------------------

// The window shows a different set of links: it rebuilds later, outside
// the call that counted the use.
void TqvBarItemLink::PostRebuild() {
  TCustomqvBarControl* control = BarControl();
  TqvBarManager* manager = BarManager();
  // Only docked bars under a non-standard manager style post the rebuild message to their window.
  if (control && control->IsDockedBar() && manager && manager->Style() != bmsStandard)
    PostMessage(control->WindowHandle(), WM_QVBAR_REBUILD, 0, 0);
}

void TqvBarItemLink::RegisterUse(bool CountUse) {
  TqvBarItemLinks* links = Links();
  // Links that are hidden, have no item, or whose item is not actually visible leave the usage
  // untouched.
  if (!links || !FItem || !FItem->ActuallyVisible() || !FVisible) return;
  // Shownness is read before the move, so a link that was not shown and now is triggers a rebuild.
  bool wasShown = ShownIndex() >= 0;
  links->MoveInRecentOrder(this, 0);
  // The use count stops at INT_MAX instead of overflowing.
  if (CountUse && FUseCount < INT_MAX) ++FUseCount;
  if (VisibleIndex() < 0) return;
  if (!wasShown) PostRebuild();
  // The use passes to the item that opened the menu: the sub item, or the
  // button whose drop-down menu this is.
  TqvBarItem* opener = dynamic_cast<TCustomqvBarSubItem*>(links->OwnerObject());
  if (auto* popupMenu = dynamic_cast<TqvBarPopupMenu*>(links->OwnerObject())) opener = popupMenu->DropDownOwnerItem();
  // The call repeats up the chain of opening links, each one's RealLink, with the same CountUse.
  if (TqvBarItemLink* parentLink = opener ? opener->ActiveLink() : nullptr) parentLink->RealLink()->RegisterUse(CountUse);
}

void TqvBarItemLink::SendToRecentEnd() {
  TqvBarItemLinks* links = Links();
  if (!links) return;
  bool wasShown = ShownIndex() >= 0;
  links->MoveInRecentOrder(this, int(links->FRecentOrder.size()) - 1);
  // A link that was shown may now fall out of the shown set, so the window rebuilds.
  if (wasShown) PostRebuild();
}

void TqvBarItemLink::ResetUsage() {
  TqvBarManager* manager = BarManager();
  // A most-recently-used link restarts from the manager's fresh count at the front of the order;
  // any other link drops to 0 at the end.
  if (FMostRecentlyUsed) {
    FUseCount = manager ? manager->NewLinkUseCount() : 0;
    RegisterUse(false);
  } else {
    FUseCount = 0;
    SendToRecentEnd();
  }
}

void TqvBarItemLink::CopyUsage(TqvBarItemLink* Source) {
  FUseCount = Source->FUseCount;
  // Source must not be null. Its position is taken from its own collection's recent order.
  SetRecentIndex(Source->RecentIndex());
}

void TqvBarItemLink::SaveRecentIndex() { FSavedRecentIndex = RecentIndex(); }

void TqvBarItemLink::RestoreRecentIndex() { SetRecentIndex(FSavedRecentIndex); }

void TqvBarItemLink::SetRecentIndex(int Position) {
  TqvBarItemLinks* links = Links();
  if (!links) {
    // Without a collection, the position is kept for a later RestoreRecentIndex.
    FSavedRecentIndex = Position;
    return;
  }
  // The upper bound is cut to the last place, and MoveInRecentOrder clamps the lower one. Example:
  // the default saved index of -1 puts the link at the front.
  links->MoveInRecentOrder(this, std::min(Position, int(links->FRecentOrder.size()) - 1));
  links->RebuildLists();
}

// --- accelerators --------------------------------------------------------------

namespace {
// The character after the last single "&", as written; 0 when none.
char32_t AcceleratorAsWritten(const std::string& Caption) {
  char32_t found = 0;
  for (size_t pos = 0; pos < Caption.size();) {
    if (Caption[pos] != '&') {
      Utf8Decode(Caption, pos);
      continue;
    }
    ++pos;
    if (pos >= Caption.size()) break;
    // A doubled "&" is a literal ampersand, and the last single one wins. Example: "Save && &Exit"
    // yields 'E', "&a&b" yields 'b', and a trailing "&" ends the scan.
    if (Caption[pos] == '&') {
      ++pos;
      continue;
    }
    found = Utf8Decode(Caption, pos);
  }
  return found;
}
}  // namespace

char32_t TqvBarItemLink::Accelerator() const { return LowerChar(AcceleratorAsWritten(Caption())); }

bool TqvBarItemLink::MatchesAccelerator(WORD Key, TShiftState Shift) const {
  char32_t written = AcceleratorAsWritten(Caption());
  if (!written) return false;
  char32_t lower = LowerChar(written);
  // Alt is ignored. An upper-case accelerator also ignores Shift, so "&O" matches with or without
  // it.
  Shift.Exclude(ssAlt);
  if (written != lower) Shift.Exclude(ssShift);
  // Digits compare the key code directly and allow no Ctrl or Shift to remain.
  if (lower >= '0' && lower <= '9') return Key == WORD(lower) && Shift.Empty();
  // Characters beyond ASCII never match a key.
  if (lower > 0x7F) return false;
  short scan = VkKeyScan(char(lower));
  // VkKeyScan puts the virtual key in the low byte and the shift state in bits 0x100 (Shift) and
  // 0x200 (Ctrl). Example: 'o' gives 0x4F with no bits, so "&Open" matches key 0x4F with Alt, but
  // not with Ctrl.
  if (scan == -1 || (scan & 0xFF) != Key) return false;
  TShiftState needed;
  if (scan & 0x100) needed.Include(ssShift);
  if (scan & 0x200) needed.Include(ssCtrl);
  return needed == Shift;
}
