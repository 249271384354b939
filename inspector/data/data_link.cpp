// Unit qvDBInsp.
#include "inspector/data/data_link.h"

#include "inspector/data/db_inspector.h"
#include "platform/data/dataset.h"
#include "platform/data/field.h"

IMPLEMENT_ABSTRACT(TqvInspectorDataLink, TDataLink, nullptr);

TqvInspectorDataLink::TqvInspectorDataLink(TqvDBInspector* Inspector) : FInspector(Inspector) {
  SetVisualControl(true);
}

void TqvInspectorDataLink::AddFieldMapping(const std::string& FieldName) {
  TDataSet* dataSet = DataSet();
  TField* field = dataSet ? dataSet->FindField(FieldName) : nullptr;
  // -1 is stored for a missing field, so entry positions still match the names they were built
  // from.
  FFieldMap.push_back(field ? field->Index() : -1);
  // The inspector's Notification then clears rows bound to the field when it is freed.
  if (field) field->FreeNotification(FInspector);
}

TField* TqvInspectorDataLink::MappedFields(int Index) const {
  TDataSet* dataSet = DataSet();
  // Null when there is no data set, the index is out of range, or the name had no field.
  if (!dataSet || Index < 0 || Index >= MappedFieldCount() || FFieldMap[size_t(Index)] < 0) return nullptr;
  return dataSet->Fields(FFieldMap[size_t(Index)]);
}

void TqvInspectorDataLink::ActiveChanged() { FInspector->DataLinkActiveChanged(Active()); }

void TqvInspectorDataLink::DataSetChanged() {
  // Tells the inspector the whole record changed, so the editor is refreshed whatever field it
  // shows. The flag is reset even when refreshing throws.
  FInDataSetChanged = true;
  try {
    RecordChanged(nullptr);
  } catch (...) {
    FInDataSetChanged = false;
    throw;
  }
  FInDataSetChanged = false;
}

void TqvInspectorDataLink::LayoutChanged() {
  FInspector->LayoutChanged();
  TDataLink::LayoutChanged();
}

// A write of another field of the record leaves the editor as it is, so
// what was typed there stays to be written.
void TqvInspectorDataLink::RecordChanged(TField* Field) {
  FInspector->RecordChanged(Field, FInDataSetChanged);
  // A null Field means the whole record changed.
  if (!Field || Field == FInspector->FocusedField()) ClearModified();
}

void TqvInspectorDataLink::UpdateData() {
  // Writes only when an edit was started; the flag is cleared either way.
  if (IsModified()) FInspector->UpdateData();
  ClearModified();
}

void TqvInspectorDataLink::FocusControl(TField*& Field) {
  if (!Field) return;
  FInspector->FocusField(Field);
  // Field is left set when focus did not land on it or the inspector could not take focus.
  // Clearing it tells the caller this control took the field.
  if (FInspector->FocusedField() != Field || !FInspector->CanScroll()) return;
  Field = nullptr;
  FInspector->ShowEditor();
  if (TqvInspectorNode* node = FInspector->FocusedNode()) node->MakeVisible();
  FInspector->Update();
}
