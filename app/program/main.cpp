#include "app/main_form.h"
#include "platform/controls/application.h"
#include "platform/controls/dialogs/message_dialog.h"
#include "platform/os/locale_settings.h"
#include "platform/os/optional_functions.h"
#include "platform/win/layered_window.h"

int main() {
  Application->Initialize();
  InstallMessageDialogs();
  InstallLocaleFormatSettingsReader();
  // Drop shadows and fading ask for this; it needs a compositor on X11.
  SetOptionalFunction("UpdateLayeredWindow", LayeredWindowsAvailable());
  // The options dialog is made on first use (TMainForm::bbOptionsClick).
  Application->CreateForm<TMainForm>();
  Application->Run();
  return 0;
}
