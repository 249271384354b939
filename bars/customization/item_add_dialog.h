#pragma once
// The item add dialog: creates a new item of a registered item class, with
// a name, category and caption, for the manager's form.
// Unit qvBarItemEd.

#include <string>

#include "platform/controls/form.h"

class TButton;
class TComboBox;
class TEdit;
class TqvBarItem;
class TqvBarManager;

class TqvBarItemAddEditor : public TForm {
  DECLARE_CLASS(TqvBarItemAddEditor, TForm)
public:
  explicit TqvBarItemAddEditor(TComponent* AOwner);

  // Fills the lists for Manager, selecting Category (the first when it is
  // no valid index) and the first class, and proposes a name.
  void Prepare(TqvBarManager* Manager, int Category);
  // The item OK created; null until then.
  TqvBarItem* CreatedItem() const { return FCreatedItem; }

  // Components of the stored form, found once it is read.
  TComboBox* ComboBox1 = nullptr;  // item classes
  TComboBox* ComboBox2 = nullptr;  // categories
  TEdit* Edit1 = nullptr;          // name
  TEdit* Edit2 = nullptr;          // caption
  TButton* BOk = nullptr;
  TButton* BCancel = nullptr;

  // Handlers, bound by name from the stored form.
  void ComboBox1Change(TObject* Sender);
  void BOkClick(TObject* Sender);

protected:
  void Loaded() override;

private:
  void ProposeName();
  // Creates the item; on any failure it is freed and false answered.
  bool CreateItem();

  TqvBarManager* FManager = nullptr;
  TqvBarItem* FCreatedItem = nullptr;
};

// The class name without its first letter and the smallest number from 1
// that no item of Manager has as its name, in any letter case.
std::string ProposedItemName(const TqvBarManager* Manager, const std::string& ClassName);

// The new item, or null when cancelled.
TqvBarItem* ShowItemAddDialog(TqvBarManager* Manager, int Category);
