/*
 * Keeps one TCoreServices record, built with its defaults on first use; installing copies a new
 * record over it.
 */
#include "platform/core/core_services.h"

namespace {
TCoreServices& InstalledCoreServices() {
  static TCoreServices services;
  return services;
}
}  // namespace

const TCoreServices& CoreServices() { return InstalledCoreServices(); }

void InstallCoreServices(const TCoreServices& Services) { InstalledCoreServices() = Services; }
