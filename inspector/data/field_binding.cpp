// Unit qvDBInsp.
#include "inspector/data/field_binding.h"

#include "editors/framework/field_routines.h"
#include "inspector/data/db_inspector.h"
#include "inspector/data/data_link.h"
#include "platform/data/dataset.h"
#include "platform/data/fields/blob_fields.h"

namespace qvFieldBinding {

// dynamic_cast gives null when the row belongs to another kind of inspector, so every helper below
// then answers none or false.
TqvDBInspector* InspectorOf(TqvInspectorRow* Row) { return dynamic_cast<TqvDBInspector*>(Row->Inspector()); }

TqvInspectorDataLink* DataLinkOf(TqvInspectorRow* Row) {
  TqvDBInspector* inspector = InspectorOf(Row);
  return inspector ? inspector->DataLink() : nullptr;
}

bool IsLinkActive(TqvInspectorRow* Row) {
  TqvInspectorDataLink* link = DataLinkOf(Row);
  return link && link->Active();
}

// Any missing link in the chain from row to data set gives null, and an empty name gives null
// without a search, so clearing FieldName unbinds the row.
TField* LookUp(TqvInspectorRow* Row, const std::string& Name) {
  TqvDBInspector* inspector = InspectorOf(Row);
  TqvInspectorDataLink* link = inspector ? inspector->DataLink() : nullptr;
  TDataSet* dataSet = link ? link->DataSet() : nullptr;
  if (!dataSet || inspector->IsLoading() || Name.empty()) return nullptr;
  return dataSet->FindField(Name);
}

std::string Caption(TField* Field, const std::string& FieldName) {
  return Field ? Field->DisplayName() : FieldName;
}

// Only ftString and ftWideString give a limit; for example, a string field of Size 20 gives 20,
// while an integer field gives 0.
int MaxLength(TField* Field) {
  if (!Field || (Field->DataType() != ftString && Field->DataType() != ftWideString)) return 0;
  return Field->Size();
}

bool CanModify(TqvInspectorRow* Row, TField* Field, bool BlobRule) {
  if (!IsLinkActive(Row) || !Field) return false;
  // A field that cannot be modified still passes when it is a lookup field whose key is editable.
  if (!Field->CanModify() && !(Field->Lookup() && IsLookupKeyEditable(Field))) return false;
  // With BlobRule set, a blob field passes only with an OnSetText handler; a field that is not a
  // blob always passes this last test.
  return !BlobRule || !dynamic_cast<TBlobField*>(Field) || Field->OnSetText.Assigned();
}

bool IsValidChar(TqvInspectorRow* Row, TField* Field, char32_t Key) {
  return IsLinkActive(Row) && Field && Field->IsValidChar(Key);
}

// Returns null while the link is inactive, so the row's text getters give empty text and
// SetEditText writes nothing.
TField* Usable(TqvInspectorRow* Row, TField* Field) { return Field && IsLinkActive(Row) ? Field : nullptr; }

}  // namespace qvFieldBinding
