// A bar manager's layout read from a registry store: whatever the store
// holds, loading finishes without a crash and writes nothing back.

#include "bars/windows/bar.h"
#include "bars/items/item.h"
#include "bars/items/item_link.h"
#include "bars/manager/manager.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/headless_start.h"
#include "platform/controls/form.h"
#include "platform/os/registry_store.h"
#include "tests/support/registry_dump.h"

namespace {

// Makes an item the form owns, with Name as both its name and caption.
template <class T>
T* Named(TForm* Form, const char* Name) {
  auto* item = new T(Form);
  item->SetName(Name);
  item->SetCaption(Name);
  return item;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  StartHeadlessApplication();
  // Removes any damaged copy an earlier input left, so each input starts from the same files.
  RemoveFuzzFile("bar_layout.txt.damaged");
  std::string path = WriteFuzzFile("bar_layout.txt", FuzzBytes(Data, Size));
  std::shared_ptr<TRegistryStore> store = TRegistryStore::CreateOnFile(path);
  // Loading reads from the default store, so this file's store is made the default; the former one
  // comes back after the check.
  std::shared_ptr<TRegistryStore> former = TRegistryStore::SetDefault(store);
  std::string before = DumpUserHive(*store);
  {
    // The block ends before the comparison, so freeing the form, with the manager and items it
    // owns, is checked too.
    TOwned<TForm> form(TForm::CreateNew(nullptr));
    auto* manager = new TqvBarManager(form.get());
    TqvBarButton* open = Named<TqvBarButton>(form.get(), "Open");
    Named<TqvBarButton>(form.get(), "Save");
    auto* menu = Named<TqvBarSubItem>(form.get(), "FileMenu");
    menu->ItemLinks()->Add()->SetItem(open);
    // One bar holds FileMenu, which holds Open; Save stays on no bar.
    manager->Bars()->Add()->ItemLinks()->Add()->SetItem(menu);
    manager->LoadFromRegistry("\\Software\\Charts");
  }
  if (DumpUserHive(*store) != before) FuzzFault("loading a bar layout changed the store");
  TRegistryStore::SetDefault(former);
  return 0;
}
