/*
 * Provides the stream classes. TStream builds whole-buffer reads and writes, copying and size on
 * top of the virtual Read, Write and Seek. The memory stream keeps its bytes in a vector that it
 * points at through TCustomMemoryStream. The file stream wraps a POSIX descriptor, and the string
 * stream works on a std::string. Failures of the whole-buffer calls and of opening files are
 * raised as exceptions, while Read and Write themselves return short counts.
 */
#include "platform/core/streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

IMPLEMENT_ABSTRACT(TStream, TObject, nullptr);
IMPLEMENT_ABSTRACT(TCustomMemoryStream, TStream, nullptr);
IMPLEMENT_ABSTRACT(TMemoryStream, TCustomMemoryStream, nullptr);
IMPLEMENT_ABSTRACT(TMemoryStreamReadOnly, TCustomMemoryStream, nullptr);
IMPLEMENT_ABSTRACT(TFileStream, TStream, nullptr);
IMPLEMENT_ABSTRACT(TStringStream, TStream, nullptr);

namespace {

std::string SystemErrorText(int error) { return std::generic_category().message(error); }

// The position an Offset from Origin means, given the current one and the size.
int64_t SeekTarget(int64_t Offset, TSeekOrigin Origin, int64_t Current, int64_t Size) {
  switch (Origin) {
    case soFromBeginning: return Offset;
    case soFromCurrent: return Current + Offset;
    case soFromEnd: return Size + Offset;
  }
  return Current;
}

}  // namespace

// TStream

void TStream::ReadBuffer(void* Buffer, int64_t Count) {
  // A count of zero does nothing; a short read raises EReadError.
  if (Count != 0 && Read(Buffer, Count) != Count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* Buffer, int64_t Count) {
  if (Count != 0 && Write(Buffer, Count) != Count) throw EWriteError("Stream write error");
}

int64_t TStream::CopyFrom(TStream* Source, int64_t Count) {
  // A count of zero means the whole source from its beginning.
  if (Count == 0) {
    Source->SetPosition(0);
    Count = Source->Size();
  }
  constexpr int64_t MaxBufSize = 0xF000;
  // The buffer holds between 1 and 0xF000 bytes. A count of 100000 is copied as 61440 bytes and
  // then 38560.
  std::vector<unsigned char> buffer(size_t(std::clamp<int64_t>(Count, 1, MaxBufSize)));
  for (int64_t left = Count; left > 0;) {
    int64_t n = std::min<int64_t>(left, int64_t(buffer.size()));
    Source->ReadBuffer(buffer.data(), n);
    WriteBuffer(buffer.data(), n);
    left -= n;
  }
  return Count;
}

int64_t TStream::Size() {
  // Measured by seeking to the end, after which the former position is restored.
  int64_t pos = Seek(0, soFromCurrent);
  int64_t size = Seek(0, soFromEnd);
  Seek(pos, soFromBeginning);
  return size;
}

// TCustomMemoryStream

void TCustomMemoryStream::SetPointer(const void* Ptr, int64_t Size) {
  // Only TMemoryStream writes through this pointer, and its memory is its own.
  FMemory = static_cast<unsigned char*>(const_cast<void*>(Ptr));
  FSize = Size;
}

int64_t TCustomMemoryStream::Read(void* Buffer, int64_t Count) {
  // A negative position or one at or past the end reads nothing.
  if (FPosition < 0 || Count <= 0 || FPosition >= FSize) return 0;
  int64_t n = std::min(Count, FSize - FPosition);
  std::memcpy(Buffer, FMemory + FPosition, size_t(n));
  FPosition += n;
  return n;
}

int64_t TCustomMemoryStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  FPosition = SeekTarget(Offset, Origin, FPosition, FSize);
  return FPosition;
}

void TCustomMemoryStream::SaveToStream(TStream* Stream) {
  if (FSize != 0) Stream->WriteBuffer(FMemory, FSize);
}

void TCustomMemoryStream::SaveToFile(const std::string& FileName) {
  TFileStream file(FileName, fmCreate);
  SaveToStream(&file);
}

// TMemoryStream

void TMemoryStream::Resize(int64_t NewSize) {
  if (NewSize < 0) throw EStreamError("Invalid stream size (" + std::to_string(NewSize) + ")");
  FBuffer.resize(size_t(NewSize));
  // Re-pointed after every resize, because the vector may have moved its storage.
  SetPointer(FBuffer.data(), NewSize);
}

