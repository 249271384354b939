#pragma once
// TMainForm: the demo's main window. It shows the node table as a
// data-bound organisation chart between a side bar and a data-bound
// inspector of the current node's record, under a menu bar and a toolbar,
// and keeps the nodes' sizes, shapes and colours in step with the table's
// fields. The command handlers are public so that the bars, and tests,
// reach them.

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
class TqvBarButton;
class TqvBarManager;
class TqvDBInspector;
class TqvSideBar;
class TqvSideBarItem;

class TMainForm : public TForm {
  DECLARE_CLASS(TMainForm, TForm)
public:
  explicit TMainForm(TComponent* AOwner);

  // Where FormCreate opens the node table: the program's folder (tests
  // point it at a copy).
  static std::function<std::string()> TableFolder;
  // The address the side bar's second item opens: the maker's web site.
  static std::string WebSiteAddress;

  // Components of the stored form, found once it is read.
  TqvDbOrgChart* Tree = nullptr;
  TDataSource* DataSource = nullptr;
  TImageList* TreeLarge = nullptr;
  TTable* Table = nullptr;
  // The fields a node loaded from its record takes its looks from.
  TField* TableWIDTH = nullptr;
  TField* TableHEIGHT = nullptr;
  TField* TableTYPE = nullptr;
  TField* TableCOLOR = nullptr;
  TqvSideBar* SideBar = nullptr;
  TqvDBInspector* DBInspector = nullptr;
  TqvBarManager* qvBarManager1 = nullptr;
  TImageList* SaidBar = nullptr;
  TImageList* InspectorImage = nullptr;
  TImageList* InspectorShape = nullptr;
  TqvBarButton* bbZoom = nullptr;
  TqvBarButton* bbRotate = nullptr;
  TqvBarButton* bbAnimate = nullptr;
  TqvBarButton* bb3D = nullptr;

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
  // Editing in the inspector follows whether the table holds records.
  void DataSourceDataChange(TObject* Sender, TField* Field);
  void SideBarItemClick(TObject* Sender, TqvSideBarItem* Item);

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
  // The toggle buttons: each sets its chart setting from its down state.
  void bbZoomClick(TObject* Sender);
  void bbRotateClick(TObject* Sender);
  void bbAnimateClick(TObject* Sender);
  void bb3DClick(TObject* Sender);
  // The toggle commands take the state of their button.
  void SetZoomed(bool Down);
  void SetRotated(bool Down);
  void SetAnimated(bool Down);
  void SetRect3D(bool Down);

protected:
  // Finds the parts and draws the node images into TreeLarge.
  void Loaded() override;
  void BeforeDestruction() override;

private:
  void OpenTable();
  // What a quiet moment is for: the table's checkpoint and the glyphs this
  // start rendered kept for the next.
  void IdleWork();
  void CheckpointTable();
  void PostPendingEdit();
  void SaveBeforeSessionEnd();
  // The selected node when the table is being edited, else null.
  TqvOcNode* NodeUnderEdit() const;
  void StyleNewTopic(TqvOcNode* Node);
  void FillColorRow();

  bool FLoaded = false;
};
