/*
 * Implements a data set's record cursor over the Internal* storage methods. Opening builds the
 * fields and one record id per record; navigation moves FCurrent and the FBof and FEof flags;
 * editing keeps values in FEditValues until Post hands them to InternalPost. Field reads and
 * writes, calculated and lookup fields included, go through GetFieldValue and SetFieldValue. Each
 * change is announced through DataEvent to the registered data sources, and DisableControls can
 * hold these announcements back. FActiveIndex is the record that fields read; it is usually
 * FCurrent, and FindRecord, lookups and data links move it for a while.
 */
#include "platform/data/dataset.h"

#include <algorithm>

#include "platform/core/properties.h"
#include "platform/core/text.h"
#include "platform/data/blob_stream.h"
#include "platform/data/data_source.h"
#include "platform/data/field.h"

namespace {

// Counts every name comparison FindField makes, across all data sets; FieldNameComparisons reads
// it.
std::size_t FieldNameComparisonCount = 0;

std::vector<std::string> SplitFieldNames(const std::string& names) {
  std::vector<std::string> result;
  size_t start = 0;
  // The <= lets the text after the last ';' be read: "a;b" gives "a" and "b". Blank parts are
  // trimmed and empty ones dropped, so "a; ;b" gives the same two names.
  while (start <= names.size()) {
    size_t end = names.find(';', start);
    if (end == std::string::npos) end = names.size();
    std::string name = Trim(std::string_view(names).substr(start, end - start));
    if (!name.empty()) result.push_back(name);
    start = end + 1;
  }
  return result;
}

bool KeyMatches(const TVariant& value, const TVariant& key, TLocateOptions options) {
  bool textual = value.VarType() == varString || key.VarType() == varString;
  // Comparisons that involve no text, or that involve a null, go to VarEqual.
  if (!textual || value.IsNull() || key.IsNull()) return VarEqual(value, key);
  std::string text = value.AsString(), wanted = key.AsString();
  // A partial key compares only as much of the value as the key holds: "Smithson" matches "Smith".
  if (options.Contains(loPartialKey) && text.size() > wanted.size()) text.resize(wanted.size());
  return options.Contains(loCaseInsensitive) ? SameText(text, wanted) : text == wanted;
}

// The bookmark is the id's bytes in memory order; DecodeBookmark gives 0 for a string of any other
// length.
std::string EncodeBookmark(uint64_t id) { return std::string(reinterpret_cast<const char*>(&id), sizeof id); }

uint64_t DecodeBookmark(const TBookmark& bookmark) {
  uint64_t id = 0;
  if (bookmark.size() == sizeof id) std::copy(bookmark.begin(), bookmark.end(), reinterpret_cast<char*>(&id));
  return id;
}

// Restores the record fields read, after reading another record's values.
class TActiveIndexGuard {
public:
  // Saves the active index before switching; the destructor puts it back even when the read in
  // between throws.
  TActiveIndexGuard(TDataSet* dataSet, int index) : FDataSet(dataSet), FSaved(dataSet->ActiveIndex()) {
    FDataSet->SetActiveIndex(index);
  }
  ~TActiveIndexGuard() { FDataSet->SetActiveIndex(FSaved); }

private:
  TDataSet* FDataSet;
  int FSaved;
};

}  // namespace

