/*
 * Converts between shortcuts, their text such as "Ctrl+S", and a key with a TShiftState, and reads
 * the "&" accelerator marks of captions. A shortcut keeps the virtual key in its low byte and the
 * scShift, scCtrl and scAlt bits above it. KeyText names one key and serves both directions:
 * ShortCutToText puts modifier names before that name, and TextToShortCut strips the modifier
 * prefixes and then searches the key codes for a matching name.
 */
#include "platform/controls/shortcuts.h"

#include "platform/core/text.h"
#include "platform/win/keyboard_layout.h"
#include "platform/win/virtual_keys.h"

namespace {
struct TKeyName {
  WORD Key;
  const char* Name;
};

constexpr TKeyName KeyNames[] = {
    {VK_BACK, "BkSp"}, {VK_TAB, "Tab"},     {VK_RETURN, "Enter"}, {VK_ESCAPE, "Esc"},  {VK_SPACE, "Space"},
    {VK_PRIOR, "PgUp"}, {VK_NEXT, "PgDn"},  {VK_END, "End"},      {VK_HOME, "Home"},   {VK_LEFT, "Left"},
    {VK_UP, "Up"},     {VK_RIGHT, "Right"}, {VK_DOWN, "Down"},    {VK_INSERT, "Ins"},  {VK_DELETE, "Del"},
};

// Tries the name table first, then digits and capital letters as themselves, then F1 to F12, then
// the layout's printable character, so VK_F5 gives "F5"; an empty result means the key has no
// name.
std::string KeyText(WORD Key) {
  for (const TKeyName& entry : KeyNames)
    if (entry.Key == Key) return entry.Name;
  if ((Key >= '0' && Key <= '9') || (Key >= 'A' && Key <= 'Z')) return std::string(1, char(Key));
  if (Key >= VK_F1 && Key <= VK_F12) return "F" + std::to_string(Key - VK_F1 + 1);
  UINT character = MapVirtualKey(Key, MAPVK_VK_TO_CHAR);
  if (character > ' ' && character < 0x7F) return std::string(1, char(character));
  return {};
}

// At must not exceed the text's size, because the subtraction is unsigned; the length check comes
// before substr.
bool StartsWithText(const std::string& Text, size_t At, std::string_view Prefix) {
  return Text.size() - At >= Prefix.size() && SameText(Text.substr(At, Prefix.size()), std::string(Prefix));
}
}  // namespace

TShortCut ShortCut(WORD Key, TShiftState Shift) {
  // A key that uses the high byte would collide with the modifier bits, so it gives 0, which means
  // no shortcut.
  if (Key & 0xFF00) return 0;
  TShortCut result = Key;
  if (Shift.Contains(ssShift)) result |= scShift;
  if (Shift.Contains(ssCtrl)) result |= scCtrl;
  if (Shift.Contains(ssAlt)) result |= scAlt;
  return result;
}

void ShortCutToKey(TShortCut ShortCut, WORD& Key, TShiftState& Shift) {
  Key = ShortCut & ~(scShift | scCtrl | scAlt);
  Shift = {};
  if (ShortCut & scShift) Shift += ssShift;
  if (ShortCut & scCtrl) Shift += ssCtrl;
  if (ShortCut & scAlt) Shift += ssAlt;
}

std::string ShortCutToText(TShortCut ShortCut) {
  // Only the low byte names the key, and a key that KeyText cannot name gives "" even when
  // modifiers are set.
  std::string name = KeyText(ShortCut & 0xFF);
  if (name.empty()) return {};
  std::string result;
  if (ShortCut & scShift) result += "Shift+";
  if (ShortCut & scCtrl) result += "Ctrl+";
  if (ShortCut & scAlt) result += "Alt+";
  return result + name;
}

TShortCut TextToShortCut(const std::string& Text) {
  TShortCut modifiers = 0;
  size_t at = 0;
  // Passes repeat until none matches a prefix, so modifiers may come in any order: "alt+ctrl+X"
  // sets scAlt and scCtrl.
  for (bool found = true; found;) {
    found = false;
    for (auto [prefix, bit] : {std::pair{"Shift+", scShift}, {"Ctrl+", scCtrl}, {"Alt+", scAlt}}) {
      if (StartsWithText(Text, at, prefix)) {
        modifiers |= bit;
        at += std::string_view(prefix).size();
        found = true;
      }
    }
  }
  std::string key = Text.substr(at);
  if (key.empty()) return 0;
  // The loop runs over every key code from 0x08 to 0xFF and answers the first one whose name
  // matches without case.
  for (WORD k = 0x08; k <= 0xFF; ++k)
    if (SameText(KeyText(k), key)) return TShortCut(k | modifiers);
  return 0;
}

std::string GetHotkey(const std::string& Text) {
  // Each "&&" pair is skipped as a literal ampersand, and the result is the first UTF-8 character
  // after a single "&". A trailing "&" gives "". "&&Save &As" gives "A".
  for (size_t i = 0; i + 1 < Text.size(); ++i) {
    if (Text[i] != '&') continue;
    if (Text[i + 1] == '&') {
      ++i;
      continue;
    }
    return Utf8Copy(Text.substr(i + 1), 0, 1);
  }
  return {};
}

bool IsAccel(WORD VirtualKey, const std::string& Caption) {
  std::string hotkey = GetHotkey(Caption);
  // The key code is compared as a character without case, so the virtual key 'F' matches both
  // "&File" and "&file".
  return !hotkey.empty() && SameText(hotkey, std::string(1, char(VirtualKey)));
}

// Drops each single "&" and keeps one "&" of each pair, so "&&Save &As" becomes "&Save As".
std::string StripHotkey(const std::string& Text) {
  std::string result;
  for (size_t i = 0; i < Text.size(); ++i) {
    if (Text[i] != '&') {
      result += Text[i];
      continue;
    }
    if (i + 1 < Text.size() && Text[i + 1] == '&') {
      result += '&';
      ++i;
    }
  }
  return result;
}
