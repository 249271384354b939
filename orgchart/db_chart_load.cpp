// Loading the data-bound chart: the tree rebuilt from every record, the
// key-sorted node index, and the selection following the data set's cursor.
// Unit qvdborgc.
#include <algorithm>
#include <limits>

#include "orgchart/db_chart.h"
#include "platform/core/exceptions.h"
#include "platform/data/dataset.h"
#include "platform/data/field.h"

namespace {

// Table values that do not fit the node's 16-bit index are clamped, not
// wrapped; any negative value means no image.
int16_t ImageIndexFrom(const TField* Field) {
  if (Field->IsNull()) return -1;
  return int16_t(std::clamp<int64_t>(Field->Value().AsInteger(), -1, std::numeric_limits<int16_t>::max()));
}

}  // namespace

// --- the node index ---------------------------------------------------------------

int TqvDbOrgChart::FindKeyIndex(const TVariant& Key) const {
  int low = 0;
  int high = int(FKeyList->size());
  while (low != high) {
    int mid = (low + high) / 2;
    const TVariant& midKey = (*FKeyList)[size_t(mid)]->FKey;
    if (VarEqual(Key, midKey)) return mid;
    if (VarGreater(Key, midKey))
      low = mid + 1;
    else
      high = mid;
  }
  return low;
}

TqvDbOcNode* TqvDbOrgChart::FindNode(const TVariant& Key) const {
  if (!FKeyList || Key.IsNull()) return nullptr;
  if (Key.VarType() == varInteger) {
    if (TqvDbOcNode* found = FIntegerKeys.Find(Key.AsInteger())) return found;
    // Only keys of other types can still equal it.
    if (FIntegerKeys.Size() == FKeyList->size()) return nullptr;
  }
  int index = FindKeyIndex(Key);
  if (index >= int(FKeyList->size())) return nullptr;
  TqvDbOcNode* node = (*FKeyList)[size_t(index)];
  return VarEqual(node->FKey, Key) ? node : nullptr;
}

void TqvDbOrgChart::AddToKeyList(TqvDbOcNode* Node) {
  // Records mostly come in key order: those go to the end unsearched.
  const TVariant& key = Node->FKey;
  bool last = FKeyList->empty() || VarGreater(key, FKeyList->back()->FKey);
  FKeyList->insert(last ? FKeyList->end() : FKeyList->begin() + FindKeyIndex(key), Node);
  if (key.VarType() == varInteger) FIntegerKeys.Add(key.AsInteger(), Node);
}

void TqvDbOrgChart::RemoveFromKeyList(TqvDbOcNode* Node) {
  if (!FKeyList) return;
  auto at = FKeyList->begin() + FindKeyIndex(Node->FKey);
  if (at == FKeyList->end() || *at != Node) at = std::find(FKeyList->begin(), FKeyList->end(), Node);
  if (at != FKeyList->end()) FKeyList->erase(at);
  UnmapIntegerKey(Node);
}

// The map keeps one node a key: another node's entry stays.
void TqvDbOrgChart::UnmapIntegerKey(TqvDbOcNode* Node) {
  if (Node->FKey.VarType() != varInteger) return;
  if (FIntegerKeys.Find(Node->FKey.Integer()) == Node) FIntegerKeys.Remove(Node->FKey.Integer());
}

void TqvDbOrgChart::MoveToEndOfKeyList(TqvDbOcNode* Node) {
  auto at = std::find(FKeyList->begin(), FKeyList->end(), Node);
  if (at != FKeyList->end()) std::rotate(at, at + 1, FKeyList->end());
}

// A node of the key list takes a new key; its place in the list is the
// caller's to mend.
void TqvDbOrgChart::SetNodeKey(TqvDbOcNode* Node, const TVariant& Key) {
  UnmapIntegerKey(Node);
  Node->FKey = Key;
  if (Key.VarType() == varInteger) FIntegerKeys.Add(Key.AsInteger(), Node);
}

void TqvDbOrgChart::ClearKeyList() {
  FKeyList->clear();
  FIntegerKeys.Clear();
}

// --- reloading ----------------------------------------------------------------------

void TqvDbOrgChart::DataChanged() {
  TDataSet* dataSet = DataSet();
  if (!FLinked || !dataSet || dataSet->State() == dsEdit || dataSet->State() == dsInsert) return;
  Reload();
  FollowCursor(0);
}

void TqvDbOrgChart::Reload() {
  if (!IsReady()) return;
  for (TqvDbOcNode* node : *FKeyList) node->FLoaded = false;
  TUnlinked unlinked(this);
  TDataSet* dataSet = DataSet();
  dataSet->DisableControls();
  try {
    LoadAllRecords();
  } catch (...) {
    // Half-loaded nodes would point at the wrong records: nothing may be
    // written through them once linked again.
    ClearAfterFailedReload();
    dataSet->EnableControls();
    throw;
  }
  dataSet->EnableControls();
  if (ComponentState().Contains(csDesigning)) FullExpand();
}

void TqvDbOrgChart::LoadAllRecords() {
  TDataSet* dataSet = DataSet();
  FLastRecNo = -1;
  FCurrentRecNo = 0;
  FMaxKey = Null();
  FIntegerKeys.Reserve(size_t(std::max(dataSet->RecordCount(), 0)));
  int former = FormerPositionAtFirst();
  while (!dataSet->Eof()) {
    FCurrentRecNo = ++FLastRecNo;
    LoadRecord();
    dataSet->Next();
  }
  AttachOrphans();
  DeleteUnmarked();
  GoToRecord(former);
}

