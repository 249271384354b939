#include "app/main_form.h"

#include <functional>

#include "platform/core/form_parts.h"
#include "app/form_pictures.h"
#include "app/node_images.h"
#include "app/options_form.h"
#include "bars/items/item.h"
#include "bars/manager/manager.h"
#include "inspector/data_rows/twins.h"
#include "inspector/data/db_inspector.h"
#include "orgchart/db_chart.h"
#include "platform/controls/application.h"
#include "platform/controls/message_box.h"
#include "platform/controls/shift_state.h"
#include "platform/controls/shortcuts.h"
#include "platform/core/properties.h"
#include "platform/data/data_source.h"
#include "platform/data/field.h"
#include "platform/data/table.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/font_loading.h"
#include "platform/gfx/image_list.h"
#include "platform/os/file_names.h"
#include "platform/os/shell.h"
#include "platform/win/session_end.h"
#include "sidebar/side_bar.h"
#include "sidebar/painter.h"

namespace {

// Values from the table are checked on their way into the node's narrow
// fields: the table may have been written by any program.
TqvOcShape ShapeOf(int Value) { return QvOcCheckedEnum(Value, shDiamond, shRectangle); }

TqvOcNodeAlign ChildAlignOf(int Value) { return QvOcCheckedEnum(Value, caRight, caCenter); }

TqvOcImageAlign ImageAlignOf(int Value) { return QvOcCheckedEnum(Value, iaBR, iaNone); }

// Widths and heights of 50 or less in the table leave the chart's default.
constexpr int SmallestLoadedSize = 50;

// The caption of the menu bar's options command, whose accelerator the
// form answers.

void PublishMainForm(TMetaClass& cls) {
  using T = TMainForm;
  TPropertyBuilder<T> p(cls);
  p.Method("FormCreate", &T::FormCreate);
  p.Method("FormActivate", &T::FormActivate);
  p.Method("FormClose", &T::FormClose);
  p.Method("TreeCreateNode", &T::TreeCreateNode);
  p.Method("TableAfterInsert", &T::TableAfterInsert);
  p.Method("TableWIDTHChange", &T::TableWIDTHChange);
  p.Method("TableHEIGHTChange", &T::TableHEIGHTChange);
  p.Method("TableTYPEChange", &T::TableTYPEChange);
  p.Method("TableCOLORChange", &T::TableCOLORChange);
  p.Method("TableIMAGEALIGNChange", &T::TableIMAGEALIGNChange);
  p.Method("TableALIGNChange", &T::TableALIGNChange);
  p.Method("DataSourceDataChange", &T::DataSourceDataChange);
  p.Method("SideBarItemClick", &T::SideBarItemClick);
  p.Method("bsAddNodeClick", &T::bsAddNodeClick);
  p.Method("bbAddChildClick", &T::bbAddChildClick);
  p.Method("bbRenameNodeClick", &T::bbRenameNodeClick);
  p.Method("bbDeleteNodeClick", &T::bbDeleteNodeClick);
  p.Method("bbFullExpandClick", &T::bbFullExpandClick);
  p.Method("bbFullCollapsClick", &T::bbFullCollapsClick);
  p.Method("bbOptionsClick", &T::bbOptionsClick);
  p.Method("bbExitClick", &T::bbExitClick);
  p.Method("bbZoomClick", &T::bbZoomClick);
  p.Method("bbRotateClick", &T::bbRotateClick);
  p.Method("bbAnimateClick", &T::bbAnimateClick);
  p.Method("bb3DClick", &T::bb3DClick);
}

// The colours the inspector's COLOR row offers, by name.
struct TNamedColor {
  const char* Name;
  int Value;
};
constexpr TNamedColor ColorChoices[] = {
    {"clBlack", 0},          {"clMaroon", 128},       {"clGreen", 32768},      {"clOlive", 32896},
    {"clNavy", 8388608},     {"clPurple", 8388736},   {"clTeal", 8421376},     {"clGray", 8421504},
    {"clSilver", 12632256},  {"clRed", 255},          {"clLime", 65280},       {"clYellow", 65535},
    {"clBlue", 16711680},    {"clFuchsia", 16711935}, {"clAqua", 16776960},    {"clLtGray", 12632256},
    {"clDkGray", 8421504},   {"clWhite", 16777215}};

// The side bar item that opens the web site.
constexpr int WebSiteItemTag = 2;

}  // namespace

