// Unit qvInspct.
#include "inspector/core/row_inspector.h"

#include "editors/text/text_editor.h"
#include "inspector/core/complex_row.h"
#include "inspector/core/screen_canvas.h"
#include "platform/controls/destroying_work.h"
#include "platform/core/text.h"
#include "platform/gfx/canvas.h"

namespace {

// Names tried by AddRow before it gives up: enough for any form, and no
// endless loop when every name is refused.
constexpr int MaxRowNameAttempts = 10000;

}  // namespace

// FLastEditValue starts as Null until a row's value is loaded or posted.
TCustomqvInspectorControl::TCustomqvInspectorControl(TComponent* AOwner)
    : TCustomqvInspector(AOwner), FLastEditValue(Null()) {}

// The layout is saved to the registry before the base class starts tearing down.
void TCustomqvInspectorControl::BeforeDestruction() {
  RunDestroyingWork(this, [this] { SaveLayoutToRegistry(); });
  TCustomqvInspector::BeforeDestruction();
}

TCustomqvInspectorControl::~TCustomqvInspectorControl() {
  // Rows go first: DetachRow sees the destroying state and leaves nodes alone. ClearNodes then
  // deletes the nodes, whose row links are already cleared, so no row is freed twice.
  DestroyRows();
  ClearNodes();
}

// --- rows --------------------------------------------------------------------------

int TCustomqvInspectorControl::VisibleRowCount() const {
  int count = 0;
  // A visible row adds 1 to the count and a hidden row 0.
  for (TqvInspectorRow* row : FRows) count += row->Visible();
  return count;
}

TqvInspectorRow* TCustomqvInspectorControl::FindRow(const std::string& Name) const {
  // Names are compared without regard to case, and the first match wins.
  for (TqvInspectorRow* row : FRows)
    if (SameText(row->Name(), Name)) return row;
  return nullptr;
}

TqvInspectorRow* TCustomqvInspectorControl::GetNodeRow(TqvInspectorNode* Node) const {
  // The cast relies on CreateNode making every node a row node.
  return Node ? static_cast<TqvInspectorRowNode*>(Node)->Row() : nullptr;
}

TqvInspectorRow* TCustomqvInspectorControl::CreateRow(TClass RowClass) {
  // The row is owned by the inspector and gets no name. Attaching it also gives it a node.
  auto* row = static_cast<TqvInspectorRow*>(RowClass->Create(this));
  row->SetInspector(this);
  return row;
}

TqvInspectorRow* TCustomqvInspectorControl::AddRow(TClass RowClass) {
  // The row is owned by the inspector's owner and named after the inspector. For example, an
  // inspector Insp with 3 rows tries InspRow4, then InspRow5, and so on.
  auto* row = static_cast<TqvInspectorRow*>(RowClass->Create(Owner()));
  for (int n = RowCount() + 1, attempt = 0;; ++n, ++attempt) {
    try {
      row->SetName(Name() + "Row" + std::to_string(n));
      break;
    } catch (const EComponentError&) {
      // Only a taken name is tried again, and not for ever.
      if (attempt + 1 >= MaxRowNameAttempts) {
        // The row is freed before rethrowing, so a failed add leaves nothing behind.
        row->Free();
        throw;
      }
    } catch (...) {
      row->Free();
      throw;
    }
  }
  row->SetInspector(this);
  return row;
}

void TCustomqvInspectorControl::DestroyRows() {
  while (!FRows.empty()) {
    // DetachRow erases the row from FRows, which lets the loop end; the row is freed only after it
    // is off the list.
    TqvInspectorRow* row = FRows.back();
    DetachRow(row);
    row->Free();
  }
}

