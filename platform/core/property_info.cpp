/*
 * Provides name lookups for enumerations and identifier maps, plus TPropInfo's shared writing
 * step, which skips a value equal to its default.
 */
#include "platform/core/property_info.h"

#include "platform/core/filer.h"
#include "platform/core/ident.h"

const TEnumInfo BooleanInfo{"False", "True"};

int TEnumInfo::ValueOf(std::string_view name) const {
  for (size_t i = 0; i < Names.size(); ++i)
    if (SameIdent(Names[i], name)) return int(i);
  return -1;
}

const std::string& TEnumInfo::NameOf(int value) const {
  // A static empty string keeps the returned reference valid when the value is out of range.
  static const std::string none;
  return value >= 0 && size_t(value) < Names.size() ? Names[size_t(value)] : none;
}

TIdentMap::TIdentMap(std::vector<Entry> Entries, std::vector<Entry> Aliases)
    : FEntries(std::move(Entries)), FAliases(std::move(Aliases)) {}

std::optional<int64_t> TIdentMap::ToInt(std::string_view Ident) const {
  // Entries are searched before aliases, so a name found in both resolves to its entry. ToIdent
  // searches entries only, so a value listed only as an alias has no identifier and is written as
  // a number.
  for (const auto* list : {&FEntries, &FAliases})
    for (const Entry& entry : *list)
      if (SameIdent(entry.Name, Ident)) return entry.Value;
  return std::nullopt;
}

std::optional<std::string> TIdentMap::ToIdent(int64_t Value) const {
  for (const Entry& entry : FEntries)
    if (entry.Value == Value) return std::string(entry.Name);
  return std::nullopt;
}

std::vector<std::string> TIdentMap::Names() const {
  std::vector<std::string> names;
  for (const Entry& entry : FEntries) names.emplace_back(entry.Name);
  return names;
}

TPropInfo& TPropInfo::SetStoredRule(TStoredRule Rule) {
  FStoredRule = std::move(Rule);
  return *this;
}

void TPropInfo::Write(TWriter& Writer, const TObject* Instance, const std::string& Path) const {
  // IsDefault decides per kind; a property with no default returns false here and so is written.
  if (IsDefault(Instance)) return;
  Writer.BeginValue(Path);
  WriteValue(Writer, Instance);
  Writer.EndValue();
}
