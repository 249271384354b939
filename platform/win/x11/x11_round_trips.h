#pragma once
// Counts a connection's round trips: the Xlib calls that waited for the
// server's answer. Every wait at start-up delays the first paint by the
// server's latency, so tests keep their number down.

struct _XDisplay;

// Starts counting on Display (from zero); Xlib calls the counter after each
// request, so the connection's after-function is taken.
void CountRoundTrips(_XDisplay* Display);
void StopCountingRoundTrips(_XDisplay* Display);
// The round trips since counting started; 0 when not counting.
unsigned long RoundTripsOf(_XDisplay* Display);
// A wait for a reply outside Xlib (asked through XCB).
void CountRoundTrip(_XDisplay* Display);
// XSync, counted: Xlib calls no after-function for it.
void SyncWithServer(_XDisplay* Display);
