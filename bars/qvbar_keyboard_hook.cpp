/*
 * Keeps one process-wide keyboard hook function; a call reaches it only while one is set, and
 * otherwise takes no key.
 */
#include "bars/qvbar_keyboard_hook.h"

#include <utility>

namespace {
TqvBarKeyboardHook& Hook() {
  static TqvBarKeyboardHook hook;
  return hook;
}
}  // namespace

void SetBarKeyboardHook(TqvBarKeyboardHook Value) { Hook() = std::move(Value); }

bool CallBarKeyboardHook(WORD Key, LPARAM KeyData, bool AltAlone) {
  return Hook() && Hook()(Key, KeyData, AltAlone);
}