IMPLEMENT_COMPONENT(TMainForm, TForm, &PublishMainForm);

std::function<std::string()> TMainForm::TableFolder = ExecutableFolder;
std::string TMainForm::WebSiteAddress = "https://brisquel.example.com/";

TMainForm::TMainForm(TComponent* AOwner) : TForm(AOwner) {}

void TMainForm::Loaded() {
  TForm::Loaded();
  Tree = FindPart<TqvDbOrgChart>(this, "Tree");
  DataSource = FindPart<TDataSource>(this, "DataSource");
  TreeLarge = FindPart<TImageList>(this, "TreeLarge");
  Table = FindPart<TTable>(this, "Table");
  TableWIDTH = FindPart<TField>(this, "TableWIDTH");
  TableHEIGHT = FindPart<TField>(this, "TableHEIGHT");
  TableTYPE = FindPart<TField>(this, "TableTYPE");
  TableCOLOR = FindPart<TField>(this, "TableCOLOR");
  SideBar = FindPart<TqvSideBar>(this, "SideBar");
  DBInspector = FindPart<TqvDBInspector>(this, "DBInspector");
  qvBarManager1 = FindPart<TqvBarManager>(this, "qvBarManager1");
  SaidBar = FindPart<TImageList>(this, "SaidBar");
  InspectorImage = FindPart<TImageList>(this, "InspectorImage");
  InspectorShape = FindPart<TImageList>(this, "InspectorShape");
  bbZoom = FindPart<TqvBarButton>(this, "bbZoom");
  bbRotate = FindPart<TqvBarButton>(this, "bbRotate");
  bbAnimate = FindPart<TqvBarButton>(this, "bbAnimate");
  bb3D = FindPart<TqvBarButton>(this, "bb3D");
  // The node pictures are drawn once for the three lists that show them.
  TBitmap nodes;
  DrawNodeImages(nodes);
  LoadNodeImages(TreeLarge, nodes);
  LoadSideBarImages(SaidBar, nodes);
  LoadSubjectImages(InspectorImage, nodes);
  LoadShapeImages(InspectorShape);
  LoadCommandGlyphs(qvBarManager1);
}

// --- form and data handlers ------------------------------------------------------

void TMainForm::FormCreate(TObject* Sender) {
  SideBar->SetColor(GetLightColor());
  SideBar->ItemFont()->SetColor(clWindowText);
  FillColorRow();
  // Message boxes, errors among them, carry the program's name.
  if (Application) Application->SetTitle(Caption());
  FLoaded = false;
  Table->SetDatabaseName(TableFolder());
  // The stored name is upper case; a copy renamed in another case still opens.
  std::string path = ResolveFileNameCase(TableFolder() + Table->TableName());
  Table->SetTableName(path.substr(path.rfind('/') + 1));
  OpenTable();
  FLoaded = true;
  if (Application) Application->OnIdle = [this](TObject*, bool&) { IdleWork(); };
  SetSessionEndWork([this] { SaveBeforeSessionEnd(); });
}

void TMainForm::FillColorRow() {
  auto* row = FindPart<TqvInspectorDBImageRow>(this, "DBInspectorCOLOR");
  row->SetShowDescription(true);
  for (const TNamedColor& color : ColorChoices) {
    row->Descriptions()->Add(color.Name);
    row->Values()->Add(std::to_string(color.Value));
  }
}

void TMainForm::BeforeDestruction() {
  if (Application) Application->OnIdle = nullptr;
  SetSessionEndWork(nullptr);
  TForm::BeforeDestruction();
}

void TMainForm::IdleWork() {
  CheckpointTable();
  SaveNewGlyphs();
}

// Posts are durable through the table's log; a quiet moment moves them into
// the table and empties the log. A checkpoint that fails keeps the log, so
// nothing is lost and the next quiet moment tries again.
void TMainForm::CheckpointTable() {
  try {
    if (Table->Active()) Table->FlushBuffers();
  } catch (const EDatabaseError&) {
  }
}