// Active defaults to false and AutoCalcFields to true.
IMPLEMENT_ABSTRACT(TDataSet, TComponent, [](TMetaClass& cls) {
  TPropertyBuilder<TDataSet> p(cls);
  p.Bool("Active", &TDataSet::Active, &TDataSet::SetActive, false);
  p.Bool("AutoCalcFields", &TDataSet::AutoCalcFields, &TDataSet::SetAutoCalcFields, true);
  p.String("Filter", &TDataSet::Filter, &TDataSet::SetFilter);
  p.Bool("Filtered", &TDataSet::Filtered, &TDataSet::SetFiltered, false);
  p.Event("BeforeOpen", &TDataSet::BeforeOpen);
  p.Event("AfterOpen", &TDataSet::AfterOpen);
  p.Event("BeforeClose", &TDataSet::BeforeClose);
  p.Event("AfterClose", &TDataSet::AfterClose);
  p.Event("BeforeInsert", &TDataSet::BeforeInsert);
  p.Event("AfterInsert", &TDataSet::AfterInsert);
  p.Event("BeforeEdit", &TDataSet::BeforeEdit);
  p.Event("AfterEdit", &TDataSet::AfterEdit);
  p.Event("BeforePost", &TDataSet::BeforePost);
  p.Event("AfterPost", &TDataSet::AfterPost);
  p.Event("BeforeCancel", &TDataSet::BeforeCancel);
  p.Event("AfterCancel", &TDataSet::AfterCancel);
  p.Event("BeforeDelete", &TDataSet::BeforeDelete);
  p.Event("AfterDelete", &TDataSet::AfterDelete);
  p.Event("BeforeScroll", &TDataSet::BeforeScroll);
  p.Event("AfterScroll", &TDataSet::AfterScroll);
  p.Event("OnCalcFields", &TDataSet::OnCalcFields);
  p.Event("OnNewRecord", &TDataSet::OnNewRecord);
  p.Event("OnPostError", &TDataSet::OnPostError);
  p.Event("OnDeleteError", &TDataSet::OnDeleteError);
});

TDataSet::TDataSet(TComponent* AOwner) : TComponent(AOwner) {}

TDataSet::~TDataSet() {
  Destroying();
  FState = dsInactive;
  // Each SetDataSet(nullptr) on a source or field removes it from the list the loop reads, so both
  // loops end.
  DestroyDefaultFields();
  while (!FDataSources.empty()) FDataSources.back()->SetDataSet(nullptr);
  while (!FFields.empty()) FFields.back()->SetDataSet(nullptr);
}

// ---- opening and closing ----

void TDataSet::SetActive(bool Value) {
  // While the component is loading, the wanted state is kept and Loaded opens the data set once
  // all properties are read.
  if (ComponentState().Contains(csLoading)) {
    FOpenWhenLoaded = Value;
    return;
  }
  if (Value == Active()) return;
  if (Value) {
    Fire(BeforeOpen);
    try {
      // A failed open is closed again so that no cursor, default fields or record ids remain; the
      // error goes on to the caller.
      OpenCursor();
    } catch (...) {
      CloseCursor();
      throw;
    }
    SetState(dsBrowse);
    Fire(AfterOpen);
    // AfterScroll fires only when there is a record to stand on.
    if (!IsEmpty()) Fire(AfterScroll);
  } else {
    Fire(BeforeClose);
    // The state goes inactive before the cursor closes, so the links let go first.
    SetState(dsInactive);
    CloseCursor();
    Fire(AfterClose);
  }
}

void TDataSet::Loaded() {
  TComponent::Loaded();
  if (FOpenWhenLoaded) SetActive(true);
}

void TDataSet::OpenCursor() {
  InternalOpen();
  // Default fields are made only when there are no persistent fields.
  if (FFields.empty()) CreateDefaultFields();
  BindFields();
  FRecordIds.resize(size_t(InternalRecordCount()));
  // Each record gets a fresh id. FNextRecordId only ever increases, so an id is not given out
  // twice.
  for (uint64_t& id : FRecordIds) id = FNextRecordId++;
  // An empty table leaves the cursor at -1.
  FCurrent = FActiveIndex = InternalRecordCount() > 0 ? 0 : -1;
  FBof = true;
  FEof = InternalRecordCount() == 0;
  // -2 matches no active index, -1 included, so the next read of a calculated field recalculates.
  FCalcIndex = -2;
}

void TDataSet::CloseCursor() {
  FEditValues.clear();
  FCalcValues.clear();
  FRecordIds.clear();
  FCurrent = FActiveIndex = -1;
  FInsertIndex = -1;
  FModified = false;
  InternalClose();
  // A FieldNo of 0 makes data fields read Null while the data set is closed.
  for (TField* field : FFields) field->FFieldNo = 0;
  DestroyDefaultFields();
}

void TDataSet::CreateDefaultFields() {
  for (int i = 0; i < FFieldDefs.Count(); ++i) {
    const TFieldDef& def = FFieldDefs.Items(i);
    auto* field = static_cast<TField*>(def.FieldClass()->Create(this));
    field->FFieldName = def.Name;
    if (field->DataType() == ftString || field->DataType() == ftWideString || field->IsBlob() ||
        field->DataType() == ftBytes || field->DataType() == ftVarBytes)
      field->FSize = def.Size;
    field->FRequired = def.Required;
    field->SetDataSet(this);
    FDefaultFields.push_back(field);
  }
}

