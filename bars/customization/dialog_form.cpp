// The customization dialog: construction, window, activation, closing and
// page changes.
// Unit qvBarCustForm.
#include "bars/customization/dialog_form.h"

#include "bars/customization/commands_list.h"
#include "bars/customization/toolbar_check_list.h"
#include "bars/customization/dialog.h"
#include "bars/customization/open_dialog.h"
#include "bars/customization/options_page.h"
#include "bars/customization/customizing_popup.h"
#include "bars/items/item.h"
#include "bars/manager/manager.h"
#include "bars/text_meter.h"
#include "platform/controls/application.h"
#include "platform/controls/form_designer.h"
#include "platform/controls/message_box.h"
#include "platform/controls/stdctrls/bit_btn.h"
#include "platform/controls/stdctrls/button.h"
#include "platform/controls/stdctrls/check_box.h"
#include "platform/controls/stdctrls/label.h"
#include "platform/controls/stdctrls/list_box.h"
#include "platform/controls/stdctrls/page_control.h"
#include "platform/core/form_parts.h"
#include "platform/core/string_table.h"
#include "platform/core/text.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/font.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_send.h"
#include "platform/win/messages.h"
#include "platform/win/styles.h"

namespace {

// Label and page texts of the stored form, replaced from the string table.
const TqvFormPartText Texts[] = {
    {"tsToolbars", 39219},      {"tsCommands", 39220},    {"tsOptions", 39221},  {"LabelToolbars", 39222},
    {"BNew", 39223},            {"BRename", 39224},       {"BDelete", 39225},    {"BReset", 39226},
    {"LabelCategories", 39229}, {"LabelCommands", 39230}, {"LabelDescription", 39231},
};

}  // namespace

IMPLEMENT_COMPONENT(TqvBarCustomizingForm, TForm, nullptr);

TqvBarCustomizingForm::TqvBarCustomizingForm(TComponent* AOwner) : TForm(AOwner) {}

TqvBarCustomizingForm::~TqvBarCustomizingForm() = default;

TqvBarCustomizingForm* TqvBarCustomizingForm::CreateFor(TqvBarManager* Manager) {
  // Owned by Application, so it lives until freed or released, not as long as the manager's form.
  auto* form = new TqvBarCustomizingForm(Application);
  form->FManager = Manager;
  // Lets Notification learn when the manager is removed.
  Manager->FreeNotification(form);
  // FManager is set before AfterConstruction and Build, which read it.
  form->AfterConstruction();
  form->Build();
  return form;
}

