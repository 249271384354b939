/*
 * Holds the registry as a tree of keys in memory. The first level of the tree holds the hive
 * names, and each key keeps its values in insertion order. A store on a file loads it once at
 * creation. Every mutating call takes FLock and sets FChanged. Flush turns the tree into lines of
 * tab-separated records and writes them atomically. The process shares one default store, created
 * on first request from a file chosen by an environment variable or the user's configuration
 * folder.
 */
#include "platform/os/registry_store.h"

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

#include "platform/core/exceptions.h"
#include "platform/core/text.h"
#include "platform/os/atomic_file.h"
#include "platform/os/escaping.h"
#include "platform/os/user_folders.h"

namespace {

// Serialize writes this line first, and Parse refuses a file whose first line differs.
constexpr std::string_view kMagic = "orgchart-registry\t1";

// Guards DefaultStore. The store stays null until Default creates it or SetDefault installs one.
std::mutex& DefaultLock() {
  static std::mutex lock;
  return lock;
}

std::shared_ptr<TRegistryStore>& DefaultStore() {
  static std::shared_ptr<TRegistryStore> store;
  return store;
}

void MakeFolders(const std::string& fileName) {
  // Makes every parent folder of fileName. For "/a/b/registry.txt" it calls mkdir on "/a" and then
  // "/a/b". The search starts past the first character, so a leading "/" is never passed on its
  // own.
  for (size_t slash = fileName.find('/', 1); slash != std::string::npos; slash = fileName.find('/', slash + 1))
    ::mkdir(fileName.substr(0, slash).c_str(), 0700);
}

// At least one field always comes back. "a\tb\t" gives "a", "b" and "".
std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    size_t tab = line.find('\t');
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return fields;
    line.remove_prefix(tab + 1);
  }
}

// Thrown only while parsing. Load catches it, reports the file as damaged and starts empty.
struct TDamage {
  std::string Reason;
};

std::string Unescaped(std::string_view field) {
  auto text = UnescapeField(field);
  if (!text) throw TDamage{"bad escape"};
  return *text;
}

std::uint32_t ParseDword(std::string_view digits) {
  // Up to ten digits, summed in 64 bits so that "9999999999" cannot wrap before the range check.
  // "4294967296", a sign or a blank is refused.
  if (digits.empty() || digits.size() > 10) throw TDamage{"bad integer"};
  std::uint64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') throw TDamage{"bad integer"};
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  if (value > 0xFFFFFFFFu) throw TDamage{"bad integer"};
  return static_cast<std::uint32_t>(value);
}

// The inverse of FormatValue. Data is unescaped for text kinds and hex-decoded for binary.
TRegValue ParseValue(std::string_view kind, std::string_view data) {
  if (kind == "string") return TRegValue::String(Unescaped(data));
  if (kind == "expand") return TRegValue::String(Unescaped(data), rdExpandString);
  if (kind == "integer") return TRegValue::Integer(ParseDword(data));
  if (kind == "binary") {
    auto bytes = HexDecode(data);
    if (!bytes) throw TDamage{"bad binary data"};
    return TRegValue::Binary(std::move(*bytes));
  }
  throw TDamage{"unknown value kind"};
}

std::string FormatValue(const TRegValue& value) {
  switch (value.Type) {
    case rdString: return "string\t" + EscapeField(value.Data);
    case rdExpandString: return "expand\t" + EscapeField(value.Data);
    // Integers are written unsigned, so a value stored from -1 appears as "4294967295".
    case rdInteger: return "integer\t" + std::to_string(value.AsInteger());
    // Every kind other than string, expand and integer is written as binary.
    default: return "binary\t" + HexEncode(value.Data);
  }
}

}  // namespace

TRegValue TRegValue::String(std::string text, TRegDataType type) { return {type, std::move(text)}; }

TRegValue TRegValue::Integer(std::uint32_t value) {
  std::string bytes(4, '\0');
  // Little-endian: 0x01020304 is stored as bytes 04 03 02 01.
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  return {rdInteger, std::move(bytes)};
}

