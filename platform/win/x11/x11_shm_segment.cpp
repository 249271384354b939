#include "platform/win/x11/x11_shm_segment.h"

#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>
#include <unistd.h>

TX11ShmSegment MakeShmSegment(std::size_t Bytes) {
  int id = shmget(IPC_PRIVATE, Bytes, IPC_CREAT | 0600);
  if (id < 0) return {};
  void* address = shmat(id, nullptr, 0);
  shmctl(id, IPC_RMID, nullptr);
  if (address == reinterpret_cast<void*>(-1)) return {};
  // Present in one call: faulted one by one, each page would cost a trap
  // of its own (a kernel without the call leaves them to the paint).
  madvise(address, Bytes, MADV_POPULATE_WRITE);
  return {id, static_cast<char*>(address), Bytes};
}

void FreeShmSegment(const TX11ShmSegment& Segment) {
  if (Segment.Address) shmdt(Segment.Address);
}

void TX11SegmentAhead::Start(std::size_t Bytes, std::function<void(const TX11ShmSegment&)> Then) {
  Drop();
  FBytes = Bytes;
  FStop = false;
  FThread = std::thread([this, Bytes, Then = std::move(Then)] { Prepare(Bytes, Then); });
}

// Writes a zero, as the page holds, to each page until told to stop.
void TX11SegmentAhead::Prepare(std::size_t Bytes, const std::function<void(const TX11ShmSegment&)>& Then) {
  FSegment = MakeShmSegment(Bytes);
  auto* bytes = reinterpret_cast<volatile char*>(FSegment.Address);
  const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
  for (std::size_t at = 0; bytes && at < Bytes && !FStop.load(std::memory_order_relaxed); at += page) bytes[at] = 0;
  if (bytes && Then && !FStop.load(std::memory_order_relaxed)) Then(FSegment);
}

TX11ShmSegment TX11SegmentAhead::Finish() {
  FStop = true;
  FThread.join();
  TX11ShmSegment segment = FSegment;
  FSegment = {};
  return segment;
}

std::optional<TX11ShmSegment> TX11SegmentAhead::Take(std::size_t Bytes) {
  if (!FThread.joinable() || Bytes > FBytes || Bytes < FBytes / 2) return std::nullopt;
  TX11ShmSegment segment = Finish();
  if (!segment.Address) return std::nullopt;
  return segment;
}

void TX11SegmentAhead::Drop() {
  if (FThread.joinable()) FreeShmSegment(Finish());
}
