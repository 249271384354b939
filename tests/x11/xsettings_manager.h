#pragma once
// Another client playing the desktop's XSETTINGS manager on a connection of
// the test's: it owns the _XSETTINGS_S0 selection through a window of its
// own, publishes the settings on it and announces itself to the clients.

#include <string>

#include "platform/win/x11/xsettings.h"

struct _XDisplay;

class TXSettingsManager {
public:
  // Takes the selection and announces it; the settings are published first.
  TXSettingsManager(_XDisplay* Display, const TXSettings& Settings);
  // Destroys the window, which gives the selection up.
  ~TXSettingsManager();
  TXSettingsManager(const TXSettingsManager&) = delete;
  TXSettingsManager& operator=(const TXSettingsManager&) = delete;

  void Publish(const TXSettings& Settings);
  void PublishBytes(const std::string& Data);

private:
  _XDisplay* FDisplay;
  unsigned long FWindow = 0;
};

// Settings holding one desktop font name.
TXSettings FontSettings(const std::string& FontName);
