/*
 * Maps the ini-file calls onto TRegistry. A section becomes a key below the key opened at
 * construction. The named-section methods go through InSection, which makes that key current for
 * the length of one call and then puts back the former key, read-only flag and open state. Reads
 * fall back to their default when the section or value is missing, or when the value cannot be
 * read as text.
 */
#include "platform/os/reg_ini_file.h"

#include "platform/core/numbers.h"
#include "platform/core/strings.h"

IMPLEMENT_ABSTRACT(TRegIniFile, TRegistry, nullptr);

TRegIniFile::TRegIniFile(const std::string& FileName) : TRegIniFile(FileName, TRegistryStore::Default()) {}

TRegIniFile::TRegIniFile(const std::string& FileName, std::shared_ptr<TRegistryStore> store)
    : TRegistry(std::move(store)), FFileName(FileName) {
  // No key is open yet, so FileName is resolved from the root key whether or not it starts with
  // "\".
  OpenKey(FileName, true);
}

template <class TBody>
bool TRegIniFile::InSection(const std::string& Section, bool Create, TBody&& Body) {
  // An empty section means the key that is already current. Body then runs on it, with nothing
  // saved or changed.
  if (Section.empty()) {
    Body();
    return true;
  }
  // The section is resolved like a key name: relative to the current key unless it starts with
  // "\". With "Software\App" current, "Fonts" gives "Software\App\Fonts".
  TRegPath path = ResolvePath(Section);
  if (!(Create ? Store().CreateKey(path) : Store().KeyExists(path))) return false;
  TKeyState saved = SaveKeyState();
  // The saved read-only flag is passed on, so a section of a key opened read-only stays read-only.
  ChangeKey(path, saved.ReadOnly);
  struct TRestore {
    TRegIniFile& Self;
    const TKeyState& State;
    // The current key is restored in a destructor, so it comes back even when Body throws.
    ~TRestore() { Self.RestoreKeyState(State); }
  } restore{*this, saved};
  Body();
  return true;
}

std::string TRegIniFile::ValueText(const std::string& Ident, const std::string& Default) const {
  switch (GetDataType(Ident)) {
    case rdString:
    case rdExpandString: return TRegistry::ReadString(Ident);
    case rdInteger: return IntToStr(TRegistry::ReadInteger(Ident));
    // Binary values and missing values (rdUnknown) both give Default.
    default: return Default;
  }
}

std::string TRegIniFile::ReadString(const std::string& Section, const std::string& Ident,
                                    const std::string& Default) {
  std::string result = Default;
  InSection(Section, false, [&] { result = ValueText(Ident, Default); });
  return result;
}

void TRegIniFile::WriteString(const std::string& Section, const std::string& Ident, const std::string& Value) {
  InSection(Section, true, [&] { TRegistry::WriteString(Ident, Value); });
}

int TRegIniFile::ReadInteger(const std::string& Section, const std::string& Ident, int Default) {
  // The text is parsed as a number. A stored string "abc" or a missing value gives Default, while
  // an integer value 42 comes back as "42" and then as 42.
  return StrToIntDef(ReadString(Section, Ident, ""), Default);
}

void TRegIniFile::WriteInteger(const std::string& Section, const std::string& Ident, int Value) {
  // Numbers are stored as string values, not as registry integers.
  WriteString(Section, Ident, IntToStr(Value));
}

bool TRegIniFile::ReadBool(const std::string& Section, const std::string& Ident, bool Default) {
  // Default becomes 1 or 0, so it survives the round trip. Any nonzero number, such as "2", reads
  // as true.
  return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TRegIniFile::WriteBool(const std::string& Section, const std::string& Ident, bool Value) {
  WriteString(Section, Ident, Value ? "1" : "0");
}

void TRegIniFile::ReadSection(const std::string& Section, TStrings* Strings) {
  // Cleared first, so a missing section leaves the list empty.
  Strings->Clear();
  InSection(Section, false, [&] { GetValueNames(Strings); });
}

void TRegIniFile::ReadSections(TStrings* Strings) { GetKeyNames(Strings); }

void TRegIniFile::ReadSectionValues(const std::string& Section, TStrings* Strings) {
  Strings->BeginUpdate();
  Strings->Clear();
  InSection(Section, false, [&] {
    // The store is asked directly for the section's value names, because InSection has already
    // made the section current.
    for (const auto& name : Store().ValueNames(CurrentStorePath())) {
      TRegDataType type = GetDataType(name);
      // Binary values are left out. Only kinds that ValueText can turn into text are listed.
      if (type == rdString || type == rdExpandString || type == rdInteger)
        Strings->Add(name + "=" + ValueText(name, ""));
    }
  });
  Strings->EndUpdate();
}

// Resolved like any key name. An empty Section names the root key, which the store refuses to
// delete, so nothing happens.
void TRegIniFile::EraseSection(const std::string& Section) { TRegistry::DeleteKey(Section); }

void TRegIniFile::DeleteKey(const std::string& Section, const std::string& Ident) {
  // A missing section, or a section opened read-only, deletes nothing and raises nothing.
  InSection(Section, false, [&] { DeleteValue(Ident); });
}
