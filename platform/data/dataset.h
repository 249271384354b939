#pragma once
// TDataSet: a cursor over records, with the state machine, the events and
// the notification contract of the class library. Subclasses provide the
// storage through the protected Internal... hooks; the records they deliver
// have a stable order, indexed from 0.
//
// Notifications go to the data sources (data_source.h), which tell their
// links before firing their own events. A field write fires the field's
// OnChange, then the links' RecordChanged, then OnDataChange.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/events.h"
#include "platform/core/variant.h"
#include "platform/data/data_types.h"
#include "platform/data/field_defs.h"

class TDataSet;
class TDataSource;
class TField;
class TStream;

using TDataSetNotifyEvent = TEvent<void(TDataSet* DataSet)>;
enum TDataAction { daFail, daAbort, daRetry };
using TDataSetErrorEvent = TEvent<void(TDataSet* DataSet, EDatabaseError& E, TDataAction& Action)>;

class TDataSet : public TComponent {
  DECLARE_CLASS(TDataSet, TComponent)
public:
  explicit TDataSet(TComponent* AOwner);
  ~TDataSet() override;

  // Opening and closing.
  bool Active() const { return FState != dsInactive; }
  void SetActive(bool Value);
  void Open() { SetActive(true); }
  void Close() { SetActive(false); }
  TDataSetState State() const { return FState; }

  // Fields.
  int FieldCount() const { return int(FFields.size()); }
  TField* Fields(int Index) const;
  TFieldDefs& FieldDefs() { return FFieldDefs; }
  TField* FindField(const std::string& FieldName) const;
  // Raises EDatabaseError "Field 'X' not found".
  TField* FieldByName(const std::string& FieldName) const;
  // The field names compared by the lookups above in this process: each
  // lookup walks the fields, so callers that run per record hold the field.
  static std::size_t FieldNameComparisons();
  // The fields of a ";"-separated list; raises for a name not found.
  std::vector<TField*> GetFieldList(const std::string& FieldNames) const;
  TVariant FieldValues(const std::string& FieldName) const;

  // Navigation. MoveBy answers the distance actually moved.
  void First();
  void Last();
  void Next() { MoveBy(1); }
  void Prior() { MoveBy(-1); }
  int MoveBy(int Distance);
  bool Bof() const { return FBof; }
  bool Eof() const { return FEof; }
  bool IsEmpty() const { return InternalRecordCount() == 0 && FState != dsInsert; }
  int RecordCount() const;
  // 1-based position of the current record; 0 when there is none.
  int RecNo() const;
  void SetRecNo(int Value);

  // Editing.
  void Append();
  void Insert();
  void Edit();
  void Post();
  void Cancel();
  void Delete();
  // Updates the record from the links, then posts or cancels a pending edit.
  void CheckBrowseMode();
  // Asks every link for its pending data (UpdateData).
  void UpdateRecord();
  bool CanModify() const;
  bool Modified() const { return FModified; }

  // Bookmarks: a record's identity while the data set stays open.
  TBookmark Bookmark() const;
  void SetBookmark(const TBookmark& Value) { GotoBookmark(Value); }
  void GotoBookmark(const TBookmark& Value);
  bool BookmarkValid(const TBookmark& Value) const;
  // Negative, zero or positive as A stands before, at or after B.
  int CompareBookmarks(const TBookmark& A, const TBookmark& B) const;

  // Searching: KeyFields is a ";"-separated list, KeyValues one value per field.
  bool Locate(const std::string& KeyFields, const std::vector<TVariant>& KeyValues, TLocateOptions Options);
  bool Locate(const std::string& KeyFields, const TVariant& KeyValue, TLocateOptions Options);
  // The ResultField of the matching record (without moving), or Null.
  TVariant Lookup(const std::string& KeyFields, const std::vector<TVariant>& KeyValues, const std::string& ResultField);

  // Controls: notifications to the links are held back while disabled.
  void DisableControls();
  void EnableControls();
  bool ControlsDisabled() const { return FDisableCount > 0; }

  // Blob access to the active record.
  virtual TStream* CreateBlobStream(TField* Field, TBlobStreamMode Mode);