void TqvBarCustomizingForm::Build() {
  Font()->SetName(FManager->Font()->Name());
  Font()->SetCharset(FManager->Font()->Charset());
  // Each part is looked up by name in the stored form.
  PageControl1 = FindPart<TPageControl>(this, "PageControl1");
  tsToolbars = FindPart<TTabSheet>(this, "tsToolbars");
  tsCommands = FindPart<TTabSheet>(this, "tsCommands");
  tsOptions = FindPart<TTabSheet>(this, "tsOptions");
  BNew = FindPart<TButton>(this, "BNew");
  BRename = FindPart<TButton>(this, "BRename");
  BDelete = FindPart<TButton>(this, "BDelete");
  BReset = FindPart<TButton>(this, "BReset");
  BClose = FindPart<TButton>(this, "BClose");
  BHelp = FindPart<TBitBtn>(this, "BHelp");
  LCategories = FindPart<TListBox>(this, "LCategories");
  LDescription = FindPart<TLabel>(this, "LDescription");
  tsAllCommands = FindPart<TTabSheet>(this, "tsAllCommands");
  tsGroups = FindPart<TTabSheet>(this, "tsGroups");
  // Texts come first, as PlaceCloseButton sizes the Close button to its loaded caption.
  LoadTexts();
  BuildPopups();
  BHelp->OnClick = [this](TObject*) {
    if (FManager) FManager->DoHelpButtonClick();
  };
  HelpButtonChanged();

  FBarsList = new TCheckListBox(this);
  ReplacePlaceholder("lbBarsList", FBarsList);
  // Row height is the list font's text height plus 2.
  FBarsList->SetItemHeight(TqvTextMeter(FBarsList->Font()).Height("0") + 2);
  FBarsList->OnClick = [this](TObject*) { UpdateToolbarButtons(); };
  // Reset is offered only at run time and when the manager can reset.
  BReset->SetVisible(!Designing() && FManager->CanReset());
  BNew->OnClick = TNotifyEvent(this, &TqvBarCustomizingForm::NewBarClick);
  BRename->OnClick = TNotifyEvent(this, &TqvBarCustomizingForm::RenameBarClick);
  BDelete->OnClick = TNotifyEvent(this, &TqvBarCustomizingForm::DeleteBarClick);
  BReset->OnClick = TNotifyEvent(this, &TqvBarCustomizingForm::ResetBarClick);
  BClose->OnClick = [this](TObject*) { Close(); };

  FCommandsList = new TCommandsListBox(this);
  // Takes the placeholder's parent, bounds, tab order and labels.
  ReplacePlaceholder("lbCommands", FCommandsList);
  FCommandsList->OnClick = TNotifyEvent(this, &TqvBarCustomizingForm::CommandClick);
  FCommandsList->OnKeyDown = TKeyEvent(this, &TqvBarCustomizingForm::CommandKeyDown);
  LCategories->OnClick = TNotifyEvent(this, &TqvBarCustomizingForm::CategoryClick);
  LCategories->OnKeyDown = TKeyEvent(this, &TqvBarCustomizingForm::CategoryKeyDown);
  LCategories->OnMouseDown = TMouseEvent(this, &TqvBarCustomizingForm::CategoryMouseDown);
  LCategories->OnDragOver = TDragOverEvent(this, &TqvBarCustomizingForm::CategoryDragOver);
  LCategories->OnEndDrag = TEndDragEvent(this, &TqvBarCustomizingForm::CategoryEndDrag);
  BuildDesignPages();

  // FOptions must exist before StyleChanged below calls RefreshOptions.
  FOptions = std::make_unique<TOptionsPanel>(this);
  PageControl1->OnChange = TNotifyEvent(this, &TqvBarCustomizingForm::PageChange);

  // The lists are filled last, once every control and handler exists; FillCategories ends in
  // CategoryClick, and StyleChanged refills commands and options.
  FillBarsList();
  FillCategories();
  StyleChanged();
  FillAllCommands();
  FillGroups(nullptr);
}

// The All commands and Groups pages serve the designer only.
void TqvBarCustomizingForm::BuildDesignPages() {
  LAllCommands = CreateAllCommandsList();
  ReplacePlaceholder("LAllCommands", LAllCommands);
  CBShortCutCommands = FindPart<TCheckBox>(this, "CBShortCutCommands");
  LAllCommands->OnClick = TNotifyEvent(this, &TqvBarCustomizingForm::AllCommandsClick);
  // Toggling the check box refills the list, then reselects the designer's item in it.
  CBShortCutCommands->OnClick = [this](TObject*) {
    FillAllCommands();
    RefreshAllCommandsSelection();
  };
  lbGroups = FindPart<TListBox>(this, "lbGroups");
  lbGroupItems = FindPart<TListBox>(this, "lbGroupItems");
  BGroupAdd = FindPart<TButton>(this, "BGroupAdd");
  BGroupDelete = FindPart<TButton>(this, "BGroupDelete");
  BGroupItemAdd = FindPart<TButton>(this, "BGroupItemAdd");
  BGroupItemDelete = FindPart<TButton>(this, "BGroupItemDelete");
  BMoveUp = FindPart<TButton>(this, "BMoveUp");
  BMoveDown = FindPart<TButton>(this, "BMoveDown");
  // One row height for both group lists: the font's text height plus 2.
  const int rowHeight = TqvTextMeter(lbGroups->Font()).Height("Qq") + 2;
  for (TListBox* list : {lbGroups, lbGroupItems}) {
    list->SetItemHeight(rowHeight);
    list->OnDrawItem = TDrawItemEvent(this, &TqvBarCustomizingForm::DrawGroupRow);
    list->OnKeyDown = TKeyEvent(this, &TqvBarCustomizingForm::GroupListKeyDown);
    list->OnEnter = TNotifyEvent(this, &TqvBarCustomizingForm::GroupListEnter);
  }
  lbGroups->OnClick = TNotifyEvent(this, &TqvBarCustomizingForm::GroupsClick);
  lbGroupItems->OnClick = TNotifyEvent(this, &TqvBarCustomizingForm::GroupItemsClick);
  BGroupAdd->OnClick = [this](TObject*) { AddGroup(); };
  BGroupDelete->OnClick = [this](TObject*) { DeleteGroup(); };
  BGroupItemAdd->OnClick = [this](TObject*) { AddGroupItems(); };
  BGroupItemDelete->OnClick = [this](TObject*) { DeleteGroupItems(); };
  BMoveUp->OnClick = [this](TObject*) { MoveGroupSelection(-1); };
  BMoveDown->OnClick = [this](TObject*) { MoveGroupSelection(1); };
  tsAllCommands->SetTabVisible(Designing());
  tsGroups->SetTabVisible(Designing());
}

