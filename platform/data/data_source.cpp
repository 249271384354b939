/*
 * Sits between one data set and its links. It registers with the data set and follows the data
 * set's state unless it is disabled. It passes the data set's events to the links in NotifyLinks
 * before firing OnDataChange or OnUpdateData, and turns deUpdateState into a check of its own
 * state. Links join and leave through AddDataLink and RemoveDataLink, which
 * TDataLink::SetDataSource calls.
 */
#include "platform/data/data_source.h"

#include <algorithm>

#include "platform/core/properties.h"
#include "platform/data/data_link.h"
#include "platform/data/dataset.h"

// AutoEdit and Enabled default to true; DataSet is stored as a reference to another component.
IMPLEMENT_COMPONENT(TDataSource, TComponent, [](TMetaClass& cls) {
  TPropertyBuilder<TDataSource> p(cls);
  p.Bool("AutoEdit", &TDataSource::AutoEdit, &TDataSource::SetAutoEdit, true);
  p.Reference<TDataSet>("DataSet", &TDataSource::DataSet, &TDataSource::SetDataSet);
  p.Bool("Enabled", &TDataSource::Enabled, &TDataSource::SetEnabled, true);
  p.Event("OnStateChange", &TDataSource::OnStateChange);
  p.Event("OnDataChange", &TDataSource::OnDataChange);
  p.Event("OnUpdateData", &TDataSource::OnUpdateData);
});

TDataSource::TDataSource(TComponent* AOwner) : TComponent(AOwner) {}

TDataSource::~TDataSource() {
  Destroying();
  while (!FDataLinks.empty()) FDataLinks.back()->SetDataSource(nullptr);
  SetDataSet(nullptr);
}

void TDataSource::SetDataSet(TDataSet* Value) {
  if (FDataSet == Value) return;
  if (FDataSet) FDataSet->RemoveDataSource(this);
  FDataSet = Value;
  // The data set's AddDataSource also asks for a free notification, so that Notification can let
  // go of the data set when it is freed.
  if (Value) Value->AddDataSource(this);
  UpdateState();
}

void TDataSource::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  UpdateState();
}

void TDataSource::Edit() {
  if (FAutoEdit && FDataSet && FState == dsBrowse) FDataSet->Edit();
}

void TDataSource::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FDataSet) SetDataSet(nullptr);
}

void TDataSource::AddDataLink(TDataLink* Link) {
  FDataLinks.push_back(Link);
}

void TDataSource::RemoveDataLink(TDataLink* Link) {
  FDataLinks.erase(std::remove(FDataLinks.begin(), FDataLinks.end(), Link), FDataLinks.end());
}

void TDataSource::UpdateState() {
  // A disabled source, or one without a data set, reads as inactive.
  SetState(FEnabled && FDataSet ? FDataSet->State() : dsInactive);
}

// Links hear of the new state first; the state change event follows, and a
// data source that becomes active also reports a changed data set.
void TDataSource::SetState(TDataSetState Value) {
  if (FState == Value) return;
  TDataSetState prior = FState;
  FState = Value;
  NotifyLinks(deUpdateState, nullptr);
  if (OnStateChange) OnStateChange(this);
  if (prior == dsInactive) {
    NotifyLinks(deDataSetChange, nullptr);
    if (OnDataChange) OnDataChange(this, nullptr);
  }
}

void TDataSource::DataEvent(TDataEvent Event, TField* Info) {
  if (Event == deUpdateState) {
    UpdateState();
    return;
  }
  // An inactive source passes nothing on; deUpdateState is handled above because it is how the
  // source becomes active.
  if (FState == dsInactive) return;
  NotifyLinks(Event, Info);
  switch (Event) {
    case deFieldChange:
      if (OnDataChange) OnDataChange(this, Info);
      break;
    // Only a field change passes its field to OnDataChange; the other kinds pass null.
    case deRecordChange: case deDataSetChange: case deDataSetScroll: case deLayoutChange:
      if (OnDataChange) OnDataChange(this, nullptr);
      break;
    case deUpdateRecord:
      if (OnUpdateData) OnUpdateData(this);
      break;
    default:
      break;
  }
}

// Links that are not visual controls first, then the visual ones; a link
// removed meanwhile is skipped.
void TDataSource::NotifyLinks(TDataEvent Event, TField* Info) {
  // The loop runs over a copy because a handler may add or remove links; the find check skips a
  // link removed meanwhile.
  std::vector<TDataLink*> links = FDataLinks;
  // stable_partition keeps the order within each group.
  std::stable_partition(links.begin(), links.end(), [](TDataLink* link) { return !link->VisualControl(); });
  for (TDataLink* link : links) {
    if (std::find(FDataLinks.begin(), FDataLinks.end(), link) == FDataLinks.end()) continue;
    if (Event == deUpdateState) {
      link->UpdateState();
    } else if (Event == deFocusControl) {
      // A link that handles the request clears the field.
      link->FocusControlRequest(Info);
      // A link that cleared the field handled the request, so the remaining links do not receive
      // it.
      if (!Info) break;
    } else {
      link->DataEvent(Event, Info);
    }
  }
}
