#pragma once
// Settings written as an XSETTINGS manager publishes them, in either byte
// order: for tests of the reader and for playing the manager on a server.

#include <cstdint>
#include <string>

#include "platform/win/x11/xsettings.h"

class TXSettingsWriter {
public:
  explicit TXSettingsWriter(bool MostSignificantFirst = false) : FMsbFirst(MostSignificantFirst) {}

  std::string Write(const TXSettings& Settings) const {
    std::string data;
    data += char(FMsbFirst ? 1 : 0);
    data.append(3, '\0');
    Card(data, Settings.Serial, 4);
    Card(data, uint32_t(Settings.Integers.size() + Settings.Strings.size()), 4);
    for (const auto& [name, value] : Settings.Integers) {
      Head(data, 0, name);
      Card(data, uint32_t(value), 4);
    }
    for (const auto& [name, value] : Settings.Strings) {
      Head(data, 1, name);
      Card(data, uint32_t(value.size()), 4);
      Padded(data, value);
    }
    return data;
  }

  // A colour setting, which the reader passes over.
  std::string WriteWithColor(const TXSettings& Settings, const std::string& ColorName) const {
    std::string data = Write(Settings);
    Head(data, 2, ColorName);
    data.append(8, '\x7f');
    std::string count;
    Card(count, uint32_t(Settings.Integers.size() + Settings.Strings.size() + 1), 4);
    data.replace(8, 4, count);
    return data;
  }

private:
  void Card(std::string& Data, uint32_t Value, int Bytes) const {
    for (int i = 0; i < Bytes; ++i) {
      int shift = 8 * (FMsbFirst ? Bytes - 1 - i : i);
      Data += char((Value >> shift) & 0xFF);
    }
  }
  static void Padded(std::string& Data, const std::string& Text) {
    Data += Text;
    Data.append((4 - Text.size() % 4) % 4, '\0');
  }
  void Head(std::string& Data, char Type, const std::string& Name) const {
    Data += Type;
    Data += '\0';
    Card(Data, uint32_t(Name.size()), 2);
    Padded(Data, Name);
    Card(Data, 0, 4);  // the serial of the setting's last change
  }

  bool FMsbFirst;
};