void TDataSet::DestroyDefaultFields() {
  std::vector<TField*> fields;
  fields.swap(FDefaultFields);
  // Only default fields are freed; persistent fields stay for the next open.
  for (TField* field : fields) field->Free();
}

// Persistent data fields must each find a definition of their type.
void TDataSet::BindFields() {
  for (TField* field : FFields) {
    // Only data fields are matched with a stored column.
    if (field->FieldKind() != fkData) continue;
    const TFieldDef* def = FFieldDefs.Find(field->FieldName());
    CheckFieldCompatible(field, def);
    // def is not null here, since CheckFieldCompatible throws when it is.
    field->FFieldNo = def->FieldNo;
  }
}

void TDataSet::CheckFieldCompatible(TField* Field, const TFieldDef* Def) const {
  if (!Def) throw EDatabaseError("Field '" + Field->FieldName() + "' not found");
  if (Field->DataType() != Def->DataType)
    throw EDatabaseError("Type mismatch for field '" + Field->FieldName() + "', expecting: " +
                         FieldTypeName(Field->DataType()) + " actual: " + FieldTypeName(Def->DataType));
  // Only string sizes must agree; blob and byte sizes are not compared.
  if ((Def->DataType == ftString || Def->DataType == ftWideString) && Field->Size() != Def->Size)
    throw EDatabaseError("Size mismatch for field '" + Field->FieldName() + "', expecting: " +
                         std::to_string(Field->Size()) + " actual: " + std::to_string(Def->Size));
}

void TDataSet::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // A lookup field loses its lookup data set when that data set is freed.
  for (TField* field : FFields)
    if (field->LookupDataSet() == AComponent) field->SetLookupDataSet(nullptr);
}

// ---- fields ----

TField* TDataSet::Fields(int Index) const { return FFields.at(size_t(Index)); }

TField* TDataSet::FindField(const std::string& FieldName) const {
  for (TField* field : FFields) {
    ++FieldNameComparisonCount;
    // The comparison ignores case and the first match wins, searched from the start of the list.
    if (SameText(field->FieldName(), FieldName)) return field;
  }
  return nullptr;
}

std::size_t TDataSet::FieldNameComparisons() { return FieldNameComparisonCount; }

TField* TDataSet::FieldByName(const std::string& FieldName) const {
  if (TField* field = FindField(FieldName)) return field;
  throw EDatabaseError("Field '" + FieldName + "' not found");
}

std::vector<TField*> TDataSet::GetFieldList(const std::string& FieldNames) const {
  std::vector<TField*> fields;
  // An unknown name throws; the fields come back in the order the names were given.
  for (const std::string& name : SplitFieldNames(FieldNames)) fields.push_back(FieldByName(name));
  return fields;
}

TVariant TDataSet::FieldValues(const std::string& FieldName) const { return FieldByName(FieldName)->Value(); }

void TDataSet::AddField(TField* Field) {
  // Fields can be added only while the data set is closed.
  if (Active()) throw EDatabaseError("Cannot perform this operation on an open dataset");
  FFields.push_back(Field);
}

void TDataSet::RemoveField(TField* Field) {
  auto it = std::find(FFields.begin(), FFields.end(), Field);
  if (it == FFields.end()) return;
  FFields.erase(it);
  FDefaultFields.erase(std::remove(FDefaultFields.begin(), FDefaultFields.end(), Field), FDefaultFields.end());
  // Calculated values are stored by field position, so any change to the list forces a
  // recalculation.
  FCalcIndex = -2;
}

void TDataSet::MoveField(TField* Field, int Index) {
  auto it = std::find(FFields.begin(), FFields.end(), Field);
  if (it == FFields.end()) return;
  FFields.erase(it);
  Index = std::clamp(Index, 0, int(FFields.size()));
  FFields.insert(FFields.begin() + Index, Field);
  FCalcIndex = -2;
  // Open links hear a layout change so that they can rebuild for the new order.
  if (Active()) DataEvent(deLayoutChange, nullptr);
}

// ---- field values ----

