#pragma once
// The registered window classes by name, compared without case. Names are
// hashed folded, so a window made from a class compares its name with one
// entry, not with every class the program registered.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

struct TWindowClass;

class TWindowClassTable {
public:
  TWindowClassTable() = default;
  TWindowClassTable(const TWindowClassTable&) = delete;
  TWindowClassTable& operator=(const TWindowClassTable&) = delete;

  std::shared_ptr<TWindowClass> Find(std::string_view Name) const;
  // False when the name is taken.
  bool Add(std::shared_ptr<TWindowClass> Class);
  bool Remove(std::string_view Name);
  // Names compared by lookups so far: a test hook.
  std::size_t Comparisons() const { return FComparisons; }

private:
  struct TFoldedHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view Name) const;
  };
  struct TSameName {
    using is_transparent = void;
    const TWindowClassTable* Table;
    bool operator()(std::string_view a, std::string_view b) const;
  };

  mutable std::size_t FComparisons = 0;
  std::unordered_map<std::string, std::shared_ptr<TWindowClass>, TFoldedHash, TSameName> FClasses{
      8, TFoldedHash{}, TSameName{this}};
};
