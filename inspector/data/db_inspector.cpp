// The data-bound inspector. Data-link notifications arrive inside the data
// set's own calls (Edit, a field write, Cancel, scrolling), so RecordChanged
// can run in the middle of CanEditorModify and of PostEditValue; the
// edit-start flag, the link's modified flag and LastEditValue keep those
// notifications from throwing away what the user typed.
// Unit qvDBInsp.

#include "inspector/data/db_inspector.h"

#include "editors/dropdown/dropdown_editor.h"
#include "inspector/data/field_row_table.h"
#include "inspector/data/data_link.h"
#include "inspector/data/db_row.h"
#include "inspector/core/complex_row.h"
#include "inspector/core/row_update.h"
#include "platform/data/data_source.h"
#include "platform/data/dataset.h"
#include "platform/data/field.h"
#include "platform/win/virtual_keys.h"

namespace {

// The core option each published option stands for; none for the two the
// data-bound inspector keeps for itself.
constexpr int NoCoreOption = -1;
constexpr int CoreOptionOf[] = {
    ioAutoBandCount,  ioAutoWidth, ioBandSizing,     NoCoreOption, ioColumnSizing, ioDrawEndEllipsis,
    ioDynamicColumnSizing, ioEditing, ioEnterThrough, NoCoreOption, ioRowAutoHeight, ioRowSizing,
    ioStoreToRegistry, ioTabs,      ioTabThrough};

bool IsEditingState(TDataSetState State) { return State == dsEdit || State == dsInsert || State == dsSetKey; }

}  // namespace

TqvInspectorOptions CoreInspectorOptions(TqvDBInspectorOptions Options) {
  TqvInspectorOptions core;
  for (int option = dioAutoBandCount; option <= dioTabThrough; ++option)
    if (Options.Contains(TqvDBInspectorOption(option)) && CoreOptionOf[option] != NoCoreOption)
      core.Include(TqvInspectorOption(CoreOptionOf[option]));
  return core;
}

TqvDBInspector::TqvDBInspector(TComponent* AOwner)
    : TCustomqvInspectorControl(AOwner), FDataLink(new TqvInspectorDataLink(this)) {
  TCustomqvInspector::SetOptions(CoreInspectorOptions(FOptions));
}

TqvDBInspector::~TqvDBInspector() { FDataLink.reset(); }

// --- properties ----------------------------------------------------------------

TDataSource* TqvDBInspector::DataSource() const { return FDataLink->DataSource(); }

void TqvDBInspector::SetDataSource(TDataSource* Value) {
  if (Value == FDataLink->DataSource()) return;
  FDataLink->SetDataSource(Value);
  if (Value) Value->FreeNotification(this);
  DataLinkActiveChanged(FDataLink->Active());
}

void TqvDBInspector::SetDefaultFields(bool Value) {
  if (FDefaultFields == Value) return;
  FDefaultFields = Value;
  WithinUpdate(this, [this] { DestroyRows(); });
}

void TqvDBInspector::SetOptions(TqvDBInspectorOptions Value) {
  if (Value == FOptions) return;
  WithinUpdate(this, [&] {
    TCustomqvInspector::SetOptions(CoreInspectorOptions(Value));
    FOptions = Value;
  });
}

bool TqvDBInspector::IsLoading() const { return ComponentState().Contains(csLoading); }

TClass TqvDBInspector::GetDefaultRowClass() { return TqvInspectorDBRow::StaticClass(); }

TqvInspectorNode* TqvDBInspector::CreateNode() {
  if (FDefaultFields && !CreatingRowNode()) throw Exception("DefaultFields property should be set to False");
  return TCustomqvInspectorControl::CreateNode();
}

void TqvDBInspector::ClearRows() {
  WithinUpdate(this, [this] {
    FDefaultFields = false;
    DestroyRows();
  });
}

// --- the rows ------------------------------------------------------------------

void TqvDBInspector::BuildFieldMap() {
  TDataSet* dataSet = FDataLink->DataSet();
  if (FDefaultFields) {
    for (int i = 0; i < dataSet->FieldCount(); ++i)
      if (TField* field = dataSet->Fields(i); field->Visible()) FDataLink->AddFieldMapping(field->FieldName());
    return;
  }
  for (int i = 0; i < RowCount(); ++i) {
    std::string name;
    Rows(i)->GetFieldName(name);
    FDataLink->AddFieldMapping(name);
  }
}

void TqvDBInspector::NotifyChanged() {
  if (FDataLink) {
    FDataLink->ClearFieldMapping();
    if (FDataLink->Active()) BuildFieldMap();
    if (FDefaultFields)
      RebuildDefaultRows();
    else
      RebindDesignedRows();
    if (FDataLink->Active()) FDataLink->SetBufferCount(1);
    UpdateEditValue();
  }
  TCustomqvInspectorControl::NotifyChanged();
}

