#include "platform/win/message_send.h"

#include "platform/win/hooks.h"
#include "platform/win/window_system.h"

namespace {
void LogDelivery(TWindowSystem& Sys, HWND Window, UINT Message, WPARAM WParam, LPARAM LParam, bool Sent) {
  if (Sys.LogMessages) Sys.MessageLog.push_back({Window, Message, WParam, LParam, Sent});
}

// The procedure is held while it runs: a handler that destroys its window
// or subclasses it again does not pull the code out from under itself.
LRESULT CallProcedure(const TWindowRecord& Rec, HWND Window, UINT Message, WPARAM WParam, LPARAM LParam, bool Sent) {
  std::shared_ptr<const WNDPROC> proc = Rec.Proc;
  LogDelivery(WindowSystem(), Window, Message, WParam, LParam, Sent);
  return (*proc)(Window, Message, WParam, LParam);
}

LRESULT CallProcedureOf(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam, bool Sent) {
  TWindowRecord* rec = FindWindowRecord(Window);
  return rec ? CallProcedure(*rec, Window, Message, WParam, LParam, Sent) : 0;
}
}  // namespace

// The record found first serves the call unless a hook ran, which may have
// destroyed the window.
LRESULT DeliverSentMessage(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec) return 0;
  if (!HasHooks(WH_CALLWNDPROC)) return CallProcedure(*rec, Window, Message, WParam, LParam, true);
  CWPSTRUCT call{LParam, WParam, Message, Window};
  RunHookChain(WH_CALLWNDPROC, HC_ACTION, 1, PtrToLParam(&call));
  return CallProcedureOf(Window, Message, WParam, LParam, true);
}

LRESULT DeliverPostedMessage(const MSG& Message) {
  return CallProcedureOf(Message.hwnd, Message.message, Message.wParam, Message.lParam, false);
}

LRESULT SendMessage(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  return DeliverSentMessage(Window, Message, WParam, LParam);
}

LRESULT CallWindowProc(const WNDPROC& Proc, HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  if (!Proc) return 0;
  return Proc(Window, Message, WParam, LParam);
}
