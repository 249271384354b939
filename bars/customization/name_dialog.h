#pragma once
// The name dialog: asks for the name of a new toolbar or category, or for
// a new name of one. OK is enabled only while the name is not empty; a
// toolbar name another bar has keeps the dialog open.
// Unit qvBarNameEd.

#include <string>

#include "platform/controls/form.h"

class TButton;
class TEdit;
class TLabel;
class TqvBar;
class TqvBarManager;

class TqvBarNameEd : public TForm {
  DECLARE_CLASS(TqvBarNameEd, TForm)
public:
  explicit TqvBarNameEd(TComponent* AOwner) : TForm(AOwner) {}
  bool CloseQuery() override;

  TLabel* LName = nullptr;
  TEdit* EName = nullptr;
  TButton* BOK = nullptr;
  TButton* BCancel = nullptr;
  bool CategoryMode = false;
  TqvBarManager* Manager = nullptr;
  // The toolbar being renamed; null for a new one.
  TqvBar* Bar = nullptr;

protected:
  void Loaded() override;

private:
  void NameChange(TObject* Sender);
};

// Mode: 0 add (category) or new (toolbar), 1 insert (category) or rename
// (toolbar), 2 rename (category). Bar is the toolbar being renamed, null
// for a new one. True when confirmed with OK; Name then holds the text.
bool ShowNameDialog(std::string& Name, bool IsCategory, int Mode, TqvBar* Bar, TqvBarManager* Manager);
