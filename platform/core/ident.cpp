/*
 * Checks and compares identifiers by ASCII rules: only A to Z fold to lower case, and the
 * underscore counts as a letter.
 */
#include "platform/core/ident.h"

#include <algorithm>

#include "platform/core/text.h"

namespace {
char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
bool IsAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
}  // namespace

bool IsValidIdent(std::string_view ident) {
  // A leading digit fails, so "_1" and "a1" pass while "1a" does not, and the empty string is
  // never valid.
  if (ident.empty() || !IsAlpha(ident[0])) return false;
  return std::all_of(ident.begin() + 1, ident.end(), [](char c) { return IsAlpha(c) || IsDigit(c); });
}

bool SameIdent(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

// Case-folded lexicographic order, for sorted containers keyed by identifier.
bool IdentLess::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return Lower(x) < Lower(y); });
}