// A table that cannot be opened is reported and left alone: the chart
// stays empty and takes no new nodes. A log found beside the table that was
// not its own was kept aside, and the user is told where.
void TMainForm::OpenTable() {
  try {
    Table->Open();
  } catch (const EDatabaseError& E) {
    ShowMessageBox("The node table cannot be opened.\n" + E.Message(), Caption(), MB_OK | MB_ICONERROR);
    return;
  }
  if (!Table->OpenNotice().empty()) ShowMessageBox(Table->OpenNotice(), Caption(), MB_OK | MB_ICONEXCLAMATION);
  // Said once, so that keys which cannot change the table are no mystery.
  if (!Table->CanModify())
    ShowMessageBox("The node table " + Table->TablePath() +
                       " can only be read: the file or its folder is not writable, or another program is using "
                       "it. Changes cannot be made.",
                   Caption(), MB_OK | MB_ICONINFORMATION);
}

// Closing a dialog or message box activates the form again: the user's
// selection stays, since Del acts on it without asking.
void TMainForm::FormActivate(TObject* Sender) {
  if (!Tree->Selected() && Tree->RootNodeCount() > 0) Tree->SetSelected(Tree->RootNodes(0));
}

// A name being typed is kept, as a click elsewhere keeps it, and then
// what is pending is posted. A refused write raises and the program stays.
void TMainForm::FormClose(TObject* Sender, TCloseAction& Action) {
  Tree->HideEditor(true);
  PostPendingEdit();
}

void TMainForm::PostPendingEdit() {
  if (Table->State() == dsEdit || Table->State() == dsInsert) Table->Post();
}

// Ended from outside (the display went, a termination signal): the edit
// still pending reaches the file, and the table is closed, without telling
// the controls, since the window system may be gone.
void TMainForm::SaveBeforeSessionEnd() {
  Table->DisableControls();
  PostPendingEdit();
  Table->Close();
}

// While loading, the table stands on the node's own record.
void TMainForm::TreeCreateNode(TObject* Sender, TqvOcNode* Node) {
  if (FLoaded) {
    Node->SetColor(clWhite);
    Node->SetText("New Item");
    return;
  }
  // The stored fields, held: a lookup by name walks the table's fields,
  // and this runs for every record.
  int width = TableWIDTH->AsInteger();
  int height = TableHEIGHT->AsInteger();
  if (width > SmallestLoadedSize) Node->SetWidth(QvOcClampToWord(width));
  if (height > SmallestLoadedSize) Node->SetHeight(QvOcClampToWord(height));
  Node->SetShape(ShapeOf(TableTYPE->AsInteger()));
  Node->SetColor(TColor(TableCOLOR->AsInteger()));
}

void TMainForm::TableAfterInsert(TDataSet* DataSet) {
  DataSet->FieldByName("HEIGHT")->SetAsInteger(Tree->DefaultNodeHeight());
  DataSet->FieldByName("WIDTH")->SetAsInteger(Tree->DefaultNodeWidth());
  DataSet->FieldByName("TYPE")->SetAsInteger(shRectangle);
  DataSet->FieldByName("COLOR")->SetAsInteger(int(clWhite));
  DataSet->FieldByName("IMAGE")->SetAsInteger(0);
  DataSet->FieldByName("IMAGEALIGN")->SetAsInteger(iaNone);
  DataSet->FieldByName("NAME")->SetAsString("New Item");
  DataSet->FieldByName("ALIGN")->SetAsInteger(caCenter);
}

void TMainForm::DataSourceDataChange(TObject* Sender, TField* Field) {
  TqvDBInspectorOptions options = DBInspector->Options();
  bool hasRecords = DataSource->DataSet() && DataSource->DataSet()->RecordCount() != 0;
  DBInspector->SetOptions(hasRecords ? options + dioEditing : options - dioEditing);
}

// The address is checked by the shell service, which opens only links and
// documents; a refusal or a missing opener leaves the program as it was.
// Without a program to open it, the click would otherwise do nothing at all.
void TMainForm::SideBarItemClick(TObject* Sender, TqvSideBarItem* Item) {
  if (Item->Tag() != WebSiteItemTag || ShellOpen(WebSiteAddress) == sorStarted) return;
  ShowMessageBox("No program could be started to open " + WebSiteAddress + ".", Caption(), MB_OK | MB_ICONERROR);
}

