#pragma once
// The data-bound organisation chart: one node per record of a data set, the
// record naming its parent's key. The chart loads the whole tree from the
// records and writes every change made through it back at once. Records are
// reached by their ordinal position and checked by key, never searched.
// Unit qvdborgc.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "orgchart/integer_key_index.h"
#include "orgchart/chart.h"
#include "platform/core/packed_variant.h"
#include "platform/core/variant.h"
#include "platform/data/data_link.h"

class TqvDbOrgChart;
class TDataSet;
class TDataSource;
class TField;

// Comparisons of keys and orders: operands that do not order (Null,
// incompatible kinds) compare False.
bool VarGreater(const TVariant& A, const TVariant& B);
bool VarGreaterEqual(const TVariant& A, const TVariant& B);

using TqvOcNewKeyEvent = TEvent<void(TObject* Sender, const TVariant& MaxValue, TVariant& KeyValue)>;

// A node that remembers its record: the key, the parent's key, the sibling
// order and the record's 0-based ordinal position.
class TqvDbOcNode : public TqvOcNode {
  DECLARE_CLASS(TqvDbOcNode, TqvOcNode)
public:
  explicit TqvDbOcNode(TqvDbOrgChart* AOwner);

  TVariant Key() const { return FKey; }
  // Null for a top-level node.
  TVariant ParentKey() const { return FParentKey; }
  TVariant Order() const { return FOrder; }
  // -1 while the node has no record.
  int32_t RecNo() const { return FRecNo; }

  // Unlinked, so the settings read are not written back; then one write.
  void ReadData(TStream* Stream) override;
  // A text longer than the bound text field is cut to the field's size.
  void DoSetText(const std::string& Value) override;

private:
  friend class TqvDbOrgChart;
  TqvDbOrgChart* Chart() const;

  // Packed: a chart holds one node per record.
  TPackedVariant FKey = Null();
  TPackedVariant FParentKey = Null();
  TPackedVariant FOrder = Null();
  int32_t FRecNo = -1;
  bool FLoaded = false;
};

// Hears the data set for the chart and remembers the filter in force at
// the last reinitialisation.
class TqvOcDataLink : public TDataLink {
  DECLARE_CLASS(TqvOcDataLink, TDataLink)
public:
  explicit TqvOcDataLink(TqvDbOrgChart* AChart) : FChart(AChart) {}
  // The chart going away stops hearing the data set.
  void Detach() { FChart = nullptr; }

protected:
  void ActiveChanged() override;
  void DataSetChanged() override;
  void DataSetScrolled(int Distance) override;
  void RecordChanged(TField* Field) override;

private:
  friend class TqvDbOrgChart;

  TqvDbOrgChart* FChart;
  bool FFiltered = false;
  std::string FFilter;
};

class TqvDbOrgChart : public TqvCustomOrgChart {
  DECLARE_CLASS(TqvDbOrgChart, TqvCustomOrgChart)
public:
  explicit TqvDbOrgChart(TComponent* AOwner);
  ~TqvDbOrgChart() override;

  // Binding.
  TDataSource* DataSource() const;
  void SetDataSource(TDataSource* Value);
  TDataSet* DataSet() const;
  const std::string& KeyFieldName() const { return FKeyFieldName; }
  void SetKeyFieldName(const std::string& Value) { SetFieldName(FKeyFieldName, Value); }
  const std::string& ParentFieldName() const { return FParentFieldName; }
  void SetParentFieldName(const std::string& Value) { SetFieldName(FParentFieldName, Value); }
  const std::string& TextFieldName() const { return FTextFieldName; }
  void SetTextFieldName(const std::string& Value) { SetFieldName(FTextFieldName, Value); }
  const std::string& OrderFieldName() const { return FOrderFieldName; }
  void SetOrderFieldName(const std::string& Value) { SetFieldName(FOrderFieldName, Value); }
  const std::string& ImageFieldName() const { return FImageFieldName; }
  void SetImageFieldName(const std::string& Value) { SetFieldName(FImageFieldName, Value); }
  // Without an order field, siblings keep their order through their keys:
  // a node moving behind another takes a new, larger key.
  bool KeyOrder() const { return FKeyOrder; }
  void SetKeyOrder(bool Value) { FKeyOrder = Value; }

  // The data link is active and the key and parent fields were found.
  bool IsReady() const;
  bool Linked() const { return FLinked; }
  const TVariant& MaxKey() const { return FMaxKey; }
  // The data set's current record as the chart knows it (0-based).
  int CurrentRecNo() const { return FCurrentRecNo; }

  // Clears the chart, finds the fields again and reloads.
  void Reinit();
  // Rebuilds the tree from every record.
  void Reload();
  TqvDbOcNode* FindNode(const TVariant& Key) const;
  // Moves the data set to the node's record: True when it stands on it.
  bool LocateNode(TqvOcNode* Node);
  void GoToRecord(int RecNo);
  // A key above every key seen; raises EVariantError when none can be made.
  TVariant NewKey();

