/*
 * Reads and writes the window system's two 256-entry key tables. GetKeyState and the whole-table
 * copies work on KeyState, and GetAsyncKeyState reads AsyncKeyState. Both single-key reads answer
 * 0 for a key outside 0..255.
 */
#include "platform/win/keyboard_state.h"

#include <cstring>

#include "platform/win/window_system.h"

namespace {
// Widens an entry into the short form. The down bit 0x80 sets the top nine bits, so the result is
// negative, and the toggle bit stays bit 0. For example, 0x81 gives 0xFF81 (-127) and 0x01 gives
// 1.
short StateWord(BYTE Entry) { return short(((Entry & 0x80) ? 0xFF80 : 0) | (Entry & 0x01)); }
}  // namespace

short GetKeyState(int VirtualKey) {
  if (VirtualKey < 0 || VirtualKey > 255) return 0;
  return StateWord(WindowSystem().KeyState[VirtualKey]);
}

bool GetKeyboardState(BYTE State[256]) {
  std::memcpy(State, WindowSystem().KeyState, 256);
  return true;
}

bool SetKeyboardState(const BYTE State[256]) {
  std::memcpy(WindowSystem().KeyState, State, 256);
  return true;
}

short GetAsyncKeyState(int VirtualKey) {
  if (VirtualKey < 0 || VirtualKey > 255) return 0;
  // Only the down bit is reported, as the sign bit 0x8000; the toggle bit is dropped.
  return short((WindowSystem().AsyncKeyState[VirtualKey] & 0x80) ? 0x8000 : 0);
}
