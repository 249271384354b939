// Ini files: every section and value is read through each typed reader; the
// file written back must read as the same sections and values; a value
// written must read back as written, or be refused with EIniFileException.

#include <array>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/core/exceptions.h"
#include "platform/core/streams.h"
#include "platform/core/strings.h"
#include "platform/os/ini_file.h"

namespace {

struct TIniContent {
  std::vector<std::string> Sections;
  std::vector<std::array<std::string, 3>> Values;  // section, name, value
  bool operator==(const TIniContent&) const = default;
};

TIniContent ReadEverything(TMemIniFile& Ini) {
  TIniContent content;
  TStringList sections, values;
  Ini.ReadSections(&sections);
  for (int s = 0; s < sections.Count(); ++s) {
    std::string section = sections.Strings(s);
    content.Sections.push_back(section);
    Ini.ReadSectionValues(section, &values);
    for (int v = 0; v < values.Count(); ++v) {
      std::string name = values.Names(v);
      content.Values.push_back({section, name, Ini.ReadString(section, name, "")});
      (void)Ini.ReadInteger(section, name, 0);
      (void)Ini.ReadBool(section, name, false);
      (void)Ini.ReadFloat(section, name, 0);
      TMemoryStream bytes;
      (void)Ini.ReadBinaryStream(section, name, &bytes);
    }
  }
  return content;
}

// Each value is written again under the next value's name (in its own
// section), then the file is written and read again.
void CheckWritesReadBack(TMemIniFile& Ini, const std::string& Path, const TIniContent& Content) {
  for (size_t i = 0; i + 1 < Content.Values.size(); ++i) {
    const std::string& section = Content.Values[i][0];
    const std::string& ident = Content.Values[i + 1][1];
    const std::string& value = Content.Values[i][2];
    try {
      Ini.WriteString(section, ident, value);
    } catch (const EIniFileException&) {
      continue;
    }
    if (Ini.ReadString(section, ident, "") != value) FuzzFault("an ini value does not read back as written");
  }
  Ini.UpdateFile();
  TMemIniFile again(Path);
  if (!(ReadEverything(again) == ReadEverything(Ini))) FuzzFault("an ini file does not read back as written");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  std::string path = WriteFuzzFile("fuzz.ini", FuzzBytes(Data, Size));
  TMemIniFile ini(path);
  TIniContent content = ReadEverything(ini);
  if (!ini.LoadError().empty()) return 0;
  try {
    CheckWritesReadBack(ini, path, content);
  } catch (const EIniFileException&) {
    FuzzFault("an ini file that was read cannot be written");
  }
  return 0;
}