// Rows for fields that went are freed, rows for fields that stay keep their
// settings and editor, and the shown ones stand in field order. A generated
// row the user hid keeps its field and stays hidden: no second row is made
// for that field.
void TqvDBInspector::RebuildDefaultRows() {
  if (!FDataLink->Active()) return DestroyRows();
  auto isMapped = [this](TField* field) {
    for (int i = 0; i < FDataLink->MappedFieldCount(); ++i)
      if (FDataLink->MappedFields(i) == field) return true;
    return false;
  };
  for (int i = RowCount() - 1; i >= 0; --i) {
    TqvInspectorRow* row = Rows(i);
    if (row->GetField() && isMapped(row->GetField())) continue;
    DetachRow(row);
    row->Free();
  }
  int position = 0;
  for (int i = 0; i < FDataLink->MappedFieldCount(); ++i) {
    TqvInspectorRow* row = RowForField(FDataLink->MappedFields(i));
    if (!row->Node()) continue;
    if (position < Count()) row->Node()->MoveTo(Items(position), 2);
    ++position;
  }
}

TqvInspectorRow* TqvDBInspector::RowForField(TField* Field) {
  if (!Field) return CreateRow(GetDefaultRowClass());
  for (int i = 0; i < RowCount(); ++i)
    if (Rows(i)->GetField() == Field) return Rows(i);
  TqvInspectorRow* row = CreateRow(GetFieldRowClass(Field));
  row->SetField(Field);
  return row;
}

// Setting a row's field name again makes it look its field up.
void TqvDBInspector::RebindDesignedRows() {
  for (int i = 0; i < RowCount(); ++i) {
    std::string name;
    Rows(i)->GetFieldName(name);
    Rows(i)->SetFieldName(name);
  }
}

void TqvDBInspector::DataLinkActiveChanged(bool Active) {
  if (!Active) HideEditor();
  LayoutChanged();
}

bool TqvDBInspector::IsFieldOfAnyRow(TComponent* Field) {
  for (int i = 0; i < RowCount(); ++i)
    if (Rows(i)->GetField() == Field) return true;
  return false;
}

void TqvDBInspector::ClearFieldOfRows(TComponent* Field) {
  for (int i = 0; i < RowCount(); ++i)
    if (Rows(i)->GetField() == Field) Rows(i)->SetField(nullptr);
}

void TqvDBInspector::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomqvInspectorControl::Notification(AComponent, Operation);
  if (Operation != opRemove || !FDataLink) return;
  if (AComponent == DataSource()) {
    SetDataSource(nullptr);
  } else if (IsFieldOfAnyRow(AComponent)) {
    // A field is told of as a bare component (its own part is gone), so it
    // is known by the rows bound to it.
    TDataSet* dataSet = FDataLink->DataSet();
    if (dataSet && dataSet->ControlsDisabled()) ClearFieldOfRows(AComponent);
    else WithinUpdate(this, [&] { ClearFieldOfRows(AComponent); });
  }
}

// --- focus -----------------------------------------------------------------------

TField* TqvDBInspector::FocusedField() {
  TqvInspectorRow* row = EditedRow(FocusedNode());
  return row ? row->GetField() : nullptr;
}

// A field shown in a complex row is focused as its cell of that row's line.
void TqvDBInspector::FocusField(TField* Field) {
  if (!Field || (EditedRow(FocusedNode()) && FocusedField() == Field)) return;
  for (int i = 0; i < RowCount(); ++i) {
    auto* complex = dynamic_cast<TqvInspectorComplexRow*>(Rows(i));
    if (!complex) {
      if (Rows(i)->GetField() == Field && Rows(i)->Node()) Rows(i)->Node()->SetFocused(true);
      continue;
    }
    for (int item = 0; item < complex->Items()->Count(); ++item) {
      TqvInspectorRow* row = complex->Items()->Items(item)->Row();
      if (!row || row->GetField() != Field || !complex->Node()) continue;
      complex->Node()->SetFocused(true);
      // The editor holds the former cell's value: another cell loads its own.
      if (item != FocusedCellIndex()) HideEditor();
      SetFocusedCellIndex(item);
    }
  }
}

bool TqvDBInspector::CanScroll() {
  if (!CanFocus() || ComponentState().Contains(csDesigning)) return true;
  SetFocus();
  return Focused() || (Editor() && Editor()->Focused());
}

// --- editing -----------------------------------------------------------------------

bool TqvDBInspector::CanShowEditor() {
  return TCustomqvInspectorControl::CanShowEditor() && FocusedNode() && FDataLink->Active();
}

bool TqvDBInspector::IsEditorCharValid(char32_t Key) {
  TqvInspectorRow* row = EditedRow(FocusedNode());
  return row && row->IsValidChar(Key);
}

// Asked by the editor before its value may change: it puts the data set into
// edit, and a granted edit marks the link modified.
bool TqvDBInspector::CanEditorModify() {
  if (!FDataLink->Active() || FDataLink->ReadOnly() || !FocusedNode()) return false;
  TqvInspectorRow* row = EditedRow(FocusedNode());
  if (!row || row->ReadOnly() || !row->CanModify()) return false;
  FStartingEdit = true;
  try {
    FDataLink->Edit();
  } catch (...) {
    FStartingEdit = false;
    throw;
  }
  FStartingEdit = false;
  if (!FDataLink->Editing()) return false;
  FDataLink->Modified();
  return true;
}

