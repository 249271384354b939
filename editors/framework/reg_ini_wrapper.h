#pragma once
// TqvRegIniWrapper: one interface over an ini-file object (a TCustomIniFile)
// or a registry object with the ini interface (a TRegIniFile), for layouts
// stored in either. Binary values exist only in the registry; erasing
// sections by prefix only in ini files.
// Unit qvUtils.

#include <string>

#include "platform/core/object.h"

class TCustomIniFile;
class TRegIniFile;
class TStrings;

class TqvRegIniWrapper : public TObject {
public:
  // The wrapped object, not owned.
  TObject* RegIniObject() const { return FRegIniObject; }
  void SetRegIniObject(TObject* Value) { FRegIniObject = Value; }

  // Registry objects only (else 0): reads the value Name of the subkey Key
  // into Buffer, at most BufSize bytes, and answers the bytes read; with
  // BufSize <= 0 answers the value's size without reading; 0 for a missing
  // key or value. The current key is kept.
  int ReadBinaryData(const std::string& Key, const std::string& Name, int BufSize, void* Buffer);
  // Registry objects only: writes BufSize bytes as the value Name of the
  // subkey Key, creating the key. The current key is kept.
  void WriteBinaryData(const std::string& Key, const std::string& Name, int BufSize, const void* Buffer);

  std::string ReadString(const std::string& Section, const std::string& Ident, const std::string& Default);
  void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value);
  int ReadInteger(const std::string& Section, const std::string& Ident, int Default);
  void WriteInteger(const std::string& Section, const std::string& Ident, int Value);
  bool ReadBool(const std::string& Section, const std::string& Ident, bool Default);
  void WriteBool(const std::string& Section, const std::string& Ident, bool Value);
  void ReadSection(const std::string& Section, TStrings* Strings);
  void ReadSections(TStrings* Strings);
  void EraseSection(const std::string& Section);
  // Ini-file objects only: erases every section whose name starts with
  // Prefix, compared exactly.
  void EraseSectionsWithPrefix(const std::string& Prefix);

private:
  TCustomIniFile* Ini() const;
  TRegIniFile* Registry() const;
  // Calls Body with the ini object, else with the registry object.
  template <class TBody>
  auto Either(TBody&& Body) const;

  TObject* FRegIniObject = nullptr;
};
