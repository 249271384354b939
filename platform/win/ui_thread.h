#pragma once
// The program has one user-interface thread: the one that installed the
// window system. The window system's state has no locks, so every window
// call belongs to that thread; PostMessage and PostThreadMessage are the
// only calls other threads may make. Debug builds check this wherever a
// call reaches the window system's state, and stop the program at the
// first call from another thread.

// Makes the calling thread the user-interface thread.
void RecordUiThread();
// True on the user-interface thread, and on any thread before one is recorded.
bool OnUiThread();

// Debug builds: stops the program with a message when called off the
// user-interface thread. Release builds: nothing.
#ifdef NDEBUG
inline void CheckUiThread() {}
#else
void CheckUiThread();
#endif
