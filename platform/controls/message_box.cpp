#include "platform/controls/message_box.h"

#include <iostream>
#include <utility>

namespace {
int DefaultButton(UINT Flags) {
  bool second = (Flags & MB_DEFMASK) == MB_DEFBUTTON2;
  switch (Flags & MB_TYPEMASK) {
    case MB_OKCANCEL: return second ? IDCANCEL : IDOK;
    case MB_YESNO: return second ? IDNO : IDYES;
    default: return IDOK;
  }
}

int WriteToErrorStream(const std::string& Text, const std::string& Caption, UINT Flags) {
  std::cerr << Caption << ": " << Text << '\n';
  return DefaultButton(Flags);
}

TMessageBoxProc& CurrentProc() {
  static TMessageBoxProc proc;
  return proc;
}
}  // namespace

TMessageBoxProc SetMessageBoxProc(TMessageBoxProc Proc) { return std::exchange(CurrentProc(), std::move(Proc)); }

int ShowMessageBox(const std::string& Text, const std::string& Caption, UINT Flags) {
  if (CurrentProc()) return CurrentProc()(Text, Caption, Flags);
  return WriteToErrorStream(Text, Caption, Flags);
}