TRegValue TRegValue::Binary(std::string bytes) { return {rdBinary, std::move(bytes)}; }

std::uint32_t TRegValue::AsInteger() const {
  std::uint32_t value = 0;
  // Reads at most four bytes. Shorter data supplies only the low bytes, and longer data is cut
  // off.
  for (size_t i = 0; i < 4 && i < Data.size(); ++i)
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(Data[i])) << (8 * i);
  return value;
}

bool TRegistryStore::TNameLess::operator()(std::string_view a, std::string_view b) const {
  // Orders names without regard to case.
  return AnsiCompareText(a, b) < 0;
}

// A linear search that ignores case, so values keep their insertion order, and "Width" finds a
// value stored as "WIDTH".
auto TRegistryStore::TKey::FindValue(std::string_view name) -> TValues::iterator {
  for (auto it = Values.begin(); it != Values.end(); ++it)
    if (SameText(it->first, name)) return it;
  return Values.end();
}

// --- the process's store ---

std::shared_ptr<TRegistryStore> TRegistryStore::Default() {
  std::lock_guard guard(DefaultLock());
  // Created and loaded only once. Later calls share the same store.
  if (!DefaultStore()) DefaultStore() = CreateOnFile(DefaultFileName());
  return DefaultStore();
}

std::shared_ptr<TRegistryStore> TRegistryStore::SetDefault(std::shared_ptr<TRegistryStore> store) {
  std::lock_guard guard(DefaultLock());
  // Answers the store it replaces, so a caller can put it back later. Installing null makes the
  // next Default load the file again.
  std::swap(DefaultStore(), store);
  return store;
}

std::string TRegistryStore::DefaultFileName() {
  const char* explicitFile = std::getenv("ORGCHART_REGISTRY_FILE");
  // An empty variable counts as unset.
  if (explicitFile && *explicitFile) return explicitFile;
  return UserConfigFolder() + "/registry.txt";
}

std::shared_ptr<TRegistryStore> TRegistryStore::CreateInMemory() {
  // An empty file name makes Flush return at once, so this store never touches the disk.
  return std::shared_ptr<TRegistryStore>(new TRegistryStore(""));
}

std::shared_ptr<TRegistryStore> TRegistryStore::CreateOnFile(std::string fileName) {
  std::shared_ptr<TRegistryStore> store(new TRegistryStore(std::move(fileName)));
  // Loaded before the store is handed out, so callers never see a half-filled tree.
  store->Load();
  return store;
}

TRegistryStore::TRegistryStore(std::string fileName) : FFileName(std::move(fileName)) {}

TRegistryStore::~TRegistryStore() = default;

// --- loading and writing ---

void TRegistryStore::Load() {
  std::optional<std::string> text;
  try {
    // No file, signalled by an empty answer, gives an empty store without any report. A read error
    // is reported as damage.
    text = ReadWholeFile(FFileName);
  } catch (const Exception& e) {
    ReportDamage(e.Message());
    return;
  }
  if (!text) return;
  try {
    Parse(*text);
  } catch (const TDamage& damage) {
    // Whatever was parsed before the damaged line is thrown away, so no partial tree is kept.
    FRoot.SubKeys.clear();
    ReportDamage(damage.Reason);
  }
  // Ensure set FChanged while parsing. Clearing it keeps an unchanged store from being rewritten
  // by its first Flush.
  FChanged = false;
}

void TRegistryStore::ReportDamage(const std::string& reason) {
  std::string keptAs = FFileName + ".damaged";
  // The damaged contents are kept under ".damaged" before the next Flush writes to FFileName.
  bool kept = std::rename(FFileName.c_str(), keptAs.c_str()) == 0;
  FLoadError = FFileName + ": damaged registry store (" + reason + ")";
  std::fprintf(stderr, "%s; %s, starting empty\n", FLoadError.c_str(),
               kept ? ("kept as " + keptAs).c_str() : "left in place");
}

