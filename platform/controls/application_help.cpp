// TApplication: help by context. The help system is whatever a program
// installs; without one no help shows.

#include "platform/controls/application.h"

#include <utility>

namespace {
THelpHandler& HelpHandler() {
  static THelpHandler handler;
  return handler;
}
}  // namespace

THelpHandler SetHelpHandler(THelpHandler Handler) { return std::exchange(HelpHandler(), std::move(Handler)); }

bool TApplication::HelpContext(int Context) { return HelpCommand(HELP_CONTEXT, Context); }

bool TApplication::HelpCommand(UINT Command, intptr_t Data) {
  const THelpHandler& handler = HelpHandler();
  return handler && handler(Command, Data);
}
