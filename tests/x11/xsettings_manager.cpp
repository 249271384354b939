/*
 * Plays the XSETTINGS manager on a given connection. It creates a 1x1 window off screen and stores
 * the settings on it as an 8-bit _XSETTINGS_SETTINGS property. It then takes _XSETTINGS_S0 and
 * sends a MANAGER client message to the root. Publishing before taking the selection means a
 * client that reacts to the announcement already finds settings there.
 */
#include "xsettings_manager.h"

#include "tests/support/xsettings_writer.h"

// Xlib last: its macros (None, Bool, Status) clash with other headers.
#include <X11/Xlib.h>

TXSettingsManager::TXSettingsManager(Display* Connection, const TXSettings& Settings) : FDisplay(Connection) {
  Window root = DefaultRootWindow(FDisplay);
  FWindow = XCreateSimpleWindow(FDisplay, root, -10, -10, 1, 1, 0, 0, 0);
  Publish(Settings);
  Atom selection = XInternAtom(FDisplay, "_XSETTINGS_S0", False);
  XSetSelectionOwner(FDisplay, selection, FWindow, CurrentTime);
  XEvent announce{};
  announce.xclient.type = ClientMessage;
  announce.xclient.window = root;
  announce.xclient.message_type = XInternAtom(FDisplay, "MANAGER", False);
  announce.xclient.format = 32;
  announce.xclient.data.l[0] = CurrentTime;
  announce.xclient.data.l[1] = long(selection);
  announce.xclient.data.l[2] = long(FWindow);
  // Sent to the root with StructureNotifyMask, the mask clients select on the root to hear of new
  // manager selection owners.
  XSendEvent(FDisplay, root, False, StructureNotifyMask, &announce);
  XSync(FDisplay, False);
}

TXSettingsManager::~TXSettingsManager() {
  XDestroyWindow(FDisplay, FWindow);
  // Syncing makes the destroy, and the loss of the selection it brings, reach the server before
  // the object is gone.
  XSync(FDisplay, False);
}

void TXSettingsManager::Publish(const TXSettings& Settings) { PublishBytes(TXSettingsWriter().Write(Settings)); }

void TXSettingsManager::PublishBytes(const std::string& Data) {
  Atom property = XInternAtom(FDisplay, "_XSETTINGS_SETTINGS", False);
  XChangeProperty(FDisplay, FWindow, property, property, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(Data.data()), int(Data.size()));
  // Syncing makes the new property visible to other connections before the test goes on.
  XSync(FDisplay, False);
}

TXSettings FontSettings(const std::string& FontName) {
  TXSettings settings;
  settings.Integers["Xft/Antialias"] = 1;
  settings.Strings["Gtk/FontName"] = FontName;
  return settings;
}
