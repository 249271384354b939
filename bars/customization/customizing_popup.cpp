// The customizing popup: its items, the settings they show for a link, and
// its closing.
// Unit qvBar.
#include "bars/customization/customizing_popup.h"

#include "bars/customization/customizing_popup_commands.h"
#include "bars/items/edit_item.h"
#include "bars/items/item.h"
#include "bars/items/item_control.h"
#include "bars/items/item_link.h"
#include "bars/manager/manager.h"
#include "bars/customization/temporary_items.h"
#include "platform/controls/application.h"
#include "platform/controls/deferred_call.h"
#include "platform/controls/message_box.h"
#include "platform/core/string_table.h"

namespace {

constexpr int FirstCaption = 39150;
constexpr int BlankNameMessage = 39010;

TqvBarCustomizingPopup*& CurrentPopup() {
  static TqvBarCustomizingPopup* popup = nullptr;
  return popup;
}

TqvBarItemLink*& CurrentLink() {
  static TqvBarItemLink* link = nullptr;
  return link;
}

using C = TqvBarCustomizingPopup;

bool BeginsGroup(C::TCommand Command) {
  return Command == C::cmName || Command == C::cmDefaultStyle || Command == C::cmBeginGroup;
}

bool IsPaintStyleCommand(int Command) { return Command >= C::cmDefaultStyle && Command <= C::cmImageAndText; }

// Run time offers the link's name and look; design time adds Visible, and
// most recently used unless the manager's style is the standard one.
int CommandCount(const TqvBarManager* Manager) {
  if (!Manager->IsDesigning()) return C::cmBeginGroup + 1;
  return Manager->Style() == bmsStandard ? C::cmVisible + 1 : C::cmMostRecentlyUsed + 1;
}

TqvBarItem* MakeCommandItem(C::TCommand Command) {
  if (Command == C::cmName) return new TqvBarEdit(nullptr);
  auto* button = new TqvBarButton(nullptr);
  if (Command >= C::cmDefaultStyle) button->SetButtonStyle(bsChecked);
  if (IsPaintStyleCommand(Command)) button->SetGroupIndex(-1000);
  return button;
}

void ShowDown(TqvBarItem* Item, bool Value) {
  if (auto* button = dynamic_cast<TqvBarButton*>(Item)) button->SetDown(Value);
}

void ShowEnabled(TqvBarItem* Item, bool Value) {
  if (Item) Item->SetEnabled(Value);
}

}  // namespace

IMPLEMENT_ABSTRACT(TqvBarCustomizingPopup, TqvBarLinksPopup, nullptr);

TqvBarCustomizingPopup::TqvBarCustomizingPopup(TqvBarManager* ABarManager) : TqvBarLinksPopup(ABarManager) {
  FreeUnusedTemporaryItems();
  CreateItems();
  ABarManager->DoShowCustomizingPopup(Links());
}

TqvBarCustomizingPopup::~TqvBarCustomizingPopup() {
  if (CurrentPopup() == this) CurrentPopup() = nullptr;
}

void TqvBarCustomizingPopup::CreateItems() {
  int count = CommandCount(BarManager());
  for (int i = 0; i < count; ++i) {
    auto command = TCommand(i);
    AddCommand(MakeCommandItem(command), command, BeginsGroup(command));
  }
}

void TqvBarCustomizingPopup::AddCommand(TqvBarItem* Item, TCommand Command, bool BeginGroup) {
  AddTemporaryItem(Item);
  Item->SetCaption(LoadStr(FirstCaption + Command));
  Item->SetTag(Command);
  Item->OnClick = TNotifyEvent(&CustomizingCommandClick);
  TqvBarItemLink* link = Links()->Add();
  link->SetItem(Item);
  link->SetBeginGroup(BeginGroup);
}

// Found by Tag among the items made here: the manager's event may have
// removed some or added its own.
TqvBarItem* TqvBarCustomizingPopup::CommandItem(TCommand Command) const {
  for (int i = 0; i < Links()->Count(); ++i) {
    TqvBarItem* item = Links()->Items(i)->Item();
    if (item && IsTemporaryItem(item) && item->Tag() == Command) return item;
  }
  return nullptr;
}