TVariant TDataSet::GetFieldValue(const TField* Field) const {
  TDataSetState state = RecordState();
  // Reads Null when closed, or when there is no record and no insert is under way.
  if (!Active() || (FActiveIndex < 0 && state != dsInsert)) return Null();
  // Lookup fields are looked up on each read, except during OnCalcFields, when they read the
  // values cache like calculated fields.
  if (Field->FieldKind() == fkLookup && FState != dsCalcFields) return LookupValue(Field);
  if (Field->FieldKind() != fkData) {
    // Recalculates when the cache belongs to another record, but not during OnCalcFields itself,
    // which would call the handler again.
    if (FCalcIndex != FActiveIndex && FState != dsCalcFields) CalculateFields();
    auto it = std::find(FFields.begin(), FFields.end(), Field);
    size_t index = size_t(it - FFields.begin());
    return index < FCalcValues.size() ? FCalcValues[index] : Null();
  }
  if (Field->FieldNo() <= 0) return Null();
  // Only the record being edited reads from the edit buffer; other records in a link's window read
  // their stored values.
  if (IsEditState(state) && FActiveIndex == FCurrent) return FEditValues[size_t(Field->FieldNo() - 1)];
  return InternalGetValue(FActiveIndex, Field->FieldNo());
}

// While OnCalcFields runs, data fields read the record being calculated: the
// edit buffer when the calculation interrupted an edit or insert.
TDataSetState TDataSet::RecordState() const { return FState == dsCalcFields ? FCalcOuterState : FState; }

void TDataSet::SetFieldValue(TField* Field, const TVariant& Value) {
  // Only writes to non-data fields during OnCalcFields skip the mode and read-only checks.
  bool calculating = FState == dsCalcFields && Field->FieldKind() != fkData;
  if (!calculating) {
    if (!IsEditState(FState)) throw EDatabaseError("Dataset not in edit or insert mode");
    if (Field->ReadOnly() || Field->FieldKind() == fkLookup)
      throw EDatabaseError("Field '" + Field->DisplayName() + "' cannot be modified");
  }
  if (Field->FieldKind() != fkData) {
    auto it = std::find(FFields.begin(), FFields.end(), Field);
    // The cache may be empty or shorter than the field list, so it is sized first.
    FCalcValues.resize(FFields.size());
    FCalcValues[size_t(it - FFields.begin())] = Value;
    // During a calculation the write ends here, with no change events.
    if (calculating) return;
  } else {
    // at() throws for a field without a column, whose FieldNo of 0 wraps to a huge index.
    TVariant& slot = FEditValues.at(size_t(Field->FieldNo() - 1));
    TVariant old = slot;
    slot = Value;
    try {
      Field->Validate();
    } catch (...) {
      // A value that fails validation is put back before the error goes on; FModified keeps its
      // previous value.
      FEditValues[size_t(Field->FieldNo() - 1)] = old;
      throw;
    }
    FModified = true;
  }
  if (FAutoCalcFields) CalculateFields();
  // The handler may post or move; nothing of this call is used after it.
  Field->Change();
  // The sources hear of the change after the field's own OnChange.
  DataEvent(deFieldChange, Field);
}

void TDataSet::CalculateFields() const {
  // The cache is reset and tagged with the current record before the handler runs, so reads inside
  // the handler see Null rather than trigger another calculation.
  FCalcValues.assign(FFields.size(), Null());
  FCalcIndex = FActiveIndex;
  if (!OnCalcFields) return;
  bool hasCalculated = std::any_of(FFields.begin(), FFields.end(), [](TField* f) {
    return f->FieldKind() == fkCalculated || f->FieldKind() == fkInternalCalc;
  });
  // The handler is not called when no field is calculated.
  if (!hasCalculated) return;
  auto* self = const_cast<TDataSet*>(this);
  TDataSetState saved = FState;
  self->FCalcOuterState = saved;
  // The dsCalcFields state lets the handler set calculated fields, while RecordState still reports
  // the outer state for data fields.
  self->FState = dsCalcFields;
  try {
    OnCalcFields(self);
  } catch (...) {
    self->FState = saved;
    throw;
  }
  self->FState = saved;
}

