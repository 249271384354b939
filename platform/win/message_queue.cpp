/*
 * Keeps the UI thread's message queue: PostMessage and cross-thread posts fill
 * WindowSystem().Posted, and PeekMessage polls the backend, pulls in cross-thread posts and
 * handles due caret blinks and hovers before it takes one message in TakeAnyMessage's fixed order.
 * GetMessage repeats PeekMessage and sleeps in WaitForWork between tries. WM_QUIT and WM_PAINT are
 * never stored in Posted: quit is a flag plus a code, and paint is made each time from the window
 * FindWindowToPaint names. TranslateMessage queues character messages for key-downs, and
 * DispatchMessage hands a message to a timer callback, the paint path or the window procedure.
 */
#include "platform/win/message_queue.h"

#include <algorithm>

#include "platform/core/text.h"
#include "platform/win/caret.h"
#include "platform/win/cross_thread_posts.h"
#include "platform/win/input_routing.h"
#include "platform/win/keyboard_layout.h"
#include "platform/win/message_send.h"
#include "platform/win/mouse_tracking.h"
#include "platform/win/paint.h"
#include "platform/win/session_end.h"
#include "platform/win/timers.h"
#include "platform/win/ui_thread.h"
#include "platform/win/window.h"

namespace {
// The one thread id this layer hands out; PostThreadMessage refuses every other id.
constexpr DWORD UiThreadId = 1;

// Scans Posted in order, erasing each entry whose window has been destroyed, and answers the first
// entry the filter accepts; entries with a null window are never erased here. With Remove false
// the match stays queued, but stale entries ahead of it are still gone.
bool TakePostedMessage(MSG& Message, HWND Window, UINT First, UINT Last, bool Remove) {
  auto& posted = WindowSystem().Posted;
  for (auto it = posted.begin(); it != posted.end();) {
    if (it->hwnd && !IsWindow(it->hwnd)) {
      it = posted.erase(it);
      continue;
    }
    if (!MatchesFilter(*it, Window, First, Last)) {
      ++it;
      continue;
    }
    Message = *it;
    if (Remove) posted.erase(it);
    return true;
  }
  return false;
}

// Messages other threads posted join the queue, stamped as they arrive.
void ReceiveCrossThreadPosts(TWindowSystem& System) {
  for (MSG& message : TakeCrossThreadPosts()) {
    // The sender's time and position are replaced by this thread's tick count and cursor, so the
    // stamp is the time of arrival.
    message.time = GetTickCount();
    message.pt = System.CursorPos;
    System.Posted.push_back(message);
  }
}

bool TakeQuitMessage(MSG& Message, UINT First, UINT Last, bool Remove) {
  TWindowSystem& sys = WindowSystem();
  // Both bounds zero means no filter; otherwise WM_QUIT must lie in [First, Last], so a filter of
  // WM_PAINT to WM_PAINT leaves a pending quit in place.
  if (!sys.QuitPending || ((First || Last) && (WM_QUIT < First || WM_QUIT > Last))) return false;
  Message = MSG{nullptr, WM_QUIT, WPARAM(sys.QuitCode), 0, GetTickCount(), sys.CursorPos};
  // A peek without removal leaves the flag set, so the same WM_QUIT comes again.
  if (Remove) sys.QuitPending = false;
  return true;
}

// Nothing is removed, so WM_PAINT keeps coming for as long as FindWindowToPaint names a window.
bool TakePaintMessage(MSG& Message, HWND Window, UINT First, UINT Last) {
  if ((First || Last) && (WM_PAINT < First || WM_PAINT > Last)) return false;
  HWND target = FindWindowToPaint(Window);
  if (!target) {
    // Once no window waits for WM_PAINT, what has been painted is presented.
    PresentPaintedSurfaces();
    return false;
  }
  Message = MSG{target, WM_PAINT, 0, 0, GetTickCount(), WindowSystem().CursorPos};
  return true;
}

// A hook that swallows input may post messages meanwhile; they come before
// paint and timers.
bool TakeAnyMessage(MSG& Message, HWND Window, UINT First, UINT Last, bool Remove) {
  // Paint takes no Remove flag because paint messages are never stored.
  return TakePostedMessage(Message, Window, First, Last, Remove) ||
         TakeQuitMessage(Message, First, Last, Remove) ||
         TakeInputMessage(Message, Window, First, Last, Remove) ||
         TakePostedMessage(Message, Window, First, Last, Remove) ||
         TakeQuitMessage(Message, First, Last, Remove) ||
         TakePaintMessage(Message, Window, First, Last) ||
         TakeTimerMessage(Message, Window, First, Last, Remove);
}

// Ends the session if signalled both before and after the sleep, which lasts until input arrives
// or the nearest deadline: timer, blink and hover waits of 120, 530 and INFINITE give a 120 ms
// wait.
void WaitForWork() {
  EndSessionIfSignalled();
  PresentPaintedSurfaces();
  DWORD timeout = std::min({TimeToNextTimer(), TimeToCaretBlink(), TimeToMouseHover()});
  WindowSystem().Backend().WaitForInput(timeout);
  EndSessionIfSignalled();
}
}  // namespace

