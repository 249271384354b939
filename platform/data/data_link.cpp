/*
 * Keeps a data-aware control's view of its data source. The link registers with the source,
 * follows the source's state into Active and Editing, and turns the source's data events into
 * calls to the hooks a control overrides. A window of FBufferCount records starting at data set
 * index FFirstRecord is moved by MoveWindow so that the current record stays inside it;
 * RecordCount and ActiveRecord are measured from that window. FUpdating keeps RecordChanged quiet
 * while UpdateData writes fields, and FModified marks a change the control has not yet written.
 */
#include "platform/data/data_link.h"

#include <algorithm>

#include "platform/core/actions.h"
#include "platform/data/data_source.h"
#include "platform/data/dataset.h"

IMPLEMENT_ABSTRACT(TDataLink, TObject, nullptr);

TDataLink::TDataLink() = default;

TDataLink::~TDataLink() {
  // Unregistering keeps a destroyed link out of the source's list.
  if (FDataSource) FDataSource->RemoveDataLink(this);
}

void TDataLink::SetDataSource(TDataSource* Value) {
  if (FDataSource == Value) return;
  if (FDataSource) FDataSource->RemoveDataLink(this);
  FDataSource = Value;
  if (Value) Value->AddDataLink(this);
  // The state is recomputed at once, so a link moved to a null or inactive source becomes
  // inactive.
  UpdateState();
}

TDataSet* TDataLink::DataSet() const { return FDataSource ? FDataSource->DataSet() : nullptr; }

void TDataLink::SetReadOnly(bool Value) {
  if (FReadOnly == Value) return;
  FReadOnly = Value;
  UpdateState();
}

void TDataLink::SetBufferCount(int Value) {
  // The window holds at least one record; a new size moves the window at once while active.
  FBufferCount = std::max(Value, 1);
  if (FActive) MoveWindow(true);
}

int TDataLink::RecordCount() const {
  TDataSet* dataSet = DataSet();
  if (!FActive || !dataSet) return 0;
  // A record being inserted counts as one more. With 10 records, a window starting at 8 and a
  // buffer of 5, the count is clamp(2, 0, 5) = 2.
  int total = dataSet->RecordCount() + (dataSet->State() == dsInsert ? 1 : 0);
  return std::clamp(total - FFirstRecord, 0, FBufferCount);
}

int TDataLink::ActiveRecord() const {
  TDataSet* dataSet = DataSet();
  return FActive && dataSet ? dataSet->ActiveIndex() - FFirstRecord : 0;
}

void TDataLink::SetActiveRecord(int Value) {
  if (TDataSet* dataSet = DataSet(); FActive && dataSet) dataSet->SetActiveIndex(FFirstRecord + Value);
}

bool TDataLink::Edit() {
  // The source puts the data set into edit mode only under AutoEdit while browsing; the answer is
  // FEditing, which the resulting state notification has already updated.
  if (!FReadOnly && FDataSource) FDataSource->Edit();
  return FEditing;
}

void TDataLink::UpdateRecord() {
  // While UpdateData writes, the field changes come back as events; FUpdating keeps them from
  // reaching RecordChanged. After an exception the flag is cleared but the Modified mark is kept.
  FUpdating = true;
  try {
    UpdateData();
  } catch (...) {
    FUpdating = false;
    throw;
  }
  FUpdating = false;
  FModified = false;
}

void TDataLink::Reset() {
  if (FModified) {
    RecordChanged(nullptr);
    FModified = false;
  } else if (TDataSet* dataSet = DataSet()) {
    dataSet->Cancel();
  }
}

bool TDataLink::ExecuteAction(TBasicAction* Action) {
  if (!FDataSource || !Action->HandlesTarget(FDataSource)) return false;
  Action->ExecuteTarget(FDataSource);
  return true;
}

bool TDataLink::UpdateAction(TBasicAction* Action) {
  if (!FDataSource || !Action->HandlesTarget(FDataSource)) return false;
  Action->UpdateTarget(FDataSource);
  return true;
}

void TDataLink::FocusControlRequest(TField*& Field) {
  if (FActive) FocusControl(Field);
}

void TDataLink::UpdateState() {
  SetActive(FDataSource && FDataSource->State() != dsInactive);
  // Editing needs the source in edit, insert or set-key state and a link that is not read-only.
  SetEditing(FDataSource && IsEditState(FDataSource->State()) && !FReadOnly);
}

void TDataLink::SetActive(bool Value) {
  if (FActive == Value) return;
  FActive = Value;
  // The window is placed before ActiveChanged runs, so the hook already sees a valid RecordCount.
  if (Value) MoveWindow(true);
  ActiveChanged();
}

void TDataLink::SetEditing(bool Value) {
  if (FEditing == Value) return;
  FEditing = Value;
  EditingChanged();
}

void TDataLink::DataEvent(TDataEvent Event, TField* Info) {
  if (!FActive) return;
  switch (Event) {
    case deFieldChange:
    case deRecordChange:
      // Skipped while UpdateRecord writes, so that the control is not reloaded with its own
      // values.
      if (!FUpdating) RecordChanged(Info);
      break;
    case deDataSetChange:
      MoveWindow(true);
      DataSetChanged();
      break;
    case deDataSetScroll:
      // The hook receives how many records the window moved.
      DataSetScrolled(MoveWindow(false));
      break;
    case deLayoutChange:
      MoveWindow(true);
      LayoutChanged();
      break;
    case deUpdateRecord:
      UpdateRecord();
      break;
    case deCheckBrowseMode:
      CheckBrowseMode();
      break;
    default:
      break;
  }
}

// Shifts the window as little as keeps the current record inside it and
// answers the shift; a refill also keeps the window within the records.
int TDataLink::MoveWindow(bool Refill) {
  TDataSet* dataSet = DataSet();
  // A negative current index, as on an empty data set, counts as 0.
  int current = std::max(dataSet ? dataSet->CurrentIndex() : 0, 0);
  int first = FFirstRecord;
  if (current < first) first = current;
  // With a buffer of 5, a window starting at 0 and current record 7, the window moves to start at
  // 3 and the shift is 3.
  if (current > first + FBufferCount - 1) first = current - FBufferCount + 1;
  if (Refill && dataSet) {
    int total = dataSet->RecordCount() + (dataSet->State() == dsInsert ? 1 : 0);
    // A refill pulls the window back so that it stays full where it can: with 10 records, a buffer
    // of 5, current 9 and first 6, first becomes min(6, 5) = 5. The upper bound of current keeps
    // the current record inside.
    first = std::clamp(std::min(first, total - FBufferCount), 0, current);
  }
  int shift = first - FFirstRecord;
  FFirstRecord = first;
  return shift;
}
