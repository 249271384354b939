/*
 * Maps between virtual keys, characters and scan codes with fixed US-layout tables. VkKeyScan and
 * the character mapping of MapVirtualKey first ask the backend when a window system exists, and
 * use the tables otherwise. ToAscii turns one key and a key state into at most one character,
 * taking Ctrl, Alt, Shift and Caps Lock into account. GenericKey and IsExtendedKey are plain
 * lookups that key routing uses for key data and key state.
 */
#include "platform/win/keyboard_layout.h"

#include <cctype>
#include <cstring>

#include "platform/win/virtual_keys.h"
#include "platform/win/window_system.h"

namespace {
struct TKeyChars {
  UINT Key;
  char Plain;
  char Shifted;
};

// Keys other than letters that make characters.
constexpr TKeyChars CharacterKeys[] = {
    {'0', '0', ')'}, {'1', '1', '!'}, {'2', '2', '@'}, {'3', '3', '#'}, {'4', '4', '$'},
    {'5', '5', '%'}, {'6', '6', '^'}, {'7', '7', '&'}, {'8', '8', '*'}, {'9', '9', '('},
    {VK_SPACE, ' ', ' '}, {VK_OEM_1, ';', ':'}, {VK_OEM_PLUS, '=', '+'}, {VK_OEM_COMMA, ',', '<'},
    {VK_OEM_MINUS, '-', '_'}, {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'}, {VK_OEM_3, '`', '~'},
    {VK_OEM_4, '[', '{'}, {VK_OEM_5, '\\', '|'}, {VK_OEM_6, ']', '}'}, {VK_OEM_7, '\'', '"'},
    {VK_RETURN, '\r', '\r'}, {VK_TAB, '\t', '\t'}, {VK_BACK, '\b', '\b'}, {VK_ESCAPE, 27, 27},
    {VK_MULTIPLY, '*', '*'}, {VK_ADD, '+', '+'}, {VK_SUBTRACT, '-', '-'}, {VK_DECIMAL, '.', '.'},
    {VK_DIVIDE, '/', '/'},
};

struct TKeyScan {
  UINT Key;
  UINT Scan;
};

// Set-1 scan codes of a US keyboard.
constexpr TKeyScan ScanCodes[] = {
    {VK_ESCAPE, 1}, {'1', 2}, {'2', 3}, {'3', 4}, {'4', 5}, {'5', 6}, {'6', 7}, {'7', 8}, {'8', 9},
    {'9', 10}, {'0', 11}, {VK_OEM_MINUS, 12}, {VK_OEM_PLUS, 13}, {VK_BACK, 14}, {VK_TAB, 15},
    {'Q', 16}, {'W', 17}, {'E', 18}, {'R', 19}, {'T', 20}, {'Y', 21}, {'U', 22}, {'I', 23}, {'O', 24},
    {'P', 25}, {VK_OEM_4, 26}, {VK_OEM_6, 27}, {VK_RETURN, 28}, {VK_CONTROL, 29}, {VK_LCONTROL, 29},
    {VK_RCONTROL, 29}, {'A', 30}, {'S', 31}, {'D', 32}, {'F', 33}, {'G', 34}, {'H', 35}, {'J', 36},
    {'K', 37}, {'L', 38}, {VK_OEM_1, 39}, {VK_OEM_7, 40}, {VK_OEM_3, 41}, {VK_SHIFT, 42},
    {VK_LSHIFT, 42}, {VK_OEM_5, 43}, {'Z', 44}, {'X', 45}, {'C', 46}, {'V', 47}, {'B', 48}, {'N', 49},
    {'M', 50}, {VK_OEM_COMMA, 51}, {VK_OEM_PERIOD, 52}, {VK_OEM_2, 53}, {VK_DIVIDE, 53},
    {VK_RSHIFT, 54}, {VK_MULTIPLY, 55}, {VK_MENU, 56}, {VK_LMENU, 56}, {VK_RMENU, 56},
    {VK_SPACE, 57}, {VK_CAPITAL, 58}, {VK_F1, 59}, {VK_F2, 60}, {VK_F3, 61}, {VK_F4, 62},
    {VK_F5, 63}, {VK_F6, 64}, {VK_F7, 65}, {VK_F8, 66}, {VK_F9, 67}, {VK_F10, 68}, {VK_NUMLOCK, 69},
    {VK_SCROLL, 70}, {VK_HOME, 71}, {VK_NUMPAD7, 71}, {VK_UP, 72}, {VK_NUMPAD8, 72}, {VK_PRIOR, 73},
    {VK_NUMPAD9, 73}, {VK_SUBTRACT, 74}, {VK_LEFT, 75}, {VK_NUMPAD4, 75}, {VK_CLEAR, 76},
    {VK_NUMPAD5, 76}, {VK_RIGHT, 77}, {VK_NUMPAD6, 77}, {VK_ADD, 78}, {VK_END, 79}, {VK_NUMPAD1, 79},
    {VK_DOWN, 80}, {VK_NUMPAD2, 80}, {VK_NEXT, 81}, {VK_NUMPAD3, 81}, {VK_INSERT, 82},
    {VK_NUMPAD0, 82}, {VK_DELETE, 83}, {VK_DECIMAL, 83}, {VK_F11, 87}, {VK_F12, 88},
    {VK_LWIN, 91}, {VK_RWIN, 92}, {VK_APPS, 93},
};

// Letters are lowercase unless shifted, and numpad digits map by their offset from VK_NUMPAD0,
// e.g. VK_NUMPAD3 gives '3'. Other keys come from CharacterKeys, and 0 means the key makes no
// character.
char PlainChar(UINT Key, bool Shifted) {
  if (Key >= 'A' && Key <= 'Z') return Shifted ? char(Key) : char(std::tolower(int(Key)));
  if (Key >= VK_NUMPAD0 && Key <= VK_NUMPAD9) return char('0' + (Key - VK_NUMPAD0));
  for (const TKeyChars& k : CharacterKeys)
    if (k.Key == Key) return Shifted ? k.Shifted : k.Plain;
  return 0;
}

// Ctrl with a key: letters give 1..26, a few punctuation keys their
// control codes, Enter a line feed.
char ControlChar(UINT Key) {
  // For example, Ctrl+C gives 'C' - 'A' + 1 = 3.
  if (Key >= 'A' && Key <= 'Z') return char(Key - 'A' + 1);
  switch (Key) {
    case VK_OEM_4: return 27;
    case VK_OEM_5: return 28;
    case VK_OEM_6: return 29;
    case VK_RETURN: return '\n';
    case VK_BACK: return 127;
    case VK_ESCAPE: return 27;
    case VK_SPACE: return ' ';
    default: return 0;
  }
}
}  // namespace

// The low byte is the key, 0x100 adds Shift and 0x200 adds Ctrl. -1 means no key types the
// character. A backend answer is returned as it is.
short VkKeyScan(char Character) {
  if (TWindowSystem* sys = WindowSystemOrNull())
    if (auto scan = sys->Backend().KeyScan(char32_t((unsigned char)Character))) return short(*scan);
  for (UINT key = 'A'; key <= 'Z'; ++key) {
    // Letters are searched first, so 'a' gives 'A' (0x41) and 'A' gives 0x141.
    if (PlainChar(key, false) == Character) return short(key);
    if (PlainChar(key, true) == Character) return short(key | 0x100);
  }
  for (const TKeyChars& k : CharacterKeys) {
    // Table order decides ties. '*' is found on '8' shifted (0x138) before VK_MULTIPLY is reached.
    if (k.Plain == Character) return short(k.Key);
    if (k.Shifted == Character) return short(k.Key | 0x100);
  }
  // Control codes that a table key also types, such as tab, backspace and return, were already
  // answered above by that key.
  for (UINT key = 'A'; key <= 'Z'; ++key)
    if (ControlChar(key) == Character) return short(key | 0x200);
  return -1;
}

// An unknown map type or code gives 0.
UINT MapVirtualKey(UINT Code, UINT MapType) {
  switch (MapType) {
    case MAPVK_VK_TO_VSC:
      for (const TKeyScan& k : ScanCodes)
        if (k.Key == Code) return k.Scan;
      return 0;
    case MAPVK_VSC_TO_VK:
      // Several keys share a scan code, so the first one listed wins. For example, 71 gives
      // VK_HOME, not VK_NUMPAD7.
      for (const TKeyScan& k : ScanCodes)
        if (k.Scan == Code) return k.Key;
      return 0;
    case MAPVK_VK_TO_CHAR:
      if (TWindowSystem* sys = WindowSystemOrNull())
        if (auto c = sys->Backend().CharOfVirtualKey(Code)) return UINT(*c < 0x80 ? std::toupper(int(*c)) : *c);
      // The unshifted character is uppercased, e.g. 'A' gives 'A' and VK_OEM_1 gives ';'. A key
      // without a character gives 0.
      return UINT((unsigned char)std::toupper(PlainChar(Code, false)));
    default: return 0;
  }
}

int ToAscii(UINT VirtualKey, UINT ScanCode, const BYTE KeyState[256], WORD* Character, UINT Flags) {
  bool ctrl = KeyState[VK_CONTROL] & 0x80;
  bool alt = KeyState[VK_MENU] & 0x80;
  bool shift = KeyState[VK_SHIFT] & 0x80;
  // Caps Lock is read from its toggle bit; the other keys from their down bits.
  bool caps = KeyState[VK_CAPITAL] & 0x01;
  char c = 0;
  // Ctrl and Alt together type nothing.
  if (ctrl && alt)
    c = 0;
  else if (ctrl)
    c = ControlChar(VirtualKey);
  else {
    bool letter = VirtualKey >= 'A' && VirtualKey <= 'Z';
    // Caps Lock inverts Shift for letters only. Caps with Shift on 'A' gives 'a', and Caps on '1'
    // still gives '1'.
    c = PlainChar(VirtualKey, letter && caps ? !shift : shift);
  }
  // With no character the answer is 0 and Character is not written.
  if (!c) return 0;
  *Character = WORD((unsigned char)c);
  return 1;
}

bool IsExtendedKey(UINT VirtualKey) {
  switch (VirtualKey) {
    case VK_INSERT: case VK_DELETE: case VK_HOME: case VK_END: case VK_PRIOR: case VK_NEXT:
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_RCONTROL: case VK_RMENU:
    case VK_DIVIDE: case VK_APPS: case VK_LWIN: case VK_RWIN: case VK_NUMLOCK: case VK_SNAPSHOT:
      return true;
    default:
      return false;
  }
}

// Keys that have no left and right variants are returned unchanged.
UINT GenericKey(UINT VirtualKey) {
  switch (VirtualKey) {
    case VK_LSHIFT: case VK_RSHIFT: return VK_SHIFT;
    case VK_LCONTROL: case VK_RCONTROL: return VK_CONTROL;
    case VK_LMENU: case VK_RMENU: return VK_MENU;
    default: return VirtualKey;
  }
}
