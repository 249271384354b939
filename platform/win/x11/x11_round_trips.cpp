#include "platform/win/x11/x11_round_trips.h"

#include <X11/Xlib.h>

#include <unordered_map>

namespace {

struct TRoundTripCount {
  unsigned long LastRead = 0;
  unsigned long Trips = 0;
};

// Xlib is used from the UI thread alone.
std::unordered_map<Display*, TRoundTripCount>& Counts() {
  static std::unordered_map<Display*, TRoundTripCount> counts;
  return counts;
}

// A call waited for a reply when the server is now known to have processed
// the very request it sent; requests sent without waiting leave the last
// processed one behind.
int AfterRequest(Display* Connection) {
  auto it = Counts().find(Connection);
  if (it == Counts().end()) return 0;
  unsigned long read = LastKnownRequestProcessed(Connection);
  if (read != it->second.LastRead && read == XNextRequest(Connection) - 1) ++it->second.Trips;
  it->second.LastRead = read;
  return 0;
}

}  // namespace

void CountRoundTrips(Display* Connection) {
  Counts()[Connection] = {LastKnownRequestProcessed(Connection), 0};
  XSetAfterFunction(Connection, AfterRequest);
}

void StopCountingRoundTrips(Display* Connection) {
  if (Counts().erase(Connection)) XSetAfterFunction(Connection, nullptr);
}

unsigned long RoundTripsOf(Display* Connection) {
  auto it = Counts().find(Connection);
  return it == Counts().end() ? 0 : it->second.Trips;
}

void CountRoundTrip(Display* Connection) {
  auto it = Counts().find(Connection);
  if (it != Counts().end()) ++it->second.Trips;
}

void SyncWithServer(Display* Connection) {
  XSync(Connection, False);
  auto it = Counts().find(Connection);
  if (it == Counts().end()) return;
  ++it->second.Trips;
  it->second.LastRead = LastKnownRequestProcessed(Connection);
}