TVariant TDataSet::LookupValue(const TField* Field) const {
  TDataSet* lookup = Field->LookupDataSet();
  if (!lookup || !lookup->Active()) return Null();
  std::vector<TVariant> keys;
  // The key values come from this data set's current record and must match the lookup keys
  // exactly, since no locate options are passed.
  for (TField* key : GetFieldList(Field->KeyFields())) keys.push_back(key->Value());
  std::vector<TField*> lookupKeys = lookup->GetFieldList(Field->LookupKeyFields());
  int index = lookup->FindRecord(lookupKeys, keys, {});
  if (index < 0) return Null();
  // The guard makes the lookup data set's fields read the found record without moving its cursor.
  TActiveIndexGuard guard(lookup, index);
  return lookup->FieldByName(Field->LookupResultField())->Value();
}

void TDataSet::SetActiveIndex(int Index) { FActiveIndex = Index; }

// ---- navigation ----

int TDataSet::RecordCount() const { return Active() ? InternalRecordCount() : 0; }

int TDataSet::RecNo() const {
  if (!Active()) return 0;
  // During an insert the record number is the insert position plus one.
  if (FState == dsInsert) return FInsertIndex + 1;
  return FActiveIndex + 1;
}

void TDataSet::SetRecNo(int Value) {
  CheckBrowseMode();
  // Values outside the range go to the first or last record: 0 and 1 both give index 0.
  int index = std::clamp(Value - 1, 0, InternalRecordCount() - 1);
  // Nothing happens on the same record or on an empty data set.
  if (index == FCurrent || InternalRecordCount() == 0) return;
  GoToRecord(index);
}

void TDataSet::First() {
  CheckBrowseMode();
  NotifyBeforeScroll();
  MoveTo(InternalRecordCount() > 0 ? 0 : -1);
  FBof = true;
  FEof = InternalRecordCount() == 0;
  Resync();
  Fire(AfterScroll);
}

void TDataSet::Last() {
  CheckBrowseMode();
  NotifyBeforeScroll();
  MoveTo(InternalRecordCount() - 1);
  FEof = true;
  // Bof is set as well on an empty data set, since the first and last records are then the same
  // nothing.
  FBof = InternalRecordCount() == 0;
  Resync();
  Fire(AfterScroll);
}

int TDataSet::MoveBy(int Distance) {
  CheckBrowseMode();
  NotifyBeforeScroll();
  // A move forward at the end, a move back at the start, or a distance of 0 moves nothing and
  // answers 0, after the browse check and BeforeScroll have run.
  if (!((Distance > 0 && !FEof) || (Distance < 0 && !FBof))) return 0;
  FBof = FEof = false;
  int count = InternalRecordCount();
  // 64-bit arithmetic keeps a huge distance from overflowing. With current 3, distance 10 and 5
  // records the target is 4, 1 is answered, and Eof is set.
  int target = std::clamp<int64_t>(int64_t(FCurrent) + Distance, 0, std::max(count - 1, 0));
  int moved = target - FCurrent;
  if (moved != Distance) (Distance > 0 ? FEof : FBof) = true;
  MoveTo(count > 0 ? target : -1);
  // A scroll event rather than a data set change lets the links shift their windows by the
  // distance.
  DataEvent(deDataSetScroll, nullptr);
  Fire(AfterScroll);
  return moved;
}

void TDataSet::MoveTo(int Index) {
  FCurrent = FActiveIndex = Index;
  // Any move makes the calculated values stale.
  FCalcIndex = -2;
}

// A jump to a record by position, bookmark or search passes neither end.
void TDataSet::GoToRecord(int Index) {
  NotifyBeforeScroll();
  MoveTo(Index);
  FBof = FEof = false;
  Resync();
  Fire(AfterScroll);
}

void TDataSet::NotifyBeforeScroll() { Fire(BeforeScroll); }

void TDataSet::Resync() {
  int count = InternalRecordCount();
  // The current record is pulled back when records have gone: with 3 records and current 5 it
  // becomes 2; with none it becomes -1.
  if (FCurrent >= count) MoveTo(count - 1);
  FActiveIndex = FCurrent;
  FCalcIndex = -2;
  DataEvent(deDataSetChange, nullptr);
}

// ---- editing ----

bool TDataSet::CanModify() const { return Active() && InternalCanModify(); }

void TDataSet::CheckActive() const {
  if (!Active()) throw EDatabaseError("Cannot perform this operation on a closed dataset");
}