TqvBarEdit* TqvBarCustomizingPopup::NameEdit() const { return dynamic_cast<TqvBarEdit*>(CommandItem(cmName)); }

void TqvBarCustomizingPopup::InitForLink(TqvBarItemLink* Link) {
  CurrentLink() = Link;
  if (TqvBarEdit* edit = NameEdit()) {
    edit->SetText(Link->Caption());
    edit->OnChange = TNotifyEvent(&CustomizingNameConfirmed);
  }
  auto* button = dynamic_cast<TqvBarButton*>(Link->Item());
  bool stylable = button && button->SupportsPaintStyle();
  int downStyle = cmDefaultStyle + (stylable ? int(Link->PaintStyle()) : 0);
  for (int command = cmDefaultStyle; command <= cmImageAndText; ++command) {
    TqvBarItem* item = CommandItem(TCommand(command));
    ShowEnabled(item, stylable);
    ShowDown(item, command == downStyle);
  }
  ShowEnabled(CommandItem(cmBeginGroup), Link->Index() > 0);
  ShowDown(CommandItem(cmBeginGroup), Link->BeginGroup());
  ShowDown(CommandItem(cmVisible), Link->Visible());
  ShowDown(CommandItem(cmMostRecentlyUsed), Link->MostRecentlyUsed());
}

// --- closing -------------------------------------------------------------------

// The window is gone: the popup is no longer the open one.
void TqvBarCustomizingPopup::DoCloseUp() {
  if (CurrentPopup() == this) CurrentPopup() = nullptr;
  ClearDesignSelection();
  inherited::DoCloseUp();
}

// At design time the link stays selected only while the popup is open.
void TqvBarCustomizingPopup::ClearDesignSelection() {
  TqvBarManager* manager = BarManager();
  TqvBarItemLink* link = CurrentLink();
  if (!manager || !manager->IsDesigning() || !link) return;
  TCustomqvBarControl* window = link->BarControl();
  TqvBarItemControl* control = link->Control();
  if (!window || !control || window->SelectedControl() != control) return;
  manager->SelectItemControl(nullptr);
  window->SetSelectedItem(nullptr);
}

// The edit's own window procedure is still running: freeing the popup now
// would free that edit under it, so both wait until it has returned. By
// then the edit's key may have closed the popup already; only the window
// this popup had is closed, never one opened since.
void TqvBarCustomizingPopup::CloseForBlankName() {
  HWND window = HandleAllocated() && !Closing() && !IsBeingDestroyed() ? Handle() : nullptr;
  PostDeferredCall([window] {
    TqvBarCustomizingPopup* popup = CurrentPopup();
    if (window && popup && popup->HandleAllocated() && popup->Handle() == window) popup->FreeSubMenu();
    Application->MessageBox(LoadStr(BlankNameMessage), Application->Title(), MB_OK | MB_ICONERROR);
  });
}

// --- process-wide --------------------------------------------------------------

void ShowCustomizingPopup(TCustomqvBarControl* Control, TqvBarItemLink* Link, TPoint ScreenPoint) {
  TqvBarManager* manager = Control && Control->BarManager() ? Control->BarManager() : nullptr;
  if (!manager && Link) manager = Link->BarManager();
  if (!Link || !manager) return;
  if (TqvBarCustomizingPopup* former = CurrentPopup()) former->FreeSubMenu();
  auto* popup = new TqvBarCustomizingPopup(manager);
  popup->InitForLink(Link);
  popup->SetBounds(ScreenPoint.X, ScreenPoint.Y, popup->Width(), popup->Height());
  CurrentPopup() = popup;
  popup->ShowSubMenu();
}

TqvBarCustomizingPopup* CurrentCustomizingPopup() { return CurrentPopup(); }

TqvBarItemLink* CustomizingPopupItemLink() { return CurrentLink(); }

void CustomizingPopupLinkDeleted(const TqvBarItemLink* Link) {
  if (CurrentLink() == Link) CurrentLink() = nullptr;
}
