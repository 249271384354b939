// The desktop's font from its XSETTINGS manager ("Gtk/FontName", which the
// settings daemons of the common desktops all publish; the Xft resources
// carry no font name). The manager's window is watched, so that a change
// of the setting, a manager that quits and one that starts are reported as
// a change of the non-client metrics.

#include <X11/Xlib.h>

#include <string>

#include "platform/win/desktop_font.h"
#include "platform/win/x11/x11_backend.h"
#include "platform/win/x11/x11_properties.h"
#include "platform/win/x11/xsettings.h"

namespace {

// Longer settings than that are no desktop's.
constexpr long LargestSettingsLongs = 64 * 1024;

}  // namespace

std::string TX11Backend::SettingsSelectionName() const { return "_XSETTINGS_S" + std::to_string(FScreen); }

// Two round trips with a manager (its window, its settings), one without.
void TX11Backend::WatchDesktopSettings() {
  FSettingsOwner = XGetSelectionOwner(FDisplay, InternAtom(SettingsSelectionName().c_str()));
  FDesktopFont.reset();
  if (!FSettingsOwner) return;
  // An owner gone meanwhile makes a harmless error; its successor announces itself.
  XSelectInput(FDisplay, FSettingsOwner, PropertyChangeMask | StructureNotifyMask);
  ReadDesktopSettings();
}

void TX11Backend::ReadDesktopSettings() {
  FDesktopFont.reset();
  std::optional<TXSettings> settings = ParseXSettings(
      ReadByteProperty(FDisplay, FSettingsOwner, InternAtom("_XSETTINGS_SETTINGS"), LargestSettingsLongs));
  if (!settings) return;
  auto name = settings->Strings.find("Gtk/FontName");
  if (name != settings->Strings.end()) FDesktopFont = DesktopFontOf(name->second, PixelsPerInch());
}

bool TX11Backend::HandleDesktopSettingsEvent(XEvent& Event) {
  bool announced = Event.type == ClientMessage && Event.xclient.window == FRoot &&
                   TXId(Event.xclient.message_type) == InternAtom("MANAGER") &&
                   TXId(Event.xclient.data.l[1]) == InternAtom(SettingsSelectionName().c_str());
  if (!announced && (!FSettingsOwner || Event.xany.window != FSettingsOwner)) return false;
  std::optional<LOGFONT> former = FDesktopFont;
  if (announced || Event.type == DestroyNotify)
    WatchDesktopSettings();
  else if (Event.type == PropertyNotify && Event.xproperty.atom == InternAtom("_XSETTINGS_SETTINGS"))
    ReadDesktopSettings();
  if (FDesktopFont != former) ReportDesktopChange(TNativeWindowEvent::TKind::NonClientMetricsChange);
  return true;
}