int TqvDbOrgChart::FormerPositionAtFirst() {
  TDataSet* dataSet = DataSet();
  int former = dataSet->RecNo() - 1;
  if (former < 0) return -MoveCursor(ToFirstRecord);
  // Its notification waits behind DisableControls.
  dataSet->First();
  return former;
}

void TqvDbOrgChart::ClearAfterFailedReload() {
  Clear();
  ClearKeyList();
  FMaxKey = Null();
  FLastRecNo = -1;
  int recNo = DataSet()->RecNo();
  FCurrentRecNo = recNo > 0 ? recNo - 1 : 0;
}

void TqvDbOrgChart::LoadRecord() {
  TVariant key = FKeyField->Value();
  if (key.IsNull()) return;
  if (FMaxKey.IsNull() || VarGreater(key, FMaxKey)) FMaxKey = key;
  // A record naming itself as its parent is a top-level node.
  TVariant parentKey = FParentField->Value();
  if (VarEqual(parentKey, key)) parentKey = Null();
  TVariant order = FOrderField ? FOrderField->Value() : key;
  if (order.IsNull()) order = 0;
  TqvDbOcNode* node = FindNode(key);
  TqvDbOcNode* parentNode = FindNode(parentKey);
  bool reorder = false;
  if (!node) {
    node = AddNodeForKey(key, parentNode, order);
    if (!node) return;
  } else if (!VarEqual(node->FOrder, order)) {
    node->FOrder = order;
    reorder = true;
  }
  if (reorder || parentNode != node->Parent()) ReparentNode(node, parentNode);
  // The record's own parent key, even when that parent comes later and the
  // node waits at the top level meanwhile.
  node->FParentKey = parentKey;
  ShowRecord(node);
  if (OnLoadNode) OnLoadNode(this, node);
  node->FRecNo = FCurrentRecNo;
  node->FLoaded = true;
}

void TqvDbOrgChart::ShowRecord(TqvDbOcNode* Node) {
  if (FTextField) Node->SetText(FTextField->AsString());
  if (FImageField) Node->SetImageIndex(ImageIndexFrom(FImageField));
}

TqvDbOcNode* TqvDbOrgChart::AddNodeForKey(const TVariant& Key, TqvDbOcNode* ParentNode, const TVariant& Order) {
  int index = OrderIndex(Order, ParentNode, nullptr);
  auto* node = static_cast<TqvDbOcNode*>(InsertNode(ParentNode, 0, index));
  if (!node) return nullptr;
  node->FKey = Key;
  node->FRecNo = FCurrentRecNo;
  node->FOrder = Order;
  if (ParentNode) node->FParentKey = ParentNode->FKey;
  AddToKeyList(node);
  return node;
}

int TqvDbOrgChart::OrderIndex(const TVariant& Order, TqvOcNode* Parent, const TqvOcNode* Moving) const {
  // The index counts the children without Moving, which leaves its place
  // before it is attached again.
  int count = Parent ? Parent->Count() : RootNodeCount();
  int index = 0;
  for (int i = 0; i < count; ++i) {
    auto* child = static_cast<TqvDbOcNode*>(Parent ? Parent->Items(i) : RootNodes(i));
    if (child == Moving) continue;
    if (!VarGreater(Order, child->FOrder)) return index;
    ++index;
  }
  return index;
}

void TqvDbOrgChart::ReparentNode(TqvDbOcNode* Node, TqvDbOcNode* NewParent) {
  if (NewParent && (NewParent == Node || NewParent->HasAsParent(Node))) return;
  MoveNode(NewParent, Node, OrderIndex(Node->FOrder, NewParent, Node));
}

void TqvDbOrgChart::AttachOrphans() {
  // Reparenting does not change the key list, so the walk is stable.
  for (TqvDbOcNode* node : *FKeyList) {
    if (!node->FLoaded || node->Parent()) continue;
    TqvDbOcNode* parent = FindNode(node->FParentKey);
    if (parent || node->FParentKey.IsNull())
      ReparentNode(node, parent);
    else
      node->FLoaded = false;  // its parent key names no record
  }
}

void TqvDbOrgChart::DeleteUnmarked() {
  for (;;) {
    auto unmarked = std::find_if(FKeyList->begin(), FKeyList->end(), [](TqvDbOcNode* node) { return !node->FLoaded; });
    if (unmarked == FKeyList->end()) return;
    Delete(*unmarked);
  }
}

// --- following the data set ------------------------------------------------------------

void TqvDbOrgChart::GoToRecord(int RecNo) {
  if (RecNo == FCurrentRecNo) return;
  TUnlinked unlinked(this);
  FCurrentRecNo += MoveCursor(RecNo - FCurrentRecNo);
}

int TqvDbOrgChart::MoveCursor(int Distance) { return DataSet()->MoveBy(Distance); }

void TqvDbOrgChart::FollowCursor(int Distance) {
  if (!FLinked || !FKeyField) return;
  TUnlinked unlinked(this);
  FCurrentRecNo += Distance;
  TqvDbOcNode* node = FindNode(FKeyField->Value());
  if (node && node->FRecNo != FCurrentRecNo) node = nullptr;
  SetSelected(node);
  if (node) node->MakeVisible();
}

void TqvDbOrgChart::FieldEdited(TField* Field) {
  if (!FLinked || !Selected() || !Field || DataSet()->State() != dsEdit) return;
  TUnlinked unlinked(this);
  if (Field == FTextField) Selected()->SetText(Field->AsString());
  if (Field == FImageField) Selected()->SetImageIndex(ImageIndexFrom(Field));
}
