#pragma once
// The harnesses that make forms run them on the headless backend, with an
// application of that backend and message boxes answered at once.

#include "platform/controls/application.h"
#include "platform/gfx/text.h"
#include "platform/services/services.h"
#include "platform/win/headless/headless_backend.h"

inline void StartHeadlessApplication() {
  static const bool started = [] {
    THeadlessBackend::Install();
    SetDeterministicFonts(true);
    // An application of the headless backend in place of the one made at start-up.
    Application->Free();
    Application = new TApplication(nullptr);
    TServices services;
    services.MessageBox = [](const std::string&, const std::string&, UINT) { return IDOK; };
    InstallServices(services);
    return true;
  }();
  (void)started;
}
