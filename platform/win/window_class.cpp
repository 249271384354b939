/*
 * Registers, finds and removes window classes in the window system's class table, which holds each
 * class as a shared entry. RegisterClass copies a WNDCLASS into a new entry and GetClassInfo
 * copies one back, while GetClassStyle and GetClassCursor read the class a live window's record
 * points to and answer 0 or null for a stale handle.
 */
#include "platform/win/window_class.h"

#include "platform/win/window_system.h"

std::shared_ptr<const TWindowClass> FindWindowClass(std::string_view Name) { return WindowSystem().Classes.Find(Name); }

std::size_t WindowClassNameComparisonCount() { return WindowSystem().Classes.Comparisons(); }

bool RegisterClass(const WNDCLASS& Class) {
  // An empty name or a missing procedure is refused here, before an entry is made; a name already
  // taken is refused by the table's Add.
  if (Class.lpszClassName.empty() || !Class.lpfnWndProc) return false;
  auto entry = std::make_shared<TWindowClass>();
  entry->Name = Class.lpszClassName;
  entry->Style = Class.style;
  entry->Proc = std::make_shared<const WNDPROC>(Class.lpfnWndProc);
  entry->Cursor = Class.hCursor;
  entry->Background = Class.hbrBackground;
  return WindowSystem().Classes.Add(std::move(entry));
}

bool UnregisterClass(std::string_view Name) { return WindowSystem().Classes.Remove(Name); }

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
