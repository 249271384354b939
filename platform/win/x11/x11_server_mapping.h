#pragma once
// The server's side of the first segment (x11_shm_segment.h): on a virtual
// machine the server's first read of each page costs a trap too, which the
// first paint would wait for. A connection of its own, opened on the
// segment's thread once the pages are written, hands the segment to the
// server and has it read a pixel of each page, while the program reads its
// form. The server keeps one mapping of a segment for all its clients: the
// window's own connection, attaching the same segment later, finds the
// pages mapped. That connection is closed once the window's has attached.
//
// It speaks XCB, not Xlib: Xlib's extension lists are not safe against two
// threads opening connections at once, and a lost Xlib connection runs the
// program's handler for it (session end and exit) on the thread that finds
// it lost, then hangs its next call. A lost XCB connection only says so.

#include <string>

#include "platform/win/x11/x11_shm_segment.h"

struct xcb_connection_t;

class TX11ServerMapping {
public:
  explicit TX11ServerMapping(std::string DisplayName) : FDisplayName(std::move(DisplayName)) {}
  TX11ServerMapping(const TX11ServerMapping&) = delete;
  TX11ServerMapping& operator=(const TX11ServerMapping&) = delete;
  ~TX11ServerMapping() { Release(); }

  // On the segment's thread: connects and maps; nothing when the display
  // cannot be opened, lacks shared memory or is lost on the way.
  void Map(const TX11ShmSegment& Segment);
  // Once the thread has been joined: closes the connection, and the
  // server lets the segment go unless another connection holds it.
  void Release();

private:
  bool Connect();

  std::string FDisplayName;
  xcb_connection_t* FConnection = nullptr;  // the thread's until joined
  int FScreen = 0;                          // the display's screen
};
