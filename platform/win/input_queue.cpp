/*
 * Input events enter one queue held by the window system. QueueInputEvent stamps each event with a
 * serial number and a time, and updates the device state (async keys, cursor) at once. Loops pull
 * messages with TakeInputMessage. It routes entries lazily and in queue order up to the one
 * examined, addresses key messages to the current focus, and applies the PeekMessage filter. On
 * removal it accepts the entry (key state, hooks). An entry that routed to no message, was
 * refused, or whose window died is dropped, and the scan starts over from the front.
 */
#include "platform/win/backend.h"
#include "platform/win/input_routing.h"
#include "platform/win/keyboard_layout.h"
#include "platform/win/message_queue.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_geometry.h"

namespace {
// Bit 0x80 is the down bit. The other bits, such as the toggle bit, are left untouched.
void SetDown(BYTE State[256], UINT Key, bool Down) {
  if (Down)
    State[Key] |= 0x80;
  else
    State[Key] &= ~0x80;
}

// The devices' state changes as the event happens, before any loop sees it.
void UpdateAsyncState(TWindowSystem& Sys, const TInputEvent& Event) {
  using K = TInputEvent::TKind;
  switch (Event.Kind) {
    case K::KeyDown:
    case K::KeyUp:
      SetDown(Sys.AsyncKeyState, Event.VirtualKey, Event.Kind == K::KeyDown);
      // Both the sided key and its generic key change, so VK_LSHIFT down also sets VK_SHIFT.
      SetDown(Sys.AsyncKeyState, GenericKey(Event.VirtualKey), Event.Kind == K::KeyDown);
      break;
    case K::ButtonDown:
    case K::ButtonUp:
      RecordButton(Sys.AsyncKeyState, Event);
      Sys.CursorPos = Event.Point;
      break;
    case K::PointerMove:
      Sys.CursorPos = Event.Point;
      break;
    // The wheel changes no device state.
    case K::Wheel:
      break;
  }
}

bool IsKeyEvent(const TInputEvent& Event) {
  return Event.Kind == TInputEvent::TKind::KeyDown || Event.Kind == TInputEvent::TKind::KeyUp;
}

void Route(TQueuedInput& Input) {
  // Each entry is routed only once, even though the scan may pass over it again after a restart.
  if (Input.Routed) return;
  if (IsKeyEvent(Input.Event))
    RouteKeyInput(Input);
  else
    RouteMouseInput(Input);
  Input.Routed = true;
}

// Routes entries up to Index, in order; routing may send messages whose
// handlers change the queue, so the entry is found again by its place.
bool RouteUpTo(size_t Index) {
  auto& input = WindowSystem().Input;
  for (size_t i = 0; i <= Index && i < input.size(); ++i) {
    if (input[i].Routed) continue;
    // Routes a copy, because handlers run by routing may add, remove or route queue entries.
    TQueuedInput entry = input[i];
    Route(entry);
    // The entry is checked by serial number. If it moved, vanished or was routed by a nested call,
    // the answer is false and the caller rescans from the front.
    if (i >= input.size() || input[i].Serial != entry.Serial || input[i].Routed) return false;
    input[i] = entry;
  }
  return Index < input.size();
}

bool Accept(const TQueuedInput& Input) {
  return IsKeyEvent(Input.Event) ? AcceptKeyInput(Input) : AcceptMouseInput(Input);
}
}  // namespace

// A null window never drops input.
bool DropsInputFor(HWND Window) { return Window && !IsWindowEnabled(TopLevelOf(Window)); }

void QueueInputEvent(const TInputEvent& Event) {
  TWindowSystem& sys = WindowSystem();
  TQueuedInput entry;
  entry.Serial = ++sys.LastInputSerial;
  entry.Event = Event;
  // A zero time means the device gave none, so the current tick count is used.
  if (!entry.Event.Time) entry.Event.Time = GetTickCount();
  UpdateAsyncState(sys, entry.Event);
  sys.Input.push_back(entry);
}

bool MatchesFilter(const MSG& Message, HWND Window, UINT First, UINT Last) {
  // First and Last both zero means no range filter.
  if ((First || Last) && (Message.message < First || Message.message > Last)) return false;
  if (!Window) return true;
  // HWND_THREAD_ONLY matches only messages that have no window.
  if (Window == HWND_THREAD_ONLY) return Message.hwnd == nullptr;
  return Message.hwnd == Window || IsChild(Window, Message.hwnd);
}

bool TakeInputMessage(MSG& Message, HWND Window, UINT First, UINT Last, bool Remove) {
  auto& input = WindowSystem().Input;
  for (size_t i = 0; i < input.size();) {
    // Routing changed the queue, so the scan starts again from the front.
    if (!RouteUpTo(i)) {
      i = 0;
      continue;
    }
    MSG candidate = input[i].Message;
    // WM_NULL means routing produced no message, and the entry is discarded.
    if (candidate.message == WM_NULL) {
      input.erase(input.begin() + i);
      continue;
    }
    // Key messages are addressed at take time, so a focus change between routing and taking
    // applies.
    if (IsKeyEvent(input[i].Event)) AddressKeyMessage(candidate);
    if (!MatchesFilter(candidate, Window, First, Last)) {
      ++i;
      continue;
    }
    // A peek does not accept the entry. The entry stays queued and is addressed again when next
    // looked at.
    if (!Remove) {
      Message = candidate;
      return true;
    }
    TQueuedInput taken = input[i];
    taken.Message = candidate;
    input.erase(input.begin() + i);
    // The entry has already been erased, so a refused message is dropped. Accepting may change the
    // queue, so the scan restarts.
    if (!Accept(taken)) {
      i = 0;
      continue;
    }
    // The target was destroyed while the input was accepted, so the message is dropped.
    if (taken.Message.hwnd && !IsWindow(taken.Message.hwnd)) {
      i = 0;
      continue;
    }
    Message = taken.Message;
    return true;
  }
  return false;
}
