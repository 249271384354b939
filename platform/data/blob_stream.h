#pragma once
// TBlobStream: the bytes of a blob field of the active record as a stream.
// Writing stores the whole value into the field at once, so the field's
// change notifications follow each write; bmWrite starts from an empty value.
// Only Write and SetSize store: the memory stream's loading helpers do not.

#include "platform/core/streams.h"
#include "platform/data/data_types.h"

class TField;

class TBlobStream : public TMemoryStream {
  DECLARE_CLASS(TBlobStream, TMemoryStream)
public:
  // Raises EDatabaseError for a write mode outside edit or insert mode.
  TBlobStream(TField* Field, TBlobStreamMode Mode);

  int64_t Write(const void* Buffer, int64_t Count) override;
  // Never before the start; past the end a write fills the gap with zeros.
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
  // Truncates or extends the value.
  void SetSize(int64_t NewSize) override;
  void Truncate() { SetSize(Position()); }

private:
  void CheckWritable() const;
  void Store();

  TField* FField;
  TBlobStreamMode FMode;
};
