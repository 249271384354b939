// Container and list items and the links they generate in a submenu.
// Unit qvBar.
#include "bars/items/container_item.h"

#include "bars/items/item_link.h"
#include "bars/manager/manager.h"
#include "platform/controls/form.h"
#include "platform/core/properties.h"
#include "platform/core/strings.h"

namespace {

// Any string of Items equal to this one makes no button; it only makes the next button begin a
// group.
const std::string Separator = "-";

void ContainerProperties(TMetaClass& cls) {
  TPropertyBuilder<TCustomqvBarContainerItem> b(cls);
  b.Event("OnGetData", &TCustomqvBarContainerItem::OnGetData);
}

// The defaults given here match the field initializers in the header: ItemIndex -1, ShowCheck
// false, ShowNumbers true.
void ListItemProperties(TMetaClass& cls) {
  using T = TqvBarListItem;
  TPropertyBuilder<T> b(cls);
  b.Object<TStrings>("Items", &T::Items);
  b.Integer("ItemIndex", &T::ItemIndex, &T::SetItemIndex, -1);
  b.Bool("ShowCheck", &T::ShowCheck, &T::SetShowCheck, false);
  b.Bool("ShowNumbers", &T::ShowNumbers, &T::SetShowNumbers, true);
}

void ContainerItemProperties(TMetaClass& cls) {
  TPropertyBuilder<TqvBarContainerItem> b(cls);
  b.Object<TqvBarItemLinks>("ItemLinks", &TqvBarContainerItem::ItemLinks);
}

}  // namespace

IMPLEMENT_ABSTRACT(TCustomqvBarContainerItem, TCustomqvBarSubItem, &ContainerProperties);
IMPLEMENT_COMPONENT(TqvBarListItem, TCustomqvBarContainerItem, &ListItemProperties);
IMPLEMENT_COMPONENT(TqvBarContainerItem, TCustomqvBarContainerItem, &ContainerItemProperties);

// --- container -----------------------------------------------------------------

TCustomqvBarContainerItem::TCustomqvBarContainerItem(TComponent* AOwner) : TCustomqvBarSubItem(AOwner) {}

// Data left from a submenu that has closed is dropped first, through the overridable ClearData.
// OnGetData may then refill the item before an override adds its links.
void TCustomqvBarContainerItem::AddListedItemLinks(TqvBarItemLinks*, int, TqvBarItemLink*, bool FireGetData) {
  if (FDataChanged) ClearData();
  if (FireGetData && OnGetData.Assigned()) OnGetData(this);
}

// The links are told by the link they stand for, not counted: OnGetData may
// have changed the data since they were made, and a count would then free
// links of other items.
void TCustomqvBarContainerItem::DeleteListedItemLinks(TqvBarItemLinks* Links, int Index) {
  // An Index outside Links deletes nothing.
  if (Index < 0 || Index >= Links->Count()) return;
  // The loop reads Index again after each Free, so it counts on the freed link leaving Links. If
  // the link at Index has no container link, nothing is freed.
  TqvBarItemLink* owner = Links->Items(Index)->ContainerLink();
  while (owner && Index < Links->Count() && Links->Items(Index)->ContainerLink() == owner) Links->Items(Index)->Free();
}

// The base keeps no generated data, so it only resets the flag; the list item frees its buttons
// first.
void TCustomqvBarContainerItem::ClearData() { FDataChanged = false; }

// --- list item -----------------------------------------------------------------

TqvBarListItem::TqvBarListItem(TComponent* AOwner) : TCustomqvBarContainerItem(AOwner), FItems(new TStringList) {}

TqvBarListItem::~TqvBarListItem() = default;

// The buttons belong to the form but click into this item: they go with it.
void TqvBarListItem::BeforeDestruction() {
  // The buttons are freed before the inherited teardown runs.
  FreeButtons();
  inherited::BeforeDestruction();
}

// The strings are copied into the owned list; Value itself is not kept.
void TqvBarListItem::SetItems(TStrings* Value) { FItems->Assign(Value); }

// Example: Items {"A","-","B"} with FItemIndex 2 counts A and B, giving 1. FItemIndex 1 (the
// separator) counts only A and gives 0. An index out of range gives -1.
int TqvBarListItem::DataIndex() const {
  if (FItemIndex < 0 || FItemIndex >= FItems->Count()) return -1;
  int count = 0;
  for (int i = 0; i <= FItemIndex; ++i)
    if (FItems->Strings(i) != Separator) ++count;
  return count - 1;
}

// Example: Items {"A","-","B"} with Value 1 passes A (count 1), skips "-", then reaches B (count
// 2) and sets FItemIndex 2. A Value that is never reached leaves FItemIndex at Count, which
// DataIndex reports as -1.
void TqvBarListItem::SetDataIndex(int Value) {
  if (FItems->Count() == 0) {
    FItemIndex = -1;
    return;
  }
  int count = 0;
  for (int i = 0; i < FItems->Count(); ++i) {
    if (FItems->Strings(i) != Separator) ++count;
    if (count - 1 == Value) {
      FItemIndex = i;
      return;
    }
  }
  FItemIndex = FItems->Count();
}

