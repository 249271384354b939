// The name dialog.
// Unit qvBarNameEd.
#include "bars/customization/name_dialog.h"

#include "bars/windows/bar.h"
#include "bars/customization/open_dialog.h"
#include "bars/manager/manager.h"
#include "platform/controls/application.h"
#include "platform/controls/edit.h"
#include "platform/controls/message_box.h"
#include "platform/controls/stdctrls/button.h"
#include "platform/controls/stdctrls/label.h"
#include "platform/core/form_parts.h"
#include "platform/core/string_table.h"
#include "platform/core/text.h"
#include "platform/gfx/font.h"

IMPLEMENT_COMPONENT(TqvBarNameEd, TForm, nullptr);

// The part lookups bind the fields, so LName, EName, BOK and BCancel stay null until this runs;
// the change handler then keeps BOK in step with the typed text.
void TqvBarNameEd::Loaded() {
  TForm::Loaded();
  LName = FindPart<TLabel>(this, "LName");
  EName = FindPart<TEdit>(this, "EName");
  BOK = FindPart<TButton>(this, "BOK");
  BCancel = FindPart<TButton>(this, "BCancel");
  EName->OnChange = TNotifyEvent(this, &TqvBarNameEd::NameChange);
}

void TqvBarNameEd::NameChange(TObject*) { BOK->SetEnabled(!EName->Text().empty()); }

// A toolbar may not take the caption of another toolbar.
bool TqvBarNameEd::CloseQuery() {
  if (!TForm::CloseQuery()) return false;
  // Cancel, category names and a dialog without a manager close without the caption check.
  if (ModalResult() != mrOk || CategoryMode || !Manager) return true;
  std::string name = EName->Text();
  TqvBar* other = Manager->BarByCaption(name);
  // The toolbar being renamed may keep its own caption; with a null Bar, any existing caption
  // clashes.
  if (!other || other == Bar) return true;
  // Returning false after the message keeps the dialog open so the name can be edited.
  Application->MessageBox(Format(LoadStr(39011), name), Application->Title(), MB_OK | MB_ICONERROR);
  return false;
}

bool ShowNameDialog(std::string& Name, bool IsCategory, int Mode, TqvBar* Bar, TqvBarManager* Manager) {
  TOwned<TqvBarNameEd> dialog(TCustomForm::Create<TqvBarNameEd>(nullptr));
  // The dialog uses the open customization dialog's font, if one is open.
  if (TCustomForm* customizing = CustomizingForm()) dialog->Font()->Assign(customizing->Font());
  dialog->CategoryMode = IsCategory;
  dialog->Manager = Manager;
  dialog->Bar = Bar;
  // For a category the id is 39314 plus Mode (Mode 2 gives 39316); for a toolbar, Mode 0 gives
  // 39317 and any other Mode gives 39318.
  int caption = IsCategory ? 39314 + Mode : Mode == 0 ? 39317 : 39318;
  dialog->SetCaption(LoadStr(caption));
  dialog->LName->SetCaption(LoadStr(IsCategory ? 39324 : 39325));
  dialog->BOK->SetCaption(LoadStr(39210));
  dialog->BCancel->SetCaption(LoadStr(39211));
  dialog->EName->SetText(Name);
  // BOK's state is set here directly, so it does not depend on whether SetText raises OnChange.
  dialog->BOK->SetEnabled(!Name.empty());
  dialog->SetActiveControl(dialog->EName);
  // On cancel, Name keeps the value it came in with.
  if (dialog->ShowModal() != mrOk) return false;
  Name = dialog->EName->Text();
  return true;
}
