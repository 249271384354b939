#pragma once
// Identifiers: component names, property names, class names. They are ASCII
// and compared without case, as the form reader and FindComponent do.

#include <string_view>

bool IsValidIdent(std::string_view ident);
bool SameIdent(std::string_view a, std::string_view b);

struct IdentLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};
