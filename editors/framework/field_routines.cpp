// Unit qvDBEdtr.
#include "editors/framework/field_routines.h"

#include <algorithm>

#include "platform/core/exceptions.h"
#include "platform/core/streams.h"
#include "platform/data/dataset.h"
#include "platform/data/field.h"
#include "platform/data/fields/blob_fields.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/graphic.h"
#include "platform/gfx/graphic_reference.h"

namespace {

TqvBlobEditKind BlobEditKindOfType(TFieldType DataType) {
  // Both memo types edit as memos; field types outside the list edit as raw blobs.
  switch (DataType) {
    case ftMemo:
    case ftFmtMemo: return bekMemo;
    case ftGraphic: return bekPict;
    case ftParadoxOle:
    case ftDBaseOle: return bekOle;
    default: return bekBlob;
  }
}

}  // namespace

TqvBlobEditKind GetBlobEditKindOfField(TqvBlobKind BlobKind, TField* Field) {
  // An explicit kind wins; bkAuto derives the kind from the field's type, and a null field gives
  // bekBlob.
  switch (BlobKind) {
    case bkBlob: return bekBlob;
    case bkMemo: return bekMemo;
    case bkPict: return bekPict;
    case bkOle: return bekOle;
    case bkAuto: break;
  }
  return Field ? BlobEditKindOfType(Field->DataType()) : bekBlob;
}

void AssignVariantToBlobField(const TVariant& Value, TField* Field) {
  if (!Field) return;
  // A Null value clears the field and a string is stored as it is. A graphic reference is stored
  // as a picture, and any other type throws.
  if (Value.IsNull()) {
    Field->Clear();
  } else if (Value.VarType() == varString) {
    Field->SetValue(Value);
  } else if (VarIsGraphicReference(Value)) {
    AssignGraphicToBlobField(VarToGraphic(Value), Field);
  } else {
    throw EVariantError("A picture field takes text, a picture or Null");
  }
}

void AssignGraphicToBlobField(TGraphic* Graphic, TField* Field) {
  if (!Field) return;
  if (!Graphic) {
    Field->Clear();
    return;
  }
  auto* bitmap = dynamic_cast<TBitmap*>(Graphic);
  // A graphic that is not a bitmap is written through the dataset's blob stream.
  if (!bitmap) {
    SaveGraphicToBlobField(Graphic, Field);
    return;
  }
  if (!dynamic_cast<TBlobField*>(Field))
    throw EDatabaseError("Field '" + Field->FieldName() + "' cannot hold a picture");
  TStringStream bytes;
  bitmap->SaveToStream(&bytes);
  // Graphic and typed-binary fields get the picture header before the bitmap bytes; other blob
  // fields get the bytes alone.
  bool headed = Field->DataType() == ftGraphic || Field->DataType() == ftTypedBinary;
  Field->SetValue(headed ? AddPictureHeader(bytes.DataString()) : bytes.DataString());
}

void SaveGraphicToBlobField(TGraphic* Graphic, TField* Field) {
  // Without a graphic or a blob field, nothing is written and nothing is thrown.
  if (!Graphic || !dynamic_cast<TBlobField*>(Field)) return;
  TOwned<TStream> stream(Field->DataSet()->CreateBlobStream(Field, bmWrite));
  Graphic->SaveToStream(stream.get());
}

bool IsLookupKeyEditable(TField* Field) {
  // False when there is no field or no dataset.
  if (!Field || !Field->DataSet()) return false;
  std::vector<TField*> keys;
  try {
    // A key list the dataset cannot resolve raises a database error, which counts as not editable.
    keys = Field->DataSet()->GetFieldList(Field->KeyFields());
  } catch (const EDatabaseError&) {
    return false;
  }
  // An empty key list is not editable; otherwise every key field must be modifiable.
  return !keys.empty() && std::ranges::all_of(keys, [](TField* Key) { return Key->CanModify(); });
}
