#pragma once
// TRegistry: the class library's registry object over the project's own
// registry store (registry_store.h). Key paths use "\" between names; a path
// starting with "\" is taken from the root key, any other from the current
// key (from the root key when none is open). Empty names between separators
// are skipped, so "\" and "" name the root key itself.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/datetime.h"
#include "platform/core/object.h"
#include "platform/os/registry_store.h"

class TStrings;

using HKEY = std::uint32_t;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001;
constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002;

class TRegistry : public TObject {
  DECLARE_CLASS(TRegistry, TObject)
public:
  // Over the process's store (TRegistryStore::Default()).
  TRegistry();
  explicit TRegistry(std::shared_ptr<TRegistryStore> store);
  // Writes pending changes to the store's file; a failure is reported on
  // stderr, never raised.
  ~TRegistry() override;

  // HKEY_CURRENT_USER (the default) or HKEY_LOCAL_MACHINE; setting it closes
  // the current key. Raises ERegistryException for another root.
  HKEY RootKey() const { return FRootKey; }
  void SetRootKey(HKEY Value);
  // With LazyWrite off, CloseKey writes the store's file at once.
  bool LazyWrite() const { return FLazyWrite; }
  void SetLazyWrite(bool Value) { FLazyWrite = Value; }

  // The open key below the root, without a leading "\"; "" when none is open
  // or the root itself is.
  const std::string& CurrentPath() const { return FCurrentPath; }
  bool HasCurrentKey() const { return FHasCurrentKey; }

  // Makes Key current; with CanCreate a missing key is created. False when the
  // key does not exist and may not be created; the current key then stays.
  bool OpenKey(const std::string& Key, bool CanCreate);
  // Opens an existing key for reading only: writes to it raise.
  bool OpenKeyReadOnly(const std::string& Key);
  void CloseKey();
  bool CreateKey(const std::string& Key);
  bool KeyExists(const std::string& Key) const;
  // Deletes Key with all its subkeys. The root key is never deleted.
  bool DeleteKey(const std::string& Key);
  void GetKeyNames(TStrings* Strings) const;

  // Values of the current key (of the root key when none is open).
  bool ValueExists(const std::string& Name) const;
  bool DeleteValue(const std::string& Name);
  void GetValueNames(TStrings* Strings) const;
  // rdUnknown when the value does not exist.
  TRegDataType GetDataType(const std::string& Name) const;
  // In bytes, a string counting its terminating zero; -1 when missing.
  int GetDataSize(const std::string& Name) const;

  // The read errors: ERegistryException "Invalid data type for 'Name'" when
  // the value is of another kind; missing strings read as "", missing
  // numbers raise the same error.
  std::string ReadString(const std::string& Name) const;
  int ReadInteger(const std::string& Name) const;
  bool ReadBool(const std::string& Name) const;
  double ReadFloat(const std::string& Name) const;
  TDateTime ReadDateTime(const std::string& Name) const { return ReadFloat(Name); }
  // Copies the binary value into Buffer and answers its size; 0 when the
  // value is missing; raises when it is of another kind or above BufSize.
  int ReadBinaryData(const std::string& Name, void* Buffer, int BufSize) const;

  // The write error: ERegistryException "Failed to set data for 'Name'"
  // when the key is read-only or no longer exists.
  void WriteString(const std::string& Name, const std::string& Value);
  void WriteExpandString(const std::string& Name, const std::string& Value);
  void WriteInteger(const std::string& Name, int Value);
  // An integer 0 or 1.
  void WriteBool(const std::string& Name, bool Value);
  // The eight bytes of the double as a binary value.
  void WriteFloat(const std::string& Name, double Value);
  void WriteDateTime(const std::string& Name, TDateTime Value) { WriteFloat(Name, Value); }
  void WriteBinaryData(const std::string& Name, const void* Buffer, int BufSize);

  TRegistryStore& Store() const { return *FStore; }

protected:
  struct TKeyState {
    bool HasCurrentKey;
    bool ReadOnly;
    std::string Path;
  };
  TKeyState SaveKeyState() const { return {FHasCurrentKey, FReadOnly, FCurrentPath}; }
  void RestoreKeyState(const TKeyState& State);
  // The full store path of Key as OpenKey resolves it.
  TRegPath ResolvePath(const std::string& Key) const;
  TRegPath CurrentStorePath() const;
  // Makes the resolved path current without checking it.
  void ChangeKey(const TRegPath& Path, bool ReadOnly);

private:
  std::string HiveName() const;
  TRegValue ReadTyped(const std::string& Name, TRegDataType Type) const;
  void WriteValue(const std::string& Name, TRegValue Value);
  void FlushReporting() noexcept;

  std::shared_ptr<TRegistryStore> FStore;
  HKEY FRootKey = HKEY_CURRENT_USER;
  bool FLazyWrite = true;
  bool FHasCurrentKey = false;
  bool FReadOnly = false;
  std::string FCurrentPath;
};
