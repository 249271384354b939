#pragma once
// TDataSource: connects data links (controls) to a data set. It passes the
// data set's notifications to every link first, then fires its own events.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/events.h"
#include "platform/data/data_types.h"

class TDataSet;
class TDataLink;
class TField;

using TDataChangeEvent = TEvent<void(TObject* Sender, TField* Field)>;

class TDataSource : public TComponent {
  DECLARE_CLASS(TDataSource, TComponent)
public:
  explicit TDataSource(TComponent* AOwner);
  ~TDataSource() override;

  TDataSet* DataSet() const { return FDataSet; }
  void SetDataSet(TDataSet* Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  bool AutoEdit() const { return FAutoEdit; }
  void SetAutoEdit(bool Value) { FAutoEdit = Value; }
  TDataSetState State() const { return FState; }
  // Puts the data set into edit mode when AutoEdit and it is browsing.
  void Edit();
  bool IsLinkedTo(TDataSet* Value) const { return FDataSet == Value; }

  // From the data set and the links.
  void DataEvent(TDataEvent Event, TField* Info);
  void AddDataLink(TDataLink* Link);
  void RemoveDataLink(TDataLink* Link);
  int DataLinkCount() const { return int(FDataLinks.size()); }

  TNotifyEvent OnStateChange;
  TDataChangeEvent OnDataChange;
  TNotifyEvent OnUpdateData;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void UpdateState();
  void SetState(TDataSetState Value);
  void NotifyLinks(TDataEvent Event, TField* Info);

  TDataSet* FDataSet = nullptr;
  bool FEnabled = true;
  bool FAutoEdit = true;
  TDataSetState FState = dsInactive;
  std::vector<TDataLink*> FDataLinks;
};
