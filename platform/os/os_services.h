#pragma once
// The os layer's part of the process-wide services: what os code calls out
// to and a program or a test may replace. They are installed with the rest
// of the services record (platform/services/services.h), which is the one
// way in; until then each holds the os layer's own behaviour.

#include "platform/os/atomic_file.h"
#include "platform/os/shell.h"
#include "platform/os/sound.h"

struct TOsServices {
  // Plays every PlaySound request.
  TSoundPlayer SoundPlayer = PlayThemeSound;
  // Opens what ShellOpen let through its checks.
  TDocumentOpener DocumentOpener = StartOpener;
  // Runs between writing a file's replacement and putting it in place.
  TBeforeRenameHook BeforeRename = [](const std::string&) {};
};

const TOsServices& OsServices();
// Called by InstallServices only.
void InstallOsServices(const TOsServices& Services);
