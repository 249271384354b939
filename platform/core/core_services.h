#pragma once
// The core layer's part of the process-wide services: what core code calls
// out to and a program or a test may replace. They are installed with the
// rest of the services record (platform/services/services.h), which is the
// one way in; until then each holds the core's own behaviour.

#include "platform/core/actions.h"
#include "platform/core/datetime.h"
#include "platform/core/format_settings.h"

struct TCoreServices {
  // Behind Now, Date and GetTime.
  TClockSource Clock = SystemClock;
  // Fills the format settings after ReadFormatSettings reset them; this one
  // keeps the default profile.
  TFormatSettingsReader FormatSettingsReader = [](TFormatSettings&) {};
  // The application's part in executing and updating actions; none here.
  TApplicationActionHandlers ApplicationActions;
};

const TCoreServices& CoreServices();
// Called by InstallServices only.
void InstallCoreServices(const TCoreServices& Services);
