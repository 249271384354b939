#include "platform/win/x11/x11_error_trap.h"

#include <X11/Xlib.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

std::atomic<unsigned long> GProtocolErrors{0};

int CountProtocolError(Display*, XErrorEvent*) {
  ++GProtocolErrors;
  return 0;
}

// Without the server nothing can go on, and waiting for it would hang.
int ConnectionLost(Display* Connection) {
  std::fprintf(stderr, "orgchart: the connection to the X server %s was lost\n", DisplayString(Connection));
  std::_Exit(EXIT_FAILURE);
}

}  // namespace

void InstallX11ErrorHandlers() {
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
