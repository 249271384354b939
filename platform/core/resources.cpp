/*
 * Keeps a map from name to bytes, filled by RegisterResource and searched by the lookups. The
 * views point at the registered data, which is not copied. Registering the same name again
 * replaces its entry.
 */
#include "platform/core/resources.h"

#include <algorithm>
#include <map>

namespace {
std::map<std::string, std::string_view, std::less<>>& Bundle() {
  // The function-local static exists before the first registration, whatever the order of static
  // initialisation.
  static std::map<std::string, std::string_view, std::less<>> bundle;
  return bundle;
}
}  // namespace

void RegisterResource(const char* name, const unsigned char* data, std::size_t size) {
  Bundle()[name] = std::string_view(reinterpret_cast<const char*>(data), size);
}

std::string_view FindResource(std::string_view name) {
  auto it = Bundle().find(name);
  return it == Bundle().end() ? std::string_view() : it->second;
}

bool ResourceExists(std::string_view name) { return Bundle().find(name) != Bundle().end(); }

std::vector<std::string> ResourceNames(std::string_view prefix) {
  std::vector<std::string> names;
  // The map is ordered, so the names come out sorted.
  for (const auto& [name, data] : Bundle())
    if (name.starts_with(prefix)) names.push_back(name);
  return names;
}
