#include "platform/win/message_send.h"

#include "platform/win/hooks.h"
#include "platform/win/window_system.h"

namespace {
void LogDelivery(TWindowSystem& Sys, HWND Window, UINT Message, WPARAM WParam, LPARAM LParam, bool Sent) {
  if (Sys.LogMessages) Sys.MessageLog.push_back({Window, Message, WParam, LParam, Sent});
}

// The procedure is held while it runs: a handler that destroys its window
// or subclasses it again does not pull the code out from under itself.
LRESULT CallProcedureOf(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam, bool Sent) {
  TWindowSystem& sys = WindowSystem();
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec) return 0;
  std::shared_ptr<const WNDPROC> proc = rec->Proc;
  LogDelivery(sys, Window, Message, WParam, LParam, Sent);
  return (*proc)(Window, Message, WParam, LParam);
}
}  // namespace

LRESULT DeliverSentMessage(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  if (!FindWindowRecord(Window)) return 0;
  if (HasHooks(WH_CALLWNDPROC)) {
    CWPSTRUCT call{LParam, WParam, Message, Window};
    RunHookChain(WH_CALLWNDPROC, HC_ACTION, 1, PtrToLParam(&call));
  }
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
