/*
 * Keeps one process-wide record of control services. It is built with its defaults on first use,
 * and installing copies a whole new record over it.
 */
#include "platform/controls/control_services.h"

namespace {
TControlServices& InstalledControlServices() {
  static TControlServices services;
  return services;
}
}  // namespace

const TControlServices& ControlServices() { return InstalledControlServices(); }

void InstallControlServices(const TControlServices& Services) { InstalledControlServices() = Services; }
