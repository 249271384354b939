#include "platform/data/blob_stream.h"

#include <algorithm>
#include <cstring>

#include "platform/data/dataset.h"
#include "platform/data/field.h"

IMPLEMENT_ABSTRACT(TBlobStream, TStream, nullptr);

TBlobStream::TBlobStream(TField* Field, TBlobStreamMode Mode) : FField(Field), FMode(Mode) {
  if (Mode == bmRead) {
    FData = Field->Value().IsNull() ? std::string() : Field->Value().AsString();
    return;
  }
  if (!Field->DataSet() || !IsEditState(Field->DataSet()->State()))
    throw EDatabaseError("Dataset not in edit or insert mode");
  if (Mode == bmWrite) {
    if (!Field->IsNull()) Field->Clear();
  } else if (!Field->IsNull()) {
    FData = Field->Value().AsString();
  }
}

int64_t TBlobStream::Read(void* Buffer, int64_t Count) {
  int64_t available = std::max<int64_t>(0, int64_t(FData.size()) - FPosition);
  int64_t n = std::clamp<int64_t>(Count, 0, available);
  if (n > 0) std::memcpy(Buffer, FData.data() + FPosition, size_t(n));
  FPosition += n;
  return n;
}

int64_t TBlobStream::Write(const void* Buffer, int64_t Count) {
  CheckWritable();
  if (Count <= 0) return 0;
  if (FPosition + Count > int64_t(FData.size())) FData.resize(size_t(FPosition + Count));
  std::memcpy(FData.data() + FPosition, Buffer, size_t(Count));
  FPosition += Count;
  Store();
  return Count;
}

int64_t TBlobStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  int64_t base = Origin == soFromBeginning ? 0 : Origin == soFromCurrent ? FPosition : int64_t(FData.size());
  FPosition = std::max<int64_t>(0, base + Offset);
  return FPosition;
}

void TBlobStream::SetSize(int64_t NewSize) {
  CheckWritable();
  FData.resize(size_t(std::max<int64_t>(0, NewSize)));
  FPosition = std::min(FPosition, int64_t(FData.size()));
  Store();
}

void TBlobStream::CheckWritable() const {
  if (FMode == bmRead) throw EDatabaseError("Cannot modify a read-only blob stream");
}

void TBlobStream::Store() { FField->SetValue(FData.empty() ? Null() : TVariant(FData)); }
