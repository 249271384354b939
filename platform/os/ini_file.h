#pragma once
// The class library's ini-file objects over real ini files (ini_document.h
// for the syntax). TMemIniFile holds the file in memory and writes it back
// on UpdateFile; TIniFile writes every change at once. Both replace the file
// atomically and keep the comments and sections they did not touch.
//
// A bare file name is taken from the current folder. A file that exists but
// cannot be read, or is not text (it holds zero bytes), is reported on stderr
// and in LoadError(); the object starts empty and refuses to write over it.

#include <string>

#include "platform/core/object.h"
#include "platform/os/ini_document.h"

class TStream;
class TStrings;

class TCustomIniFile : public TObject {
  DECLARE_CLASS(TCustomIniFile, TObject)
public:
  explicit TCustomIniFile(std::string FileName) : FFileName(std::move(FileName)) {}

  const std::string& FileName() const { return FFileName; }

  virtual std::string ReadString(const std::string& Section, const std::string& Ident,
                                 const std::string& Default) = 0;
  virtual void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value) = 0;
  // Decimal, or hex after "$" or "0x"; the default for anything else.
  virtual int ReadInteger(const std::string& Section, const std::string& Ident, int Default);
  virtual void WriteInteger(const std::string& Section, const std::string& Ident, int Value);
  // Any integer but 0 is true; written as "1" or "0".
  virtual bool ReadBool(const std::string& Section, const std::string& Ident, bool Default);
  virtual void WriteBool(const std::string& Section, const std::string& Ident, bool Value);
  // With the current decimal separator, as StrToFloat and FloatToStr.
  virtual double ReadFloat(const std::string& Section, const std::string& Ident, double Default);
  virtual void WriteFloat(const std::string& Section, const std::string& Ident, double Value);
  // The value's bytes, written as hex, go into Value at its position, which
  // is kept; answers the number of bytes (0 for a missing or malformed value).
  virtual int ReadBinaryStream(const std::string& Section, const std::string& Ident, TStream* Value);
  // Writes Value's bytes from its position to its end as hex.
  virtual void WriteBinaryStream(const std::string& Section, const std::string& Ident, TStream* Value);

  virtual bool SectionExists(const std::string& Section);
  virtual bool ValueExists(const std::string& Section, const std::string& Ident);
  virtual void ReadSection(const std::string& Section, TStrings* Strings) = 0;
  virtual void ReadSections(TStrings* Strings) = 0;
  virtual void ReadSectionValues(const std::string& Section, TStrings* Strings) = 0;
  virtual void EraseSection(const std::string& Section) = 0;
  virtual void DeleteKey(const std::string& Section, const std::string& Ident) = 0;
  virtual void UpdateFile() = 0;

private:
  std::string FFileName;
};

class TMemIniFile : public TCustomIniFile {
  DECLARE_CLASS(TMemIniFile, TCustomIniFile)
public:
  explicit TMemIniFile(const std::string& FileName);

  // What was wrong with the file when it was read, or "".
  const std::string& LoadError() const { return FLoadError; }

  std::string ReadString(const std::string& Section, const std::string& Ident,
                         const std::string& Default) override;
  // Raises EIniFileException naming the file for a value that an ini line
  // cannot hold (a line break, "=" in the name, "]" in the section).
  void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value) override;
  bool SectionExists(const std::string& Section) override;
  void ReadSection(const std::string& Section, TStrings* Strings) override;
  void ReadSections(TStrings* Strings) override;
  void ReadSectionValues(const std::string& Section, TStrings* Strings) override;
  void EraseSection(const std::string& Section) override;
  void DeleteKey(const std::string& Section, const std::string& Ident) override;
  // Raises EIniFileException naming the file when it cannot be written, or
  // when it was unreadable at the start; the file then stays as it was.
  void UpdateFile() override;

protected:
  TIniDocument& Document() { return FDocument; }

private:
  void Load();

  TIniDocument FDocument;
  std::string FLoadError;
};

class TIniFile : public TMemIniFile {
  DECLARE_CLASS(TIniFile, TMemIniFile)
public:
  using TMemIniFile::TMemIniFile;

  void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value) override;
  void EraseSection(const std::string& Section) override;
  void DeleteKey(const std::string& Section, const std::string& Ident) override;
};