// Reads line by line, including a final line with no newline. A "key" record makes its key
// current, creating it if needed. The "value" records that follow belong to that key, and a value
// before any key is an unreadable record. Blank lines and lines starting with "#" are skipped.
void TRegistryStore::Parse(std::string_view text) {
  TKey* current = nullptr;
  int lineNumber = 0;
  try {
    while (!text.empty()) {
      size_t end = text.find('\n');
      std::string_view line = text.substr(0, end);
      text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
      if (++lineNumber == 1) {
        if (line != kMagic) throw TDamage{"not a registry store"};
        continue;
      }
      if (line.empty() || line[0] == '#') continue;
      auto fields = SplitFields(line);
      if (fields[0] == "key" && fields.size() >= 2) {
        TRegPath path;
        // The first name is the hive, as Serialize writes each path from the hive down.
        for (size_t i = 1; i < fields.size(); ++i) path.push_back(Unescaped(fields[i]));
        for (const auto& name : path)
          if (name.empty()) throw TDamage{"empty key name"};
        current = &Ensure(path);
      } else if (fields[0] == "value" && fields.size() == 4 && current) {
        std::string name = Unescaped(fields[1]);
        auto it = current->FindValue(name);
        // A second value whose name matches without regard to case makes the file damaged.
        if (it != current->Values.end()) throw TDamage{"value listed twice"};
        current->Values.emplace_back(std::move(name), ParseValue(fields[2], fields[3]));
      } else {
        throw TDamage{"unreadable record"};
      }
    }
    // Text with no lines at all is damage, not an empty store.
    if (lineNumber == 0) throw TDamage{"empty file"};
  } catch (TDamage& damage) {
    damage.Reason = "line " + std::to_string(lineNumber) + ": " + damage.Reason;
    throw;
  }
}

std::string TRegistryStore::Serialize() const {
  std::string out(kMagic);
  out += '\n';
  TRegPath path;
  // Each hive is written first, followed by its subkeys depth-first. A parent's record therefore
  // always comes before its children's.
  for (const auto& [name, hive] : FRoot.SubKeys) {
    path.assign(1, name);
    SerializeKey(*hive, path, out);
  }
  return out;
}

void TRegistryStore::SerializeKey(const TKey& key, TRegPath& path, std::string& out) const {
  out += "key";
  for (const auto& name : path) out += '\t' + EscapeField(name);
  out += '\n';
  for (const auto& [name, value] : key.Values) out += "value\t" + EscapeField(name) + '\t' + FormatValue(value) + '\n';
  for (const auto& [name, sub] : key.SubKeys) {
    // One path vector is shared down the recursion. Each name pushed here is popped after its
    // subtree is written.
    path.push_back(name);
    SerializeKey(*sub, path, out);
    path.pop_back();
  }
}

void TRegistryStore::Flush() {
  if (FFileName.empty()) return;
  // FFlushLock keeps two flushes from writing the file at the same time. FLock is held only while
  // the text is built, so other calls can go on during the file write.
  std::lock_guard flushing(FFlushLock);
  std::string text;
  {
    std::lock_guard guard(FLock);
    if (!FChanged) return;
    text = Serialize();
    // Cleared before writing. A change made during the write sets the flag again and is saved by
    // the next Flush.
    FChanged = false;
  }
  try {
    MakeFolders(FFileName);
    WriteFileAtomically(FFileName, text);
  } catch (const Exception& e) {
    std::lock_guard guard(FLock);
    // The flag is set again so that the next Flush retries the write. The error is raised again as
    // a registry error.
    FChanged = true;
    throw ERegistryException(e.Message());
  }
}

// --- keys and values ---

const TRegistryStore::TKey* TRegistryStore::Find(const TRegPath& path) const {
  // Starts at the root, so an empty path answers the root itself.
  const TKey* key = &FRoot;
  for (const auto& name : path) {
    auto it = key->SubKeys.find(name);
    if (it == key->SubKeys.end()) return nullptr;
    key = it->second.get();
  }
  return key;
}

