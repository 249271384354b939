#include "platform/win/window_class.h"

#include <algorithm>

#include "platform/core/text.h"
#include "platform/win/window_system.h"

namespace {
auto FindClassEntry(std::string_view Name) {
  auto& classes = WindowSystem().Classes;
  return std::find_if(classes.begin(), classes.end(), [&](const auto& c) { return SameText(c->Name, Name); });
}
}  // namespace

std::shared_ptr<const TWindowClass> FindWindowClass(std::string_view Name) {
  auto it = FindClassEntry(Name);
  return it == WindowSystem().Classes.end() ? nullptr : *it;
}

bool RegisterClass(const WNDCLASS& Class) {
  if (Class.lpszClassName.empty() || !Class.lpfnWndProc) return false;
  if (FindWindowClass(Class.lpszClassName)) return false;
  auto entry = std::make_shared<TWindowClass>();
  entry->Name = Class.lpszClassName;
  entry->Style = Class.style;
  entry->Proc = std::make_shared<const WNDPROC>(Class.lpfnWndProc);
  entry->Cursor = Class.hCursor;
  entry->Background = Class.hbrBackground;
  WindowSystem().Classes.push_back(std::move(entry));
  return true;
}

bool UnregisterClass(std::string_view Name) {
  auto it = FindClassEntry(Name);
  if (it == WindowSystem().Classes.end()) return false;
  WindowSystem().Classes.erase(it);
  return true;
}

bool GetClassInfo(std::string_view Name, WNDCLASS& Class) {
  auto entry = FindWindowClass(Name);
  if (!entry) return false;
  Class.style = entry->Style;
  Class.lpfnWndProc = *entry->Proc;
  Class.hCursor = entry->Cursor;
  Class.hbrBackground = entry->Background;
  Class.lpszClassName = entry->Name;
  return true;
}

UINT GetClassStyle(HWND Window) {
  TWindowRecord* rec = FindWindowRecord(Window);
  return rec ? rec->Class->Style : 0;
}

HCURSOR GetClassCursor(HWND Window) {
  TWindowRecord* rec = FindWindowRecord(Window);
  return rec ? rec->Class->Cursor : nullptr;
}
