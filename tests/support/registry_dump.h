#pragma once
// The current user's hive of a registry store as text, one key or value a
// line, to compare a store before and after something that must not write.

#include <functional>
#include <string>

#include "platform/os/registry_store.h"

inline std::string DumpUserHive(const TRegistryStore& Store) {
  std::string out;
  std::function<void(TRegPath&)> dump = [&](TRegPath& path) {
    for (const std::string& name : Store.ValueNames(path)) out += name + "=" + Store.ReadValue(path, name)->Data + "\n";
    for (const std::string& key : Store.KeyNames(path)) {
      path.push_back(key);
      out += "[" + key + "]\n";
      dump(path);
      path.pop_back();
    }
  };
  TRegPath root{"HKEY_CURRENT_USER"};
  dump(root);
  return out;
}
