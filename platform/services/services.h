#pragma once
// Every process-wide service in one record: what the platform's code calls
// out to and a program or a test may replace. Each layer reads its own part
// (core_services.h, os_services.h, control_services.h); this record, above
// them all, names every field:
//   core      Clock, FormatSettingsReader, ApplicationActions
//   os        SoundPlayer, DocumentOpener, BeforeRename
//   controls  MessageBox, ShowPopupMenu, TextEditMenu, Help, PictureDialog
// The program installs a default-made record once at start-up, the test
// fixtures do the same, and a test replaces a service for a while with
// TScopedServices. Nothing installs a service on its own.

#include "platform/controls/control_services.h"
#include "platform/core/core_services.h"
#include "platform/os/os_services.h"

struct TServices : TCoreServices, TOsServices, TControlServices {
  // The program's services: each part's own, but with message boxes shown
  // as dialogs, the format settings read from the locale, and actions
  // executed and updated by the application and the active form.
  TServices();
};

void InstallServices(const TServices& Record);
// The record in force.
TServices Services();
