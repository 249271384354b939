#pragma once
// TqvInspectorDataLink: the data-bound inspector's link to its data source.
// It keeps the field map (for each bound name the index of the data set's
// field, -1 when none has that name), the link's modified flag (set when the
// inspector's editor starts changing the record; cleared when the edited
// value is written, by a change of the record or of the edited field, by
// UpdateData and by Reset) and whether a data-set change is being told,
// which the inspector's reload rules distinguish.
// Unit qvDBInsp.

#include <string>
#include <vector>

#include "platform/data/data_link.h"

class TField;
class TqvDBInspector;

class TqvInspectorDataLink : public TDataLink {
  DECLARE_CLASS(TqvInspectorDataLink, TDataLink)
public:
  explicit TqvInspectorDataLink(TqvDBInspector* Inspector);

  TqvDBInspector* Inspector() const { return FInspector; }
  bool InDataSetChanged() const { return FInDataSetChanged; }

  // Appends the index of the data set's field named FieldName (-1 for none);
  // a found field tells the inspector when it is freed.
  void AddFieldMapping(const std::string& FieldName);
  void ClearFieldMapping() { FFieldMap.clear(); }
  int MappedFieldCount() const { return int(FFieldMap.size()); }
  // The field of an entry; none out of range or for a name without field.
  TField* MappedFields(int Index) const;

  // A pending editor change, when one was started, goes into the field.
  void UpdateData() override;
  // The edited value is being written: nothing is pending any more.
  using TDataLink::ClearModified;

protected:
  void ActiveChanged() override;
  void DataSetChanged() override;
  void LayoutChanged() override;
  void RecordChanged(TField* Field) override;
  void FocusControl(TField*& Field) override;

private:
  TqvDBInspector* FInspector;
  std::vector<int> FFieldMap;
  bool FInDataSetChanged = false;
};
