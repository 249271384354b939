#include <errno.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/main_form.h"
#include "platform/controls/application.h"
#include "platform/gfx/font_loading.h"
#include "platform/os/optional_functions.h"
#include "platform/os/user_folders.h"
#include "platform/services/services.h"
#include "platform/win/layered_window.h"
#include "platform/win/session_end.h"

namespace {

std::string FontMatchesFile() { return UserCacheFolder() + "/font-matches.txt"; }
std::string GlyphsFile() { return UserCacheFolder() + "/glyphs.bin"; }

// Without a screen (no display to open) there is nothing to show an error
// on: it goes to stderr, and the program ends.
bool StartApplication() {
  try {
    Application->Initialize();
    return true;
  } catch (const Exception& Error) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, Error.Message().c_str());
    return false;
  }
}

}  // namespace

int main() {
  // The fonts' configuration (or the former start's matches) and the glyphs
  // former starts rendered load while the display opens and the form is read.
  StartLoadingFonts(FontMatchesFile(), GlyphsFile());
  // Before Initialize, which reads the format settings through them.
  InstallServices(TServices());
  if (!StartApplication()) return EXIT_FAILURE;
  // Ended from outside, the program still saves the pending edit.
  WatchTerminationSignals();
  // Drop shadows and fading ask for this; it needs a compositor on X11.
  SetOptionalFunction("UpdateLayeredWindow", LayeredWindowsAvailable());
  // The options dialog is made on first use (TMainForm::bbOptionsClick).
  Application->CreateForm<TMainForm>();
  Application->Run();
  return 0;
}
