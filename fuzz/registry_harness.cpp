// The registry store's file: a file that loads must be written back (after
// a change and its undoing) and load again as the same keys and values; a
// damaged file must leave an empty store and a load error.

#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/core/exceptions.h"
#include "platform/os/registry_store.h"

namespace {

// Every key by its path, with its values, in the store's order.
void Dump(const TRegistryStore& Store, TRegPath& Path, std::string& Out) {
  for (const std::string& name : Store.ValueNames(Path)) {
    std::optional<TRegValue> value = Store.ReadValue(Path, name);
    if (!value) FuzzFault("a listed registry value cannot be read");
    Out += "value " + name + " " + std::to_string(value->Type) + " " + value->Data + "\n";
  }
  for (const std::string& name : Store.KeyNames(Path)) {
    Path.push_back(name);
    Out += "key";
    for (const std::string& part : Path) Out += " " + part;
    Out += "\n";
    Dump(Store, Path, Out);
    Path.pop_back();
  }
}

std::string Dump(const TRegistryStore& Store) {
  std::string out;
  for (const char* hive : {"HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE"}) {
    TRegPath path{hive};
    out += std::string("hive ") + hive + "\n";
    Dump(Store, path, out);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  RemoveFuzzFile("registry.txt.damaged");
  std::string path = WriteFuzzFile("registry.txt", FuzzBytes(Data, Size));
  std::shared_ptr<TRegistryStore> store = TRegistryStore::CreateOnFile(path);
  std::string loaded = Dump(*store);
  if (!store->LoadError().empty()) {
    if (loaded != Dump(*TRegistryStore::CreateInMemory())) FuzzFault("a damaged registry store is not empty");
    return 0;
  }
  const TRegPath hive{"HKEY_CURRENT_USER"};
  bool hadMark = store->ReadValue(hive, "fuzz-mark").has_value();
  store->WriteValue(hive, "fuzz-mark", TRegValue::Integer(1));
  if (!hadMark) store->DeleteValue(hive, "fuzz-mark");
  std::string expected = Dump(*store);
  try {
    store->Flush();
  } catch (const ERegistryException&) {
    FuzzFault("a registry store that was read cannot be written");
  }
  std::shared_ptr<TRegistryStore> again = TRegistryStore::CreateOnFile(path);
  if (!again->LoadError().empty() || Dump(*again) != expected)
    FuzzFault("a registry store does not read back as written");
  return 0;
}
