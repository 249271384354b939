#pragma once
// The bytes of a table as the program reads them. An open table is its file
// mapped read-only: the page cache holds it once, shared with every reader,
// and nothing is copied to the heap. A change goes to copies of the blocks it
// touches, which the reads see; the file takes the change in place once the
// log holds it, and only then do the copies go (Commit), so the mapped bytes
// never hold a change that is not durable. A table being made, or replayed
// from its log before its files are written, is held on the heap instead.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

class TTableImage {
public:
  // Bytes on the heap, which take a change at Commit.
  explicit TTableImage(std::string bytes = {});
  // The file behind `fd`, mapped read-only with address room for it to grow
  // to `room` bytes. Raises EDatabaseError naming `path` when it cannot be.
  static TTableImage Map(int fd, const std::string& path, uint64_t room);
  ~TTableImage();
  TTableImage(TTableImage&& other) noexcept;
  TTableImage& operator=(TTableImage&& other) noexcept;

  // The unit of the copies a change makes: the header, then blocks.
  void SetBlocks(uint64_t headerSize, uint64_t blockSize);

  uint64_t size() const { return FSize; }
  // The bytes from `offset` to the end of its block, as changed.
  const uint8_t* At(uint64_t offset) const;
  // Up to `count` bytes at `offset`, cut at size().
  std::string Read(uint64_t offset, uint64_t count) const;
  // Every byte; only while no change is pending.
  std::string_view Whole() const;

  // Grow the image where they reach past its end.
  void Write(uint64_t offset, const void* data, uint64_t count);
  void Fill(uint64_t offset, uint64_t count);
  // The file, or the heap bytes, hold the change made since the last Commit
  // or Rollback.
  void Commit();
  // Takes back the change made since the last Commit.
  void Rollback();

private:
  void Release();
  // The bytes the copies are made over: the file's or the heap's.
  const uint8_t* Base() const;
  uint64_t UnitStart(uint64_t offset) const;
  uint64_t UnitEnd(uint64_t start) const;
  std::string& Copy(uint64_t start);

  std::string FHeap;
  const uint8_t* FMap = nullptr;
  uint64_t FRoom = 0;      // bytes the image may grow to: of address space, when mapped
  uint64_t FFileSize = 0;  // bytes of the base
  uint64_t FSize = 0;
  uint64_t FHeaderSize = 0;
  uint64_t FBlockSize = 0;
  std::map<uint64_t, std::string> FCopies;  // by the start of their unit
};