  // The chart's hooks, which write through to the data set.
  TqvOcNode* InsertNode(TqvOcNode* Parent, uint32_t Data, int Index) override;
  void MoveNode(TqvOcNode* Parent, TqvOcNode* Node, int Index) override;
  TqvOcNode* CreateNode() override;
  TqvOcInplaceEdit* CreateInplaceEdit() override;
  void NodeChanged(TqvOcNode* Node) override;
  void Change(TqvOcNode* Node) override;
  void CanChange(TqvOcNode* Node, bool& Allow) override;
  void Delete(TqvOcNode* Node) override;
  void ShowEditor() override;

  TqvOcNewKeyEvent OnNewKey;
  TqvOcEvent OnLoadNode;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

  // Data link notifications.
  virtual void DataChanged();
  virtual void FollowCursor(int Distance);
  virtual void FieldEdited(TField* Field);
  virtual void LoadRecord();

  // After a post, which may have moved the record: the node's position
  // and those of the records it passed.
  void Renumber(TqvDbOcNode* Node);
  // Raises the orders of the siblings after Node until they ascend.
  void ReorderFollowers(TqvDbOcNode* Node);

private:
  friend class TqvOcDataLink;
  friend class TqvDbOcNode;
  class TUnlinked;

  void SetFieldName(std::string& Name, const std::string& Value);
  void FindFields();
  void ClearFields();
  void ClearAfterFailedReload();
  void LoadAllRecords();
  int FormerPositionAtFirst();
  TqvDbOcNode* AddNodeForKey(const TVariant& Key, TqvDbOcNode* ParentNode, const TVariant& Order);
  int OrderIndex(const TVariant& Order, TqvOcNode* Parent, const TqvOcNode* Moving) const;
  void ReparentNode(TqvDbOcNode* Node, TqvDbOcNode* NewParent);
  void AttachOrphans();
  void DeleteUnmarked();
  int FindKeyIndex(const TVariant& Key) const;
  void AddToKeyList(TqvDbOcNode* Node);
  void RemoveFromKeyList(TqvDbOcNode* Node);
  void MoveToEndOfKeyList(TqvDbOcNode* Node);
  void UnmapIntegerKey(TqvDbOcNode* Node);
  void SetNodeKey(TqvDbOcNode* Node, const TVariant& Key);
  void ClearKeyList();
  bool ReadOnlyWhileLinked() const;
  bool IsIntegerKey() const;
  bool IsAutoIncKey() const;
  template <class Body>
  void KeepingRecord(Body&& Write);
  void AbandonPendingEdit();
  void ShowStoredValues(TqvDbOcNode* Node);
  // The node takes its record's text and image; the data set stands on it.
  void ShowRecord(TqvDbOcNode* Node);
  int SyncCurrentRecNo();
  int MoveCursor(int Distance);
  void WriteNewRecord(TqvDbOcNode* Node);
  void DropUnwrittenNode(TqvDbOcNode* Node);
  void CompleteNewRecord(TqvDbOcNode* Node);
  void WriteParentKey(TqvDbOcNode* Node);
  void RekeyChildren(TqvDbOcNode* Node);
  void DeleteRecordOf(TqvDbOcNode* Node, int& Saved);

  // Moves from any record to the first, answering how far it went back.
  static constexpr int ToFirstRecord = -99999999;

  TOwned<TqvOcDataLink> FDataLink;
  std::string FKeyFieldName;
  std::string FParentFieldName;
  std::string FTextFieldName;
  std::string FOrderFieldName;
  std::string FImageFieldName;
  TField* FKeyField = nullptr;
  TField* FParentField = nullptr;
  TField* FTextField = nullptr;
  TField* FOrderField = nullptr;
  TField* FImageField = nullptr;
  std::unique_ptr<std::vector<TqvDbOcNode*>> FKeyList;  // sorted by Key
  // The nodes of the key list whose keys are integers, by key: a table's
  // keys usually are, and loading looks up two keys a record.
  TqvOcIntegerKeyIndex FIntegerKeys;
  TVariant FMaxKey = Null();
  int32_t FCurrentRecNo = 0;
  int32_t FLastRecNo = -1;
  bool FLinked = true;
  bool FKeyOrder = false;
};

// Unlinks the chart for its lifetime, so that it ignores the notifications
// its own loading and writing cause; the former state comes back on every
// path, exceptions included.
class TqvDbOrgChart::TUnlinked {
public:
  explicit TUnlinked(TqvDbOrgChart* Chart) : FChart(Chart), FFormer(Chart->FLinked) { FChart->FLinked = false; }
  ~TUnlinked() { FChart->FLinked = FFormer; }
  TUnlinked(const TUnlinked&) = delete;
  TUnlinked& operator=(const TUnlinked&) = delete;

private:
  TqvDbOrgChart* FChart;
  bool FFormer;
};
