#pragma once
// Memory shared with the X server for a window's pixels, and the segment
// made ready for the program's first large window while it starts.
//
// On a virtual machine the first write to each page of new memory costs a
// trap into the host, several times the cost of the paint that writes it:
// for a screen-sized window, the larger part of the first paint. A thread
// of its own writes the pages of the first segment while the program reads
// its form and table, so that the first paint finds them ready; a window
// that comes first stops it and paints the rest itself. Then the thread has
// the server map the pages on its side too (x11_server_mapping.h).

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <thread>

struct TX11ShmSegment {
  int Id = -1;
  char* Address = nullptr;
  std::size_t Bytes = 0;
};

// Null address when the system gives no shared memory. The segment is
// marked for removal at once: the system frees it when both the server and
// the program have detached, even if the program dies. Its pages come
// cleared and present.
TX11ShmSegment MakeShmSegment(std::size_t Bytes);
void FreeShmSegment(const TX11ShmSegment& Segment);

class TX11SegmentAhead {
public:
  TX11SegmentAhead() = default;
  TX11SegmentAhead(const TX11SegmentAhead&) = delete;
  TX11SegmentAhead& operator=(const TX11SegmentAhead&) = delete;
  ~TX11SegmentAhead() { Drop(); }

  // Starts making a segment of Bytes on a thread of its own, which then
  // runs Then on it unless stopped first.
  void Start(std::size_t Bytes, std::function<void(const TX11ShmSegment&)> Then = {});
  // The segment made ahead, for a window of Bytes it suits: no larger than
  // the segment and using at least half of it, so that a small window does
  // not hold a screenful. Given once, with as many pages written as the
  // thread had reached.
  std::optional<TX11ShmSegment> Take(std::size_t Bytes);
  // Frees the segment if no window took it.
  void Drop();
  bool Pending() const { return FThread.joinable(); }

private:
  void Prepare(std::size_t Bytes, const std::function<void(const TX11ShmSegment&)>& Then);
  TX11ShmSegment Finish();

  std::thread FThread;
  std::atomic<bool> FStop{false};
  TX11ShmSegment FSegment;  // the thread's until joined
  std::size_t FBytes = 0;
};
