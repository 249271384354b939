#pragma once
// TBlobStream: the bytes of a blob field of the active record as a stream.
// Writing stores the whole value into the field at once, so the field's
// change notifications follow each write; bmWrite starts from an empty value.

#include <string>

#include "platform/core/streams.h"
#include "platform/data/data_types.h"

class TField;

class TBlobStream : public TStream {
  DECLARE_CLASS(TBlobStream, TStream)
public:
  // Raises EDatabaseError for a write mode outside edit or insert mode.
  TBlobStream(TField* Field, TBlobStreamMode Mode);

  int64_t Read(void* Buffer, int64_t Count) override;
  int64_t Write(const void* Buffer, int64_t Count) override;
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
  int64_t Size() override { return int64_t(FData.size()); }
  // Truncates or extends the value.
  void SetSize(int64_t NewSize) override;
  void Truncate() { SetSize(FPosition); }

private:
  void CheckWritable() const;
  void Store();

  TField* FField;
  TBlobStreamMode FMode;
  std::string FData;
  int64_t FPosition = 0;
};
