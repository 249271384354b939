// Unit qvUtils.
#include "editors/framework/reg_ini_wrapper.h"

#include <vector>

#include "platform/core/strings.h"
#include "platform/os/ini_file.h"
#include "platform/os/reg_ini_file.h"

namespace {

// Makes a subkey current for one operation and puts the former key back.
class TSubkeyScope {
public:
  // Records whether the registry has a current key, and its path, before the operation opens its
  // subkey. The destructor can then return to that key on every exit path, including the early
  // returns in ReadBinaryData.
  explicit TSubkeyScope(TRegistry* Registry)
      : FRegistry(Registry), FHad(Registry->HasCurrentKey()), FFormer(Registry->CurrentPath()) {}
  ~TSubkeyScope() {
    // A registry that had a current key reopens it from its recorded path, with a leading
    // backslash. One that had none gets its key closed, so the operation's subkey never stays
    // current.
    if (FHad)
      FRegistry->OpenKey("\\" + FFormer, false);
    else
      FRegistry->CloseKey();
  }
  // Copying is deleted because each copy would restore the former key again when destroyed.
  TSubkeyScope(const TSubkeyScope&) = delete;
  TSubkeyScope& operator=(const TSubkeyScope&) = delete;

private:
  TRegistry* FRegistry;
  bool FHad;
  std::string FFormer;
};

}  // namespace

// Answers null when the wrapped object is null or of another type. Every method chooses its branch
// by this null.
TCustomIniFile* TqvRegIniWrapper::Ini() const { return dynamic_cast<TCustomIniFile*>(FRegIniObject); }

TRegIniFile* TqvRegIniWrapper::Registry() const { return dynamic_cast<TRegIniFile*>(FRegIniObject); }

template <class TBody>
auto TqvRegIniWrapper::Either(TBody&& Body) const {
  // The ini type is tried first, so an object of both types is handled as an ini file. Body is
  // instantiated once per pointer type, and both calls must return the same type for the deduced
  // return type. A null or foreign object throws, unlike the binary methods, which quietly do
  // nothing.
  if (TCustomIniFile* ini = Ini()) return Body(ini);
  TRegIniFile* registry = Registry();
  if (!registry) throw EInvalidOperation("The settings object is neither an ini file nor a registry ini file");
  return Body(registry);
}

int TqvRegIniWrapper::ReadBinaryData(const std::string& Key, const std::string& Name, int BufSize, void* Buffer) {
  TRegIniFile* registry = Registry();
  if (!registry) return 0;
  // Declared before OpenKey, so each of the returns below puts the former key back.
  TSubkeyScope scope(registry);
  if (!registry->OpenKey(Key, false) || !registry->ValueExists(Name)) return 0;
  int size = registry->GetDataSize(Name);
  if (BufSize <= 0) return size;
  // The whole value is read into a buffer of its own size, and only the first BufSize bytes are
  // copied out, so Buffer is not overrun. Example: a 10-byte value with BufSize 4 copies 4 bytes
  // and answers 4.
  std::vector<unsigned char> data(std::size_t(std::max(size, 0)));
  registry->ReadBinaryData(Name, data.data(), size);
  int count = std::min(size, BufSize);
  std::copy_n(data.begin(), count, static_cast<unsigned char*>(Buffer));
  return count;
}

void TqvRegIniWrapper::WriteBinaryData(const std::string& Key, const std::string& Name, int BufSize,
                                       const void* Buffer) {
  TRegIniFile* registry = Registry();
  if (!registry) return;
  TSubkeyScope scope(registry);
  // OpenKey with true creates the subkey. If the open fails, nothing is written and nothing is
  // reported.
  if (registry->OpenKey(Key, true)) registry->WriteBinaryData(Name, Buffer, BufSize);
}

std::string TqvRegIniWrapper::ReadString(const std::string& Section, const std::string& Ident,
                                         const std::string& Default) {
  // The typed reads and writes below all pass straight to the wrapped object through Either, so
  // defaults and conversions are that object's own.
  return Either([&](auto* o) { return o->ReadString(Section, Ident, Default); });
}

void TqvRegIniWrapper::WriteString(const std::string& Section, const std::string& Ident, const std::string& Value) {
  Either([&](auto* o) { o->WriteString(Section, Ident, Value); });
}

int TqvRegIniWrapper::ReadInteger(const std::string& Section, const std::string& Ident, int Default) {
  return Either([&](auto* o) { return o->ReadInteger(Section, Ident, Default); });
}

void TqvRegIniWrapper::WriteInteger(const std::string& Section, const std::string& Ident, int Value) {
  Either([&](auto* o) { o->WriteInteger(Section, Ident, Value); });
}

bool TqvRegIniWrapper::ReadBool(const std::string& Section, const std::string& Ident, bool Default) {
  return Either([&](auto* o) { return o->ReadBool(Section, Ident, Default); });
}

void TqvRegIniWrapper::WriteBool(const std::string& Section, const std::string& Ident, bool Value) {
  Either([&](auto* o) { o->WriteBool(Section, Ident, Value); });
}

void TqvRegIniWrapper::ReadSection(const std::string& Section, TStrings* Strings) {
  Either([&](auto* o) { o->ReadSection(Section, Strings); });
}

void TqvRegIniWrapper::ReadSections(TStrings* Strings) {
  Either([&](auto* o) { o->ReadSections(Strings); });
}

void TqvRegIniWrapper::EraseSection(const std::string& Section) {
  Either([&](auto* o) { o->EraseSection(Section); });
}

void TqvRegIniWrapper::EraseSectionsWithPrefix(const std::string& Prefix) {
  // A registry object is ignored here.
  TCustomIniFile* ini = Ini();
  if (!ini) return;
  TOwned<TStringList> sections(new TStringList);
  // The section names are copied into a list first, so erasing does not disturb the loop over
  // them.
  ini->ReadSections(sections.get());
  for (int i = 0; i < sections->Count(); ++i) {
    std::string name = sections->Strings(i);
    // The match is case-sensitive. A name shorter than Prefix never matches, and an empty Prefix
    // matches, and erases, every section.
    if (name.compare(0, Prefix.size(), Prefix) == 0) ini->EraseSection(name);
  }
}
