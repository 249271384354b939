// The data-bound chart's node, data link, life, binding and published
// properties.
// Unit qvdborgc.
#include "orgchart/db_chart.h"

#include "platform/core/exceptions.h"
#include "platform/core/properties.h"
#include "platform/core/text.h"
#include "platform/data/data_source.h"
#include "platform/data/dataset.h"
#include "platform/data/field.h"

// Integers, the usual keys and orders, are compared without the generic
// comparison and its exception frame.
bool VarGreater(const TVariant& A, const TVariant& B) {
  // When both are integers they are compared directly, so 3 > 2 answers true with no call to
  // VarCompare.
  if (A.VarType() == varInteger && B.VarType() == varInteger) return A.AsInteger() > B.AsInteger();
  try {
    return VarCompare(A, B) > 0;
  } catch (const Exception&) {
    return false;
  }
}

bool VarGreaterEqual(const TVariant& A, const TVariant& B) {
  // Like VarGreater, but equal operands also answer true, so 2 >= 2 holds on the integer path.
  if (A.VarType() == varInteger && B.VarType() == varInteger) return A.AsInteger() >= B.AsInteger();
  try {
    return VarCompare(A, B) >= 0;
  } catch (const Exception&) {
    return false;
  }
}

// --- node ----------------------------------------------------------------------

IMPLEMENT_ABSTRACT(TqvDbOcNode, TqvOcNode, nullptr);

TqvDbOcNode::TqvDbOcNode(TqvDbOrgChart* AOwner) : TqvOcNode(AOwner) {}

TqvDbOrgChart* TqvDbOcNode::Chart() const { return static_cast<TqvDbOrgChart*>(Owner()); }

void TqvDbOcNode::ReadData(TStream* Stream) {
  {
    // The block ends the unlink before NodeChanged, so that call runs with the chart linked again
    // and writes the node once.
    TqvDbOrgChart::TUnlinked unlinked(Chart());
    TqvOcNode::ReadData(Stream);
  }
  Chart()->NodeChanged(this);
}

void TqvDbOcNode::DoSetText(const std::string& Value) {
  TField* field = Chart()->FTextField;
  // A field size of 0 sets no limit; otherwise the length counts UTF-8 characters, so with size 10
  // a 12-character text keeps its first 10.
  if (field && field->Size() > 0 && Utf8Length(Value) > size_t(field->Size())) {
    TqvOcNode::DoSetText(Utf8Copy(Value, 0, size_t(field->Size())));
    return;
  }
  TqvOcNode::DoSetText(Value);
}

// --- data link -------------------------------------------------------------------

IMPLEMENT_ABSTRACT(TqvOcDataLink, TDataLink, nullptr);

void TqvOcDataLink::ActiveChanged() {
  // Opening or closing the data set starts over: the fields are looked up again and the tree is
  // reloaded.
  if (FChart) FChart->Reinit();
}

void TqvOcDataLink::DataSetChanged() {
  // Every handler does nothing once Detach has cleared FChart.
  if (!FChart) return;
  TDataSet* dataSet = DataSet();
  // A changed filter changes which records exist: the fields and the tree
  // start again.
  if (dataSet && dataSet->Filtered() == FFiltered && dataSet->Filter() == FFilter)
    FChart->DataChanged();
  else
    FChart->Reinit();
}

void TqvOcDataLink::DataSetScrolled(int Distance) {
  // Distance is the cursor's move, which FollowCursor adds to the chart's record number.
  if (FChart) FChart->FollowCursor(Distance);
}

void TqvOcDataLink::RecordChanged(TField* Field) {
  if (FChart) FChart->FieldEdited(Field);
}

// --- life --------------------------------------------------------------------------

TqvDbOrgChart::TqvDbOrgChart(TComponent* AOwner)
    : TqvCustomOrgChart(AOwner),
      FDataLink(new TqvOcDataLink(this)),
      FKeyList(std::make_unique<std::vector<TqvDbOcNode*>>()) {}

TqvDbOrgChart::~TqvDbOrgChart() {
  // The inherited destructor deletes the nodes; no record may be touched
  // then, and the data set must no longer reach this chart.
  FLinked = false;
  // Detaching first means that notifications raised while the link is destroyed find no chart.
  FDataLink->Detach();
  if (TDataSource* source = FDataLink->DataSource()) source->RemoveFreeNotification(this);
  FDataLink.reset();
  FKeyList.reset();
}

// --- binding -------------------------------------------------------------------------

TDataSource* TqvDbOrgChart::DataSource() const { return FDataLink->DataSource(); }

