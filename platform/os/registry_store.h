#pragma once
// The store behind TRegistry: a tree of keys holding typed values, kept in
// one text file per user and replaced atomically when written.
//
// Key and value names are compared without case and keep the case they were
// created with. Subkeys are listed in name order, values in creation order.
// The first level of the tree holds the hives ("HKEY_CURRENT_USER",
// "HKEY_LOCAL_MACHINE"); a hive always exists and is never deleted.
//
// File format (UTF-8 text, one record a line, fields separated by one tab):
//   orgchart-registry <tab> 1                    first line: magic and version
//   key <tab> hive <tab> name <tab> ...           a key, by its full path
//   value <tab> name <tab> kind <tab> data        a value of the last key line
// kind is "string", "expand" (a string with environment references),
// "integer" (a 32-bit unsigned number in decimal) or "binary" (the bytes in
// lowercase hex, two digits a byte). Names and string data are escaped:
// "\\" for a backslash, "\t", "\n", "\r", and "\xHH" for any other byte below
// 0x20 and for 0x7F; every other byte stands for itself. Every key has a key
// line, parents before children; empty lines and lines starting with "#" are
// ignored. Anything else makes the file damaged.
//
// A damaged or unreadable file is reported on stderr and in LoadError(),
// renamed to "<file>.damaged" (when its folder allows) so that the next
// write does not destroy it, and the store starts empty.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Value kinds, in the class library's order.
enum TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

struct TRegValue {
  TRegDataType Type = rdUnknown;
  // Text for the string kinds, four little-endian bytes for integers, the
  // bytes themselves for binary values.
  std::string Data;

  static TRegValue String(std::string text, TRegDataType type = rdString);
  static TRegValue Integer(std::uint32_t value);
  static TRegValue Binary(std::string bytes);
  std::uint32_t AsInteger() const;
};

// A full key path: the hive first, then one name per level.
using TRegPath = std::vector<std::string>;

class TRegistryStore {
public:
  // The store every TRegistry uses unless told otherwise; created on first
  // use over DefaultFileName().
  static std::shared_ptr<TRegistryStore> Default();
  // Replaces the process's store (tests) and answers the former one.
  static std::shared_ptr<TRegistryStore> SetDefault(std::shared_ptr<TRegistryStore> store);
  // $ORGCHART_REGISTRY_FILE when set, else
  // ($XDG_CONFIG_HOME or ~/.config)/orgchart/registry.txt.
  static std::string DefaultFileName();

  static std::shared_ptr<TRegistryStore> CreateInMemory();
  // Loads `fileName` now; a missing file gives an empty store.
  static std::shared_ptr<TRegistryStore> CreateOnFile(std::string fileName);

  TRegistryStore(const TRegistryStore&) = delete;
  TRegistryStore& operator=(const TRegistryStore&) = delete;
  ~TRegistryStore();

  const std::string& FileName() const { return FFileName; }
  // What was wrong with the file when it was loaded, or "".
  const std::string& LoadError() const { return FLoadError; }

  // True for any hive.
  bool KeyExists(const TRegPath& path) const;
  // Creates the key and any missing parent; false for an empty path.
  bool CreateKey(const TRegPath& path);
  // Deletes the key with its subkeys; false when it does not exist or is a hive.
  bool DeleteKey(const TRegPath& path);
  std::vector<std::string> KeyNames(const TRegPath& path) const;
  std::vector<std::string> ValueNames(const TRegPath& path) const;

  std::optional<TRegValue> ReadValue(const TRegPath& path, std::string_view name) const;
  // False when the key does not exist.
  bool WriteValue(const TRegPath& path, std::string_view name, TRegValue value);
  bool DeleteValue(const TRegPath& path, std::string_view name);

  // Writes the file when anything changed since the last write. Raises
  // ERegistryException naming the file; the former file then stays as it was.
  void Flush();

private:
  struct TNameLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };
  struct TKey {
    using TValues = std::vector<std::pair<std::string, TRegValue>>;
    std::map<std::string, std::unique_ptr<TKey>, TNameLess> SubKeys;
    TValues Values;

    TValues::iterator FindValue(std::string_view name);
  };

  explicit TRegistryStore(std::string fileName);
  void Load();
  void ReportDamage(const std::string& reason);
  void Parse(std::string_view text);
  const TKey* Find(const TRegPath& path) const;
  TKey* Find(const TRegPath& path);
  TKey& Ensure(const TRegPath& path);
  // The file's text; called with FLock held.
  std::string Serialize() const;
  void SerializeKey(const TKey& key, TRegPath& path, std::string& out) const;

  // Flushes one at a time, so that an older text never replaces a newer one.
  std::mutex FFlushLock;
  mutable std::mutex FLock;
  std::string FFileName;
  std::string FLoadError;
  TKey FRoot;
  bool FChanged = false;
};
