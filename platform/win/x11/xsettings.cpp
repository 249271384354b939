/*
 * Reads XSETTINGS property data into its serial and its integer and string settings.
 * ParseXSettings takes the byte order from the first byte, then reads the header and each setting
 * in turn through TXSettingsReader. A read past the end or an unknown type throws
 * EMalformedSettings, and the parser then gives nothing at all.
 */
#include "platform/win/x11/xsettings.h"

#include "platform/core/byte_reader.h"

namespace {

enum : uint8_t { SettingInteger = 0, SettingString = 1, SettingColor = 2 };

struct EMalformedSettings {};

// Reads the settings' fields in turn, in the byte order the data states;
// any read past the end fails the whole.
class TXSettingsReader : public TByteReader {
public:
  TXSettingsReader(std::string_view Data, bool MostSignificantFirst)
      : TByteReader(Data), FMsbFirst(MostSignificantFirst) {}

  void Skip(size_t Count) {
    Need(FPos, Count);
    FPos += Count;
  }
  uint32_t Card(int Bytes) {
    uint32_t value = FMsbFirst ? B(FPos, Bytes) : U(FPos, Bytes);
    FPos += size_t(Bytes);
    return value;
  }
  // A string of Length bytes padded to four.
  std::string Text(uint32_t Length) {
    Need(FPos, Length);
    std::string text(Data().substr(FPos, Length));
    // Length 5 skips 5 + 3 = 8 bytes; length 8 skips 8 + 0, as the outer % 4 turns a full 4 into
    // 0.
    Skip(size_t(Length) + (4 - Length % 4) % 4);
    return text;
  }
  [[noreturn]] void Fail() const override { throw EMalformedSettings(); }

private:
  size_t FPos = 0;
  bool FMsbFirst;
};

void ReadSetting(TXSettingsReader& Reader, TXSettings& Settings) {
  uint32_t type = Reader.Card(1);
  Reader.Skip(1);
  std::string name = Reader.Text(Reader.Card(2));
  Reader.Skip(4);  // the serial of its last change
  switch (type) {
    case SettingInteger: Settings.Integers[name] = int32_t(Reader.Card(4)); return;
    case SettingString: Settings.Strings[name] = Reader.Text(Reader.Card(4)); return;
    case SettingColor: Reader.Skip(8); return;
    // An unknown type has no known length, so nothing after it can be read.
    default: Reader.Fail();
  }
}

}  // namespace

std::optional<TXSettings> ParseXSettings(std::string_view Data) {
  // The first byte is the byte order: 1 means most significant first, 0 least; any other value is
  // refused.
  if (Data.empty() || static_cast<unsigned char>(Data[0]) > 1) return std::nullopt;
  TXSettingsReader reader(Data, Data[0] == 1);
  TXSettings settings;
  try {
    reader.Skip(4);
    settings.Serial = reader.Card(4);
    for (uint32_t count = reader.Card(4); count > 0; --count) ReadSetting(reader, settings);
  } catch (const EMalformedSettings&) {
    return std::nullopt;
  }
  return settings;
}
