// Writing the data-bound chart's changes back: new records, moves, deletes
// and node settings, each with the chart unlinked and the data set returned
// to the record that was current before.
// Unit qvdborgc.
#include <algorithm>

#include "orgchart/db_chart.h"
#include "orgchart/text_editor.h"
#include "platform/core/exceptions.h"
#include "platform/data/dataset.h"
#include "platform/data/field.h"

// --- keys and positions -------------------------------------------------------------

TVariant TqvDbOrgChart::NewKey() {
  TVariant result = Null();
  if (OnNewKey) {
    OnNewKey(this, FMaxKey, result);
    if (result.IsEmpty() || (!FMaxKey.IsNull() && !VarGreater(result, FMaxKey))) result = Null();
  }
  if (result.IsNull() && IsIntegerKey()) result = FMaxKey.IsNull() ? TVariant(0) : FMaxKey + TVariant(1);
  if (result.IsNull()) throw EVariantError("Cannot create new key.");
  FMaxKey = result;
  return result;
}

bool TqvDbOrgChart::LocateNode(TqvOcNode* Node) {
  auto* node = dynamic_cast<TqvDbOcNode*>(Node);
  if (!node || !FKeyField || node->FRecNo < 0) return false;
  GoToRecord(node->FRecNo);
  return FCurrentRecNo == node->FRecNo && VarEqual(FKeyField->Value(), node->FKey);
}

int TqvDbOrgChart::SyncCurrentRecNo() {
  TDataSet* dataSet = DataSet();
  int recNo = dataSet->RecNo() - 1;
  if (recNo >= 0) {
    FCurrentRecNo = recNo;
    return recNo;
  }
  // A data set that does not number its records: count from the first.
  recNo = -MoveCursor(ToFirstRecord);
  FCurrentRecNo = 0;
  return recNo;
}

void TqvDbOrgChart::Renumber(TqvDbOcNode* Node) {
  int former = Node->FRecNo;
  int now = SyncCurrentRecNo();
  if (former == now) return;
  for (TqvDbOcNode* node : *FKeyList)
    if (node->FRecNo > former) --node->FRecNo;
  for (TqvDbOcNode* node : *FKeyList)
    if (node->FRecNo >= now) ++node->FRecNo;
  Node->FRecNo = now;
}

bool TqvDbOrgChart::ReadOnlyWhileLinked() const {
  TDataSet* dataSet = DataSet();
  return FLinked && !(dataSet && dataSet->CanModify());
}

// Runs Write unlinked and returns to the saved record, which Write may
// shift. A failed write's pending edit is cancelled first, so that moving
// back does not post it a second time and hide the first failure.
template <class Body>
void TqvDbOrgChart::KeepingRecord(Body&& Write) {
  int saved = FCurrentRecNo;
  TUnlinked unlinked(this);
  try {
    Write(saved);
  } catch (...) {
    AbandonPendingEdit();
    try {
      GoToRecord(saved);
    } catch (const Exception&) {
      // The failure of the write is the one to report.
    }
    throw;
  }
  GoToRecord(saved);
}

void TqvDbOrgChart::AbandonPendingEdit() {
  TDataSet* dataSet = DataSet();
  if (!dataSet || (dataSet->State() != dsEdit && dataSet->State() != dsInsert)) return;
  dataSet->Cancel();
  SyncCurrentRecNo();
}

void TqvDbOrgChart::WriteParentKey(TqvDbOcNode* Node) {
  // A required parent field cannot be empty: a top-level record names itself.
  if (Node->FParentKey.IsNull() && FParentField->Required())
    FParentField->SetValue(Node->FKey);
  else
    FParentField->SetValue(Node->FParentKey);
}

// --- inserting --------------------------------------------------------------------

TqvOcNode* TqvDbOrgChart::InsertNode(TqvOcNode* Parent, uint32_t Data, int Index) {
  if (!IsReady() || ReadOnlyWhileLinked()) return nullptr;
  auto* node = static_cast<TqvDbOcNode*>(inherited::InsertNode(Parent, Data, Index));
  if (!FLinked || !node) return node;
  KeepingRecord([this, node](int&) {
    try {
      WriteNewRecord(node);
    } catch (...) {
      DropUnwrittenNode(node);
      throw;
    }
    CompleteNewRecord(node);
  });
  return node;
}

