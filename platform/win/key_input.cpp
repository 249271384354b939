// Key events become WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN or WM_SYSKEYUP with
// the platform's key data: repeat count (bits 0-15), scan code (16-23),
// extended key (24), Alt held (29), previous state (30), release (31).

#include "platform/win/hooks.h"
#include "platform/win/input_routing.h"
#include "platform/win/keyboard_layout.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"

namespace {
// A generic key given by a device stands for its left variant.
UINT SidedKey(UINT Key) {
  // A device's generic Shift, Ctrl or Alt counts as the left key, e.g. VK_SHIFT becomes VK_LSHIFT.
  switch (Key) {
    case VK_SHIFT: return VK_LSHIFT;
    case VK_CONTROL: return VK_LCONTROL;
    case VK_MENU: return VK_LMENU;
    default: return Key;
  }
}

// Gives 0 for keys that have no left and right variants.
UINT OtherSide(UINT Key) {
  switch (Key) {
    case VK_LSHIFT: return VK_RSHIFT;
    case VK_RSHIFT: return VK_LSHIFT;
    case VK_LCONTROL: return VK_RCONTROL;
    case VK_RCONTROL: return VK_LCONTROL;
    case VK_LMENU: return VK_RMENU;
    case VK_RMENU: return VK_LMENU;
    default: return 0;
  }
}

// Records a press or release in State; answers whether the key was down.
bool ApplyKey(BYTE State[256], UINT Key, bool Down, bool Toggle) {
  UINT sided = SidedKey(Key);
  UINT generic = GenericKey(sided);
  // Taken from the sided key before it changes, so a second press of a held key is seen as a
  // repeat.
  bool wasDown = State[sided] & 0x80;
  for (UINT k : {sided, generic}) {
    if (Down) {
      // The toggle bit flips only on a fresh press, so auto-repeat does not flip Caps Lock again.
      if (Toggle && !wasDown) State[k] ^= 0x01;
      State[k] |= 0x80;
    } else {
      State[k] &= ~0x80;
    }
  }
  // Releasing one side while the other is held keeps the generic key down. With VK_RSHIFT held,
  // VK_LSHIFT up clears VK_SHIFT and then sets it again here.
  if (UINT other = OtherSide(sided); other && !Down && (State[other] & 0x80)) State[generic] |= 0x80;
  return wasDown;
}

LPARAM KeyData(UINT Key, bool Extended, bool Down, bool WasDown, bool AltHeld) {
  LPARAM data = 1;
  // The scan code is looked up for the generic key of Key.
  data |= LPARAM(MapVirtualKey(GenericKey(Key), MAPVK_VK_TO_VSC) & 0xFF) << 16;
  if (Extended || IsExtendedKey(Key)) data |= LPARAM(1) << 24;
  if (AltHeld) data |= LPARAM(1) << 29;
  // Bit 30 is clear only for a first press. It is set for a repeat and for every release.
  if (WasDown || !Down) data |= LPARAM(1) << 30;
  if (!Down) data |= LPARAM(1) << 31;
  return data;
}
}  // namespace

void RouteKeyInput(TQueuedInput& Input) {
  TWindowSystem& sys = WindowSystem();
  const TInputEvent& event = Input.Event;
  bool down = event.Kind == TInputEvent::TKind::KeyDown;
  // Routing keeps its own key state, updated in queue order as entries are routed and without
  // toggles. It is separate from KeyState, which changes on acceptance.
  bool wasDown = ApplyKey(sys.RoutingKeyState, event.VirtualKey, down, false);
  UINT key = GenericKey(SidedKey(event.VirtualKey));
  bool alt = sys.RoutingKeyState[VK_MENU] & 0x80;
  bool ctrl = sys.RoutingKeyState[VK_CONTROL] & 0x80;
  // Alt held without Ctrl, the Alt key itself, or F10 makes a SYS message. Alt+F gives
  // WM_SYSKEYDOWN, Ctrl+Alt+F gives WM_KEYDOWN, and Alt's own release gives WM_SYSKEYUP even
  // though Alt is no longer held.
  bool system = (!ctrl && (alt || key == VK_MENU)) || key == VK_F10;
  UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  // The window is left null here; AddressKeyMessage fills it in when a loop takes the entry.
  Input.Message = MSG{nullptr, message, key, KeyData(event.VirtualKey, event.Extended, down, wasDown, alt),
                      event.Time, sys.CursorPos};
}

void AddressKeyMessage(MSG& Message) {
  TWindowSystem& sys = WindowSystem();
  if (sys.Focus) {
    Message.hwnd = sys.Focus;
    return;
  }
  // With no active window either, the window stays null.
  Message.hwnd = sys.Active;
  if (!sys.Active) return;
  if (Message.message == WM_KEYDOWN) Message.message = WM_SYSKEYDOWN;
  if (Message.message == WM_KEYUP) Message.message = WM_SYSKEYUP;
}

bool AcceptKeyInput(const TQueuedInput& Input) {
  TWindowSystem& sys = WindowSystem();
  bool down = Input.Event.Kind == TInputEvent::TKind::KeyDown;
  // This is the state that toggles, so Caps Lock changes here, once per accepted fresh press.
  bool wasDown = ApplyKey(sys.KeyState, Input.Event.VirtualKey, down, true);
  if (down) {
    sys.LastKeyDown = Input.Message;
    sys.LastKeyText = Input.Event.Text;
    bool alt = GenericKey(SidedKey(Input.Event.VirtualKey)) == VK_MENU;
    // Stays true across Alt auto-repeats and turns false on any other key down. For example, Alt
    // down gives true, an Alt repeat keeps it true, and F down makes it false.
    sys.MenuKeyAlone = alt && (!wasDown || sys.MenuKeyAlone);
  }
  // The key state changes above before the drop check, so a key dropped for a disabled window
  // still counts as pressed.
  if (DropsInputFor(Input.Message.hwnd)) return false;
  // Any nonzero hook result swallows the key.
  return RunHookChain(WH_KEYBOARD, HC_ACTION, Input.Message.wParam, Input.Message.lParam) == 0;
}