void TqvDbOrgChart::SetDataSource(TDataSource* Value) {
  TDataSource* former = FDataLink->DataSource();
  // Setting the same source again returns before touching its free notifications.
  if (former == Value) return;
  if (former) former->RemoveFreeNotification(this);
  FDataLink->SetDataSource(Value);
  // Registering for free notification lets Notification drop the source when the source is
  // destroyed.
  if (Value) Value->FreeNotification(this);
}

TDataSet* TqvDbOrgChart::DataSet() const { return FDataLink->DataSet(); }

void TqvDbOrgChart::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  // FDataLink may be null here, since the destructor resets it.
  if (Operation == opRemove && FDataLink && AComponent == FDataLink->DataSource()) SetDataSource(nullptr);
}

void TqvDbOrgChart::SetFieldName(std::string& Name, const std::string& Value) {
  // An unchanged name keeps the chart; any change reinitialises it, finding every field again and
  // reloading.
  if (Name == Value) return;
  Name = Value;
  Reinit();
}

bool TqvDbOrgChart::IsReady() const { return FDataLink->Active() && FKeyField && FParentField; }

void TqvDbOrgChart::ClearFields() {
  // Reinit runs this before each lookup, so no field of an earlier data set or name survives a
  // skipped FindFields.
  FKeyField = FParentField = FTextField = FOrderField = FImageField = nullptr;
}

namespace {

bool IsIntegerField(const TField* Field) {
  // Only these four types count as integers; any other type answers false.
  switch (Field->DataType()) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
      return true;
    default:
      return false;
  }
}

TField* FieldNamed(const TDataSet* DataSet, const std::string& Name) {
  // An empty name answers null without asking the data set.
  return Name.empty() ? nullptr : DataSet->FindField(Name);
}

TField* IntegerFieldNamed(const TDataSet* DataSet, const std::string& Name) {
  TField* field = FieldNamed(DataSet, Name);
  // A field that exists but is not an integer is treated as unbound.
  return field && IsIntegerField(field) ? field : nullptr;
}

}  // namespace

void TqvDbOrgChart::FindFields() {
  // With the link inactive the fields stay null, as ClearFields left them, so IsReady answers
  // false.
  if (!FDataLink->Active()) return;
  TDataSet* dataSet = DataSet();
  // Key, parent and text may be of any type; order and image are numbers.
  FKeyField = FieldNamed(dataSet, FKeyFieldName);
  FParentField = FieldNamed(dataSet, FParentFieldName);
  FTextField = FieldNamed(dataSet, FTextFieldName);
  FOrderField = IntegerFieldNamed(dataSet, FOrderFieldName);
  FImageField = IntegerFieldNamed(dataSet, FImageFieldName);
}

bool TqvDbOrgChart::IsIntegerKey() const { return FKeyField && IsIntegerField(FKeyField); }

bool TqvDbOrgChart::IsAutoIncKey() const { return FKeyField && FKeyField->DataType() == ftAutoInc; }

void TqvDbOrgChart::Reinit() {
  ClearFields();
  {
    TUnlinked unlinked(this);
    // Unlinked, so deleting the nodes is not written back to the records.
    Clear();
  }
  if (TDataSet* dataSet = DataSet()) {
    // The filter is remembered so DataSetChanged can tell a filter change, which reinitialises,
    // from other changes, which only reload.
    FDataLink->FFiltered = dataSet->Filtered();
    FDataLink->FFilter = dataSet->Filter();
  }
  FindFields();
  // Without key and parent fields the chart stays empty.
  if (IsReady()) DataChanged();
}

// --- published properties -------------------------------------------------------------

namespace {

void PublishDbChartProperties(TMetaClass& cls) {
  using T = TqvDbOrgChart;
  TPropertyBuilder<T> b(cls);
  b.Reference<TDataSource>("DataSource", &T::DataSource, &T::SetDataSource);
  b.String("KeyFieldName", &T::KeyFieldName, &T::SetKeyFieldName);
  b.String("ParentFieldName", &T::ParentFieldName, &T::SetParentFieldName);
  b.String("TextFieldName", &T::TextFieldName, &T::SetTextFieldName);
  b.String("OrderFieldName", &T::OrderFieldName, &T::SetOrderFieldName);
  b.String("ImageFieldName", &T::ImageFieldName, &T::SetImageFieldName);
  // KeyOrder is published with false as its default.
  b.Bool("KeyOrder", &T::KeyOrder, &T::SetKeyOrder, false);
  b.Event("OnNewKey", &T::OnNewKey);
  b.Event("OnLoadNode", &T::OnLoadNode);
}

}  // namespace

IMPLEMENT_COMPONENT(TqvDbOrgChart, TqvCustomOrgChart, &PublishDbChartProperties);