void TqvDbOrgChart::WriteNewRecord(TqvDbOcNode* Node) {
  if (!IsAutoIncKey()) Node->FKey = NewKey();
  if (auto* parent = static_cast<TqvDbOcNode*>(Node->Parent())) Node->FParentKey = parent->FKey;
  auto* previous = static_cast<TqvDbOcNode*>(Node->GetPrevSibling());
  Node->FOrder = previous ? previous->FOrder + TVariant(1) : TVariant(0);
  TDataSet* dataSet = DataSet();
  dataSet->Append();
  FCurrentRecNo = ++FLastRecNo;
  Node->FRecNo = FLastRecNo;
  if (!IsAutoIncKey()) FKeyField->SetValue(Node->FKey);
  WriteParentKey(Node);
  if (FOrderField) FOrderField->SetValue(Node->FOrder);
  dataSet->Post();
}

void TqvDbOrgChart::DropUnwrittenNode(TqvDbOcNode* Node) {
  // No node may stay without its record: the half-made record goes, then
  // the node, with no record touched.
  if (Node->FRecNo >= 0) --FLastRecNo;
  Node->FRecNo = -1;
  AbandonPendingEdit();
  Delete(Node);
}

void TqvDbOrgChart::CompleteNewRecord(TqvDbOcNode* Node) {
  if (IsAutoIncKey()) {
    Node->FKey = FKeyField->Value();
    if (FMaxKey.IsNull() || VarGreater(Node->FKey, FMaxKey)) FMaxKey = Node->FKey;
  }
  if (!FOrderField) Node->FOrder = Node->FKey;
  Renumber(Node);
  AddToKeyList(Node);
  ReorderFollowers(Node);
}

// --- moving -------------------------------------------------------------------------

void TqvDbOrgChart::MoveNode(TqvOcNode* Parent, TqvOcNode* Node, int Index) {
  if (ReadOnlyWhileLinked()) return;
  auto* node = dynamic_cast<TqvDbOcNode*>(Node);
  if (!node || !OwnsNode(node)) return;
  TqvOcNode* formerParent = node->Parent();
  int formerIndex = node->Index();
  inherited::MoveNode(Parent, Node, Index);
  auto* parent = static_cast<TqvDbOcNode*>(node->Parent());
  node->FParentKey = parent ? parent->FKey.Value() : Null();
  // A refused move (into the node's own subtree) writes nothing.
  if (!FLinked || (parent == formerParent && node->Index() == formerIndex)) return;
  KeepingRecord([this, node](int&) {
    if (LocateNode(node)) {
      DataSet()->Edit();
      WriteParentKey(node);
      DataSet()->Post();
      Renumber(node);
    }
    auto* previous = static_cast<TqvDbOcNode*>(node->GetPrevSibling());
    ReorderFollowers(previous ? previous : node);
  });
}

void TqvDbOrgChart::ReorderFollowers(TqvDbOcNode* Node) {
  if (!FKeyOrder && !FOrderField) return;
  // Iterative: a long row of siblings must not exhaust the stack.
  for (TqvDbOcNode* node = Node; auto* next = static_cast<TqvDbOcNode*>(node->GetNextSibling()); node = next) {
    if (!VarGreaterEqual(node->FOrder, next->FOrder)) continue;
    bool located = LocateNode(next);
    if (FOrderField) {
      next->FOrder = node->FOrder + TVariant(1);
    } else {
      SetNodeKey(next, NewKey());
      next->FOrder = next->FKey;
    }
    if (located) {
      DataSet()->Edit();
      if (FOrderField)
        FOrderField->SetValue(next->FOrder);
      else
        FKeyField->SetValue(next->FKey);
      DataSet()->Post();
      Renumber(next);
    }
    if (!FOrderField) RekeyChildren(next);
  }
}