TRegistryStore::TKey* TRegistryStore::Find(const TRegPath& path) {
  return const_cast<TKey*>(static_cast<const TRegistryStore*>(this)->Find(path));
}

TRegistryStore::TKey& TRegistryStore::Ensure(const TRegPath& path) {
  TKey* key = &FRoot;
  for (const auto& name : path) {
    auto& slot = key->SubKeys[name];
    if (!slot) {
      slot = std::make_unique<TKey>();
      // Marks the store as changed only when a key was actually created.
      FChanged = true;
    }
    key = slot.get();
  }
  return *key;
}

bool TRegistryStore::KeyExists(const TRegPath& path) const {
  std::lock_guard guard(FLock);
  // A one-name path is a hive and counts as existing even before anything is stored under it. An
  // empty path does not exist.
  return path.size() == 1 || (path.size() > 1 && Find(path));
}

bool TRegistryStore::CreateKey(const TRegPath& path) {
  std::lock_guard guard(FLock);
  // Refuses only the empty path. An existing key also answers true.
  if (path.empty()) return false;
  Ensure(path);
  return true;
}

bool TRegistryStore::DeleteKey(const TRegPath& path) {
  std::lock_guard guard(FLock);
  // The root and the hives are never deleted. Erasing the last name removes the key with its whole
  // subtree.
  if (path.size() < 2) return false;
  TKey* parent = Find(TRegPath(path.begin(), path.end() - 1));
  if (!parent || !parent->SubKeys.erase(path.back())) return false;
  FChanged = true;
  return true;
}

std::vector<std::string> TRegistryStore::KeyNames(const TRegPath& path) const {
  std::lock_guard guard(FLock);
  std::vector<std::string> names;
  // An empty path yields no names, as does a missing key.
  if (const TKey* key = path.empty() ? nullptr : Find(path))
    for (const auto& entry : key->SubKeys) names.push_back(entry.first);
  return names;
}

std::vector<std::string> TRegistryStore::ValueNames(const TRegPath& path) const {
  std::lock_guard guard(FLock);
  std::vector<std::string> names;
  if (const TKey* key = path.empty() ? nullptr : Find(path))
    for (const auto& entry : key->Values) names.push_back(entry.first);
  return names;
}

std::optional<TRegValue> TRegistryStore::ReadValue(const TRegPath& path, std::string_view name) const {
  std::lock_guard guard(FLock);
  TKey* key = path.empty() ? nullptr : const_cast<TKey*>(Find(path));
  if (!key) return std::nullopt;
  auto it = key->FindValue(name);
  if (it == key->Values.end()) return std::nullopt;
  // Answers a copy of the value, taken while the lock is held.
  return it->second;
}

bool TRegistryStore::WriteValue(const TRegPath& path, std::string_view name, TRegValue value) {
  std::lock_guard guard(FLock);
  // A hive is created when first written to. Deeper keys must already exist; otherwise the answer
  // is false, and TRegistry raises for it.
  TKey* key = path.size() == 1 ? &Ensure(path) : path.empty() ? nullptr : Find(path);
  if (!key) return false;
  auto it = key->FindValue(name);
  // A new name is added at the end. An existing value is replaced in place and keeps the name it
  // was first stored with.
  if (it == key->Values.end()) key->Values.emplace_back(std::string(name), std::move(value));
  else it->second = std::move(value);
  FChanged = true;
  return true;
}

bool TRegistryStore::DeleteValue(const TRegPath& path, std::string_view name) {
  std::lock_guard guard(FLock);
  TKey* key = path.empty() ? nullptr : Find(path);
  if (!key) return false;
  auto it = key->FindValue(name);
  if (it == key->Values.end()) return false;
  // Only the matching value is removed. The other values keep their order.
  key->Values.erase(it);
  FChanged = true;
  return true;
}
