// The side bar's layout stored in the registry, read from a registry file
// into a side bar: loading never raises and never writes, and what loaded
// saves and loads again as itself.

#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/core/exceptions.h"
#include "platform/os/registry_store.h"
#include "sidebar/side_bar.h"

namespace {

constexpr const char* LayoutPath = "Software\\Fuzz\\SideBar";

// Every key and value of the current user's hive, in the store's order.
void Dump(const TRegistryStore& Store, TRegPath& Path, std::string& Out) {
  for (const std::string& name : Store.ValueNames(Path)) Out += "value " + name + " " + Store.ReadValue(Path, name)->Data + "\n";
  for (const std::string& name : Store.KeyNames(Path)) {
    Path.push_back(name);
    Out += "key " + name + "\n";
    Dump(Store, Path, Out);
    Path.pop_back();
  }
}

std::string Dump(const TRegistryStore& Store) {
  TRegPath path{"HKEY_CURRENT_USER"};
  std::string out;
  Dump(Store, path, out);
  return out;
}

// The groups and items as text, to compare two side bars.
std::string Layout(const TqvSideBar& Bar) {
  std::string out;
  for (int g = 0; g < Bar.Groups()->Count(); ++g) {
    TqvSideGroup* group = Bar.Groups()->Items(g);
    out += "group " + group->Caption() + " " + std::to_string(group->IconType()) + "\n";
    for (int i = 0; i < group->Items()->Count(); ++i) {
      TqvSideBarItem* item = group->Items()->Items(i);
      out += " item " + item->Caption() + "|" + item->CustomData() + "|" + item->Hint() + "|" +
             std::to_string(item->LargeImage()) + "|" + std::to_string(item->SmallImage()) + "|" +
             std::to_string(item->Tag()) + "\n";
    }
  }
  return out;
}

TOwned<TqvSideBar> Loaded() {
  TOwned<TqvSideBar> bar(new TqvSideBar(nullptr));
  try {
    bar->LoadFromRegistry(LayoutPath);
  } catch (const Exception&) {
    FuzzFault("loading a stored side bar layout raised");
  }
  return bar;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  RemoveFuzzFile("layout.txt.damaged");
  std::string file = WriteFuzzFile("layout.txt", FuzzBytes(Data, Size));
  std::shared_ptr<TRegistryStore> store = TRegistryStore::CreateOnFile(file);
  if (!store->LoadError().empty()) return 0;
  std::shared_ptr<TRegistryStore> former = TRegistryStore::SetDefault(store);
  std::string before = Dump(*store);
  TOwned<TqvSideBar> first = Loaded();
  if (Dump(*store) != before) FuzzFault("loading a side bar layout changed the registry");
  first->SaveToRegistry(LayoutPath);
  TOwned<TqvSideBar> second = Loaded();
  if (first->Groups()->Count() > 0 && Layout(*second) != Layout(*first))
    FuzzFault("a loaded side bar layout does not save and load as itself");
  first.reset();
  second.reset();
  TRegistryStore::SetDefault(former);
  return 0;
}
