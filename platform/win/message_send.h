#pragma once
// Sending: a sent message runs the window procedure now, nested to any
// depth, after the call-window hooks have seen it.

#include "platform/win/messages.h"

LRESULT SendMessage(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);
// Calls a procedure as the window's own would be called (no hooks).
LRESULT CallWindowProc(const WNDPROC& Proc, HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);

// One delivered message, for tests.
struct TLoggedMessage {
  HWND Window = nullptr;
  UINT Message = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  bool Sent = false;
};

// Delivery used by the layer itself. A message for a stale window answers 0.
LRESULT DeliverSentMessage(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);
LRESULT DeliverPostedMessage(const MSG& Message);
