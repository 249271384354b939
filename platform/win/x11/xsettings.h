#pragma once
// The desktop's settings as an XSETTINGS manager publishes them: the
// _XSETTINGS_SETTINGS property of the window that owns the _XSETTINGS_S<n>
// selection. The bytes come from another program.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

struct TXSettings {
  uint32_t Serial = 0;
  std::map<std::string, int32_t> Integers;   // "Xft/DPI", "Net/DoubleClickTime"...
  std::map<std::string, std::string> Strings;  // "Gtk/FontName", "Net/ThemeName"...
  // Colours are read past and not kept.
};

// None when the data is malformed: a byte order other than 0 (LSB first) or
// 1 (MSB first), a setting type other than integer, string or colour, or a
// length beyond the data.
std::optional<TXSettings> ParseXSettings(std::string_view Data);