  // Filter and Filtered are kept and reported, and changing them resyncs the
  // links, but records are not filtered: the data-bound controls only compare
  // the two to tell a changed filter from other data-set changes.
  bool Filtered() const { return FFiltered; }
  void SetFiltered(bool Value);
  const std::string& Filter() const { return FFilter; }
  void SetFilter(const std::string& Value);
  bool AutoCalcFields() const { return FAutoCalcFields; }
  void SetAutoCalcFields(bool Value) { FAutoCalcFields = Value; }

  // Used by fields and data sources.
  TVariant GetFieldValue(const TField* Field) const;
  void SetFieldValue(TField* Field, const TVariant& Value);
  void DataEvent(TDataEvent Event, TField* Info);
  // The record fields read: normally the current one; a link shows others.
  int ActiveIndex() const { return FActiveIndex; }
  void SetActiveIndex(int Index);
  // The 0-based current record; -1 when there is none.
  int CurrentIndex() const { return FCurrent; }
  void AddDataSource(TDataSource* Source);
  void RemoveDataSource(TDataSource* Source);
  void AddField(TField* Field);
  void RemoveField(TField* Field);
  void MoveField(TField* Field, int Index);

  TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
  TDataSetNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
  TDataSetNotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
  TDataSetNotifyEvent BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
  TDataSetNotifyEvent OnNewRecord, OnCalcFields;
  TDataSetErrorEvent OnPostError, OnDeleteError;

protected:
  // Storage hooks. InternalOpen fills FieldDefs and makes the records
  // readable; the values of a record are read by field number.
  virtual void InternalOpen() = 0;
  virtual void InternalClose() = 0;
  virtual int InternalRecordCount() const = 0;
  virtual TVariant InternalGetValue(int Index, int FieldNo) const = 0;
  // Stores a new record (Index < 0) or replaces record Index; `Values` holds
  // one value per field definition and may be completed (automatic keys).
  // Answers the index the record now has.
  virtual int InternalPost(int Index, std::vector<TVariant>& Values, int InsertAt) = 0;
  virtual void InternalDelete(int Index) = 0;
  virtual bool InternalCanModify() const { return true; }
  // Raises EDatabaseError when a persistent field has no definition (Def
  // null) or does not fit it.
  virtual void CheckFieldCompatible(TField* Field, const TFieldDef* Def) const;

  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  friend class TDataLink;

  void OpenCursor();
  void CloseCursor();
  void BindFields();
  void CreateDefaultFields();
  void DestroyDefaultFields();
  void SetState(TDataSetState Value);
  void CheckActive() const;
  void CheckCanModify() const;
  void CheckRequiredFields() const;
  void BeginInsertAppend();
  void EndInsertAppend(int Position);
  void StartEditBuffer(int Index);
  void PostRecord();
  void Resync();
  void CalculateFields() const;
  TDataSetState RecordState() const;
  TVariant LookupValue(const TField* Field) const;
  int FindRecord(const std::vector<TField*>& Fields, const std::vector<TVariant>& Values,
                 TLocateOptions Options) const;
  void MoveTo(int Index);
  void GoToRecord(int Index);
  void NotifyBeforeScroll();
  void Fire(const TDataSetNotifyEvent& Event) { if (Event) Event(this); }

  TDataSetState FState = dsInactive;
  TFieldDefs FFieldDefs;
  std::vector<TField*> FFields;
  std::vector<TField*> FDefaultFields;  // made at open, owned by the data set
  std::vector<TDataSource*> FDataSources;
  int FCurrent = -1;
  int FActiveIndex = -1;
  bool FBof = true;
  bool FEof = true;
  bool FModified = false;
  int FInsertIndex = -1;                // where the record being inserted stands
  std::vector<TVariant> FEditValues;    // one per field definition
  mutable std::vector<TVariant> FCalcValues;  // one per field
  mutable int FCalcIndex = -2;          // the record FCalcValues belong to
  TDataSetState FCalcOuterState = dsInactive;  // the state OnCalcFields interrupted
  std::vector<uint64_t> FRecordIds;     // bookmarks
  uint64_t FNextRecordId = 1;
  int FDisableCount = 0;
  TDataSetState FDisableState = dsInactive;
  TDataEvent FEnableEvent = deDataSetChange;
  bool FFiltered = false;
  std::string FFilter;
  bool FAutoCalcFields = true;
  bool FOpenWhenLoaded = false;
};