void TCustomqvInspectorControl::ClearRows() {
  BeginUpdate();
  try {
    DestroyRows();
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TCustomqvInspectorControl::CopyRowsFrom(TCustomqvInspectorControl* Source) {
  // Copying from itself would destroy what it copies.
  if (!Source || Source == this) return;
  BeginUpdate();
  try {
    // Each copy is named after its source and then takes all of its settings. A name that is
    // already taken raises the component's error through the catch below.
    DestroyRows();
    for (TqvInspectorRow* from : Source->FRows) {
      TqvInspectorRow* row = AddRow(from->ClassType());
      row->SetName(from->Name());
      row->Assign(from);
    }
    PlaceCopiedRows(Source);
    // The source's roots are walked in order, so the copies' lines end up in the source's order.
    for (int i = 0; i < Source->Count(); ++i) CopyRowOrder(Source->Items(i), nullptr);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

// Source's line, and its subtree, at the end of Parent's children (the roots for none).
void TCustomqvInspectorControl::CopyRowOrder(TqvInspectorNode* SourceNode, TqvInspectorNode* Parent) {
  TqvInspectorRow* from = GetNodeRow(SourceNode);
  // The copy is found by name. A source row whose copy has no node, such as a hidden one, is
  // skipped together with its whole subtree.
  TqvInspectorRow* row = from ? FindRow(from->Name()) : nullptr;
  TqvInspectorNode* node = row ? row->Node() : nullptr;
  if (!node) return;
  if (Parent)
    node->MoveTo(Parent, 1);
  else
    node->MoveTo(Items(0), 0);
  for (int i = 0; i < SourceNode->Count(); ++i) CopyRowOrder(SourceNode->Items(i), node);
}

void TCustomqvInspectorControl::CMSettingsChanged(TMessage& Message) {
  TCustomqvInspector::CMSettingsChanged(Message);
  // The loop runs over a copy of the row list rather than the list itself.
  for (TqvInspectorRow* row : std::vector<TqvInspectorRow*>(FRows)) row->SettingsChanged();
}

void TCustomqvInspectorControl::SetName(const std::string& NewName) {
  const std::string former = Name();
  TCustomqvInspector::SetName(NewName);
  // Rows are renamed only at design time, and only when the former name was not empty and actually
  // changed. RowsChanged runs once after all rows are renamed.
  if (!ComponentState().Contains(csDesigning) || former.empty() || former == Name()) return;
  RenameRows(former);
  RowsChanged();
}

void TCustomqvInspectorControl::RenameRows(const std::string& FormerName) {
  // The flag keeps each row's SetName from sending its own notification; it is cleared on the
  // exception path too.
  FRenamingRows = true;
  try {
    for (TqvInspectorRow* row : FRows) {
      const std::string& name = row->Name();
      // Only rows with the same owner whose names start with the former name (ignoring case) and
      // run past it are renamed. For example, Insp1Row2 with former Insp1 and new name Main
      // becomes MainRow2.
      if (row->Owner() != Owner() || name.size() <= FormerName.size() ||
          !SameText(name.substr(0, FormerName.size()), FormerName))
        continue;
      try {
        row->SetName(Name() + name.substr(FormerName.size()));
      } catch (const EComponentError&) {
        // A row whose new name is taken keeps its name.
      }
    }
  } catch (...) {
    FRenamingRows = false;
    throw;
  }
  FRenamingRows = false;
}

void TCustomqvInspectorControl::Bind(TqvInspectorRow* Row, TqvInspectorRowNode* Node) {
  // Both directions of the link are set together; every later unbinding clears both.
  Node->SetRow(Row);
  Row->FNode = Node;
}

void TCustomqvInspectorControl::AttachRow(TqvInspectorRow* Row) {
  // When NodeAdded is making this row for a node that already exists, no second node is given,
  // because NodeAdded binds that node itself.
  if (!FCreatingCounterpart) {
    Row->FInspector = this;
    GiveNode(Row);
  }
  FRows.push_back(Row);
  // The inspector is assigned on both paths, including the counterpart path that skipped the block
  // above.
  Row->FInspector = this;
  RowChanged();
  TellCustomizeForm();
}

void TCustomqvInspectorControl::DetachRow(TqvInspectorRow* Row) {
  // The inspector link is cleared first, so the row's own destructor will not detach again.
  Row->FInspector = nullptr;
  TqvInspectorRowNode* node = Row->FNode;
  const bool destroying = ComponentState().Contains(csDestroying);
  if (node) {
    node->SetRow(nullptr);
    Row->FNode = nullptr;
    // While the inspector is being destroyed, nodes are left for ClearNodes to delete.
    if (!destroying) delete node;
  }
  std::erase(FRows, Row);
  // Forgetting the customize row keeps PrepareDrop and GetNodeCaption from reaching a detached
  // row.
  if (FCustomizeRow == Row) FCustomizeRow = nullptr;
  ReleaseRow(Row);
  // A layout change is requested only when a visible line went away.
  if (node && !destroying) RowChanged();
  TellCustomizeForm();
}

void TCustomqvInspectorControl::GiveNode(TqvInspectorRow* Row) {
  if (Row->FNode) return;
  // The flag stops NodeAdded from making a default row for the node that AddNode creates here. It
  // is reset on failure.
  FCreatingCounterpart = true;
  try {
    Bind(Row, static_cast<TqvInspectorRowNode*>(AddNode()));
  } catch (...) {
    FCreatingCounterpart = false;
    throw;
  }
  FCreatingCounterpart = false;
}

TClass TCustomqvInspectorControl::GetDefaultRowClass() { return TqvInspectorTextRow::StaticClass(); }

void TCustomqvInspectorControl::RowChanged() {
  // While loading, layout waits for Loaded.
  if (!ComponentState().Contains(csLoading)) LayoutChanged();
}

void TCustomqvInspectorControl::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  // Only rows owned by Root are streamed. A row made by CreateRow is owned by the inspector, so it
  // is written only when the inspector is the root.
  for (TqvInspectorRow* row : FRows)
    if (row->Owner() == Root) Proc(row);
}

void TCustomqvInspectorControl::Loaded() {
  BeginUpdate();
  // Loading state and update locking are both undone on the exception path.
  SetLoadingRows(true);
  try {
    TCustomqvInspector::Loaded();
    ApplyStoredNodes();
    LoadLayoutFromRegistry();
    FPendingNodeOrder.clear();
    // Every row read with the form got a node; the hidden ones give it back.
    for (TqvInspectorRow* row : std::vector<TqvInspectorRow*>(FRows))
      if (!row->Visible()) row->HideNode();
    // When there is a first line, it becomes focused and is scrolled into view.
    if (TqvInspectorNode* first = Items(0)) {
      first->SetFocused(true);
      first->MakeVisible();
    }
  } catch (...) {
    SetLoadingRows(false);
    EndUpdate();
    throw;
  }
  SetLoadingRows(false);
  EndUpdate();
}

// --- nodes -------------------------------------------------------------------------

TqvInspectorNode* TCustomqvInspectorControl::CreateNode() { return new TqvInspectorRowNode(this); }

void TCustomqvInspectorControl::NodeAdded(TqvInspectorNode* Node) {
  // A node added other than through GiveNode gets a new default-class row named by AddRow. That
  // row's attaching sees the flag, so it gets no node of its own and is bound to this node
  // instead.
  if (!FCreatingCounterpart) {
    FCreatingCounterpart = true;
    try {
      TqvInspectorRow* row = AddRow(GetDefaultRowClass());
      Bind(row, static_cast<TqvInspectorRowNode*>(Node));
    } catch (...) {
      FCreatingCounterpart = false;
      throw;
    }
    FCreatingCounterpart = false;
  }
  TCustomqvInspector::NodeAdded(Node);
}

void TCustomqvInspectorControl::GetCellTexts(TqvInspectorNode* Node, std::string& Caption, std::string& ValueText) {
  TqvInspectorRow* row = GetNodeRow(Node);
  // A node without a row leaves both texts as they were passed in.
  if (!row) return;
  Caption = row->Caption();
  row->GetDisplayText(ValueText);
}

int TCustomqvInspectorControl::GetImageIndex(TqvInspectorNode* Node) {
  TqvInspectorRow* row = GetNodeRow(Node);
  return row ? row->ImageIndex() : -1;
}

bool TCustomqvInspectorControl::IsCategoryNode(TqvInspectorNode* Node) {
  TqvInspectorRow* row = GetNodeRow(Node);
  return row && row->IsCategory();
}

int TCustomqvInspectorControl::GetNodeHeight(TqvInspectorNode* Node) {
  TqvInspectorRow* row = GetNodeRow(Node);
  if (!row) return TCustomqvInspector::GetNodeHeight(Node);
  // A fixed height is used unless auto height is on and the row has no height of its own.
  if (!Options().Contains(ioRowAutoHeight) || row->RowHeightAssigned()) return row->RowHeight();
  return MeasuredHeight(Node, row);
}

// The value text measured by the row's editor class in a cell of the
// value's width: at most MaxRowTextLineCount lines, never below RowHeight.
int TCustomqvInspectorControl::MeasuredHeight(TqvInspectorNode* Node, TqvInspectorRow* Row) {
  // Complex rows are measured by their own routine.
  if (auto* complex = IsComplexNode(Node) ? static_cast<TqvInspectorComplexRow*>(Row) : nullptr)
    return MeasuredComplexHeight(Node, complex);
  return std::max(MeasureValueText(Row, MeasuredValueRect(Node)), Row->RowHeight());
}

TRect TCustomqvInspectorControl::MeasuredValueRect(TqvInspectorNode* Node) {
  // The width is the band width minus its edge when bands are counted automatically, and the
  // client width otherwise.
  const int width = Options().Contains(ioAutoBandCount) ? BandWidth() - InspectorBandEdgeWidth : ClientWidth();
  return CalcRowRects(Node, Rect(0, 0, width, Metrics().TextHeight)).Value;
}

int TCustomqvInspectorControl::MeasureValueText(TqvInspectorRow* Row, const TRect& Cell) {
  TScreenCanvas screen;
  screen.Canvas()->SetFont(Font());
  TqvInspectorCellViewData cell;
  Row->GetDisplayText(cell.Text);
  cell.Font = screen.Canvas()->Font()->Handle();
  cell.EndEllipsis = Options().Contains(ioDrawEndEllipsis);
  TqvEditViewData& data = Row->ViewData();
  Row->PrepareViewData(data, cell);
  AdjustEditRect(Cell, data.Bounds);
  data.LineMode = lmWordBreak;
  // MeasureOnly is switched off again before the result is used, because the row's view data is
  // shared with painting.
  data.MeasureOnly = true;
  const TqvInplaceEditClass& editorClass = Row->GetEditorClass();
  TqvEditViewInfo info;
  editorClass.CalculateViewInfo(data, false, info);
  const bool measured = editorClass.PaintContent(screen.DC(), info.ContentRect, false, data);
  data.MeasureOnly = false;
  // A failed measurement gives 0, so MeasuredHeight falls back to RowHeight.
  if (!measured) return 0;
  int height = data.TextHeight;
  // For example, a limit of 3 lines with 5 lines measured at 14 pixels each gives 42.
  if (MaxRowTextLineCount() > 0 && data.LineCount > MaxRowTextLineCount())
    height = MaxRowTextLineCount() * data.LineHeight;
  // Grid line, 3 pixels and two cell frames are added for a non-category row; for example, 42 with
  // a grid line of 1 and a frame of 1 gives 48.
  return height + Metrics().GridLineWidth + 3 + (Row->IsCategory() ? 0 : 2 * Metrics().CellFrameWidth);
}

void TCustomqvInspectorControl::SetNodeHeight(TqvInspectorNode* Node, int Height) {
  // SetRowHeight drops any height at or below the row's default, so a resize back to that height
  // clears the row's own height.
  if (TqvInspectorRow* row = GetNodeRow(Node)) row->SetRowHeight(Height);
}

int TCustomqvInspectorControl::CalcRowHeight(TCanvas* Canvas) {
  int height = TCustomqvInspector::CalcRowHeight(Canvas);
  // The inspector's row height is the largest of its own measurement and every row's measurement.
  for (TqvInspectorRow* row : FRows) height = std::max(height, row->CalcRowHeight(Canvas));
  return height;
}

void TCustomqvInspectorControl::NotifyChanged() {
  TCustomqvInspector::NotifyChanged();
  RefreshEditor();
}

// --- drawing -----------------------------------------------------------------------

void TCustomqvInspectorControl::DrawCaptionCell(TCanvas* Canvas, TqvInspectorNode* Node,
                                                const TqvInspectorCellParts& Parts, std::string& Text) {
  bool done = false;
  // The inspector's handler runs first, then the row's own handler, then default painting. Done
  // set by either handler stops the chain.
  if (TqvInspectorRow* row = GetNodeRow(Node)) {
    if (OnDrawCaption.Assigned()) {
      TColor color = Canvas->Brush()->Color();
      OnDrawCaption(row, Canvas, Parts.Caption, Text, Canvas->Font(), color, done);
      Canvas->Brush()->SetColor(color);
    }
    if (!done) row->DoDrawCaption(Canvas, Parts, Text, done);
  }
  if (!done) TCustomqvInspector::DrawCaptionCell(Canvas, Node, Parts, Text);
}

void TCustomqvInspectorControl::DrawValueCell(TCanvas* Canvas, const TRect& ValueRect, TqvInspectorNode* Node,
                                              std::string& Text, TAlignment& Alignment) {
  bool done = false;
  if (TqvInspectorRow* row = GetNodeRow(Node)) {
    // The row's alignment is set before the handlers run, so default painting uses it.
    Alignment = row->Alignment();
    if (OnDrawValue.Assigned()) {
      TColor color = Canvas->Brush()->Color();
      OnDrawValue(row, Canvas, ValueRect, Text, Canvas->Font(), color, done);
      Canvas->Brush()->SetColor(color);
    }
    if (!done) row->DoDrawValue(Canvas, ValueRect, Text, done);
  }
  if (!done) TCustomqvInspector::DrawValueCell(Canvas, ValueRect, Node, Text, Alignment);
}

void TCustomqvInspectorControl::DrawCaption(TCanvas* Canvas, TqvInspectorNode* Node, const std::string& Text,
                                            const TRect& R) {
  auto* complex = IsComplexNode(Node) ? static_cast<TqvInspectorComplexRow*>(GetNodeRow(Node)) : nullptr;
  // A complex row with no items is drawn as a plain caption.
  if (complex && complex->Items()->Count() > 0)
    DrawComplexCaption(Canvas, Node, complex, R);
  else
    TCustomqvInspector::DrawCaption(Canvas, Node, Text, R);
}

void TCustomqvInspectorControl::DrawValue(TCanvas* Canvas, const TRect& R, TqvInspectorCellViewData& Cell) {
  TqvInspectorRow* row = GetNodeRow(Cell.Node);
  // A node without a row draws no value.
  if (!row) return;
  if (IsComplexNode(Cell.Node))
    DrawComplexValue(Canvas, static_cast<TqvInspectorComplexRow*>(row), R, Cell);
  else
    PaintRowValue(Canvas, row, R, Cell);
}

void TCustomqvInspectorControl::PaintRowValue(TCanvas* Canvas, TqvInspectorRow* Row, const TRect& R,
                                              TqvInspectorCellViewData& Cell) {
  TqvEditViewData& data = Row->ViewData();
  Row->PrepareViewData(data, Cell);
  AdjustEditRect(R, data.Bounds);
  // The value is painted by the row's editor class with the row's prepared view data.
  Row->GetEditorClass().PaintCell(Canvas->Handle(), R, data, nullptr);
}

// --- editing -----------------------------------------------------------------------

bool TCustomqvInspectorControl::CanShowEditor() {
  if (!TCustomqvInspector::CanShowEditor()) return false;
  // A complex line's cell without a row has nothing to edit.
  TqvInspectorRow* row = EditedRow(FocusedNode());
  // Otherwise the OnEditing handler may veto; it receives a null row when there is none.
  if (!row && IsComplexNode(FocusedNode())) return false;
  bool allow = true;
  if (OnEditing.Assigned()) OnEditing(this, FocusedNode(), row, allow);
  return allow;
}

TqvInplaceEdit* TCustomqvInspectorControl::CreateEditor(TqvInspectorNode* Node) {
  TqvInspectorRow* row = EditedRow(Node);
  // A node without a row is edited with the text editor class.
  return GetEditor(row ? row->GetEditorClass() : TqvInplaceTextEdit::StaticEditorClass());
}

TqvInplaceEdit* TCustomqvInspectorControl::FindEditor(TqvInspectorNode* Node) {
  TqvInspectorRow* row = EditedRow(Node);
  return row ? TCustomqvContainer::FindEditor(row->GetEditorClass()) : nullptr;
}

void TCustomqvInspectorControl::InitEditor(TqvInplaceEdit* Editor) {
  // The base setup runs before the row's own setup, so the row's settings are applied last.
  TCustomqvInspector::InitEditor(Editor);
  if (TqvInspectorRow* row = EditedRow(FocusedNode())) row->InitEditor(Editor);
}

void TCustomqvInspectorControl::LoadEditValue(TqvInspectorNode* Node, TqvInplaceEdit* Editor, TVariant& Value) {
  TCustomqvInspector::LoadEditValue(Node, Editor, Value);
  // The row is taken from the focused node, not from Node. FLastEditValue changes only when there
  // is a row.
  if (TqvInspectorRow* row = EditedRow(FocusedNode())) {
    row->LoadEditorValue(Editor, Value);
    FLastEditValue = Value;
  }
}

void TCustomqvInspectorControl::PostEditValue(TqvInspectorNode* Node, TqvInplaceEdit* Editor, TVariant& Value) {
  TCustomqvInspector::PostEditValue(Node, Editor, Value);
  TqvInspectorRow* row = EditedRow(Node);
  // An editor that was not modified writes nothing, and Value keeps what the base left in it.
  if (!row || !Editor->Modified()) return;
  TVariant written;
  row->ReadEditorValue(Editor, written);
  FLastEditValue = written;
  Value = written;
  if (TqvInspectorRow* focused = EditedRow(FocusedNode())) focused->DoEdited();
}

void TCustomqvInspectorControl::DoEditChange(TqvInspectorRow* Row) {
  if (OnEditChange.Assigned()) OnEditChange(Row);
}

void TCustomqvInspectorControl::DoEditValidate(TqvInspectorRow* Row, std::string& ErrorText, bool& Accept) {
  if (OnEditValidate.Assigned()) OnEditValidate(Row, ErrorText, Accept);
}

TColor TCustomqvInspectorControl::EditorColor() {
  TColor color = TCustomqvInspector::EditorColor();
  // The handler may replace the base colour; it receives a null row for a node without one.
  if (FocusedNode() && OnGetEditColor.Assigned()) OnGetEditColor(GetNodeRow(FocusedNode()), color);
  return color;
}

TFont* TCustomqvInspectorControl::EditorFont() {
  if (!FocusedNode() || !OnGetEditFont.Assigned()) return TCustomqvInspector::EditorFont();
  // The inspector's font is copied on every call into a font the inspector owns, so the handler's
  // changes never reach the inspector's own font.
  if (!FEditFont) FEditFont.reset(new TFont);
  FEditFont->Assign(Font());
  TFont* font = FEditFont.get();
  OnGetEditFont(GetNodeRow(FocusedNode()), font);
  return font;
}

// --- dragging and hints ------------------------------------------------------------

// A hidden row dragged back from the customize form is shown, and its new
// line is the one that moves.
void TCustomqvInspectorControl::PrepareDrop(TqvInspectorNode*& DragNode, TqvInspectorNode* Target, int Mode) {
  // Only a drag started from the customize form sets FCustomizeRow. Showing the row gives it a new
  // node, which replaces the dragged node.
  if (!FCustomizeRow) return;
  FCustomizeRow->SetVisible(true);
  DragNode = FCustomizeRow->Node();
}

void TCustomqvInspectorControl::GetNodeCaption(TqvInspectorNode* Node, std::string& Caption) {
  // With no node, the caption of the row dragged from the customize form is used. A complex line
  // joins its captions with the separator, or with a dash when the separator is empty.
  if (!Node && FCustomizeRow)
    Caption = FCustomizeRow->Caption();
  else if (IsComplexNode(Node))
    Caption = static_cast<TqvInspectorComplexRow*>(GetNodeRow(Node))
                  ->JoinedCaption(ComplexRowSeparator().empty() ? "-" : ComplexRowSeparator());
  else
    TCustomqvInspector::GetNodeCaption(Node, Caption);
}

void TCustomqvInspectorControl::DoEndDrag(TObject* Target, int X, int Y) {
  TCustomqvInspector::DoEndDrag(Target, X, Y);
  // After the drag ends, no customize row is remembered.
  FCustomizeRow = nullptr;
}

void TCustomqvInspectorControl::HideDroppedNode(TqvInspectorNode* Node) {
  if (TqvInspectorRow* row = GetNodeRow(Node)) row->SetVisible(false);
}

// A caption shows the row's own hint (after a delay) before its cut-off
// text; a value shows its whole text when it does not fit.
bool TCustomqvInspectorControl::GetRowHint(TqvInspectorNode* Node, int CellIndex, bool& IsRowHint, int& X,
                                           std::string& Text, const TRect& CellRect, bool ForValue,
                                           const TRect& ComplexCellRect) {
  IsRowHint = false;
  TqvInspectorRow* row = GetNodeRow(Node);
  // An empty cell rectangle gives no hint.
  if (!row || IsRectEmpty(CellRect)) return false;
  TRect r = CellRect;
  // X places the hint just left of the cell, and the measured text area starts 2 pixels in.
  X = r.Left - (ForValue ? 1 : 2);
  r.Left += 2;
  // The row's own hint is used only for a caption, and only when ShowHint is on and the hint is
  // not empty. UpdateRowHint delays it.
  if (!ForValue && row->ShowHint() && !row->Hint().empty()) {
    Text = row->Hint();
    IsRowHint = true;
    return true;
  }
  // A value's measured area also loses its rightmost pixel before the width check.
  if (ForValue) r.Right -= 1;
  return row->NeedsHint(ForValue, r, Text);
}
