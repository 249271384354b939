/*
 * Hands each call-window hook call straight on to the next hook in the chain, unchanged.
 */
#include "bars/qvbar_thread_hooks.h"

LRESULT CallWndProcHook(int Code, WPARAM SentByThread, LPARAM Record) {
  return CallNextHook(BarHook(WH_CALLWNDPROC), Code, SentByThread, Record);
}
