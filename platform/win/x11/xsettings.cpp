#include "platform/win/x11/xsettings.h"

namespace {

enum : uint8_t { SettingInteger = 0, SettingString = 1, SettingColor = 2 };

// Reads the settings' fields in the byte order the data states; any read
// past the end fails the whole.
class TXSettingsReader {
public:
  TXSettingsReader(std::string_view Data, bool MostSignificantFirst) : FData(Data), FMsbFirst(MostSignificantFirst) {}

  bool Skip(size_t Count) {
    if (Count > FData.size() - FPos) return false;
    FPos += Count;
    return true;
  }
  std::optional<uint32_t> Card(size_t Bytes) {
    if (Bytes > FData.size() - FPos) return std::nullopt;
    uint32_t value = 0;
    for (size_t i = 0; i < Bytes; ++i) {
      auto byte = static_cast<unsigned char>(FData[FPos + (FMsbFirst ? i : Bytes - 1 - i)]);
      value = value << 8 | byte;
    }
    FPos += Bytes;
    return value;
  }
  // A string of Length bytes padded to four.
  std::optional<std::string> Text(uint32_t Length) {
    if (Length > FData.size() - FPos) return std::nullopt;
    std::string text(FData.substr(FPos, Length));
    if (!Skip(Length + (4 - Length % 4) % 4)) return std::nullopt;
    return text;
  }

private:
  std::string_view FData;
  size_t FPos = 0;
  bool FMsbFirst;
};

bool ReadSetting(TXSettingsReader& Reader, TXSettings& Settings) {
  std::optional<uint32_t> type = Reader.Card(1);
  if (!type || !Reader.Skip(1)) return false;
  std::optional<uint32_t> nameLength = Reader.Card(2);
  if (!nameLength) return false;
  std::optional<std::string> name = Reader.Text(*nameLength);
  if (!name || !Reader.Card(4)) return false;  // the serial of its last change
  switch (*type) {
    case SettingInteger: {
      std::optional<uint32_t> value = Reader.Card(4);
      if (!value) return false;
      Settings.Integers[*name] = int32_t(*value);
      return true;
    }
    case SettingString: {
      std::optional<uint32_t> length = Reader.Card(4);
      std::optional<std::string> value = length ? Reader.Text(*length) : std::nullopt;
      if (!value) return false;
      Settings.Strings[*name] = std::move(*value);
      return true;
    }
    case SettingColor: return Reader.Skip(8);
    default: return false;
  }
}

}  // namespace

std::optional<TXSettings> ParseXSettings(std::string_view Data) {
  if (Data.empty() || static_cast<unsigned char>(Data[0]) > 1) return std::nullopt;
  TXSettingsReader reader(Data, Data[0] == 1);
  TXSettings settings;
  std::optional<uint32_t> serial, count;
  if (!reader.Skip(4) || !(serial = reader.Card(4)) || !(count = reader.Card(4))) return std::nullopt;
  settings.Serial = *serial;
  for (uint32_t i = 0; i < *count; ++i)
    if (!ReadSetting(reader, settings)) return std::nullopt;
  return settings;
}