void TqvBarCustomizingForm::HelpButtonChanged() {
  if (!FManager) return;
  // Glyph and visibility follow the manager each time its settings change.
  BHelp->SetGlyph(FManager->HelpButtonGlyph());
  BHelp->SetVisible(FManager->ShowHelpButton());
}

void TqvBarCustomizingForm::LoadTexts() {
  SetCaption(LoadStr(39228));
  for (const TqvFormPartText& t : Texts) {
    auto* control = FindPart<TControl>(this, t.Name);
    // Parts absent from the form are skipped.
    if (control) control->SetText(LoadStr(t.Ident));
  }
  BClose->SetCaption(LoadStr(39227));
  PlaceCloseButton();
}

// The Close button fits its caption in the manager's font and stays at the
// right of its panel.
void TqvBarCustomizingForm::PlaceCloseButton() {
  // The right edge stays put, so the button grows leftward: a caption 40 wide gives a width of 89
  // ending where it ended before.
  int width = TqvTextMeter(FManager->Font()).Width(BClose->Caption()) + 49;
  int right = BClose->Left() + BClose->Width();
  BClose->SetBounds(right - width, BClose->Top(), width, BClose->Height());
}

void TqvBarCustomizingForm::ReplacePlaceholder(const char* Name, TControl* Replacement) {
  auto* placeholder = FindPart<TControl>(this, Name);
  // The replacement takes the placeholder's parent and bounds, then, when both are windowed, its
  // tab order and the labels focusing it, before the placeholder is freed.
  Replacement->SetParent(placeholder->Parent());
  Replacement->SetBounds(placeholder->Left(), placeholder->Top(), placeholder->Width(), placeholder->Height());
  auto* windowed = dynamic_cast<TWinControl*>(Replacement);
  if (auto* windowedPlaceholder = dynamic_cast<TWinControl*>(placeholder); windowed && windowedPlaceholder) {
    windowed->SetTabOrder(windowedPlaceholder->TabOrder());
    for (int i = 0; i < ComponentCount(); ++i) {
      auto* label = dynamic_cast<TLabel*>(Components(i));
      if (label && label->FocusControl() == windowedPlaceholder) label->SetFocusControl(windowed);
    }
  }
  placeholder->Free();
}

// False once the manager has been removed.
bool TqvBarCustomizingForm::Designing() const { return FManager && FManager->IsDesigning(); }

IDesigner* TqvBarCustomizingForm::Designer() const {
  TCustomForm* form = FManager ? FManager->OwnerForm() : nullptr;
  return form ? form->Designer() : nullptr;
}

