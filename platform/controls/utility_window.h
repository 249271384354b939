#pragma once
// Hidden windows that exist only to receive messages (the application's
// window, a drag's capture window, timers): their messages go to a method.

#include <functional>

#include "platform/controls/control_messages.h"

using TWndMethod = std::function<void(TMessage& Message)>;

// A hidden top-level window whose messages go to Method; what Method leaves
// unanswered (Result 0) is not handled further.
HWND AllocateHWnd(TWndMethod Method);
void DeallocateHWnd(HWND Window);
