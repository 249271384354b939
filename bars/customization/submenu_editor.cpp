// The submenu editor.
// Unit qvBarPopupMenuEd.
#include "bars/customization/submenu_editor.h"

#include "bars/customization/dialog.h"
#include "bars/customization/open_dialog.h"
#include "bars/items/item.h"
#include "bars/items/item_link.h"
#include "bars/manager/manager.h"
#include "bars/menus/submenu_window.h"
#include "platform/controls/application.h"
#include "platform/core/string_table.h"
#include "platform/core/weak_ref.h"
#include "platform/win/focus.h"
#include "platform/win/message_codes.h"
#include "platform/win/messages.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"

namespace {
// The one editor ShowSubMenuEditor makes and then reuses; BeforeDestruction clears it when that
// editor goes, so every free function below tests it before use.
TqvBarSubMenuEditor* OpenEditor = nullptr;
}  // namespace

IMPLEMENT_COMPONENT(TqvBarSubMenuEditor, TForm, nullptr);

TqvBarSubMenuEditor::TqvBarSubMenuEditor(TComponent* AOwner) : TForm(AOwner) {}

// Owned like the customization dialog, so it stays above the same form.
void TqvBarSubMenuEditor::CreateParams(TCreateParams& Params) {
  TForm::CreateParams(Params);
  Params.Style |= WS_POPUP | WS_CAPTION | WS_SYSMENU;
  Params.ExStyle |= WS_EX_DLGMODALFRAME;
  Params.WindowClass.style |= CS_SAVEBITS | CS_OWNDC;
  // The editor takes the dialog's own owner window (GW_OWNER of its handle), not the dialog;
  // without a dialog handle the parent stays as TForm set it.
  TCustomForm* dialog = CustomizingForm();
  if (dialog && dialog->HandleAllocated()) Params.WndParent = GetWindow(dialog->Handle(), GW_OWNER);
}

void TqvBarSubMenuEditor::SetLinks(TqvBarItemLinks* Value) {
  // The same collection returns here, so an open submenu window stays open.
  if (Value == FLinks) return;
  // The window belongs to the former links, so it closes before FLinks changes.
  CloseSubMenu();
  if (FLinksOwner) RemoveFreeNotification(FLinksOwner);
  FLinks = Value;
  // Only a component owner can send the free notification; any other owner leaves FLinksOwner null
  // and none is asked for.
  FLinksOwner = Value ? dynamic_cast<TComponent*>(Value->OwnerObject()) : nullptr;
  if (!Value) {
    // Free ends the editor, and BeforeDestruction clears OpenEditor, so nothing may touch members
    // after it.
    Free();
    return;
  }
  if (FLinksOwner) FreeNotification(FLinksOwner);
  // A hidden editor opens its window later, when WMActivate sees it activated.
  if (HandleAllocated() && IsWindowVisible(Handle())) OpenSubMenu();
}

TqvBarSubMenuControl* TqvBarSubMenuEditor::SubMenu() const {
  // A window already closing counts as gone, so callers never reach one being freed.
  return FSubMenu && !FSubMenu->Closing() ? FSubMenu.Get() : nullptr;
}

void TqvBarSubMenuEditor::OpenSubMenu() {
  if (!FLinks || !HandleAllocated()) return;
  TqvBarManager* manager = FLinks->BarManager();
  TqvBarItem* dragged = manager ? manager->DraggedItem() : nullptr;
  if (dragged && !CanInsertItemInto(FLinks->OwnerObject(), dragged)) return;
  // Links that already have a window get no second one.
  if (FLinks->BarControl()) return;
  FSubMenu = FLinks->CreateBarControl();
  // Placed flush under the editor: same left, top at the editor's top plus its height.
  FSubMenu->SetBounds(Left(), Top() + Height(), FSubMenu->Width(), FSubMenu->Height());
  FSubMenu->SetOwnerHeight(Height());
  FSubMenu->ShowSubMenu();
  // ShowSubMenu may leave the window closing; then its width is not taken.
  if (!SubMenu()) return;
  FSubMenuWidth = FSubMenu->Width();
  // The editor takes the submenu's width, and LimitSize then holds it there.
  SetWidth(FSubMenuWidth);
}

void TqvBarSubMenuEditor::CloseSubMenu() {
  // FSubMenu is cleared even when the window was already closing.
  if (TqvBarSubMenuControl* window = SubMenu()) window->FreeSubMenu();
  FSubMenu = nullptr;
}