// "&1 " to "&9 ", then "&A " to "&Z "; later buttons have no accelerator.
std::string TqvBarListItem::ButtonCaption(int Number, const std::string& Text) const {
  std::string shown = GetDisplayText(Text);
  // Number counts buttons, not strings, so separators take no accelerator. Example: Number 10
  // gives 'A' + 1, shown as "&B Text"; Number 35 and above gives the plain text.
  if (!FShowNumbers || Number >= 9 + 26) return shown;
  char key = Number < 9 ? char('1' + Number) : char('A' + Number - 9);
  return std::string("&") + key + " " + shown;
}

void TqvBarListItem::CreateButtons() {
  // The buttons belong to the manager's owner when there is a manager, else to this item's owner.
  TComponent* owner = BarManager() ? BarManager()->Owner() : Owner();
  for (int i = 0; i < FItems->Count(); ++i) {
    if (FItems->Strings(i) == Separator) continue;
    auto* button = new TqvBarButton(owner);
    // FItemIndex counts separators, so it is compared with the string index i, not with the button
    // number.
    if (FShowCheck && i == FItemIndex) {
      button->SetButtonStyle(bsChecked);
      button->SetDown(true);
    }
    button->SetCaption(ButtonCaption(int(FButtons.size()), FItems->Strings(i)));
    // The tag keeps the string index, so ButtonClick can restore FItemIndex directly.
    button->SetTag(i);
    button->OnClick = TNotifyEvent(this, &TqvBarListItem::ButtonClick);
    button->SetEnabled(Enabled());
    // When a button is freed elsewhere, Notification removes it from FButtons.
    button->FreeNotification(this);
    FButtons.push_back(button);
  }
}

void TqvBarListItem::FreeButtons() {
  // The vector is emptied before any Free, so the erase that Notification does for each freed
  // button finds nothing. The clear gives the moved-from vector a known empty state.
  std::vector<TqvBarButton*> buttons = std::move(FButtons);
  FButtons.clear();
  for (TqvBarButton* button : buttons) button->Free();
}

void TqvBarListItem::ButtonClick(TObject* Sender) {
  // The clicked button's string index becomes the selection before the item's own click runs.
  FItemIndex = int(static_cast<TqvBarButton*>(Sender)->Tag());
  DirectClick();
}

void TqvBarListItem::AddListedItemLinks(TqvBarItemLinks* Links, int Index, TqvBarItemLink* OwnerLink,
                                         bool FireGetData) {
  inherited::AddListedItemLinks(Links, Index, OwnerLink, FireGetData);
  // Buttons are made once and reused by every showing until ClearData frees them.
  if (FButtons.empty()) CreateButtons();
  size_t n = 0;
  // Starting true makes the first generated link begin a group.
  bool afterSeparator = true;
  // The loop stops when there are fewer buttons than strings, for example after Notification has
  // removed some.
  for (int i = 0; i < FItems->Count() && n < FButtons.size(); ++i) {
    if (FItems->Strings(i) == Separator) {
      afterSeparator = true;
      continue;
    }
    TqvBarItemLink* link = Links->Add();
    link->SetContainerLink(OwnerLink);
    // The generated links take consecutive positions from Index.
    link->SetIndex(Index + int(n));
    link->SetItem(FButtons[n++]);
    link->SetBeginGroup(afterSeparator);
    if (OwnerLink) link->CopyUsage(OwnerLink);
    afterSeparator = false;
  }
}

void TqvBarListItem::ClearData() {
  // Buttons are freed only while the first one has no links left.
  if (!FButtons.empty() && FButtons.front()->LinkCount() == 0) FreeButtons();
  inherited::ClearData();
}

void TqvBarListItem::DirectClick() {
  if (!ActiveLink()) inherited::DirectClick();
}

void TqvBarListItem::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  // The erase removes AComponent only if it is one of the buttons; any other component leaves the
  // vector unchanged.
  if (Operation == opRemove) std::erase(FButtons, AComponent);
}

// --- container item ------------------------------------------------------------

TqvBarContainerItem::TqvBarContainerItem(TComponent* AOwner) : TCustomqvBarContainerItem(AOwner) {}

void TqvBarContainerItem::AddListedItemLinks(TqvBarItemLinks* Links, int Index, TqvBarItemLink* OwnerLink,
                                              bool FireGetData) {
  inherited::AddListedItemLinks(Links, Index, OwnerLink, FireGetData);
  // Listing into its own ItemLinks would copy those links into themselves, so that call adds
  // nothing.
  if (Links == ItemLinks()) return;
  for (int n = 0; n < ItemLinks()->VisibleItemCount(); ++n) {
    TqvBarItemLink* link = Links->Add();
    link->SetContainerLink(OwnerLink);
    // Only visible links are copied, and n counts visible links, so hidden links leave no gaps in
    // the positions.
    link->Assign(ItemLinks()->VisibleItems(n));
    link->SetIndex(Index + n);
    // The first copy begins a group where the item's own link is hidden.
    if (n == 0 && HideOwnLink()) link->SetBeginGroup(true);
    if (OwnerLink) link->CopyUsage(OwnerLink);
  }
}
