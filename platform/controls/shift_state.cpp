#include "platform/controls/shift_state.h"

#include "platform/win/keyboard_state.h"
#include "platform/win/message_codes.h"
#include "platform/win/virtual_keys.h"

namespace {
bool KeyDown(int VirtualKey) { return GetKeyState(VirtualKey) < 0; }
constexpr LPARAM AltDownBit = LPARAM(1) << 29;
}  // namespace

TShiftState KeysToShiftState(WORD Keys) {
  TShiftState result;
  if (Keys & MK_SHIFT) result += ssShift;
  if (Keys & MK_CONTROL) result += ssCtrl;
  if (Keys & MK_LBUTTON) result += ssLeft;
  if (Keys & MK_RBUTTON) result += ssRight;
  if (Keys & MK_MBUTTON) result += ssMiddle;
  if (KeyDown(VK_MENU)) result += ssAlt;
  return result;
}

TShiftState KeyDataToShiftState(LPARAM KeyData) {
  TShiftState result;
  if (KeyDown(VK_SHIFT)) result += ssShift;
  if (KeyDown(VK_CONTROL)) result += ssCtrl;
  if (KeyData & AltDownBit) result += ssAlt;
  return result;
}

TShiftState GetShiftState() {
  TShiftState result;
  if (KeyDown(VK_SHIFT)) result += ssShift;
  if (KeyDown(VK_CONTROL)) result += ssCtrl;
  if (KeyDown(VK_MENU)) result += ssAlt;
  if (KeyDown(VK_LBUTTON)) result += ssLeft;
  if (KeyDown(VK_RBUTTON)) result += ssRight;
  if (KeyDown(VK_MBUTTON)) result += ssMiddle;
  return result;
}
