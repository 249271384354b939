#pragma once
// The add-group-items dialog: picks items and groups for a bar group from
// one list: the manager's other groups under a heading, then each
// category's commands under the category's name. Members of the group show
// greyed.
// Unit qvBarAddGroupItemsEd.

#include <vector>

#include "platform/controls/form.h"
#include "platform/controls/stdctrls/list_box.h"

class TButton;
class TComponent;
class TqvBarGroup;

class TfrmAddGroupItems : public TForm {
  DECLARE_CLASS(TfrmAddGroupItems, TForm)
public:
  explicit TfrmAddGroupItems(TComponent* AOwner);

  // Lists the rows for Group.
  void Prepare(TqvBarGroup* Group);
  // The objects of the selected rows; headings give none.
  std::vector<TComponent*> SelectedObjects() const;

  // Components of the stored form, found once it is read.
  TListBox* lbGroupItems = nullptr;
  TButton* btnOk = nullptr;
  TButton* btnCancel = nullptr;

  // Handlers, bound by name from the stored form.
  void lbGroupItemsDrawItem(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State);

protected:
  void Loaded() override;
  void DoShow() override;
  void BeforeDestruction() override;

private:
  void AddHeading(const std::string& Text);
  void AddRows(const std::vector<TComponent*>& Objects);
  // The list's own procedure, kept while the dialog lives: it never erases
  // its background, and repaints whole when its width changes, since the
  // rows split at their middle.
  void SubclassList();
  void RestoreListProcedure();

  TqvBarGroup* FGroup = nullptr;
  WNDPROC FFormerListProc;
  HWND FSubclassedList = nullptr;
  int FListWidth = 0;
};

// True when confirmed; List receives the chosen items and groups.
bool ShowAddGroupItemsDialog(TqvBarGroup* Group, std::vector<TComponent*>& List);
