#pragma once
// TRegIniFile: a registry object with the ini-file interface. Sections are
// subkeys of the key opened at creation (a section starting with "\" is taken
// from the root key, "" is that key itself); numbers and booleans are written
// as string values ("42", "1"/"0") and read back from string or integer
// values, the default standing in for a missing or non-numeric value.

#include <string>

#include "platform/os/registry.h"

class TStrings;

class TRegIniFile : public TRegistry {
  DECLARE_CLASS(TRegIniFile, TRegistry)
public:
  // Opens FileName below HKEY_CURRENT_USER, creating it when missing.
  explicit TRegIniFile(const std::string& FileName);
  TRegIniFile(const std::string& FileName, std::shared_ptr<TRegistryStore> store);

  const std::string& FileName() const { return FFileName; }

  using TRegistry::DeleteKey;
  using TRegistry::ReadBool;
  using TRegistry::ReadInteger;
  using TRegistry::ReadString;
  using TRegistry::WriteBool;
  using TRegistry::WriteInteger;
  using TRegistry::WriteString;

  std::string ReadString(const std::string& Section, const std::string& Ident, const std::string& Default);
  void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value);
  int ReadInteger(const std::string& Section, const std::string& Ident, int Default);
  void WriteInteger(const std::string& Section, const std::string& Ident, int Value);
  bool ReadBool(const std::string& Section, const std::string& Ident, bool Default);
  void WriteBool(const std::string& Section, const std::string& Ident, bool Value);

  // The value names of Section.
  void ReadSection(const std::string& Section, TStrings* Strings);
  // The subkeys of the opened key.
  void ReadSections(TStrings* Strings);
  // "Name=Value" for every value of Section that reads as text.
  void ReadSectionValues(const std::string& Section, TStrings* Strings);
  // Deletes the section's key with its subkeys.
  void EraseSection(const std::string& Section);
  // Deletes one value of Section.
  void DeleteKey(const std::string& Section, const std::string& Ident);

private:
  // Runs Body with Section as the current key and restores the former one;
  // answers false without running it when the section is missing and
  // Create is false.
  template <class TBody>
  bool InSection(const std::string& Section, bool Create, TBody&& Body);
  // The value as text: strings as they are, integers in decimal.
  std::string ValueText(const std::string& Ident, const std::string& Default) const;

  std::string FFileName;
};
