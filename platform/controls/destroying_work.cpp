/*
 * Runs work so that no exception escapes. Anything thrown goes to the application's handler, and
 * if that handler throws as well, its text is written to the error stream.
 */
#include "platform/controls/destroying_work.h"

#include <exception>
#include <iostream>

#include "platform/controls/application.h"

void RunDestroyingWork(TObject* Sender, const std::function<void()>& Work) noexcept {
  try {
    Work();
  } catch (...) {
    HandleDestroyingException(Sender);
  }
}

void HandleDestroyingException(TObject* Sender) noexcept {
  try {
    HandleApplicationException(Sender);
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
  } catch (...) {
    std::cerr << "Unknown error\n";
  }
}
