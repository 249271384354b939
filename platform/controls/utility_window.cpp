/*
 * Gives each hidden utility window a heap copy of a method, kept in a window property, which its
 * procedure hands every message; destroying the window frees it.
 */
#include "platform/controls/utility_window.h"

#include <memory>

#include "platform/controls/application.h"
#include "platform/win/window.h"
#include "platform/win/window_class.h"

namespace {
constexpr const char* UtilityClassName = "TPUtilWindow";
constexpr const char* MethodProperty = "UtilityWindowMethod";

LRESULT UtilityWindowProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
  auto* method = reinterpret_cast<TWndMethod*>(GetProp(Window, MethodProperty));
  // WM_NCDESTROY is a window's last message, so the copy is freed there.
  if (Msg == WM_NCDESTROY && method) {
    RemoveProp(Window, MethodProperty);
    delete method;
    return 0;
  }
  // Messages before SetProp in AllocateHWnd, such as those of creation, get default handling.
  if (!method) return DefWindowProc(Window, Msg, WParam, LParam);
  TMessage message{Msg, WParam, LParam, 0};
  try {
    // A copy, because a handler that destroys the window deletes *method while it runs.
    TWndMethod keep = *method;
    keep(message);
  } catch (...) {
    HandleApplicationException(nullptr);
  }
  return message.Result;
}

void RegisterUtilityClass() {
  WNDCLASS existing;
  if (GetClassInfo(UtilityClassName, existing)) return;
  WNDCLASS cls;
  cls.lpfnWndProc = UtilityWindowProc;
  cls.lpszClassName = UtilityClassName;
  RegisterClass(cls);
}
}  // namespace

HWND AllocateHWnd(TWndMethod Method) {
  RegisterUtilityClass();
  HWND window = CreateWindowEx(WS_EX_TOOLWINDOW, UtilityClassName, "", WS_POPUP, 0, 0, 0, 0, nullptr);
  if (window) SetProp(window, MethodProperty, reinterpret_cast<intptr_t>(new TWndMethod(std::move(Method))));
  return window;
}

void DeallocateHWnd(HWND Window) { DestroyWindow(Window); }
