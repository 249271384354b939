#pragma once
// The program ended from outside: the X server goes, the session logs out,
// a termination signal (SIGTERM, SIGHUP, SIGINT) arrives. The program's
// work for that moment (posting what is pending) runs once before it exits;
// it must not need the window system, which may be gone.

#include <functional>

// The work run before such an exit; an empty one clears it.
void SetSessionEndWork(std::function<void()> Work);
// Runs the work once; what it raises is reported on stderr and the exit goes on.
void RunSessionEndWork();

// From now on a termination signal ends the program at its next wait for
// messages, after the work, as the signal itself would. The window system
// must be up and stay: its backend's Wake is called from the signal handler.
void WatchTerminationSignals();
// Called where the message loop waits: ends the program when a signal came.
void EndSessionIfSignalled();