void TDataSet::CheckCanModify() const {
  if (!CanModify()) throw EDatabaseError("Cannot modify a read-only dataset");
}

void TDataSet::CheckBrowseMode() {
  CheckActive();
  DataEvent(deCheckBrowseMode, nullptr);
  // The links first write their pending values through UpdateRecord; the edit is then posted only
  // if something changed, and cancelled otherwise.
  if (FState == dsEdit || FState == dsInsert) {
    UpdateRecord();
    if (FModified)
      Post();
    else
      Cancel();
  } else if (FState == dsSetKey) {
    Post();
  }
}

void TDataSet::UpdateRecord() {
  if (!IsEditState(FState)) throw EDatabaseError("Dataset not in edit or insert mode");
  // deUpdateRecord makes each link write its control's pending value into the fields.
  DataEvent(deUpdateRecord, nullptr);
}

void TDataSet::Append() {
  BeginInsertAppend();
  // Append inserts after the last record.
  EndInsertAppend(InternalRecordCount());
}

void TDataSet::Insert() {
  BeginInsertAppend();
  // Insert puts the new record before the current one, or at 0 on an empty data set.
  EndInsertAppend(std::max(FCurrent, 0));
}

void TDataSet::BeginInsertAppend() {
  CheckBrowseMode();
  CheckCanModify();
  Fire(BeforeInsert);
  // BeforeScroll fires because the cursor moves to the new record.
  NotifyBeforeScroll();
}

void TDataSet::EndInsertAppend(int Position) {
  FInsertIndex = Position;
  // The edit buffer holds one Null per field definition.
  FEditValues.assign(size_t(FFieldDefs.Count()), Null());
  MoveTo(Position);
  SetState(dsInsert);
  try {
    if (FAutoCalcFields) CalculateFields();
    Fire(OnNewRecord);
  } catch (...) {
    FInsertIndex = -1;
    FEditValues.clear();
    MoveTo(std::min(Position, InternalRecordCount() - 1));
    SetState(dsBrowse);
    Resync();
    throw;
  }
  // Values set by OnNewRecord do not count as changes, so a new record that is left untouched is
  // cancelled by CheckBrowseMode.
  FModified = false;
  DataEvent(deDataSetChange, nullptr);
  Fire(AfterInsert);
  Fire(AfterScroll);
}

void TDataSet::Edit() {
  if (FState == dsEdit || FState == dsInsert) return;
  // On an empty data set, editing starts an insert instead.
  if (InternalRecordCount() == 0) {
    Insert();
    return;
  }
  CheckBrowseMode();
  CheckCanModify();
  Fire(BeforeEdit);
  StartEditBuffer(FCurrent);
  SetState(dsEdit);
  DataEvent(deRecordChange, nullptr);
  Fire(AfterEdit);
}

void TDataSet::StartEditBuffer(int Index) {
  FEditValues.resize(size_t(FFieldDefs.Count()));
  // Field definition i reads column i + 1, since column numbers start at 1.
  for (int i = 0; i < FFieldDefs.Count(); ++i) FEditValues[size_t(i)] = InternalGetValue(Index, i + 1);
}

void TDataSet::Post() {
  UpdateRecord();
  // Only edit and insert modes are stored; any other mode ends after the links have written their
  // values.
  if (FState != dsEdit && FState != dsInsert) return;
  // The links are told to finish before BeforePost.
  DataEvent(deCheckBrowseMode, nullptr);
  Fire(BeforePost);
  CheckRequiredFields();
  PostRecord();
  // The cursor stands on the stored record: neither end has been passed.
  FBof = FEof = false;
  FEditValues.clear();
  FInsertIndex = -1;
  SetState(dsBrowse);
  Resync();
  Fire(AfterPost);
}

// Stores the edit buffer; OnPostError may retry or turn the error into an abort.
void TDataSet::PostRecord() {
  for (;;) {
    try {
      bool inserting = FState == dsInsert;
      int index = InternalPost(inserting ? -1 : FCurrent, FEditValues, FInsertIndex);
      // The id list stays parallel to the records: the new id goes in at the position where the
      // record was stored.
      if (inserting) FRecordIds.insert(FRecordIds.begin() + index, FNextRecordId++);
      MoveTo(index);
      return;
    } catch (EDatabaseError& error) {
      TDataAction action = daFail;
      if (OnPostError) OnPostError(this, error, action);
      // daFail passes the error on and daAbort raises Abort; any other action loops to try storing
      // again.
      if (action == daFail) throw;
      if (action == daAbort) Abort();
    }
  }
}

