/*
 * Keeps the default profile and the live settings as function-local statics built on first use;
 * the guard copies the live settings aside and restores them on destruction.
 */
#include "platform/core/format_settings.h"

#include "platform/core/core_services.h"

const TFormatSettings& TFormatSettings::Default() {
  static const TFormatSettings profile;
  return profile;
}

TFormatSettings& FormatSettings() {
  static TFormatSettings current;
  return current;
}

void ReadFormatSettings() {
  FormatSettings() = TFormatSettings::Default();
  CoreServices().FormatSettingsReader(FormatSettings());
}

TFormatSettingsGuard::TFormatSettingsGuard(const TFormatSettings& profile) : FSaved(FormatSettings()) {
  FormatSettings() = profile;
}

TFormatSettingsGuard::~TFormatSettingsGuard() { FormatSettings() = FSaved; }
