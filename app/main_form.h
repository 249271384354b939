#pragma once
// TMainForm: the demo's main window. It shows the node table as a
// data-bound organisation chart and keeps the nodes' sizes, shapes and
// colours in step with the table's fields. The command handlers are public
// so that the bars, and tests, reach them. Alt+O opens the options dialog,
// as the "&Options" command of the menu bar does.

#include <functional>
#include <string>

#include "platform/controls/form.h"

class TqvDbOrgChart;
class TqvOcNode;
class TDataSource;
class TDataSet;
class TTable;
class TField;
class TIntegerField;
class TImageList;

class TMainForm : public TForm {
  DECLARE_CLASS(TMainForm, TForm)
public:
  explicit TMainForm(TComponent* AOwner);

  // Where FormCreate opens the node table: the program's folder (tests
  // point it at a copy).
  static std::function<std::string()> TableFolder;

  // Components of the stored form, found once it is read.
  TqvDbOrgChart* Tree = nullptr;
  TDataSource* DataSource = nullptr;
  TImageList* TreeLarge = nullptr;
  TTable* Table = nullptr;

  // Form and data handlers, bound by name from the stored form.
  void FormCreate(TObject* Sender);
  void FormActivate(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void TreeCreateNode(TObject* Sender, TqvOcNode* Node);
  void TableAfterInsert(TDataSet* DataSet);
  void TableWIDTHChange(TField* Sender);
  void TableHEIGHTChange(TField* Sender);
  void TableTYPEChange(TField* Sender);
  void TableCOLORChange(TField* Sender);
  void TableIMAGEALIGNChange(TField* Sender);
  void TableALIGNChange(TField* Sender);

  // Commands.
  void bsAddNodeClick(TObject* Sender);
  void bbAddChildClick(TObject* Sender);
  void bbRenameNodeClick(TObject* Sender);
  void bbDeleteNodeClick(TObject* Sender);
  void bbFullExpandClick(TObject* Sender);
  void bbFullCollapsClick(TObject* Sender);
  // Shows the options dialog modally; it applies itself.
  void bbOptionsClick(TObject* Sender);
  void bbExitClick(TObject* Sender);
  // The toggle commands take the state of their button.
  void SetZoomed(bool Down);
  void SetRotated(bool Down);
  void SetAnimated(bool Down);
  void SetRect3D(bool Down);

protected:
  // Finds the parts and draws the node images into TreeLarge.
  void Loaded() override;
  void BeforeDestruction() override;
  void CMDialogChar(TMessage& Message) override;

private:
  void OpenTable();
  void CheckpointTable();
  // The selected node when the table is being edited, else null.
  TqvOcNode* NodeUnderEdit() const;
  void StyleNewTopic(TqvOcNode* Node);

  bool FLoaded = false;
};