void TqvBarSubMenuEditor::FollowMove() {
  TqvBarSubMenuControl* window = SubMenu();
  if (!window || !window->HandleAllocated()) return;
  // Runs after every WM_WINDOWPOSCHANGED, so the window stays under the editor; its size and z
  // order stay and it shows without activation.
  SetWindowPos(window->Handle(), nullptr, Left(), Top() + Height(), 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

// The height stays; the width is the submenu window's.
void TqvBarSubMenuEditor::LimitSize(MINMAXINFO& Info) const {
  // With a height of 24, minimum and maximum track height are both 24, so the editor cannot be
  // resized vertically; the width is fixed only once a submenu was opened.
  Info.ptMinTrackSize.Y = Info.ptMaxTrackSize.Y = Height();
  if (FSubMenuWidth <= 0) return;
  Info.ptMaxSize.X = FSubMenuWidth;
  Info.ptMinTrackSize.X = Info.ptMaxTrackSize.X = FSubMenuWidth;
}

// The close box closes the submenu window first; a press elsewhere on the
// frame brings it back (an outside press closes an open menu).
void TqvBarSubMenuEditor::NonClientPress(TMessage& Message) {
  if (Message.WParam == WPARAM(HTCLOSE)) {
    CloseSubMenu();
  } else {
    SetActiveWindow(Handle());
    OpenSubMenu();
  }
}

void TqvBarSubMenuEditor::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_GETMINMAXINFO:
      TForm::Dispatch(Message);
      // Runs after the base fills the record, so these limits win.
      LimitSize(*RecordOf<WM_GETMINMAXINFO>(Message.LParam));
      return;
    case WM_WINDOWPOSCHANGED:
      TForm::Dispatch(Message);
      FollowMove();
      return;
    case WM_NCLBUTTONDOWN: {
      // The weak reference tells whether the editor outlived NonClientPress; the base handler runs
      // only then.
      TWeakRef watch(this);
      NonClientPress(Message);
      if (watch.Alive()) TForm::Dispatch(Message);
      return;
    }
    default: TForm::Dispatch(Message);
  }
}

void TqvBarSubMenuEditor::WMActivate(TMessage& Message) {
  TForm::WMActivate(Message);
  // Both WA_ACTIVE and WA_CLICKACTIVE open the window.
  if (LOWORD(Message.WParam) != WA_INACTIVE) OpenSubMenu();
}

void TqvBarSubMenuEditor::DoClose(TCloseAction& Action) {
  TForm::DoClose(Action);
  // Set after the base, so closing always frees the editor whatever the base chose.
  Action = caFree;
}

// The links went with their owner, and with them their submenu window.
void TqvBarSubMenuEditor::Notification(TComponent* AComponent, TOperation Operation) {
  TForm::Notification(AComponent, Operation);
  // Only removal of the links' owner concerns the editor.
  if (Operation != opRemove || AComponent != FLinksOwner) return;
  FLinksOwner = nullptr;
  FLinks = nullptr;
  // No CloseSubMenu here: the window went with the links.
  FSubMenu = nullptr;
  // During the editor's own destruction no second Free runs.
  if (!ComponentState().Contains(csDestroying)) Free();
}

void TqvBarSubMenuEditor::BeforeDestruction() {
  // The window closes while FLinks still names its links; then the notification is dropped and the
  // global forgotten.
  CloseSubMenu();
  if (FLinksOwner) RemoveFreeNotification(FLinksOwner);
  FLinksOwner = nullptr;
  FLinks = nullptr;
  if (OpenEditor == this) OpenEditor = nullptr;
  TForm::BeforeDestruction();
}

void ShowSubMenuEditor(TqvBarItemLinks* Links) {
  if (!Links) return;
  if (TqvBarManager* manager = Links->BarManager()) {
    manager->SetCustomizing(true);
    // SetCustomizing may not take effect; the commands page shows only if the manager is now
    // customizing.
    if (manager->IsCustomizing()) CustomizingFormShowCommandsPage();
  }
  if (!OpenEditor) {
    OpenEditor = TCustomForm::Create<TqvBarSubMenuEditor>(nullptr);
    OpenEditor->SetCaption(LoadStr(39214));
  }
  // Height 0 leaves just the caption; the submenu window below holds the links.
  OpenEditor->SetClientHeight(0);
  OpenEditor->SetLinks(Links);
  // Pending messages may free the editor, which clears OpenEditor, hence the test before Show.
  Application->ProcessMessages();
  if (OpenEditor) OpenEditor->Show();
}

TCustomForm* OpenSubMenuEditor() { return OpenEditor; }

void ActivateSubMenuEditor() {
  if (OpenEditor) OpenEditor->OpenSubMenu();
}

void FreeSubMenuEditor() {
  // BeforeDestruction clears OpenEditor as the editor goes.
  if (OpenEditor) OpenEditor->Free();
}

void FollowWithSubMenuEditor(UINT PosFlags) {
  if (!OpenEditor || !OpenEditor->HandleAllocated()) return;
  // SW_SHOWNA shows it without activation.
  if (PosFlags & SWP_SHOWWINDOW) ShowWindow(OpenEditor->Handle(), SW_SHOWNA);
  if (PosFlags & SWP_HIDEWINDOW) ShowWindow(OpenEditor->Handle(), SW_HIDE);
}