TqvOcNode* TMainForm::NodeUnderEdit() const { return Table->State() == dsEdit ? Tree->Selected() : nullptr; }

void TMainForm::TableWIDTHChange(TField* Sender) {
  if (TqvOcNode* node = NodeUnderEdit()) node->SetWidth(QvOcClampToWord(Sender->AsInteger()));
}

void TMainForm::TableHEIGHTChange(TField* Sender) {
  if (TqvOcNode* node = NodeUnderEdit()) node->SetHeight(QvOcClampToWord(Sender->AsInteger()));
}

void TMainForm::TableTYPEChange(TField* Sender) {
  if (TqvOcNode* node = NodeUnderEdit()) node->SetShape(ShapeOf(Sender->AsInteger()));
}

void TMainForm::TableCOLORChange(TField* Sender) {
  if (TqvOcNode* node = NodeUnderEdit()) node->SetColor(TColor(Sender->AsInteger()));
}

void TMainForm::TableIMAGEALIGNChange(TField* Sender) {
  if (TqvOcNode* node = NodeUnderEdit()) node->SetImageAlign(ImageAlignOf(Sender->AsInteger()));
}

void TMainForm::TableALIGNChange(TField* Sender) {
  if (TqvOcNode* node = NodeUnderEdit()) node->SetChildAlign(ChildAlignOf(Sender->AsInteger()));
}

// --- commands --------------------------------------------------------------------

void TMainForm::StyleNewTopic(TqvOcNode* Node) {
  Node->SetShape(shRectangle);
  Node->SetColor(clWhite);
  Node->SetText("New topic");
}

void TMainForm::bsAddNodeClick(TObject* Sender) {
  TqvOcNode* selected = Tree->Selected();
  TqvOcNode* node = selected ? Tree->Insert(selected, 0) : Tree->Add(nullptr, 0);
  if (!node) return;
  StyleNewTopic(node);
  node->SetSelected(true);
}

void TMainForm::bbAddChildClick(TObject* Sender) {
  TqvOcNode* selected = Tree->Selected();
  TqvOcNode* node = selected ? Tree->AddChild(selected, 0) : Tree->Add(nullptr, 0);
  if (!node) return;
  StyleNewTopic(node);
  if (selected) selected->SetExpanded(true);
  node->SetSelected(true);
}

void TMainForm::bbRenameNodeClick(TObject* Sender) {
  if (Tree->Selected()) Tree->ShowEditor();
}

void TMainForm::bbDeleteNodeClick(TObject* Sender) {
  if (TqvOcNode* selected = Tree->Selected()) Tree->Delete(selected);
}

void TMainForm::bbFullExpandClick(TObject* Sender) { Tree->FullExpand(); }

void TMainForm::bbFullCollapsClick(TObject* Sender) { Tree->FullCollapse(); }

// The dialog is read from its description the first time it is asked for,
// not at start-up: the main window shows sooner.
void TMainForm::bbOptionsClick(TObject* Sender) {
  auto* options = FindPart<TOptionsForm>(Application, "OptionsForm");
  if (!options) options = Application->CreateForm<TOptionsForm>();
  options->ShowModal();
}

void TMainForm::bbExitClick(TObject* Sender) { Close(); }

void TMainForm::bbZoomClick(TObject* Sender) { SetZoomed(bbZoom->Down()); }

void TMainForm::bbRotateClick(TObject* Sender) { SetRotated(bbRotate->Down()); }

void TMainForm::bbAnimateClick(TObject* Sender) { SetAnimated(bbAnimate->Down()); }

void TMainForm::bb3DClick(TObject* Sender) { SetRect3D(bb3D->Down()); }

void TMainForm::SetZoomed(bool Down) { Tree->SetZoom(Down); }

void TMainForm::SetRotated(bool Down) { Tree->SetRotated(Down); }

void TMainForm::SetAnimated(bool Down) {
  Tree->SetOptions(Down ? Tree->Options() + ocAnimate : Tree->Options() - ocAnimate);
}

void TMainForm::SetRect3D(bool Down) {
  Tree->SetOptions(Down ? Tree->Options() + ocRect3D : Tree->Options() - ocRect3D);
}