void TDataSet::CheckRequiredFields() const {
  for (TField* field : FFields)
    if (field->Required() && !field->ReadOnly() && field->FieldKind() == fkData &&
        field->DataType() != ftAutoInc && field->IsNull())
      throw EDatabaseError("Field '" + field->DisplayName() + "' must have a value");
}

void TDataSet::Cancel() {
  if (FState != dsEdit && FState != dsInsert) return;
  DataEvent(deCheckBrowseMode, nullptr);
  Fire(BeforeCancel);
  bool inserted = FState == dsInsert;
  if (inserted) {
    // A cancelled insert returns to the record now at the insert position, or to the last record.
    MoveTo(std::min(FInsertIndex, InternalRecordCount() - 1));
    FBof = FEof = InternalRecordCount() == 0;
  }
  FEditValues.clear();
  FInsertIndex = -1;
  SetState(dsBrowse);
  Resync();
  Fire(AfterCancel);
  // Only a cancelled insert moved the cursor, so only then does AfterScroll fire.
  if (inserted) Fire(AfterScroll);
}

void TDataSet::Delete() {
  CheckActive();
  // Deleting an unposted insert, or a key being entered, only cancels it.
  if (FState == dsInsert || FState == dsSetKey) {
    Cancel();
    return;
  }
  if (InternalRecordCount() == 0) throw EDatabaseError("Cannot perform this operation on an empty dataset");
  DataEvent(deCheckBrowseMode, nullptr);
  Fire(BeforeDelete);
  NotifyBeforeScroll();
  for (;;) {
    try {
      InternalDelete(FCurrent);
      break;
    } catch (EDatabaseError& error) {
      TDataAction action = daFail;
      if (OnDeleteError) OnDeleteError(this, error, action);
      if (action == daFail) throw;
      if (action == daAbort) Abort();
    }
  }
  // The id at the same position is removed to keep the id list parallel to the records.
  FRecordIds.erase(FRecordIds.begin() + FCurrent);
  FEditValues.clear();
  SetState(dsBrowse);
  // The following record becomes current, or the new last one.
  MoveTo(std::min(FCurrent, InternalRecordCount() - 1));
  // Both flags are set only when the last record was deleted.
  FEof = InternalRecordCount() == 0;
  FBof = FEof;
  Resync();
  Fire(AfterDelete);
  Fire(AfterScroll);
}

void TDataSet::SetState(TDataSetState Value) {
  if (FState == Value) return;
  FState = Value;
  // Every change of state clears the Modified mark.
  FModified = false;
  DataEvent(deUpdateState, nullptr);
}

// ---- bookmarks and searching ----

TBookmark TDataSet::Bookmark() const {
  // No bookmark when closed, on an empty data set, or during an insert.
  if (!Active() || FCurrent < 0 || FState == dsInsert) return TBookmark();
  return EncodeBookmark(FRecordIds[size_t(FCurrent)]);
}

void TDataSet::GotoBookmark(const TBookmark& Value) {
  CheckBrowseMode();
  auto it = std::find(FRecordIds.begin(), FRecordIds.end(), DecodeBookmark(Value));
  // A bookmark of a deleted record, or from another opening, is not found and throws.
  if (it == FRecordIds.end()) throw EDatabaseError("Record not found");
  GoToRecord(int(it - FRecordIds.begin()));
}

bool TDataSet::BookmarkValid(const TBookmark& Value) const {
  uint64_t id = DecodeBookmark(Value);
  // An id of 0 is never valid.
  return id != 0 && std::find(FRecordIds.begin(), FRecordIds.end(), id) != FRecordIds.end();
}

int TDataSet::CompareBookmarks(const TBookmark& A, const TBookmark& B) const {
  auto position = [&](const TBookmark& bookmark) -> int64_t {
    auto it = std::find(FRecordIds.begin(), FRecordIds.end(), DecodeBookmark(bookmark));
    // An unknown bookmark gets position -1, so it sorts before every valid one.
    return it == FRecordIds.end() ? -1 : it - FRecordIds.begin();
  };
  int64_t a = position(A), b = position(B);
  return a < b ? -1 : a > b ? 1 : 0;
}