void TqvDBInspector::PostEditValue(TqvInspectorNode* Node, TqvInplaceEdit* Editor, TVariant& Value) {
  TDataSet* dataSet = FDataLink->DataSet();
  if (!FDataLink->IsModified() || !FocusedField() || !dataSet || !IsEditingState(dataSet->State())) return;
  const bool modified = Editor->Modified();
  TVariant written;
  // Taken before the write: a post that the field's own handlers make must
  // not write the value a second time.
  if (modified) FDataLink->ClearModified();
  try {
    TCustomqvInspectorControl::PostEditValue(Node, Editor, written);
  } catch (...) {
    if (modified) FDataLink->Modified();
    throw;
  }
  if (!modified) written = Unassigned();
  SetLastEditValue(written);
  Value = written;
}

bool TqvDBInspector::IsRowValueUnchanged(const TVariant& Value, TqvInspectorRow* Row) {
  TField* field = Row->GetField();
  if (!field) return TCustomqvInspectorControl::IsRowValueUnchanged(Value, Row);
  if (Value.IsEmpty()) return false;
  try {
    if (Value.VarType() == varString) return Value.AsString() == field->Text();
    return VarEqual(Value, field->Value());
  } catch (const Exception&) {
    // Values that cannot be compared count as different.
    return false;
  }
}

void TqvDBInspector::RecordChanged(TField* Field, bool InDataSetChanged) {
  if (!HandleAllocated()) return;
  Invalidate();
  TqvInspectorRow* row = EditedRow(FocusedNode());
  if (!row) return;
  if (!InDataSetChanged) {
    if (Field && row->GetField() != Field) return;
    auto* dropDown = dynamic_cast<TqvInplaceDropDownEdit*>(Editor());
    if (!Editor() || (dropDown && dropDown->KeepingPrefix()) || row->IsValueUnchanged(LastEditValue())) return;
  }
  if (FStartingEdit && row->IsValueUnchanged(LastEditValue())) return;
  RefreshEditor();
  if (Editor()) Editor()->CaretToEnd();
}

void TqvDBInspector::UpdateEditValue() {
  TDataSet* dataSet = FDataLink->DataSet();
  if (!FDataLink->Active() || !HandleAllocated() || IsLoading() || State() == imsDragging || !dataSet ||
      !dataSet->Active())
    return;
  TqvInspectorRow* row = EditedRow(FocusedNode());
  if (row && !row->IsValueUnchanged(LastEditValue())) RefreshEditor();
}

void TqvDBInspector::UpdateData() {
  if (!Editor() || !Editor()->IsShownInContainer() || !EditedNode()) return;
  Editor()->CheckValue();
  ApplyEditor(false);
}

// --- keys, leaving and actions -----------------------------------------------------------

// The first Esc after typing drops the typed change (the data set stays in
// edit); a further one cancels the data set's edit, unless dioNoCancel.
void TqvDBInspector::KeyDown(WORD& Key, TShiftState Shift) {
  TKeyEvent handler = OnKeyDown;
  OnKeyDown = {};
  try {
    if (handler.Assigned()) handler(this, Key, Shift);
    if (FDataLink->Active() && Key == VK_ESCAPE && (!FOptions.Contains(dioNoCancel) || FDataLink->IsModified()))
      FDataLink->Reset();
    TCustomqvInspectorControl::KeyDown(Key, Shift);
  } catch (...) {
    OnKeyDown = handler;
    throw;
  }
  OnKeyDown = handler;
}

// A new record nobody touched is dropped with dioCancelOnExit; otherwise a
// pending change is validated and written. A refusal keeps the focus here.
void TqvDBInspector::CancelOrUpdateOnExit() {
  TDataSet* dataSet = FDataLink->DataSet();
  if (FOptions.Contains(dioCancelOnExit) && dataSet->State() == dsInsert && !dataSet->Modified() &&
      !FDataLink->IsModified())
    dataSet->Cancel();
  else
    FDataLink->UpdateData();
}

void TqvDBInspector::DoExit() {
  if (FDataLink->Active()) {
    try {
      CancelOrUpdateOnExit();
    } catch (...) {
      SetFocus();
      throw;
    }
  }
  TCustomqvInspectorControl::DoExit();
}

bool TqvDBInspector::ExecuteAction(TBasicAction* Action) {
  return TCustomqvInspectorControl::ExecuteAction(Action) || (FDataLink && FDataLink->ExecuteAction(Action));
}

bool TqvDBInspector::UpdateAction(TBasicAction* Action) {
  return TCustomqvInspectorControl::UpdateAction(Action) || (FDataLink && FDataLink->UpdateAction(Action));
}
