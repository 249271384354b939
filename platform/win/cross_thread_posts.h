#pragma once
// Messages posted from threads other than the user-interface thread. They
// wait here, under a lock, until the user-interface thread moves them to its
// queue; each post wakes a loop that is waiting for input.

#include <functional>
#include <vector>

#include "platform/win/messages.h"

// Opens the inbox for a window system whose backend Wake interrupts a wait
// for input from any thread.
void OpenCrossThreadPosts(std::function<void()> Wake);
// Drops what waits and refuses later posts (the window system is going).
void CloseCrossThreadPosts();
// Any thread: queues the message; false when no window system is installed.
bool PostFromOtherThread(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);
// The user-interface thread: the messages posted since the last call, oldest first.
std::vector<MSG> TakeCrossThreadPosts();