int TDataSet::FindRecord(const std::vector<TField*>& Fields, const std::vector<TVariant>& Values,
                         TLocateOptions Options) const {
  if (Fields.size() != Values.size()) throw EDatabaseError("Wrong number of key values");
  auto* self = const_cast<TDataSet*>(this);
  for (int index = 0; index < InternalRecordCount(); ++index) {
    // The guard moves the active index to each record in turn so that GetFieldValue reads it, and
    // restores it after each record; FCurrent is not touched.
    TActiveIndexGuard guard(self, index);
    bool match = true;
    for (size_t k = 0; k < Fields.size() && match; ++k)
      match = KeyMatches(GetFieldValue(Fields[k]), Values[k], Options);
    // The first match in record order wins.
    if (match) return index;
  }
  return -1;
}

bool TDataSet::Locate(const std::string& KeyFields, const std::vector<TVariant>& KeyValues, TLocateOptions Options) {
  CheckBrowseMode();
  int index = FindRecord(GetFieldList(KeyFields), KeyValues, Options);
  if (index < 0) return false;
  GoToRecord(index);
  return true;
}

bool TDataSet::Locate(const std::string& KeyFields, const TVariant& KeyValue, TLocateOptions Options) {
  return Locate(KeyFields, std::vector<TVariant>{KeyValue}, Options);
}

TVariant TDataSet::Lookup(const std::string& KeyFields, const std::vector<TVariant>& KeyValues,
                          const std::string& ResultField) {
  CheckBrowseMode();
  int index = FindRecord(GetFieldList(KeyFields), KeyValues, {});
  if (index < 0) return Null();
  // Reads the found record's value without moving the cursor.
  TActiveIndexGuard guard(this, index);
  return FieldByName(ResultField)->Value();
}

// ---- notifications ----

void TDataSet::DisableControls() {
  if (FDisableCount == 0) {
    // Only the outermost call records the state; nested calls only count.
    FDisableState = FState;
    FEnableEvent = deDataSetChange;
  }
  ++FDisableCount;
}

void TDataSet::EnableControls() {
  if (FDisableCount == 0) return;
  if (--FDisableCount > 0) return;
  // On the last enable, a changed state is announced first; then one catch-up event follows, a
  // layout change if one was held back or the data set closed meanwhile, and a data set change
  // otherwise.
  if (FDisableState != FState) DataEvent(deUpdateState, nullptr);
  if (FDisableState != dsInactive && FState != dsInactive) DataEvent(FEnableEvent, nullptr);
}

void TDataSet::DataEvent(TDataEvent Event, TField* Info) {
  if (ControlsDisabled()) {
    // While disabled, events are dropped; only whether a layout change is owed is remembered.
    if ((Event == deUpdateState && FState == dsInactive) || Event == deLayoutChange) FEnableEvent = deLayoutChange;
    return;
  }
  // The loop runs over a copy because a handler may detach sources; the find check skips one
  // removed meanwhile.
  std::vector<TDataSource*> sources = FDataSources;
  for (TDataSource* source : sources)
    if (std::find(FDataSources.begin(), FDataSources.end(), source) != FDataSources.end())
      source->DataEvent(Event, Info);
}

void TDataSet::AddDataSource(TDataSource* Source) {
  FDataSources.push_back(Source);
  FreeNotification(Source);
}

void TDataSet::RemoveDataSource(TDataSource* Source) {
  FDataSources.erase(std::remove(FDataSources.begin(), FDataSources.end(), Source), FDataSources.end());
}

void TDataSet::SetFiltered(bool Value) {
  if (FFiltered == Value) return;
  FFiltered = Value;
  if (Active()) {
    CheckBrowseMode();
    // A pending edit is finished before the records are shown again under the new filter setting.
    Resync();
  }
}

void TDataSet::SetFilter(const std::string& Value) {
  if (FFilter == Value) return;
  FFilter = Value;
  // A new filter text matters only while filtering is on.
  if (Active() && FFiltered) {
    CheckBrowseMode();
    Resync();
  }
}

TStream* TDataSet::CreateBlobStream(TField* Field, TBlobStreamMode Mode) {
  // The caller receives a new stream and must delete it.
  return new TBlobStream(Field, Mode);
}
