/*
 * Routes message boxes to the control services and provides the built-in box that writes to the
 * error stream.
 */
#include "platform/controls/message_box.h"

#include <iostream>

#include "platform/controls/control_services.h"

namespace {
int DefaultButton(UINT Flags) {
  // Example: MB_YESNO with MB_DEFBUTTON2 gives IDNO. Any other default flag gives the first
  // button, and unlisted types give IDOK.
  bool second = (Flags & MB_DEFMASK) == MB_DEFBUTTON2;
  switch (Flags & MB_TYPEMASK) {
    case MB_OKCANCEL: return second ? IDCANCEL : IDOK;
    case MB_YESNO: return second ? IDNO : IDYES;
    default: return IDOK;
  }
}
}  // namespace

int ShowMessageBox(const std::string& Text, const std::string& Caption, UINT Flags) {
  return ControlServices().MessageBox(Text, Caption, Flags);
}

int WriteMessageToErrorStream(const std::string& Text, const std::string& Caption, UINT Flags) {
  std::cerr << Caption << ": " << Text << '\n';
  return DefaultButton(Flags);
}
