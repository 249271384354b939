/*
 * Implements TField, the per-column accessor of a data set, and registers its published properties
 * for streaming. A field holds no record value itself: reads go through Value to the data set's
 * GetFieldValue, and writes go through SetValue and ConvertValue to SetFieldValue. The typed
 * accessors turn Null into zero, false or empty defaults. Text reads and writes go through the
 * OnGetText and OnSetText handlers when assigned, otherwise through GetText/FormatText and
 * SetTextValue. Structural setters refuse while the owning data set is open, and layout setters
 * broadcast deLayoutChange only while it is active.
 */
#include "platform/data/field.h"

#include "platform/core/properties.h"
#include "platform/data/dataset.h"

namespace {
const TEnumInfo FieldKindInfo{"fkData", "fkCalculated", "fkLookup", "fkInternalCalc", "fkAggregate"};
}

void PublishFieldProperties(TMetaClass& cls) {
  TPropertyBuilder<TField> p(cls);
  p.String("FieldName", &TField::FieldName, &TField::SetFieldName);
  p.Enum("FieldKind", &TField::FieldKind, &TField::SetFieldKind, FieldKindInfo, fkData);
  p.Reference<TDataSet>("DataSet", &TField::DataSet, &TField::SetDataSet);
  // The stored rule writes DisplayLabel only when it differs from FieldName, so the streamed form
  // keeps only real overrides.
  p.String("DisplayLabel", [](const TField* f) { return f->DisplayLabel(); }, &TField::SetDisplayLabel)
      .SetStoredRule([](const TObject* o) { return static_cast<const TField*>(o)->DisplayLabel() != static_cast<const TField*>(o)->FieldName(); });
  p.Integer("DisplayWidth", &TField::DisplayWidth, &TField::SetDisplayWidth, std::nullopt);
  p.String("EditMask", &TField::EditMask, &TField::SetEditMask);
  p.Bool("ReadOnly", &TField::ReadOnly, &TField::SetReadOnly, false);
  p.Bool("Required", &TField::Required, &TField::SetRequired, false);
  p.Bool("Visible", &TField::Visible, &TField::SetVisible, true);
  p.Integer("Size", &TField::Size, &TField::SetSize, 0);
  p.Reference<TDataSet>("LookupDataSet", &TField::LookupDataSet, &TField::SetLookupDataSet);
  p.String("KeyFields", &TField::KeyFields, &TField::SetKeyFields);
  p.String("LookupKeyFields", &TField::LookupKeyFields, &TField::SetLookupKeyFields);
  p.String("LookupResultField", &TField::LookupResultField, &TField::SetLookupResultField);
  p.Event("OnChange", &TField::OnChange);
  p.Event("OnGetText", &TField::OnGetText);
  p.Event("OnSetText", &TField::OnSetText);
  p.Event("OnValidate", &TField::OnValidate);
}

IMPLEMENT_ABSTRACT(TField, TComponent, PublishFieldProperties);

TField::TField(TComponent* AOwner) : TComponent(AOwner) {}

// The field leaves its data set's field list before it is freed, so the data set holds no pointer
// to it; the free notification on the lookup data set is dropped for the same reason.
TField::~TField() {
  Destroying();
  if (FDataSet) FDataSet->RemoveField(this);
  if (FLookupDataSet) FLookupDataSet->RemoveFreeNotification(this);
}

// A field still bound to an open data set raises here before any list changes. When moving between
// data sets, it is removed from the old list before being added to the new one.
void TField::SetDataSet(TDataSet* Value) {
  if (Value == FDataSet) return;
  if (FDataSet) {
    if (FDataSet->Active()) throw EDatabaseError("Cannot perform this operation on an open dataset");
    FDataSet->RemoveField(this);
  }
  if (Value) Value->AddField(this);
  FDataSet = Value;
}

void TField::SetFieldName(const std::string& Value) {
  if (FDataSet && FDataSet->Active()) throw EDatabaseError("Cannot perform this operation on an open dataset");
  FFieldName = Value;
}

void TField::SetFieldKind(TFieldKind Value) {
  if (FDataSet && FDataSet->Active()) throw EDatabaseError("Cannot perform this operation on an open dataset");
  FFieldKind = Value;
}

void TField::SetSize(int Value) {
  if (FDataSet && FDataSet->Active()) throw EDatabaseError("Cannot perform this operation on an open dataset");
  FSize = Value;
}

// A linear search of the data set's field list; -1 when there is no data set or the field is not
// in the list.
int TField::Index() const {
  if (!FDataSet) return -1;
  for (int i = 0; i < FDataSet->FieldCount(); ++i)
    if (FDataSet->Fields(i) == this) return i;
  return -1;
}

void TField::SetIndex(int Value) {
  if (FDataSet) FDataSet->MoveField(this, Value);
}

void TField::SetDisplayLabel(const std::string& Value) {
  // A label equal to the field name is kept as an empty string, so SetDisplayLabel("Qty") on field
  // "Qty" stores "".
  FDisplayLabel = Value == FFieldName ? std::string() : Value;
  if (FDataSet && FDataSet->Active()) FDataSet->DataEvent(deLayoutChange, nullptr);
}

// A width of 0 or less means unset, so DisplayWidth falls back to DefaultDisplayWidth.
int TField::DisplayWidth() const { return FDisplayWidth > 0 ? FDisplayWidth : DefaultDisplayWidth(); }

