// Entering and leaving customizing mode, the "&Customize..." command and
// the toolbars popup's links.
// Unit qvBar.
#include <vector>

#include "bars/windows/bar.h"
#include "bars/windows/link_window.h"
#include "bars/customization/dialog.h"
#include "bars/customization/open_dialog.h"
#include "bars/items/item.h"
#include "bars/items/item_link.h"
#include "bars/manager/manager.h"
#include "bars/menus/popup_menu.h"
#include "bars/customization/temporary_items.h"
#include "platform/controls/form.h"
#include "platform/core/string_table.h"

namespace {
constexpr int CustomizeCaption = 39300;
constexpr intptr_t CustomizeTag = 1000;
}  // namespace

// The item controls are made again for the new mode, since which items show
// and whether they are enabled depend on it.
void TqvBarManager::SetCustomizing(bool Value) {
  // Asking for the current mode does nothing, and so does entering it while a customizing form
  // already exists.
  if (Value == FIsCustomizing || (Value && CustomizingForm())) return;
  // Closing one window's menus may free another.
  std::vector<TWeakRef<TCustomqvBarControl>> shown;
  for (TCustomqvBarControl* window : ShownBarWindows()) shown.emplace_back(window);
  for (const TWeakRef<TCustomqvBarControl>& window : shown) {
    if (!window) continue;
    window->HideAll();
    // This second check skips a window that its own HideAll freed.
    if (window) window->DestroyControls();
  }
  // The flag is set between destroying and recreating the controls, so the rebuilt lists and the
  // new controls see the new mode.
  FIsCustomizing = Value;
  for (int i = 0; i < FBars->Count(); ++i) FBars->Items(i)->ItemLinks()->RebuildLists();
  for (TCustomqvBarControl* window : ShownBarWindows())
    if (window->HandleAllocated()) window->CreateControls();
  for (TqvBarItem* item : FItems)
    if (auto* subItem = dynamic_cast<TCustomqvBarSubItem*>(item)) subItem->ItemLinks()->RebuildLists();
  for (TqvBarPopupMenu* popup : FPopupMenus) popup->ItemLinks()->RebuildLists();
  // The dialog is shown or hidden only after all link lists are rebuilt.
  ShowCustomizingForm(this, Value);
  for (TCustomqvBarControl* window : ShownBarWindows()) window->RebuildBar();
}

void TqvBarManager::ItemChanged(TqvBarItem* Item) {
  DesignerModified();
  // The dialog's command list is refreshed only at design time in customizing mode, not during
  // loading or destruction, and only for items with a category.
  if (IsDesigning() && FIsCustomizing && !IsLoading() && !IsDestroying() && Item->Category() >= 0)
    CustomizingFormRefreshCommands();
}

void TqvBarManager::AddCustomizeCommand(TqvBarItemLinks* Links, bool BeginGroup, const TMetaClass* ItemClass) {
  if (!FCanCustomize) return;
  // The caller picks the item class. The item has no owner, and its lifetime goes to the temporary
  // items.
  auto* item = static_cast<TqvBarItem*>(ItemClass->Create(nullptr));
  AddTemporaryItem(item);
  item->SetCaption(LoadStr(CustomizeCaption));
  // The command is disabled while a customizing form exists.
  item->SetEnabled(!CustomizingForm());
  // ToolbarsPopupClick tells this command apart from the bar buttons, whose tags are bar indices,
  // by this tag.
  item->SetTag(CustomizeTag);
  item->OnClick = TNotifyEvent(this, &TqvBarManager::ToolbarsPopupClick);
  TqvBarItemLink* link = Links->Add();
  link->SetItem(item);
  link->SetBeginGroup(BeginGroup);
}

void TqvBarManager::FillToolbarsPopup(TqvBarItemLinks* Links) {
  for (int i = 0; i < FBars->Count(); ++i) {
    TqvBar* bar = FBars->Items(i);
    // Bars the user cannot hide, and hidden bars, are skipped. The tag keeps the bar's index in
    // FBars, so tags may skip numbers.
    if (!bar->CanUserHide() || bar->Hidden()) continue;
    auto* button = new TqvBarButton(nullptr);
    AddTemporaryItem(button);
    button->SetCaption(bar->Caption());
    button->SetTag(i);
    button->OnClick = TNotifyEvent(this, &TqvBarManager::ToolbarsPopupClick);
    button->SetButtonStyle(bsChecked);
    button->SetDown(bar->Visible());
    Links->Add()->SetItem(button);
  }
  // The handler gets the links before the customize command is appended, so that command comes
  // after anything it adds.
  DoShowToolbarsPopup(Links);
  AddCustomizeCommand(Links, true, TqvBarButton::StaticClass());
}

void TqvBarManager::DoShowToolbarsPopup(TqvBarItemLinks* Links) {
  if (OnShowToolbarsPopup.Assigned()) OnShowToolbarsPopup(this, Links);
}

void TqvBarManager::DoShowCustomizingPopup(TqvBarItemLinks* Links) {
  if (OnShowCustomizingPopup.Assigned()) OnShowCustomizingPopup(this, Links);
}

void TqvBarManager::ToolbarsPopupClick(TObject* Sender) {
  auto* item = static_cast<TqvBarItem*>(Sender);
  if (item->Tag() == CustomizeTag) {
    SetCustomizing(true);
    return;
  }
  // The tag is checked against the current bar count before indexing.
  if (item->Tag() >= 0 && item->Tag() < FBars->Count()) {
    TqvBar* bar = FBars->Items(int(item->Tag()));
    bar->SetVisible(!bar->Visible());
  }
}

HWND TqvBarManager::DragCaptureWindow() const {
  TCustomForm* dialog = FIsCustomizing ? CustomizingForm() : nullptr;
  // While customizing, the dialog captures drags if its window exists. Otherwise the owner form
  // does.
  if (dialog && dialog->HandleAllocated()) return dialog->Handle();
  return FOwnerForm->Handle();
}
