#pragma once
// The data-bound blob row: the field's value shown and edited as its kind
// of blob asks (memo, picture, OLE or raw bytes), written back through the
// blob routines so a picture reaches the field as a picture.
// Unit qvDBInRw.

#include "inspector/data/field_binding.h"
#include "inspector/rows/blob_row.h"

class TqvInspectorBlobRow : public TqvInspectorDBValue<TqvInspectorCustomBlobRow> {
  DECLARE_CLASS(TqvInspectorBlobRow, TqvInspectorCustomBlobRow)
public:
  using TqvInspectorDBValue::TqvInspectorDBValue;

  // The row edits the blob itself, so no text handler is needed.
  bool CanModify() override { return CanModifyField(false); }
  void GetBlobValue(TVariant& Value) override;
  TqvBlobEditKind GetBlobEditKind() override;
  void LoadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) override;
  void ReadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) override;
};

// What Editor fetches goes into Field by the field's kind of blob, so a
// picture arrives as a picture; Value then holds what the field keeps.
void StoreFetchedBlobValue(TqvInplaceEdit* Editor, TField* Field, TVariant& Value);
