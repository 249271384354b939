#include "platform/core/format_settings.h"

namespace {

TFormatSettingsReader& Reader() {
  static TFormatSettingsReader reader;
  return reader;
}

}  // namespace

const TFormatSettings& TFormatSettings::Default() {
  static const TFormatSettings profile;
  return profile;
}

TFormatSettings& FormatSettings() {
  static TFormatSettings current;
  return current;
}

void SetFormatSettingsReader(TFormatSettingsReader reader) { Reader() = std::move(reader); }

void ReadFormatSettings() {
  FormatSettings() = TFormatSettings::Default();
  if (Reader()) Reader()(FormatSettings());
}

TFormatSettingsGuard::TFormatSettingsGuard(const TFormatSettings& profile) : FSaved(FormatSettings()) {
  FormatSettings() = profile;
}

TFormatSettingsGuard::~TFormatSettingsGuard() { FormatSettings() = FSaved; }
