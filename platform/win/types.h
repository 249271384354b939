#pragma once
// The window system's basic types. Handles are opaque values: a window handle
// is a number wrapped in a pointer type so that it can be compared with 0 and
// tested like the platform's, but it is never dereferenced.

#include <cstdint>
#include <functional>

#include "platform/gfx/geometry.h"

using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = uint32_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;

struct HWND__;
using HWND = HWND__*;
struct HHOOK__;
using HHOOK = HHOOK__*;
struct HCURSOR__;
using HCURSOR = HCURSOR__*;
struct HMONITOR__;
using HMONITOR = HMONITOR__*;
struct HMENU__;
using HMENU = HMENU__*;

// A window procedure. Subclassing replaces it and keeps the former one to
// call through CallWindowProc.
using WNDPROC = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

constexpr WORD LOWORD(uintptr_t Value) { return WORD(Value & 0xFFFF); }
constexpr WORD HIWORD(uintptr_t Value) { return WORD((Value >> 16) & 0xFFFF); }
constexpr BYTE LOBYTE(uintptr_t Value) { return BYTE(Value & 0xFF); }
constexpr LPARAM MAKELPARAM(int Low, int High) {
  return LPARAM(DWORD(WORD(Low)) | (DWORD(WORD(High)) << 16));
}
constexpr WPARAM MAKEWPARAM(int Low, int High) { return WPARAM(MAKELPARAM(Low, High)) & 0xFFFFFFFFu; }
constexpr LRESULT MAKELRESULT(int Low, int High) { return MAKELPARAM(Low, High); }
// Signed coordinates packed in an lParam (negative values survive).
constexpr int GET_X_LPARAM(LPARAM Value) { return int16_t(LOWORD(uintptr_t(Value))); }
constexpr int GET_Y_LPARAM(LPARAM Value) { return int16_t(HIWORD(uintptr_t(Value))); }
constexpr LPARAM PointToLParam(TPoint P) { return MAKELPARAM(P.X, P.Y); }
constexpr TPoint LParamToPoint(LPARAM Value) { return {GET_X_LPARAM(Value), GET_Y_LPARAM(Value)}; }

// Conversions between handles and message parameters.
template <class Handle>
constexpr Handle HandleFromParam(uintptr_t Value) {
  return reinterpret_cast<Handle>(Value);
}
template <class Handle>
inline WPARAM HandleToWParam(Handle H) { return reinterpret_cast<WPARAM>(H); }
template <class Handle>
inline LPARAM HandleToLParam(Handle H) { return reinterpret_cast<LPARAM>(H); }
template <class T>
inline LPARAM PtrToLParam(T* Pointer) { return reinterpret_cast<LPARAM>(Pointer); }
template <class T>
inline T* LParamToPtr(LPARAM Value) { return reinterpret_cast<T*>(Value); }
