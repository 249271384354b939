#pragma once
// TqvBarCustomizingForm: the modeless customization dialog of a bar
// manager, read from its stored form. Toolbars page: switch, create,
// rename, delete and reset bars; Commands page: browse the commands by
// category and drag them onto bars; Options page: the manager's options,
// written at once. At design time the category and command lists also
// edit categories and commands (through two popup menus of the dialog's
// own bar manager), list all commands and edit the bar groups, through the
// owner form's designer.
// Unit qvBarCustForm.

#include <memory>
#include <string>
#include <vector>

#include "platform/controls/form.h"
#include "platform/controls/stdctrls/list_box.h"

class TBitBtn;
class TButton;
class TCheckableButton;
class TCheckBox;
class TComboBox;
class TLabel;
class TListBox;
class TPageControl;
class TPanel;
class TTabSheet;
class TWinControl;
class IDesigner;
class TqvBar;
class TqvBarGroup;
class TqvBarItem;
class TqvBarManager;
class TqvBarPopupMenu;

// A part of the stored form and the string-table entry of its text.
struct TqvFormPartText {
  const char* Name;
  int Ident;
};

class TqvBarCustomizingForm : public TForm {
  DECLARE_CLASS(TqvBarCustomizingForm, TForm)
public:
  class TAllCommandsListBox;
  class TCheckListBox;
  class TCommandsListBox;
  class TOptionsPanel;

  explicit TqvBarCustomizingForm(TComponent* AOwner);
  ~TqvBarCustomizingForm() override;
  // Reads the stored form and builds the pages for Manager.
  static TqvBarCustomizingForm* CreateFor(TqvBarManager* Manager);
  void BeforeDestruction() override;

  TqvBarManager* BarManager() const { return FManager; }
  // What the manager, its bars and items tell the open dialog.
  void StyleChanged();
  void RefreshOptions();
  void BarChanged(TqvBar* Bar);
  void ItemDestroyed(TqvBarItem* Item);
  void SelectItem(TqvBarItem* Item, bool Force);
  void RefreshCommands();
  void ShowCommandsPage();
  void HelpButtonChanged();
  void ItemRenamed();
  void GroupRenamed();
  // The category row under ScreenPoint: -2 off the list, -1 below its rows.
  int CategoryAt(TPoint ScreenPoint);
  void SelectCategory(int Row);

  // Toolbars page.
  TCheckListBox* BarsList() const { return FBarsList; }
  void UpdateToolbarButtons();
  // Switches the bar of Row when the user may hide it; beeps otherwise.
  void ToggleBar(int Row);
  void NewBarClick(TObject* Sender);
  void RenameBarClick(TObject* Sender);
  void DeleteBarClick(TObject* Sender);
  void ResetBarClick(TObject* Sender);

  // Commands page.
  TCommandsListBox* CommandsList() const { return FCommandsList; }
  void CategoryClick(TObject* Sender);
  void CommandClick(TObject* Sender);
  // The category of a category row: at run time the N-th visible one.
  int CategoryOfRow(int Row) const;
  TqvBarItem* SelectedCommand() const;

  // Design-time editing of categories and commands.
  void AddCategory(bool InsertBefore);
  void RenameCategory();
  void DeleteCategory();
  bool CanDeleteCategory() const;
  void SetCategoryVisible(bool Visible);
  void MoveCommand(int Delta);
  void DeleteCommand();
  void ClearCommands();
  void AddCommand();
  void SetCategoryItemsVisible(int Value);
  void OpenSubMenuEditor();

  // The two popup menus of the design-time "Modify..." buttons: what they
  // offer follows the selected rows each time they open.
  void CategoriesPopupShown(TObject* Sender);
  void CommandsPopupShown(TObject* Sender);

  // All commands page (design time): name, caption and shortcut of every
  // command with a category.
  void FillAllCommands();
  void AllCommandsClick(TObject* Sender);
  void RefreshAllCommandsSelection();
  // Each column as wide as its widest text.
  void CalcColumnWidths();
  int ColumnWidth(int Column) const { return FColumnWidths[Column]; }
  TqvBarItem* AllCommands(int Row) const;

