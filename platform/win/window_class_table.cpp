#include "platform/win/window_class_table.h"

#include "platform/core/text.h"
#include "platform/win/window_system.h"

std::size_t TWindowClassTable::TFoldedHash::operator()(std::string_view Name) const {
  std::size_t hash = 14695981039346656037ull;
  std::size_t pos = 0;
  while (pos < Name.size()) hash = (hash ^ LowerChar(Utf8Decode(Name, pos))) * 1099511628211ull;
  return hash;
}

bool TWindowClassTable::TSameName::operator()(std::string_view a, std::string_view b) const {
  ++Table->FComparisons;
  return SameText(a, b);
}

std::shared_ptr<TWindowClass> TWindowClassTable::Find(std::string_view Name) const {
  auto it = FClasses.find(Name);
  return it == FClasses.end() ? nullptr : it->second;
}

bool TWindowClassTable::Add(std::shared_ptr<TWindowClass> Class) {
  std::string name = Class->Name;
  return FClasses.try_emplace(std::move(name), std::move(Class)).second;
}

bool TWindowClassTable::Remove(std::string_view Name) {
  auto it = FClasses.find(Name);
  if (it == FClasses.end()) return false;
  FClasses.erase(it);
  return true;
}
