#pragma once
// The server's side of the first segment (x11_shm_segment.h): on a virtual
// machine the server's first read of each page costs a trap too, which the
// first paint would wait for. A connection of its own, opened before the
// segment's thread starts (Xlib's extension lists are not safe against two
// threads opening connections at once), is used on that thread once the
// pages are written: it hands the segment to the server and has it read a
// pixel of each page, while the program reads its form. The server keeps
// one mapping of a segment for all its clients: the window's own
// connection, attaching the same segment later, finds the pages mapped.
// That connection is closed once the window's has attached.

#include <string>

#include "platform/win/x11/x11_shm_segment.h"

struct _XDisplay;

class TX11ServerMapping {
public:
  explicit TX11ServerMapping(std::string DisplayName) : FDisplayName(std::move(DisplayName)) {}
  TX11ServerMapping(const TX11ServerMapping&) = delete;
  TX11ServerMapping& operator=(const TX11ServerMapping&) = delete;
  ~TX11ServerMapping() { Release(); }

  // Before the segment's thread starts: opens the connection.
  void Open();
  // On the segment's thread; nothing when the display could not be opened.
  void Map(const TX11ShmSegment& Segment);
  // Once the thread has been joined: closes the connection, and the
  // server lets the segment go unless another connection holds it.
  void Release();

private:
  std::string FDisplayName;
  _XDisplay* FDisplay = nullptr;  // the thread's until joined
};