bool TqvBarCustomizingForm::Confirm(int Message, const std::string& Name) const {
  // The string table message is formatted with Name; true only for OK.
  return Application->MessageBox(Format(LoadStr(Message), Name), Application->Title(),
                                 MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

// A pop-up owned by the customized form, so it stays in front of it.
void TqvBarCustomizingForm::CreateParams(TCreateParams& Params) {
  TForm::CreateParams(Params);
  // The style is replaced, not added to: a captioned pop-up with a system menu.
  Params.Style = WS_POPUP | WS_CLIPSIBLINGS | WS_CAPTION | WS_SYSMENU;
  Params.ExStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
  Params.WindowClass.style |= CS_SAVEBITS | CS_OWNDC;
  TCustomForm* owner = FManager ? FManager->OwnerForm() : nullptr;
  // The owner is set only when the owner form's window exists.
  if (owner && owner->HandleAllocated()) Params.WndParent = owner->Handle();
}

// The owner form shows an activation change of the dialog as its own.
void TqvBarCustomizingForm::WMActivate(TMessage& Message) {
  TForm::WMActivate(Message);
  TCustomForm* owner = FManager ? FManager->OwnerForm() : nullptr;
  HWND other = HWND(Message.LParam);
  // The activation is forwarded unless the other window in the change is the owner itself.
  if (owner && owner->HandleAllocated() && other != owner->Handle())
    SendMessage(owner->Handle(), WM_ACTIVATE, Message.WParam, Message.LParam);
  // On activation, with no customizing popup open, the current page is synced again, for example
  // to an item selected in the designer meanwhile.
  if (LOWORD(Message.WParam) != WA_INACTIVE && !CurrentCustomizingPopup()) PageChange(this);
}

void TqvBarCustomizingForm::DoClose(TCloseAction& Action) {
  TForm::DoClose(Action);
  // Closing re-enables the forms and frees the dialog rather than hiding it.
  EnableCustomizedForms();
  Action = caFree;
}

void TqvBarCustomizingForm::BeforeDestruction() {
  TqvBarManager* manager = FManager;
  // FManager is cleared first, so Designing and the handlers see no manager during teardown;
  // CustomizingDialogGone then ends customizing and forgets the dialog.
  FManager = nullptr;
  if (manager) manager->RemoveFreeNotification(this);
  CustomizingDialogGone(this, manager);
  // The designer's selection returns to the manager unless the manager is being destroyed too.
  if (manager && manager->IsDesigning() && !manager->IsDestroying())
    if (TCustomForm* form = manager->OwnerForm()) form->Designer()->SelectComponent(manager);
  TForm::BeforeDestruction();
}

// A manager that goes takes its dialog with it.
void TqvBarCustomizingForm::Notification(TComponent* AComponent, TOperation Operation) {
  TForm::Notification(AComponent, Operation);
  if (Operation != opRemove || AComponent != FManager) return;
  // Forms are re-enabled and the dialog is released, freed later rather than inside the
  // notification.
  FManager = nullptr;
  EnableCustomizedForms();
  Release();
}

void TqvBarCustomizingForm::PageChange(TObject*) {
  if (!FManager) return;
  TTabSheet* page = PageControl1->ActivePage();
  if (page == tsToolbars) {
    UpdateToolbarButtons();
  } else if (page == tsCommands) {
    // At run time there is no designer selection, so the command row's own click refreshes the
    // description.
    std::vector<TPersistent*> selection = Designing() ? Designer()->Selections() : std::vector<TPersistent*>{};
    auto* item = selection.size() == 1 ? dynamic_cast<TqvBarItem*>(selection[0]) : nullptr;
    if (item) SelectItem(item, false);
    else CommandClick(this);
  } else if (page == tsAllCommands) {
    RefreshAllCommandsSelection();
  } else if (page == tsGroups) {
    PassGroupSelection();
  }
}

void TqvBarCustomizingForm::StyleChanged() {
  RefreshCommands();
  RefreshOptions();
  // The dialog's own BarManager1 takes the customized manager's style.
  BarManager1->SetStyle(FManager->Style());
  FCommandsList->ApplyStyle();
}

void TqvBarCustomizingForm::RefreshOptions() { FOptions->Refresh(); }
