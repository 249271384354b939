#pragma once
// Blob fields: values are byte strings of any length (8-bit clean), shown
// as "(Blob)", "(Memo)" and so on. Size is the part a table keeps inside the
// record. A graphic field stores a bitmap behind the platform's 8-byte
// picture header.

#include "platform/data/field.h"

class TStream;

class TBlobField : public TField {
  DECLARE_CLASS(TBlobField, TField)
public:
  explicit TBlobField(TComponent* AOwner);

  // One of the blob types, ftBlob to ftTypedBinary.
  TFieldType BlobType() const { return DataType(); }
  void SetBlobType(TFieldType Value);
  int BlobSize() const;
  void LoadFromStream(TStream* Stream);
  void SaveToStream(TStream* Stream) const;

protected:
  TVariant ConvertValue(const TVariant& NewValue) const override;
  std::string FormatText(const TVariant& Stored, bool Display) const override;
};

class TMemoField : public TBlobField {
  DECLARE_CLASS(TMemoField, TBlobField)
public:
  explicit TMemoField(TComponent* AOwner);
};

class TGraphicField : public TBlobField {
  DECLARE_CLASS(TGraphicField, TBlobField)
public:
  explicit TGraphicField(TComponent* AOwner);

  // The bitmap file bytes, stored behind the picture header.
  void SetBitmapData(const std::string& Bitmap);
  // The stored bitmap without its header; a value without header as it is.
  std::string BitmapData() const;
};

// The 8-byte header before a bitmap in a graphic or typed-binary blob:
// 01 00 00 01, then the little-endian 32-bit length of the rest.
std::string AddPictureHeader(const std::string& Bitmap);
bool HasPictureHeader(const std::string& Blob);