  // Groups page (design time).
  TqvBarGroup* SelectedGroup() const;
  void FillGroups(TqvBarGroup* Select);
  void FillGroupItems(const std::vector<TComponent*>& Select);
  std::vector<TComponent*> SelectedGroupItems() const;
  void UpdateGroupButtons();
  void AddGroup();
  void DeleteGroup();
  void AddGroupItems();
  void DeleteGroupItems();
  void MoveGroupSelection(int Delta);
  void ForgetGroupMember(TComponent* Member);
  void GroupsClick(TObject* Sender);
  void GroupItemsClick(TObject* Sender);

  // Components of the stored form.
  TPageControl* PageControl1 = nullptr;
  TTabSheet* tsToolbars = nullptr;
  TTabSheet* tsCommands = nullptr;
  TTabSheet* tsOptions = nullptr;
  TButton* BNew = nullptr;
  TButton* BRename = nullptr;
  TButton* BDelete = nullptr;
  TButton* BReset = nullptr;
  TButton* BClose = nullptr;
  TBitBtn* BHelp = nullptr;
  TCheckListBox* FBarsList = nullptr;
  TCommandsListBox* FCommandsList = nullptr;
  class TListBox* LCategories = nullptr;
  TLabel* LDescription = nullptr;
  TTabSheet* tsAllCommands = nullptr;
  TTabSheet* tsGroups = nullptr;
  TCustomListBox* LAllCommands = nullptr;
  TCheckBox* CBShortCutCommands = nullptr;
  class TListBox* lbGroups = nullptr;
  class TListBox* lbGroupItems = nullptr;
  TButton* BGroupAdd = nullptr;
  TButton* BGroupDelete = nullptr;
  TButton* BGroupItemAdd = nullptr;
  TButton* BGroupItemDelete = nullptr;
  TButton* BMoveUp = nullptr;
  TButton* BMoveDown = nullptr;
  // The dialog's own bar manager with its two popup menus and the buttons
  // that open them (design time only).
  TqvBarManager* BarManager1 = nullptr;
  TqvBarPopupMenu* CategoriesPopup = nullptr;
  TqvBarPopupMenu* CommandsPopup = nullptr;
  TCheckableButton* CategoriesModify = nullptr;
  TCheckableButton* CommandsModify = nullptr;
  TOptionsPanel* Options() const { return FOptions.get(); }

protected:
  void CreateParams(TCreateParams& Params) override;
  void WMActivate(TMessage& Message) override;
  void DoClose(TCloseAction& Action) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void Build();
  void LoadTexts();
  void PlaceCloseButton();
  // Puts Replacement where the stored placeholder stood and frees it.
  void ReplacePlaceholder(const char* Name, TControl* Replacement);
  void BuildPopups();
  void BuildDesignPages();
  TCustomListBox* CreateAllCommandsList();
  void FillBarsList();
  void FillCategories();
  void ListCommands(int KeepRow);
  void PageChange(TObject* Sender);
  void CategoryKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void CommandKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void CategoryMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void CategoryDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);
  void CategoryEndDrag(TObject* Sender, TObject* Target, int X, int Y);
  void DrawGroupRow(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State);
  void GroupListKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void GroupListEnter(TObject* Sender);
  void PassGroupSelection();
  bool Designing() const;
  IDesigner* Designer() const;
  // Asks OK or Cancel with the question icon.
  bool Confirm(int Message, const std::string& Name) const;

  TqvBarManager* FManager = nullptr;
  std::unique_ptr<TOptionsPanel> FOptions;
  // While the dialog changes a selection itself, the designer is not told.
  bool FUpdating = false;
  // While commands are deleted, the command list is not refilled per item.
  bool FDeleting = false;
  // Which group list had the focus last: the move buttons move its rows.
  bool FGroupItemsFocused = false;
  // The group buttons are refreshed only at 0.
  int FGroupsUpdating = 0;
  bool FSelectingGroupItems = false;
  // The category row being dragged, -1 without.
  int FDraggedCategory = -1;
  // Name, caption and shortcut columns of the All commands list.
  int FColumnWidths[3] = {};
};

// The forms the open dialog disabled are enabled again (those still there).
void EnableCustomizedForms();
// The dialog goes: it leaves Manager's customizing mode, marked as closing
// so that the mode's end does not free it again, and is no longer open.
void CustomizingDialogGone(TqvBarCustomizingForm* Dialog, TqvBarManager* Manager);