int64_t TMemoryStream::Write(const void* Buffer, int64_t Count) {
  int64_t pos = Position();
  if (pos < 0 || Count <= 0) return 0;
  int64_t end = pos + Count;
  // Writing past the end grows the buffer and zero-fills any gap. At position 10 with size 4,
  // writing 2 bytes gives size 12 and zeros in bytes 4 to 9.
  if (end > Size()) Resize(end);
  std::memcpy(FBuffer.data() + pos, Buffer, size_t(Count));
  Seek(end, soFromBeginning);
  return Count;
}

void TMemoryStream::SetSize(int64_t NewSize) {
  int64_t pos = Position();
  Resize(NewSize);
  // Shrinking below the position moves the position to the new end.
  if (pos > NewSize) Seek(0, soFromEnd);
}

void TMemoryStream::Clear() {
  FBuffer = {};
  SetPointer(nullptr, 0);
  Seek(0, soFromBeginning);
}

void TMemoryStream::LoadFromStream(TStream* Stream) {
  // Always reads the source from its beginning, whatever its position was.
  Stream->SetPosition(0);
  int64_t count = Stream->Size();
  SetSize(count);
  Stream->ReadBuffer(Memory(), count);
}

void TMemoryStream::LoadFromFile(const std::string& FileName) {
  TFileStream file(FileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(&file);
}

// TFileStream

TFileStream::TFileStream(const std::string& FileName, uint16_t Mode) : FFileName(FileName) {
  // Every bit of fmCreate must be present.
  if ((Mode & fmCreate) == fmCreate) {
    FHandle = ::open(FileName.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (FHandle < 0)
      throw EFCreateError("Cannot create file \"" + FileName + "\". " + SystemErrorText(errno));
    return;
  }
  // The low two bits choose the access; any other value opens the file read-only.
  int access = Mode & 0x3;
  int flags = access == fmOpenWrite ? O_WRONLY : access == fmOpenReadWrite ? O_RDWR : O_RDONLY;
  FHandle = ::open(FileName.c_str(), flags | O_CLOEXEC);
  if (FHandle < 0)
    throw EFOpenError("Cannot open file \"" + FileName + "\". " + SystemErrorText(errno));
}

TFileStream::~TFileStream() {
  if (FHandle >= 0) ::close(FHandle);
}

int64_t TFileStream::Read(void* Buffer, int64_t Count) {
  auto* out = static_cast<unsigned char*>(Buffer);
  int64_t done = 0;
  while (done < Count) {
    ssize_t n = ::read(FHandle, out + done, size_t(Count - done));
    // Interrupted calls are retried. End of file or an error ends the loop, and the count done so
    // far is returned.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += n;
  }
  return done;
}

int64_t TFileStream::Write(const void* Buffer, int64_t Count) {
  auto* in = static_cast<const unsigned char*>(Buffer);
  int64_t done = 0;
  while (done < Count) {
    ssize_t n = ::write(FHandle, in + done, size_t(Count - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += n;
  }
  return done;
}

int64_t TFileStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  int whence = Origin == soFromCurrent ? SEEK_CUR : Origin == soFromEnd ? SEEK_END : SEEK_SET;
  // Returns what lseek returns, -1 on failure.
  return ::lseek(FHandle, off_t(Offset), whence);
}

void TFileStream::SetSize(int64_t NewSize) {
  if (::ftruncate(FHandle, off_t(NewSize)) != 0)
    throw EStreamError("Cannot set the size of file \"" + FFileName + "\". " + SystemErrorText(errno));
  // After the resize the position is at the new size.
  Seek(NewSize, soFromBeginning);
}

// TStringStream

int64_t TStringStream::Read(void* Buffer, int64_t Count) {
  // Reads no more than what remains past the position; a negative count reads nothing.
  int64_t n = std::clamp<int64_t>(Size() - FPosition, 0, std::max<int64_t>(Count, 0));
  std::memcpy(Buffer, FDataString.data() + FPosition, size_t(n));
  FPosition += n;
  return n;
}

int64_t TStringStream::Write(const void* Buffer, int64_t Count) {
  if (Count <= 0) return 0;
  if (FPosition + Count > Size()) FDataString.resize(size_t(FPosition + Count));
  std::memcpy(FDataString.data() + FPosition, Buffer, size_t(Count));
  FPosition += Count;
  return Count;
}

int64_t TStringStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  // The target is clamped to the range from 0 to the size.
  FPosition = std::clamp<int64_t>(SeekTarget(Offset, Origin, FPosition, Size()), 0, Size());
  return FPosition;
}

void TStringStream::SetSize(int64_t NewSize) {
  // A negative size is treated as 0, and the position is pulled back to fit.
  FDataString.resize(size_t(std::max<int64_t>(NewSize, 0)));
  FPosition = std::min(FPosition, Size());
}
