/*
 * A process-wide record, set to its defaults on first use. OsServices reads it, and
 * InstallOsServices replaces it whole.
 */
#include "platform/os/os_services.h"

namespace {
TOsServices& InstalledOsServices() {
  static TOsServices services;
  return services;
}
}  // namespace

const TOsServices& OsServices() { return InstalledOsServices(); }

void InstallOsServices(const TOsServices& Services) { InstalledOsServices() = Services; }
