/*
 * Passes the beep type to the backend and always answers true.
 */
#include "platform/win/bell.h"

#include "platform/win/window_system.h"

bool MessageBeep(UINT Type) {
  WindowSystem().Backend().Beep(Type);
  return true;
}
