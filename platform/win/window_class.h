#pragma once
// Window classes, registered by name (compared without case). A class gives
// its windows a procedure, class styles, a cursor and a background brush.
// Superclassing: read a class with GetClassInfo and register a new name
// whose procedure calls the former one.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/gfx/gdi_object.h"
#include "platform/win/types.h"

struct WNDCLASS {
  UINT style = 0;
  WNDPROC lpfnWndProc;
  HCURSOR hCursor = nullptr;
  // Painted by the default WM_ERASEBKGND; none when null.
  HBRUSH hbrBackground = nullptr;
  std::string lpszClassName;
};

// False when the name is taken or empty or the procedure is missing.
bool RegisterClass(const WNDCLASS& Class);
// False when unknown. Windows made from it keep their copy.
bool UnregisterClass(std::string_view Name);
bool GetClassInfo(std::string_view Name, WNDCLASS& Class);
UINT GetClassStyle(HWND Window);
// Class names compared by lookups so far: a test hook.
std::size_t WindowClassNameComparisonCount();
HCURSOR GetClassCursor(HWND Window);