void TField::SetDisplayWidth(int Value) {
  if (FDisplayWidth == Value) return;
  FDisplayWidth = Value;
  if (FDataSet && FDataSet->Active()) FDataSet->DataEvent(deLayoutChange, nullptr);
}

void TField::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  if (FDataSet && FDataSet->Active()) FDataSet->DataEvent(deLayoutChange, nullptr);
}

// A derived value is never the user's to change: the next calculation or
// lookup would overwrite it.
bool TField::CanModify() const { return !FReadOnly && FFieldKind == fkData && FDataSet && FDataSet->CanModify(); }

// Only these seven data types count as blobs; every other type answers false.
bool TField::IsBlob() const {
  switch (FDataType) {
    case ftBlob: case ftMemo: case ftGraphic: case ftFmtMemo:
    case ftParadoxOle: case ftDBaseOle: case ftTypedBinary: return true;
    default: return false;
  }
}

void TField::SetLookupDataSet(TDataSet* Value) {
  if (FLookupDataSet == Value) return;
  if (FLookupDataSet) FLookupDataSet->RemoveFreeNotification(this);
  FLookupDataSet = Value;
  if (Value) Value->FreeNotification(this);
}

// References are cleared when the referenced component is removed. FDataSet is reset without
// calling RemoveField because that data set is going away.
void TField::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FLookupDataSet) FLookupDataSet = nullptr;
  if (Operation == opRemove && AComponent == FDataSet) FDataSet = nullptr;
}

// ---- values ----

TVariant TField::Value() const {
  if (!FDataSet) throw EDatabaseError("Field '" + DisplayName() + "' has no dataset");
  return FDataSet->GetFieldValue(this);
}

void TField::SetValue(const TVariant& NewValue) {
  if (!FDataSet) throw EDatabaseError("Field '" + DisplayName() + "' has no dataset");
  // Null and Empty both reach the data set as Null without passing through ConvertValue; every
  // other value goes through ConvertValue, which here returns it unchanged.
  FDataSet->SetFieldValue(this, NewValue.IsNull() || NewValue.IsEmpty() ? Null() : ConvertValue(NewValue));
}

TVariant TField::ConvertValue(const TVariant& NewValue) const { return NewValue; }

std::string TField::AsString() const {
  TVariant value = Value();
  return value.IsNull() ? std::string() : FormatText(value, false);
}

// An empty string is stored as Null, so AsString on that field then reads back "".
void TField::SetAsString(const std::string& NewValue) { SetValue(NewValue.empty() ? Null() : TVariant(NewValue)); }

// A Null value reads as 0, and AsFloat, AsCurrency and AsDateTime likewise give zero values;
// AsBoolean gives false.
int TField::AsInteger() const {
  TVariant value = Value();
  return value.IsNull() ? 0 : int(value.AsInteger());
}

double TField::AsFloat() const {
  TVariant value = Value();
  return value.IsNull() ? 0.0 : value.AsFloat();
}

Currency TField::AsCurrency() const {
  TVariant value = Value();
  return value.IsNull() ? Currency() : value.AsCurrency();
}

TDateTime TField::AsDateTime() const {
  TVariant value = Value();
  return value.IsNull() ? 0.0 : value.AsDate();
}

bool TField::AsBoolean() const {
  TVariant value = Value();
  return !value.IsNull() && value.AsBoolean();
}

std::string TField::FormatText(const TVariant& Stored, bool Display) const { return Stored.AsString(); }

void TField::GetText(std::string& Text, bool DisplayText) const {
  TVariant value = Value();
  Text = value.IsNull() ? std::string() : FormatText(value, DisplayText);
}

std::string TField::DisplayText() const {
  std::string text;
  // When OnGetText is assigned it replaces GetText entirely: it receives an empty string and
  // DisplayText true here, while Text passes false.
  if (OnGetText)
    OnGetText(const_cast<TField*>(this), text, true);
  else
    GetText(text, true);
  return text;
}

std::string TField::Text() const {
  std::string text;
  if (OnGetText)
    OnGetText(const_cast<TField*>(this), text, false);
  else
    GetText(text, false);
  return text;
}

void TField::SetText(const std::string& NewValue) {
  // When OnSetText is assigned, it replaces SetTextValue and receives the raw text.
  if (OnSetText)
    OnSetText(this, NewValue);
  else
    SetTextValue(NewValue);
}

void TField::FocusControl() {
  // The field goes as the event's Info so the links can tell which control to focus; nothing is
  // sent while the data set is closed.
  if (FDataSet && FDataSet->Active()) FDataSet->DataEvent(deFocusControl, this);
}

void TField::Assign(TPersistent* Source) {
  // A null source clears the field. A field source copies its value through SetValue, so
  // conversion and the data set's change notifications apply; any other source goes to
  // TComponent::Assign.
  if (!Source) {
    Clear();
    return;
  }
  if (auto* field = dynamic_cast<TField*>(Source)) {
    SetValue(field->Value());
    return;
  }
  TComponent::Assign(Source);
}

void TField::RaiseRangeError(const std::string& Value, const std::string& Low, const std::string& High) const {
  // Always throws; the message names the field's DisplayName and the allowed bounds as the caller
  // formatted them.
  throw EDatabaseError(Value + " is not a valid value for field '" + DisplayName() + "'. The allowed range is " +
                       Low + " to " + High);
}
