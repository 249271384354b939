// The item add dialog.
// Unit qvBarItemEd.
#include "bars/customization/item_add_dialog.h"

#include "bars/manager/categories.h"
#include "bars/customization/open_dialog.h"
#include "bars/items/item.h"
#include "bars/items/item_classes.h"
#include "bars/manager/manager.h"
#include "platform/controls/edit.h"
#include "platform/controls/stdctrls/button.h"
#include "platform/controls/stdctrls/combo_box.h"
#include "platform/core/form_parts.h"
#include "platform/core/properties.h"
#include "platform/core/text.h"
#include "platform/gfx/font.h"

namespace {

// Registers the handlers by name, so the stored form's events can bind to them.
void PublishItemAddEditor(TMetaClass& cls) {
  using T = TqvBarItemAddEditor;
  TPropertyBuilder<T> p(cls);
  p.Method("ComboBox1Change", &T::ComboBox1Change);
  p.Method("BOkClick", &T::BOkClick);
}

// SameText compares without letter case, so a name differing only in case counts as taken.
bool ItemNameTaken(const TqvBarManager* Manager, const std::string& Name) {
  for (int i = 0; i < Manager->ItemCount(); ++i)
    if (SameText(Manager->Items(i)->Name(), Name)) return true;
  return false;
}

}  // namespace

IMPLEMENT_COMPONENT(TqvBarItemAddEditor, TForm, &PublishItemAddEditor);

TqvBarItemAddEditor::TqvBarItemAddEditor(TComponent* AOwner) : TForm(AOwner) {}

void TqvBarItemAddEditor::Loaded() {
  TForm::Loaded();
  // The parts are found only after the stored form has been read. Prepare and the handlers rely on
  // these pointers being set.
  ComboBox1 = FindPart<TComboBox>(this, "ComboBox1");
  ComboBox2 = FindPart<TComboBox>(this, "ComboBox2");
  Edit1 = FindPart<TEdit>(this, "Edit1");
  Edit2 = FindPart<TEdit>(this, "Edit2");
  BOk = FindPart<TButton>(this, "BOk");
  BCancel = FindPart<TButton>(this, "BCancel");
}

std::string ProposedItemName(const TqvBarManager* Manager, const std::string& ClassName) {
  // The empty guard keeps substr(1) from being called on an empty string. Example: class "TAbc"
  // proposes "Abc1", or "Abc2" when "Abc1" (in any case) exists.
  std::string base = ClassName.empty() ? ClassName : ClassName.substr(1);
  for (int number = 1;; ++number) {
    std::string name = base + std::to_string(number);
    if (!ItemNameTaken(Manager, name)) return name;
  }
}

void TqvBarItemAddEditor::Prepare(TqvBarManager* Manager, int Category) {
  FManager = Manager;
  TqvBarManagerCategories* categories = Manager->Categories();
  for (int i = 0; i < categories->Count(); ++i) ComboBox2->Items()->Add(categories->Strings(i));
  // Category picks the category row; an index outside the category list selects row 0.
  ComboBox2->SetItemIndex(Category >= 0 && Category < categories->Count() ? Category : 0);
  for (int i = 0; i < RegisteredBarItemClassCount(); ++i)
    ComboBox1->Items()->Add(RegisteredBarItemClass(i)->ClassName());
  ComboBox1->SetItemIndex(0);
  ProposeName();
  SetActiveControl(Edit1);
}

void TqvBarItemAddEditor::ProposeName() {
  // When no class is returned for the selected row, the name field keeps its text.
  const TMetaClass* itemClass = RegisteredBarItemClass(ComboBox1->ItemIndex());
  if (itemClass) Edit1->SetText(ProposedItemName(FManager, itemClass->ClassName()));
}

void TqvBarItemAddEditor::ComboBox1Change(TObject* Sender) { ProposeName(); }

bool TqvBarItemAddEditor::CreateItem() {
  const TMetaClass* itemClass = RegisteredBarItemClass(ComboBox1->ItemIndex());
  if (!itemClass) return false;
  TqvBarItem* item = nullptr;
  try {
    // The item is created with the manager's owner as its owner, so it outlives this dialog.
    item = dynamic_cast<TqvBarItem*>(itemClass->Create(FManager->Owner()));
    if (!item) return false;
    item->SetName(Edit1->Text());
    item->SetCategory(ComboBox2->ItemIndex());
    item->SetCaption(Edit2->Text());
    FManager->DesignerModified();
  } catch (const std::exception&) {
    // Any std::exception thrown while creating or setting up the item frees whatever was made, and
    // false is answered.
    if (item) item->Free();
    return false;
  }
  FCreatedItem = item;
  return true;
}

// A refused item leaves no trace: the user gets a fresh name to try.
void TqvBarItemAddEditor::BOkClick(TObject* Sender) {
  if (CreateItem()) return;
  // mrNone cancels the close that OK would cause, so the dialog stays open with a freshly proposed
  // name.
  SetModalResult(mrNone);
  ProposeName();
}

TqvBarItem* ShowItemAddDialog(TqvBarManager* Manager, int Category) {
  // TOwned frees the dialog on return. The created item is not owned by the dialog.
  TOwned<TqvBarItemAddEditor> dialog(TCustomForm::Create<TqvBarItemAddEditor>(nullptr));
  if (TCustomForm* customizing = CustomizingForm()) dialog->Font()->Assign(customizing->Font());
  dialog->Prepare(Manager, Category);
  // CreatedItem is only set by a successful OK, so returning null here also covers a cancel.
  return dialog->ShowModal() == mrOk ? dialog->CreatedItem() : nullptr;
}
