#pragma once
// TDataLink: what a data-aware control subclasses to hear from its data
// source. Each link sees a window of BufferCount records around the current
// one; ActiveRecord is the current record's place in it.

#include "platform/core/object.h"
#include "platform/data/data_types.h"

class TDataSet;
class TDataSource;
class TField;
class TBasicAction;

class TDataLink : public TObject {
  DECLARE_CLASS(TDataLink, TObject)
public:
  TDataLink();
  ~TDataLink() override;

  TDataSource* DataSource() const { return FDataSource; }
  void SetDataSource(TDataSource* Value);
  TDataSet* DataSet() const;
  bool Active() const { return FActive; }
  bool Editing() const { return FEditing; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  // Visual links are told after the others.
  bool VisualControl() const { return FVisualControl; }
  void SetVisualControl(bool Value) { FVisualControl = Value; }

  int BufferCount() const { return FBufferCount; }
  void SetBufferCount(int Value);
  // Records in the window, and the current record's place in it; setting
  // ActiveRecord makes the fields read that record of the window.
  int RecordCount() const;
  int ActiveRecord() const;
  void SetActiveRecord(int Value);

  // Puts the data set into edit mode unless already editing; answers Editing.
  bool Edit();
  // Calls UpdateData, without RecordChanged for the writes it makes, and
  // clears the Modified mark.
  void UpdateRecord();
  // Marks a change the control holds and has not written yet.
  void Modified() { FModified = true; }
  bool IsModified() const { return FModified; }
  // Drops that change: a marked link hears RecordChanged(none) so that the
  // control shows the record again; an unmarked one cancels the data set's edit.
  void Reset();
  // Data-set actions act on the link's data source: true when Action
  // handles it (and was executed or updated for it).
  virtual bool ExecuteAction(TBasicAction* Action);
  virtual bool UpdateAction(TBasicAction* Action);

  // From the data source.
  void DataEvent(TDataEvent Event, TField* Info);
  void UpdateState();
  // Passes a field's focus request to FocusControl; a handled one clears Field.
  void FocusControlRequest(TField*& Field);

protected:
  // A control that takes the record's values again drops its mark.
  void ClearModified() { FModified = false; }
  virtual void ActiveChanged() {}
  virtual void CheckBrowseMode() {}
  virtual void DataSetChanged() {}
  virtual void DataSetScrolled(int Distance) { DataSetChanged(); }
  virtual void EditingChanged() {}
  virtual void FocusControl(TField*& Field) {}
  virtual void LayoutChanged() { DataSetChanged(); }
  virtual void RecordChanged(TField* Field) {}
  virtual void UpdateData() {}

private:
  void SetActive(bool Value);
  void SetEditing(bool Value);
  int MoveWindow(bool Refill);

  TDataSource* FDataSource = nullptr;
  bool FActive = false;
  bool FEditing = false;
  bool FReadOnly = false;
  bool FUpdating = false;
  bool FModified = false;
  bool FVisualControl = false;
  int FBufferCount = 1;
  int FFirstRecord = 0;  // data set index of the window's first record
};
