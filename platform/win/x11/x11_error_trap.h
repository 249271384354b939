#pragma once
// X protocol errors arrive later and elsewhere than the request that caused
// them. The backend ignores them (a window the window manager destroyed
// makes harmless errors), except where a request's success matters: a trap
// syncs with the server and tells whether anything failed in between.

struct _XDisplay;

// Installs the handlers: protocol errors are noted, a lost connection runs
// the session-end work and ends the program with a message (also when a
// write finds it closed).
void InstallX11ErrorHandlers();
// Drops what was noted of Display's errors, before it is closed: errors are
// noted by connection, and a connection opened later may get its address.
void ForgetProtocolErrors(_XDisplay* Display);

class TX11ErrorTrap {
public:
  explicit TX11ErrorTrap(_XDisplay* Display);
  // Syncs and answers whether a request failed since the trap was set.
  bool Failed();

private:
  _XDisplay* FDisplay;
  unsigned long FFirstRequest;  // the trap's first request number
};
