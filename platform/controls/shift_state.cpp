/*
 * Builds a TShiftState from one of three sources: the MK_ flags of a mouse message, the key data
 * of a key message, or the key state read now. Only GetShiftState takes everything from IsKeyDown;
 * the other two take what their message carries and read the rest from the current key state.
 */
#include "platform/controls/shift_state.h"

#include "platform/win/keyboard_state.h"
#include "platform/win/message_codes.h"
#include "platform/win/virtual_keys.h"

namespace {
// Bit 29 of a key message's key data, which is set when Alt was down as the key was pressed.
constexpr LPARAM AltDownBit = LPARAM(1) << 29;
}  // namespace

TShiftState KeysToShiftState(WORD Keys) {
  TShiftState result;
  if (Keys & MK_SHIFT) result += ssShift;
  if (Keys & MK_CONTROL) result += ssCtrl;
  if (Keys & MK_LBUTTON) result += ssLeft;
  if (Keys & MK_RBUTTON) result += ssRight;
  if (Keys & MK_MBUTTON) result += ssMiddle;
  if (IsKeyDown(VK_MENU)) result += ssAlt;
  return result;
}

TShiftState KeyDataToShiftState(LPARAM KeyData) {
  TShiftState result;
  if (IsKeyDown(VK_SHIFT)) result += ssShift;
  if (IsKeyDown(VK_CONTROL)) result += ssCtrl;
  if (KeyData & AltDownBit) result += ssAlt;
  return result;
}

TShiftState GetShiftState() {
  TShiftState result;
  if (IsKeyDown(VK_SHIFT)) result += ssShift;
  if (IsKeyDown(VK_CONTROL)) result += ssCtrl;
  if (IsKeyDown(VK_MENU)) result += ssAlt;
  if (IsKeyDown(VK_LBUTTON)) result += ssLeft;
  if (IsKeyDown(VK_RBUTTON)) result += ssRight;
  if (IsKeyDown(VK_MBUTTON)) result += ssMiddle;
  return result;
}
