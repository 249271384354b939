#pragma once
// How device input becomes messages. Routing (target window, hit code,
// double clicks, message kind) happens once, in queue order, when a loop
// first looks at the event; accepting (key state, hooks, WM_SETCURSOR,
// mouse activation) happens when a loop removes it. For the layer's own use.

#include "platform/win/window_system.h"

void RouteKeyInput(TQueuedInput& Input);
void RouteMouseInput(TQueuedInput& Input);
// The window a routed key message goes to now: the focus, or the active
// window (then as a SYS message).
void AddressKeyMessage(MSG& Message);
// False when a hook or the routing swallowed the message.
bool AcceptKeyInput(const TQueuedInput& Input);
bool AcceptMouseInput(const TQueuedInput& Input);

bool MatchesFilter(const MSG& Message, HWND Window, UINT First, UINT Last);
bool TakeInputMessage(MSG& Message, HWND Window, UINT First, UINT Last, bool Remove);
