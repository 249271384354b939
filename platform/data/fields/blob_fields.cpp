/*
 * Blob fields keep any value as a byte string, publish their blob type and let streams load or
 * save the whole value. A graphic field wraps bitmap bytes in an 8-byte picture header on write
 * and strips the header on read when it checks out. Null stands for an empty blob in both
 * directions.
 */
#include "platform/data/fields/blob_fields.h"

#include "platform/core/properties.h"
#include "platform/core/streams.h"

namespace {
const char PictureMagic[4] = {1, 0, 0, 1};
constexpr size_t PictureHeaderSize = 8;

// Names for the published BlobType enum property.
const TEnumInfo BlobTypeInfo{"ftUnknown", "ftString", "ftSmallint", "ftInteger", "ftWord", "ftBoolean",
                             "ftFloat", "ftCurrency", "ftBCD", "ftDate", "ftTime", "ftDateTime",
                             "ftBytes", "ftVarBytes", "ftAutoInc", "ftBlob", "ftMemo", "ftGraphic",
                             "ftFmtMemo", "ftParadoxOle", "ftDBaseOle", "ftTypedBinary"};
}  // namespace

IMPLEMENT_COMPONENT(TBlobField, TField, [](TMetaClass& cls) {
  TPropertyBuilder<TBlobField> p(cls);
  p.Enum("BlobType", &TBlobField::BlobType, &TBlobField::SetBlobType, BlobTypeInfo, std::nullopt);
});
IMPLEMENT_COMPONENT(TMemoField, TBlobField, nullptr);
IMPLEMENT_COMPONENT(TGraphicField, TBlobField, nullptr);

std::string AddPictureHeader(const std::string& Bitmap) {
  std::string blob(PictureMagic, 4);
  uint32_t size = uint32_t(Bitmap.size());
  // Length bytes are appended low byte first, so a 300-byte bitmap gives 2C 01 00 00.
  for (int i = 0; i < 4; ++i) blob += char(size >> (8 * i));
  return blob + Bitmap;
}

bool HasPictureHeader(const std::string& Blob) {
  // Blobs shorter than the header, or with a wrong magic, fail at once; otherwise the stored
  // length must equal what follows the header, so a 108-byte blob must record 100.
  if (Blob.size() < PictureHeaderSize || Blob.compare(0, 4, PictureMagic, 4) != 0) return false;
  uint32_t size = 0;
  for (int i = 0; i < 4; ++i) size |= uint32_t(uint8_t(Blob[4 + size_t(i)])) << (8 * i);
  return size == Blob.size() - PictureHeaderSize;
}

TBlobField::TBlobField(TComponent* AOwner) : TField(AOwner) { SetDataType(ftBlob); }

void TBlobField::SetBlobType(TFieldType Value) {
  // The check relies on the blob types running contiguously from ftBlob to ftTypedBinary in
  // TFieldType.
  if (Value < ftBlob || Value > ftTypedBinary) throw EDatabaseError("Invalid blob type");
  SetDataType(Value);
}

int TBlobField::BlobSize() const {
  TVariant value = Value();
  return value.IsNull() ? 0 : int(value.AsString().size());
}

void TBlobField::LoadFromStream(TStream* Stream) {
  // Reads from the stream's current position to its end, not from its start.
  std::string bytes(size_t(Stream->Size() - Stream->Position()), '\0');
  Stream->ReadBuffer(bytes.data(), int64_t(bytes.size()));
  // An empty remainder clears the field to Null.
  SetValue(bytes.empty() ? Null() : TVariant(bytes));
}

void TBlobField::SaveToStream(TStream* Stream) const {
  TVariant value = Value();
  // A Null blob writes nothing, leaving the stream as it was.
  if (value.IsNull()) return;
  std::string bytes = value.AsString();
  Stream->WriteBuffer(bytes.data(), int64_t(bytes.size()));
}

TVariant TBlobField::ConvertValue(const TVariant& NewValue) const { return NewValue.AsString(); }

// Binary content is not shown as text.
std::string TBlobField::FormatText(const TVariant& Stored, bool Display) const {
  // Shown text names the blob type, for example "(Memo)"; edit text is the raw bytes.
  return Display ? "(" + std::string(FieldTypeName(DataType())) + ")" : Stored.AsString();
}

TMemoField::TMemoField(TComponent* AOwner) : TBlobField(AOwner) { SetDataType(ftMemo); }

TGraphicField::TGraphicField(TComponent* AOwner) : TBlobField(AOwner) { SetDataType(ftGraphic); }

void TGraphicField::SetBitmapData(const std::string& Bitmap) { SetValue(AddPictureHeader(Bitmap)); }

std::string TGraphicField::BitmapData() const {
  TVariant value = Value();
  if (value.IsNull()) return std::string();
  std::string blob = value.AsString();
  return HasPictureHeader(blob) ? blob.substr(PictureHeaderSize) : blob;
}
