#pragma once
// Byte streams: the abstract TStream with its checked transfers, memory
// streams (owned memory, or foreign memory laid under a read-only stream),
// file streams and string streams.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/object.h"

enum TSeekOrigin { soFromBeginning, soFromCurrent, soFromEnd };

// TFileStream modes: one access mode, or fmCreate, combined with a share
// mode. Share modes are accepted and have no effect.
enum : uint16_t {
  fmOpenRead = 0x0000,
  fmOpenWrite = 0x0001,
  fmOpenReadWrite = 0x0002,
  fmShareCompat = 0x0000,
  fmShareExclusive = 0x0010,
  fmShareDenyWrite = 0x0020,
  fmShareDenyRead = 0x0030,
  fmShareDenyNone = 0x0040,
  fmCreate = 0xFF00,
};

class TStream : public TObject {
  DECLARE_CLASS(TStream, TObject)
public:
  // Transfer up to Count bytes at the position and answer how many moved.
  virtual int64_t Read(void* Buffer, int64_t Count) = 0;
  virtual int64_t Write(const void* Buffer, int64_t Count) = 0;
  // Answers the new position.
  virtual int64_t Seek(int64_t Offset, TSeekOrigin Origin) = 0;

  // Transfer exactly Count bytes, or raise EReadError "Stream read error" /
  // EWriteError "Stream write error".
  void ReadBuffer(void* Buffer, int64_t Count);
  void WriteBuffer(const void* Buffer, int64_t Count);
  // Copies Count bytes from Source's position; Count 0 copies the whole of
  // Source from its start. Answers the bytes copied.
  int64_t CopyFrom(TStream* Source, int64_t Count);

  int64_t Position() { return Seek(0, soFromCurrent); }
  void SetPosition(int64_t Pos) { Seek(Pos, soFromBeginning); }
  virtual int64_t Size();
  virtual void SetSize(int64_t NewSize) {}
};

// A stream over a block of memory. By itself it is read-only: laid over
// foreign bytes with SetPointer, Write stores nothing and answers 0.
class TCustomMemoryStream : public TStream {
  DECLARE_CLASS(TCustomMemoryStream, TStream)
public:
  int64_t Read(void* Buffer, int64_t Count) override;
  int64_t Write(const void* Buffer, int64_t Count) override { return 0; }
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
  int64_t Size() override { return FSize; }

  void SaveToStream(TStream* Stream);
  void SaveToFile(const std::string& FileName);
  void* Memory() const { return FMemory; }

protected:
  // The stream's bytes; the caller keeps them alive and unchanged in size.
  void SetPointer(const void* Ptr, int64_t Size);

private:
  unsigned char* FMemory = nullptr;
  int64_t FSize = 0;
  int64_t FPosition = 0;
};

// A memory stream that owns its memory and grows as it is written.
class TMemoryStream : public TCustomMemoryStream {
  DECLARE_CLASS(TMemoryStream, TCustomMemoryStream)
public:
  int64_t Write(const void* Buffer, int64_t Count) override;
  // Keeps the position unless it would lie past the new end.
  void SetSize(int64_t NewSize) override;
  void Clear();
  // Replaces the content with the whole of Stream, read from its start.
  void LoadFromStream(TStream* Stream);
  void LoadFromFile(const std::string& FileName);

private:
  void Resize(int64_t NewSize);

  std::vector<unsigned char> FBuffer;
};

// A read-only stream over bytes it does not own (a picture held in a
// string): no copy is made, writing stores nothing.
class TMemoryStreamReadOnly : public TCustomMemoryStream {
  DECLARE_CLASS(TMemoryStreamReadOnly, TCustomMemoryStream)
public:
  using TCustomMemoryStream::SetPointer;
};

// A stream over an open file. Failing to open raises EFOpenError, failing to
// create EFCreateError, each naming the file and the system's reason.
class TFileStream : public TStream {
  DECLARE_CLASS(TFileStream, TStream)
public:
  TFileStream(const std::string& FileName, uint16_t Mode);
  ~TFileStream() override;

  int64_t Read(void* Buffer, int64_t Count) override;
  int64_t Write(const void* Buffer, int64_t Count) override;
  // Answers -1 when the system refuses the position.
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
  // Truncates or extends the file and moves the position to its end.
  void SetSize(int64_t NewSize) override;

  const std::string& FileName() const { return FFileName; }
  int Handle() const { return FHandle; }

private:
  std::string FFileName;
  int FHandle = -1;
};

// A stream over a string it owns. Writing overwrites and extends the string;
// seeking stays within it.
class TStringStream : public TStream {
  DECLARE_CLASS(TStringStream, TStream)
public:
  explicit TStringStream(std::string AString = {}) : FDataString(std::move(AString)) {}

  int64_t Read(void* Buffer, int64_t Count) override;
  int64_t Write(const void* Buffer, int64_t Count) override;
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
  int64_t Size() override { return int64_t(FDataString.size()); }
  void SetSize(int64_t NewSize) override;

  const std::string& DataString() const { return FDataString; }

private:
  std::string FDataString;
  int64_t FPosition = 0;
};
