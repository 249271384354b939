#include "platform/win/x11/x11_error_trap.h"

#include <X11/Xlib.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/win/session_end.h"

namespace {

std::atomic<unsigned long> GProtocolErrors{0};

int CountProtocolError(Display*, XErrorEvent*) {
  ++GProtocolErrors;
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
  XSetErrorHandler(CountProtocolError);
  XSetIOErrorHandler(ConnectionLost);
}

TX11ErrorTrap::TX11ErrorTrap(_XDisplay* Display) : FDisplay(Display) {
  XSync(FDisplay, False);
  FErrorsBefore = GProtocolErrors;
}

bool TX11ErrorTrap::Failed() {
  XSync(FDisplay, False);
  return GProtocolErrors != FErrorsBefore;
}
