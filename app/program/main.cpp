#include "app/main_form.h"
#include "app/options_form.h"
#include "platform/controls/application.h"
#include "platform/controls/dialogs/message_dialog.h"
#include "platform/os/locale_settings.h"

int main() {
  Application->Initialize();
  InstallMessageDialogs();
  InstallLocaleFormatSettingsReader();
  Application->CreateForm<TMainForm>();
  Application->CreateForm<TOptionsForm>();
  Application->Run();
  return 0;
}
