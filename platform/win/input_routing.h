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
// Whether key and mouse messages for Window are dropped: its top-level
// window is disabled (the owner of a modal dialog), or it is gone. False
// for null (a key with no window to go to).
bool DropsInputFor(HWND Window);

// The key of a mouse button as the messages know it: left and right
// change places when the buttons are swapped.
UINT MouseButtonKey(TInputEvent::TButton Button);
// Records the press or release of a button event in State; other events
// leave it alone.
void RecordButton(BYTE State[256], const TInputEvent& Event);
// The MK_ flags of mouse messages from a key state.
WPARAM MouseKeyFlags(const BYTE State[256]);

// Whether a message passes the window and range filter of PeekMessage;
// every kind of queued message (posted, input, timer) is filtered by it.
bool MatchesFilter(const MSG& Message, HWND Window, UINT First, UINT Last);
bool TakeInputMessage(MSG& Message, HWND Window, UINT First, UINT Last, bool Remove);
