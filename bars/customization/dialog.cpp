// Opening and closing the customization dialog, and the notifications
// that reach it.
// Unit qvBarCustForm.
#include "bars/customization/dialog.h"

#include <vector>

#include "bars/customization/dialog_form.h"
#include "bars/customization/open_dialog.h"
#include "bars/manager/manager.h"
#include "bars/customization/submenu_editor.h"
#include "platform/controls/form.h"
#include "platform/controls/stdctrls/list_box.h"
#include "platform/win/window.h"

namespace {

// The one dialog of the process, null while none is open; every notification below checks it
// first.
TqvBarCustomizingForm* OpenDialog = nullptr;
// The windows the dialog disabled, enabled again when it closes.
std::vector<HWND> DisabledWindows;
// Set while the dialog goes, so that leaving customizing mode does not
// free it a second time.
bool Closing = false;

// Disables each enabled form whose window exists and that owns a bar manager, and remembers only
// those, so forms already disabled stay disabled when EnableCustomizedForms runs.
void DisableCustomizedForms() {
  DisabledWindows.clear();
  for (int i = 0; i < TqvBarManagerList::Count(); ++i) {
    TCustomForm* form = TqvBarManagerList::Items(i)->OwnerForm();
    if (!form || !form->HandleAllocated() || !IsWindowEnabled(form->Handle())) continue;
    EnableWindow(form->Handle(), false);
    DisabledWindows.push_back(form->Handle());
  }
}

template <class Action>
void Tell(Action&& A) {
  // Only an open dialog whose BarManager is set receives the action.
  if (OpenDialog && OpenDialog->BarManager()) A(OpenDialog);
}

}  // namespace

void EnableCustomizedForms() {
  std::vector<HWND> windows;
  // The list is swapped out before enabling, so a later call (DoClose, then Notification) finds it
  // empty; handles destroyed meanwhile are skipped by IsWindow.
  windows.swap(DisabledWindows);
  for (HWND window : windows)
    if (IsWindow(window)) EnableWindow(window, true);
}

void CustomizingDialogGone(TqvBarCustomizingForm* Dialog, TqvBarManager* Manager) {
  if (Manager) {
    // Closing is set around SetCustomizing(false) so the close request it may lead to does not
    // free the dialog already being destroyed; the old value is restored, allowing nesting.
    bool wasClosing = Closing;
    Closing = true;
    Manager->SetCustomizing(false);
    Closing = wasClosing;
  }
  if (OpenDialog == Dialog) OpenDialog = nullptr;
  if (CustomizingForm() == Dialog) SetCustomizingForm(nullptr);
}

void ShowCustomizingForm(TqvBarManager* Manager, bool Show) {
  if (Show) {
    // A second open request while a dialog exists is ignored, even for another manager.
    if (OpenDialog) return;
    if (Manager->OnShowCustomizingForm.Assigned()) Manager->OnShowCustomizingForm(Manager);
    DisableCustomizedForms();
    OpenDialog = TqvBarCustomizingForm::CreateFor(Manager);
    SetCustomizingForm(OpenDialog);
    OpenDialog->Show();
    return;
  }
  // OpenDialog is cleared before Free, so CustomizingDialogGone, reached from the dialog's
  // destruction, finds it no longer open.
  if (!Closing && OpenDialog) {
    EnableCustomizedForms();
    TqvBarCustomizingForm* dialog = OpenDialog;
    OpenDialog = nullptr;
    dialog->Free();
  }
  // The submenu editor is freed and the hide event fired on every close request, including those
  // made while the dialog is going.
  FreeSubMenuEditor();
  if (Manager->OnHideCustomizingForm.Assigned()) Manager->OnHideCustomizingForm(Manager);
}

TqvBarCustomizingForm* CurrentCustomizingForm() { return OpenDialog; }

void CustomizingFormSelectItem(TqvBarItem* Item, bool Force) {
  Tell([&](TqvBarCustomizingForm* d) { d->SelectItem(Item, Force); });
}

void CustomizingFormRefreshCommands() {
  Tell([](TqvBarCustomizingForm* d) { d->RefreshCommands(); });
}

void CustomizingFormShowCommandsPage() {
  Tell([](TqvBarCustomizingForm* d) { d->ShowCommandsPage(); });
}

// -2 without an open dialog, the same answer the dialog gives for a point off its category list.
int CustomizingFormCategoryAt(TPoint ScreenPoint) { return OpenDialog ? OpenDialog->CategoryAt(ScreenPoint) : -2; }

void CustomizingFormSelectCategory(int Row) {
  Tell([&](TqvBarCustomizingForm* d) { d->SelectCategory(Row); });
}

int CustomizingFormSelectedCategory() {
  // No selected row (-1) gives category -1 through CategoryOfRow.
  return OpenDialog && OpenDialog->BarManager() ? OpenDialog->CategoryOfRow(OpenDialog->LCategories->ItemIndex()) : -1;
}

void CustomizingFormHelpButtonChanged() {
  Tell([](TqvBarCustomizingForm* d) { d->HelpButtonChanged(); });
}

void CustomizingFormItemRenamed() {
  Tell([](TqvBarCustomizingForm* d) { d->ItemRenamed(); });
}

void CustomizingFormGroupRenamed() {
  Tell([](TqvBarCustomizingForm* d) { d->GroupRenamed(); });
}

void CustomizingFormStyleChanged() {
  Tell([](TqvBarCustomizingForm* d) { d->StyleChanged(); });
}

void CustomizingFormOptionsChanged() {
  Tell([](TqvBarCustomizingForm* d) { d->RefreshOptions(); });
}

void CustomizingFormBarChanged(TqvBar* Bar) {
  Tell([&](TqvBarCustomizingForm* d) { d->BarChanged(Bar); });
}

void CustomizingFormItemDestroyed(TqvBarItem* Item) {
  Tell([&](TqvBarCustomizingForm* d) { d->ItemDestroyed(Item); });
}
