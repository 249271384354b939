/*
 * Keeps a current key as a "\"-separated path below the chosen hive. Every key or value call is
 * turned into a full store path, with the hive name first, and handed to the shared
 * TRegistryStore; this object holds no keys or values itself. Typed reads check the stored kind
 * and raise ERegistryException on a mismatch. Writes raise when the key is read-only or the store
 * refuses. Pending changes go to the store's file when the object is destroyed, and on CloseKey
 * when LazyWrite is off.
 */
#include "platform/os/registry.h"

#include <cstdio>
#include <cstring>

#include "platform/core/exceptions.h"
#include "platform/core/strings.h"
#include "platform/os/fill_strings.h"
#include "platform/os/registry_path.h"

IMPLEMENT_ABSTRACT(TRegistry, TObject, nullptr);

namespace {

[[noreturn]] void ReadError(const std::string& name) {
  throw ERegistryException("Invalid data type for '" + name + "'");
}

[[noreturn]] void WriteError(const std::string& name) {
  throw ERegistryException("Failed to set data for '" + name + "'");
}

}  // namespace

TRegistry::TRegistry() : TRegistry(TRegistryStore::Default()) {}

TRegistry::TRegistry(std::shared_ptr<TRegistryStore> store) : FStore(std::move(store)) {}

TRegistry::~TRegistry() { FlushReporting(); }

// Catches the store's exceptions so that neither the destructor nor CloseKey raises. The message
// goes to stderr instead.
void TRegistry::FlushReporting() noexcept {
  try {
    FStore->Flush();
  } catch (const Exception& e) {
    std::fprintf(stderr, "%s\n", e.Message().c_str());
  }
}

void TRegistry::SetRootKey(HKEY Value) {
  if (Value != HKEY_CURRENT_USER && Value != HKEY_LOCAL_MACHINE)
    throw ERegistryException("Unsupported root key " + std::to_string(Value));
  // The key is closed first, so a path opened under one hive is never reused under the other.
  CloseKey();
  FRootKey = Value;
}

std::string TRegistry::HiveName() const {
  // This name is the first element of every store path this object builds.
  return FRootKey == HKEY_LOCAL_MACHINE ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER";
}

// --- keys ---

TRegPath TRegistry::ResolvePath(const std::string& Key) const {
  // Only a nonempty key that does not start with "\" is relative. With "Software" current, "App"
  // resolves to {HKEY_CURRENT_USER, Software, App}, while "\App" and "" start from
  // {HKEY_CURRENT_USER}.
  bool relative = !Key.empty() && Key[0] != '\\';
  TRegPath path = relative ? CurrentStorePath() : TRegPath{HiveName()};
  AppendRegistryKeyNames(path, Key);
  return path;
}

TRegPath TRegistry::CurrentStorePath() const {
  TRegPath path{HiveName()};
  // With no key open, FCurrentPath is "", so the path is just the hive.
  AppendRegistryKeyNames(path, FCurrentPath);
  return path;
}

void TRegistry::ChangeKey(const TRegPath& Path, bool ReadOnly) {
  FCurrentPath.clear();
  // Path[0] is the hive name and is dropped. {HKEY_CURRENT_USER, Software, App} becomes
  // "Software\App", and the hive alone becomes "".
  for (size_t i = 1; i < Path.size(); ++i) FCurrentPath += (i > 1 ? "\\" : "") + Path[i];
  FHasCurrentKey = true;
  FReadOnly = ReadOnly;
}

void TRegistry::RestoreKeyState(const TKeyState& State) {
  FHasCurrentKey = State.HasCurrentKey;
  FReadOnly = State.ReadOnly;
  FCurrentPath = State.Path;
}

bool TRegistry::OpenKey(const std::string& Key, bool CanCreate) {
  TRegPath path = ResolvePath(Key);
  // The store's CreateKey also answers true for a key that already exists. A key opened this way
  // is always writable.
  bool opened = CanCreate ? FStore->CreateKey(path) : FStore->KeyExists(path);
  if (opened) ChangeKey(path, false);
  return opened;
}

bool TRegistry::OpenKeyReadOnly(const std::string& Key) {
  TRegPath path = ResolvePath(Key);
  if (!FStore->KeyExists(path)) return false;
  ChangeKey(path, true);
  return true;
}

void TRegistry::CloseKey() {
  FHasCurrentKey = false;
  FReadOnly = false;
  FCurrentPath.clear();
  // With LazyWrite on, changes wait for a later flush or for the destructor.
  if (!FLazyWrite) FlushReporting();
}

bool TRegistry::CreateKey(const std::string& Key) { return FStore->CreateKey(ResolvePath(Key)); }

bool TRegistry::KeyExists(const std::string& Key) const { return FStore->KeyExists(ResolvePath(Key)); }

