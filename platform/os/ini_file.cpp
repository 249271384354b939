/*
 * TCustomIniFile builds its typed reads and writes on ReadString and WriteString. TMemIniFile
 * loads a TIniDocument once in its constructor, changes it in memory and writes its text with
 * WriteFileAtomically in UpdateFile. TIniFile calls UpdateFile after each change. A load error
 * stays in FLoadError for the object's lifetime and makes every UpdateFile throw, so a file that
 * could not be read is never replaced by the empty document.
 */
#include "platform/os/ini_file.h"

#include <cstdio>

#include "platform/core/exceptions.h"
#include "platform/core/numbers.h"
#include "platform/core/streams.h"
#include "platform/core/strings.h"
#include "platform/os/atomic_file.h"
#include "platform/os/escaping.h"
#include "platform/os/fill_strings.h"

IMPLEMENT_ABSTRACT(TCustomIniFile, TObject, nullptr);
IMPLEMENT_ABSTRACT(TMemIniFile, TCustomIniFile, nullptr);
IMPLEMENT_ABSTRACT(TIniFile, TMemIniFile, nullptr);

// --- TCustomIniFile ---

int TCustomIniFile::ReadInteger(const std::string& Section, const std::string& Ident, int Default) {
  return StrToIntDef(ReadString(Section, Ident, ""), Default);
}

void TCustomIniFile::WriteInteger(const std::string& Section, const std::string& Ident, int Value) {
  WriteString(Section, Ident, IntToStr(Value));
}

bool TCustomIniFile::ReadBool(const std::string& Section, const std::string& Ident, bool Default) {
  // Default turns into 1 or 0 for the lookup, so a missing value answers Default, and a stored "2"
  // reads as true.
  return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const std::string& Section, const std::string& Ident, bool Value) {
  WriteString(Section, Ident, Value ? "1" : "0");
}

double TCustomIniFile::ReadFloat(const std::string& Section, const std::string& Ident, double Default) {
  double value;
  return TryStrToFloat(ReadString(Section, Ident, ""), value) ? value : Default;
}

void TCustomIniFile::WriteFloat(const std::string& Section, const std::string& Ident, double Value) {
  WriteString(Section, Ident, FloatToStr(Value));
}

int TCustomIniFile::ReadBinaryStream(const std::string& Section, const std::string& Ident, TStream* Value) {
  auto bytes = HexDecode(ReadString(Section, Ident, ""));
  // An empty or malformed hex value writes nothing to the stream.
  if (!bytes || bytes->empty()) return 0;
  int64_t position = Value->Position();
  Value->WriteBuffer(bytes->data(), static_cast<int64_t>(bytes->size()));
  // The position goes back to where the bytes start, so the caller can read them at once.
  Value->SetPosition(position);
  return static_cast<int>(bytes->size());
}

void TCustomIniFile::WriteBinaryStream(const std::string& Section, const std::string& Ident, TStream* Value) {
  // Only the bytes from the current position to the end are taken; a stream already at its end
  // gives an empty value.
  std::string bytes(static_cast<size_t>(Value->Size() - Value->Position()), '\0');
  Value->ReadBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  WriteString(Section, Ident, HexEncode(bytes));
}

bool TCustomIniFile::SectionExists(const std::string& Section) {
  TStringList idents;
  // Here a section counts only when it holds a value; TMemIniFile overrides this to go by the
  // header.
  ReadSection(Section, &idents);
  return idents.Count() > 0;
}

bool TCustomIniFile::ValueExists(const std::string& Section, const std::string& Ident) {
  TStringList idents;
  ReadSection(Section, &idents);
  return idents.IndexOf(Ident) >= 0;
}

// --- TMemIniFile ---

TMemIniFile::TMemIniFile(const std::string& FileName) : TCustomIniFile(FileName) { Load(); }

void TMemIniFile::Load() {
  std::optional<std::string> text;
  try {
    text = ReadWholeFile(FileName());
    // A zero byte marks the file as not text; text is still set, but the check below stops it from
    // being parsed.
    if (text && text->find('\0') != std::string::npos) FLoadError = FileName() + ": not an ini file";
  } catch (const Exception& e) {
    // A missing file is no error: text stays empty, and the document starts empty without a load
    // error.
    FLoadError = e.Message();
  }
  if (!FLoadError.empty()) {
    std::fprintf(stderr, "%s; starting empty\n", FLoadError.c_str());
    return;
  }
  if (text) FDocument.Parse(*text);
}

std::string TMemIniFile::ReadString(const std::string& Section, const std::string& Ident,
                                    const std::string& Default) {
  return FDocument.Read(Section, Ident).value_or(Default);
}

void TMemIniFile::WriteString(const std::string& Section, const std::string& Ident, const std::string& Value) {
  std::string refusal = TIniDocument::WriteRefusal(Section, Ident, Value);
  // The refusal comes before the document is touched, so the document is left unchanged.
  if (!refusal.empty()) throw EIniFileException(FileName() + ": " + refusal);
  FDocument.Write(Section, Ident, Value);
}

bool TMemIniFile::SectionExists(const std::string& Section) { return FDocument.SectionExists(Section); }

void TMemIniFile::ReadSection(const std::string& Section, TStrings* Strings) {
  FillStrings(Strings, FDocument.Idents(Section));
}

void TMemIniFile::ReadSections(TStrings* Strings) { FillStrings(Strings, FDocument.Sections()); }

void TMemIniFile::ReadSectionValues(const std::string& Section, TStrings* Strings) {
  std::vector<std::string> lines;
  // The pairs are rebuilt as "name=value" without quotes, so a line here can differ from the one
  // in the file.
  for (const auto& [name, value] : FDocument.Values(Section)) lines.push_back(name + "=" + value);
  FillStrings(Strings, lines);
}

void TMemIniFile::EraseSection(const std::string& Section) { FDocument.EraseSection(Section); }

void TMemIniFile::DeleteKey(const std::string& Section, const std::string& Ident) {
  FDocument.DeleteKey(Section, Ident);
}

void TMemIniFile::UpdateFile() {
  // Refused for as long as the load failed, whatever has been written since.
  if (!FLoadError.empty()) throw EIniFileException(FLoadError + "; it is not overwritten");
  try {
    WriteFileAtomically(FileName(), FDocument.Text());
  } catch (const Exception& e) {
    // The message of the write error, which names the file, is kept.
    throw EIniFileException(e.Message());
  }
}

// --- TIniFile ---

void TIniFile::WriteString(const std::string& Section, const std::string& Ident, const std::string& Value) {
  TMemIniFile::WriteString(Section, Ident, Value);
  // The document changes first; if UpdateFile then throws, memory holds the new value while the
  // file does not.
  UpdateFile();
}

void TIniFile::EraseSection(const std::string& Section) {
  // The file is written only when something was actually removed.
  if (Document().EraseSection(Section)) UpdateFile();
}

void TIniFile::DeleteKey(const std::string& Section, const std::string& Ident) {
  if (Document().DeleteKey(Section, Ident)) UpdateFile();
}