void TqvDbOrgChart::RekeyChildren(TqvDbOcNode* Node) {
  // The node's new key is the largest.
  MoveToEndOfKeyList(Node);
  for (int i = 0; i < Node->Count(); ++i) {
    auto* child = static_cast<TqvDbOcNode*>(Node->Items(i));
    child->FParentKey = Node->FKey;
    if (!LocateNode(child)) continue;
    DataSet()->Edit();
    FParentField->SetValue(Node->FKey);
    DataSet()->Post();
    Renumber(child);
  }
}

// --- deleting -------------------------------------------------------------------------

void TqvDbOrgChart::Delete(TqvOcNode* Node) {
  auto* node = dynamic_cast<TqvDbOcNode*>(Node);
  if (!node || !OwnsNode(node)) {
    inherited::Delete(Node);
    return;
  }
  if (FLinked && IsReady()) {
    if (!DataSet()->CanModify()) return;
    KeepingRecord([this, node](int& saved) {
      if (LocateNode(node)) DeleteRecordOf(node, saved);
    });
  }
  RemoveFromKeyList(node);
  // Deletes the children through this operation, each record after its
  // parent's.
  inherited::Delete(Node);
}

void TqvDbOrgChart::DeleteRecordOf(TqvDbOcNode* Node, int& Saved) {
  int deleted = Node->FRecNo;
  DataSet()->Delete();
  --FLastRecNo;
  FCurrentRecNo = std::min(FCurrentRecNo, FLastRecNo);
  if (FCurrentRecNo < Saved) --Saved;
  Node->FRecNo = -1;
  // Only nodes with records are in the key list, and the subtree's nodes
  // already deleted have left it.
  for (TqvDbOcNode* node : *FKeyList)
    if (node->FRecNo > deleted) --node->FRecNo;
}

// --- node settings and selection ----------------------------------------------------------

void TqvDbOrgChart::NodeChanged(TqvOcNode* Node) {
  auto* node = dynamic_cast<TqvDbOcNode*>(Node);
  if (!node || !FLinked || ReadOnlyWhileLinked()) return;
  try {
    KeepingRecord([this, node](int&) {
      if (!LocateNode(node)) return;
      DataSet()->Edit();
      if (FTextField) FTextField->SetAsString(node->GetText());
      if (FImageField) FImageField->SetValue(node->ImageIndex());
      DataSet()->Post();
      Renumber(node);
    });
  } catch (...) {
    ShowStoredValues(node);
    throw;
  }
}

// After a refused write the node shows what its record holds, not the
// text the table would not take.
void TqvDbOrgChart::ShowStoredValues(TqvDbOcNode* Node) {
  int saved = FCurrentRecNo;
  TUnlinked unlinked(this);
  try {
    if (LocateNode(Node)) ShowRecord(Node);
    GoToRecord(saved);
  } catch (const Exception&) {
    // The refused write is the failure to report.
  }
}

void TqvDbOrgChart::Change(TqvOcNode* Node) {
  if (FLinked && Node) {
    TUnlinked unlinked(this);
    try {
      LocateNode(Node);
    } catch (const Exception&) {
      // Selection goes on; only the data set's cursor stays behind.
    }
  }
  inherited::Change(Node);
}

void TqvDbOrgChart::CanChange(TqvOcNode* Node, bool& Allow) {
  inherited::CanChange(Node, Allow);
  if (!Allow || !FLinked || !Node) return;
  int saved = FCurrentRecNo;
  TUnlinked unlinked(this);
  try {
    Allow = LocateNode(Node);
  } catch (const Exception&) {
    Allow = false;
  }
  if (!Allow) GoToRecord(saved);
}

void TqvDbOrgChart::ShowEditor() {
  if (IsReady() && DataSet()->CanModify()) inherited::ShowEditor();
}

// No more can be typed than the text field holds.
TqvOcInplaceEdit* TqvDbOrgChart::CreateInplaceEdit() {
  TqvOcInplaceEdit* editor = inherited::CreateInplaceEdit();
  if (FTextField) editor->SetMaxLength(FTextField->Size());
  return editor;
}

TqvOcNode* TqvDbOrgChart::CreateNode() {
  TOwned<TqvDbOcNode> node(new TqvDbOcNode(this));
  node->SetImageAlign(DefaultImageAlign());
  if (OnCreateNode) OnCreateNode(this, node.get());
  node->FKey = Null();
  node->FParentKey = Null();
  return node.release();
}
