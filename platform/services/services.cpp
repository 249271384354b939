/*
 * Joins the three layers' services into one record: the constructor adds the program's own
 * choices, and installing hands each layer its part.
 */
#include "platform/services/services.h"

#include "platform/controls/dialogs/message_dialog.h"
#include "platform/os/locale_settings.h"

TServices::TServices() {
  MessageBox = MessageDialogBox;
  FormatSettingsReader = [](TFormatSettings& Settings) { ReadLocaleFormatSettings(Settings); };
  ApplicationActions = ApplicationActionHandlers();
}

void InstallServices(const TServices& Record) {
  InstallCoreServices(Record);
  InstallOsServices(Record);
  InstallControlServices(Record);
}

// Each layer's part in force overwrites the default-made record's, so what the constructor set
// does not survive.
TServices Services() {
  TServices record;
  static_cast<TCoreServices&>(record) = CoreServices();
  static_cast<TOsServices&>(record) = OsServices();
  static_cast<TControlServices&>(record) = ControlServices();
  return record;
}