// An empty Key resolves to the hive alone, which the store refuses to delete.
bool TRegistry::DeleteKey(const std::string& Key) { return FStore->DeleteKey(ResolvePath(Key)); }

void TRegistry::GetKeyNames(TStrings* Strings) const { FillStrings(Strings, FStore->KeyNames(CurrentStorePath())); }

// --- values ---

bool TRegistry::ValueExists(const std::string& Name) const {
  return FStore->ReadValue(CurrentStorePath(), Name).has_value();
}

bool TRegistry::DeleteValue(const std::string& Name) {
  // A read-only key answers false here instead of raising, unlike the write methods.
  return !FReadOnly && FStore->DeleteValue(CurrentStorePath(), Name);
}

void TRegistry::GetValueNames(TStrings* Strings) const {
  FillStrings(Strings, FStore->ValueNames(CurrentStorePath()));
}

TRegDataType TRegistry::GetDataType(const std::string& Name) const {
  auto value = FStore->ReadValue(CurrentStorePath(), Name);
  return value ? value->Type : rdUnknown;
}

int TRegistry::GetDataSize(const std::string& Name) const {
  auto value = FStore->ReadValue(CurrentStorePath(), Name);
  if (!value) return -1;
  bool text = value->Type == rdString || value->Type == rdExpandString;
  // Counts the terminating zero for text. A string "abc" gives 4, and an integer gives its four
  // bytes.
  return static_cast<int>(value->Data.size()) + (text ? 1 : 0);
}

TRegValue TRegistry::ReadTyped(const std::string& Name, TRegDataType Type) const {
  auto value = FStore->ReadValue(CurrentStorePath(), Name);
  // A missing value and a value of another kind raise the same error.
  if (!value || value->Type != Type) ReadError(Name);
  return *value;
}

std::string TRegistry::ReadString(const std::string& Name) const {
  auto value = FStore->ReadValue(CurrentStorePath(), Name);
  if (!value) return "";
  if (value->Type != rdString && value->Type != rdExpandString) ReadError(Name);
  return value->Data;
}

int TRegistry::ReadInteger(const std::string& Name) const {
  // The stored 32 bits are reread as signed. 0xFFFFFFFF, written by WriteInteger(-1), reads back
  // as -1.
  return static_cast<std::int32_t>(ReadTyped(Name, rdInteger).AsInteger());
}

bool TRegistry::ReadBool(const std::string& Name) const { return ReadInteger(Name) != 0; }

double TRegistry::ReadFloat(const std::string& Name) const {
  TRegValue value = ReadTyped(Name, rdBinary);
  double result;
  // The value must hold exactly the bytes of a double, as WriteFloat stores them. Any other size
  // raises.
  if (value.Data.size() != sizeof result) ReadError(Name);
  std::memcpy(&result, value.Data.data(), sizeof result);
  return result;
}

int TRegistry::ReadBinaryData(const std::string& Name, void* Buffer, int BufSize) const {
  auto value = FStore->ReadValue(CurrentStorePath(), Name);
  if (!value) return 0;
  int size = static_cast<int>(value->Data.size());
  if (value->Type != rdBinary || size > BufSize) ReadError(Name);
  // Buffer is not touched when the value is empty.
  if (size > 0) std::memcpy(Buffer, value->Data.data(), static_cast<size_t>(size));
  return size;
}

void TRegistry::WriteValue(const std::string& Name, TRegValue Value) {
  // A read-only key raises before the store is asked. The store answers false for a key that no
  // longer exists below the hive.
  if (FReadOnly || !FStore->WriteValue(CurrentStorePath(), Name, std::move(Value))) WriteError(Name);
}

void TRegistry::WriteString(const std::string& Name, const std::string& Value) {
  WriteValue(Name, TRegValue::String(Value));
}

void TRegistry::WriteExpandString(const std::string& Name, const std::string& Value) {
  WriteValue(Name, TRegValue::String(Value, rdExpandString));
}

void TRegistry::WriteInteger(const std::string& Name, int Value) {
  // A negative value is kept as its 32-bit pattern, so ReadInteger gives it back unchanged.
  WriteValue(Name, TRegValue::Integer(static_cast<std::uint32_t>(Value)));
}

void TRegistry::WriteBool(const std::string& Name, bool Value) { WriteInteger(Name, Value ? 1 : 0); }

void TRegistry::WriteFloat(const std::string& Name, double Value) {
  WriteBinaryData(Name, &Value, sizeof Value);
}

void TRegistry::WriteBinaryData(const std::string& Name, const void* Buffer, int BufSize) {
  // A negative size raises before Buffer is read.
  if (BufSize < 0) WriteError(Name);
  WriteValue(Name, TRegValue::Binary(std::string(static_cast<const char*>(Buffer), static_cast<size_t>(BufSize))));
}
