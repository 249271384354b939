#include "platform/win/window_class_table.h"

#include "platform/core/text.h"
#include "platform/win/window_system.h"

namespace {
// ASCII letters, the usual class names, fold here; other characters the
// way SameText folds them.
char32_t FoldedCharAt(std::string_view Name, std::size_t& Pos) {
  unsigned char c = static_cast<unsigned char>(Name[Pos]);
  if (c >= 0x80) return LowerChar(Utf8Decode(Name, Pos));
  ++Pos;
  return c >= 'A' && c <= 'Z' ? char32_t(c + ('a' - 'A')) : char32_t(c);
}
}  // namespace

std::size_t TWindowClassTable::TFoldedHash::operator()(std::string_view Name) const {
  std::size_t hash = 14695981039346656037ull;
  std::size_t pos = 0;
  while (pos < Name.size()) hash = (hash ^ FoldedCharAt(Name, pos)) * 1099511628211ull;
  return hash;
}

// Callers mostly spell a class as it was registered: equal bytes need no folding.
bool TWindowClassTable::TSameName::operator()(std::string_view a, std::string_view b) const {
  ++Table->FComparisons;
  return a == b || SameText(a, b);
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
