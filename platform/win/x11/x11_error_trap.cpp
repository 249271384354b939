#include "platform/win/x11/x11_error_trap.h"

#include <X11/Xlib.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <unordered_map>

#include "platform/win/session_end.h"
#include "platform/win/x11/x11_round_trips.h"

namespace {

// By connection, the request number of the newest failed request; errors
// arrive in the order of their requests. The handler is the process's:
// connections other threads open (a test's helpers) note theirs too.
struct TNewestFailedRequests {
  std::mutex Lock;
  std::unordered_map<Display*, unsigned long> Requests;
};

TNewestFailedRequests& NewestFailedRequests() {
  static TNewestFailedRequests requests;
  return requests;
}

unsigned long NewestFailedRequest(Display* Connection) {
  TNewestFailedRequests& newest = NewestFailedRequests();
  std::lock_guard<std::mutex> hold(newest.Lock);
  auto it = newest.Requests.find(Connection);
  return it == newest.Requests.end() ? 0 : it->second;
}

int NoteProtocolError(Display* Connection, XErrorEvent* Error) {
  TNewestFailedRequests& newest = NewestFailedRequests();
  std::lock_guard<std::mutex> hold(newest.Lock);
  newest.Requests[Connection] = Error->serial;
  return 0;
}

// Without the server nothing can go on, and waiting for it would hang; what
// the program still holds is saved first.
int ConnectionLost(Display* Connection) {
  std::fprintf(stderr, "orgchart: the connection to the X server %s was lost\n", DisplayString(Connection));
  RunSessionEndWork();
  std::_Exit(EXIT_FAILURE);
}

// A write to a connection the server has closed raises SIGPIPE, which would
// end the program without a word. Ignored, the write fails and Xlib reports
// the lost connection. A handler the program installed itself stays.
void IgnoreBrokenConnectionSignal() {
  struct sigaction current {};
  if (sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace

void InstallX11ErrorHandlers() {
  IgnoreBrokenConnectionSignal();
  XSetErrorHandler(NoteProtocolError);
  XSetIOErrorHandler(ConnectionLost);
}

void ForgetProtocolErrors(_XDisplay* Display) {
  TNewestFailedRequests& newest = NewestFailedRequests();
  std::lock_guard<std::mutex> hold(newest.Lock);
  newest.Requests.erase(Display);
}

// No sync here: errors of earlier requests name requests before the first.
TX11ErrorTrap::TX11ErrorTrap(_XDisplay* Display) : FDisplay(Display), FFirstRequest(XNextRequest(Display)) {}

bool TX11ErrorTrap::Failed() {
  SyncWithServer(FDisplay);
  return NewestFailedRequest(FDisplay) >= FFirstRequest;
}
