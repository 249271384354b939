#pragma once
// Message boxes, shown by a service (control_services.h): the program's
// services show them as the standard controls' dialogs, tests record them,
// and the built-in one writes the text to the error stream and answers the
// default button.

#include <functional>
#include <string>

#include "platform/win/bell.h"

constexpr UINT MB_OKCANCEL = 0x00000001;
constexpr UINT MB_YESNO = 0x00000004;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_DEFBUTTON1 = 0x00000000;
constexpr UINT MB_DEFBUTTON2 = 0x00000100;
constexpr UINT MB_TYPEMASK = 0x0000000F;
constexpr UINT MB_DEFMASK = 0x00000F00;
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

using TMessageBoxProc = std::function<int(const std::string& Text, const std::string& Caption, UINT Flags)>;

int ShowMessageBox(const std::string& Text, const std::string& Caption, UINT Flags);
// The built-in message box.
int WriteMessageToErrorStream(const std::string& Text, const std::string& Caption, UINT Flags);