bool PostMessage(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  // Another thread cannot look at windows; a message for a window that is
  // gone by the time it is taken is dropped then.
  if (!OnUiThread()) return PostFromOtherThread(Window, Message, WParam, LParam);
  // A null window makes a thread message, always accepted; any other window must still exist.
  if (Window && !IsWindow(Window)) return false;
  TWindowSystem& sys = WindowSystem();
  sys.Posted.push_back(MSG{Window, Message, WParam, LParam, GetTickCount(), sys.CursorPos});
  return true;
}

DWORD GetCurrentThreadId() { return UiThreadId; }

bool PostThreadMessage(DWORD ThreadId, UINT Message, WPARAM WParam, LPARAM LParam) {
  if (ThreadId != UiThreadId) return false;
  return PostMessage(nullptr, Message, WParam, LParam);
}

// Only sets a flag, so a second call before the quit is taken replaces the code and still yields
// one WM_QUIT.
void PostQuitMessage(int ExitCode) {
  TWindowSystem& sys = WindowSystem();
  sys.QuitPending = true;
  sys.QuitCode = ExitCode;
}

bool PeekMessage(MSG* Message, HWND Window, UINT First, UINT Last, UINT Remove) {
  TWindowSystem& sys = WindowSystem();
  // Each peek refreshes every source first; caret blink and hover may post messages themselves.
  sys.Backend().PollInput();
  ReceiveCrossThreadPosts(sys);
  BlinkCaretWhenDue();
  PostMouseHoverWhenDue();
  MSG found;
  // Only the PM_REMOVE bit counts; PM_NOYIELD changes nothing.
  if (!TakeAnyMessage(found, Window, First, Last, Remove & PM_REMOVE)) return false;
  *Message = found;
  // GetMessageTime and GetMessagePos follow removed messages only; a peek without removal leaves
  // them unchanged.
  if (Remove & PM_REMOVE) sys.LastMessage = found;
  return true;
}

bool GetMessage(MSG* Message, HWND Window, UINT First, UINT Last) {
  while (!PeekMessage(Message, Window, First, Last, PM_REMOVE)) WaitForWork();
  // The WM_QUIT is still copied out; only the answer differs.
  return Message->message != WM_QUIT;
}

bool WaitMessage() {
  MSG message;
  // Returns after a single wait even when that wait ended on a deadline with nothing queued; the
  // answer is true in every case.
  if (!PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE)) WaitForWork();
  return true;
}

bool GetInputState() {
  TWindowSystem& sys = WindowSystem();
  sys.Backend().PollInput();
  // Polls first so input the backend has not yet handed over counts; posted messages, paint and
  // timers do not.
  return !sys.Input.empty();
}

namespace {
// Compares every field but the point.
bool SameMessage(const MSG& A, const MSG& B) {
  return A.hwnd == B.hwnd && A.message == B.message && A.wParam == B.wParam && A.lParam == B.lParam &&
         A.time == B.time;
}

// One message per code point of UTF-8 text.
bool PostText(const MSG& Key, UINT CharMessage, const std::string& Text) {
  // A window destroyed since the key-down gets its characters as thread messages.
  HWND target = IsWindow(Key.hwnd) ? Key.hwnd : nullptr;
  // Utf8Decode advances i past each code point, so a text of two code points posts two messages
  // sharing the key's lParam.
  for (size_t i = 0; i < Text.size();) PostMessage(target, CharMessage, Utf8Decode(Text, i), Key.lParam);
  // Answers true for non-empty text even when a post was refused.
  return !Text.empty();
}
}  // namespace

bool TranslateMessage(const MSG* Message) {
  if (Message->message != WM_KEYDOWN && Message->message != WM_SYSKEYDOWN) return false;
  UINT charMessage = Message->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
  TWindowSystem& sys = WindowSystem();
  // Text recorded for exactly this key-down is preferred over the layout mapping, and it may hold
  // more than one character.
  if (!sys.LastKeyText.empty() && SameMessage(*Message, sys.LastKeyDown))
    return PostText(*Message, charMessage, sys.LastKeyText);
  WORD character = 0;
  // Bits 16 to 23 of lParam hold the scan code: lParam 0x001E0001 gives scan 0x1E.
  UINT scan = (Message->lParam >> 16) & 0xFF;
  // Only a result of exactly one character is posted; any other ToAscii answer posts nothing and
  // returns false.
  if (ToAscii(UINT(Message->wParam), scan, sys.KeyState, &character, 0) != 1) return false;
  return PostMessage(IsWindow(Message->hwnd) ? Message->hwnd : nullptr, charMessage, character, Message->lParam);
}

LRESULT DispatchMessage(const MSG* Message) {
  // Comes before the window check, so a message without a window still reaches RunTimerCallback.
  if (RunTimerCallback(*Message)) return 0;
  if (!Message->hwnd || !IsWindow(Message->hwnd)) return 0;
  // WM_PAINT goes through the paint path rather than straight to the procedure.
  if (Message->message == WM_PAINT) return DeliverPaint(Message->hwnd, false);
  return DeliverPostedMessage(*Message);
}

DWORD GetMessageTime() { return WindowSystem().LastMessage.time; }

DWORD GetMessagePos() {
  TPoint pt = WindowSystem().LastMessage.pt;
  // x goes in the low word and y in the high word.
  return DWORD(MAKELPARAM(pt.X, pt.Y));
}
