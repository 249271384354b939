/*
 * Holds a blob field's bytes in memory as a stream. The constructor loads the field's value, or
 * clears the field for bmWrite. Write and SetSize store the whole buffer back into the field after
 * each change, and Seek keeps the position from going before the start.
 */
#include "platform/data/blob_stream.h"

#include <algorithm>
#include <string>

#include "platform/data/dataset.h"
#include "platform/data/field.h"

IMPLEMENT_ABSTRACT(TBlobStream, TMemoryStream, nullptr);

TBlobStream::TBlobStream(TField* Field, TBlobStreamMode Mode) : FField(Field), FMode(Mode) {
  // The write modes need the field's data set in edit, insert or set-key state, because storing
  // sets the field's value.
  if (Mode != bmRead && (!Field->DataSet() || !IsEditState(Field->DataSet()->State())))
    throw EDatabaseError("Dataset not in edit or insert mode");
  if (Mode == bmWrite) {
    if (!Field->IsNull()) Field->Clear();
    return;
  }
  TVariant value = Field->Value();
  if (value.IsNull()) return;
  std::string bytes = value.AsString();
  // The base Write is used so that loading does not store the value back into the field; the
  // rewind makes reads begin at the first byte.
  TMemoryStream::Write(bytes.data(), int64_t(bytes.size()));
  TMemoryStream::Seek(0, soFromBeginning);
}

int64_t TBlobStream::Write(const void* Buffer, int64_t Count) {
  CheckWritable();
  int64_t written = TMemoryStream::Write(Buffer, Count);
  if (written > 0) Store();
  return written;
}

int64_t TBlobStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  int64_t position = TMemoryStream::Seek(Offset, Origin);
  // A position that would fall before the start lands at the start instead.
  return position < 0 ? TMemoryStream::Seek(0, soFromBeginning) : position;
}

void TBlobStream::SetSize(int64_t NewSize) {
  CheckWritable();
  TMemoryStream::SetSize(std::max<int64_t>(0, NewSize));
  Store();
}

void TBlobStream::CheckWritable() const {
  if (FMode == bmRead) throw EDatabaseError("Cannot modify a read-only blob stream");
}

void TBlobStream::Store() {
  // An empty buffer stores Null rather than an empty string.
  FField->SetValue(Size() == 0 ? Null() : TVariant(std::string(static_cast<const char*>(Memory()), size_t(Size()))));
}
