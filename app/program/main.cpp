#include "app/main_form.h"
#include "platform/controls/application.h"
#include "platform/gfx/font_loading.h"
#include "platform/os/optional_functions.h"
#include "platform/services/services.h"
#include "platform/win/layered_window.h"
#include "platform/win/session_end.h"

int main() {
  // The fonts' configuration loads while the display opens and the form is read.
  StartLoadingFonts();
  // Before Initialize, which reads the format settings through them.
  InstallServices(TServices());
  Application->Initialize();
  // Ended from outside, the program still saves the pending edit.
  WatchTerminationSignals();
  // Drop shadows and fading ask for this; it needs a compositor on X11.
  SetOptionalFunction("UpdateLayeredWindow", LayeredWindowsAvailable());
  // The options dialog is made on first use (TMainForm::bbOptionsClick).
  Application->CreateForm<TMainForm>();
  Application->Run();
  return 0;
}
