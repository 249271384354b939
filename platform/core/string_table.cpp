/*
 * Builds one number-to-text map from every string table resource the first time a text is asked
 * for, and serves LoadStr from it. ParseTable splits a table into lines and hands each well-formed
 * entry to a callback. Table fills the map through that callback, and StringTableClashes parses
 * the same resources again only to find repeated numbers.
 */
#include "platform/core/string_table.h"

#include <charconv>
#include <map>

#include "platform/core/exceptions.h"
#include "platform/core/resources.h"

namespace {

// A backslash before n or t gives a newline or a tab; before any other character it gives that
// character, so a doubled backslash stands for one. A backslash at the very end is kept.
std::string Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    char c = text[++i];
    out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
  }
  return out;
}

// Calls Entry(number, text) for each entry of a table file.
template <class TEntry>
void ParseTable(std::string_view table, TEntry Entry) {
  while (!table.empty()) {
    size_t end = table.find('\n');
    std::string_view line = table.substr(0, end);
    table = end == std::string_view::npos ? std::string_view() : table.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    size_t eq = line.find('=');
    if (line.empty() || line[0] == '#' || eq == std::string_view::npos) continue;
    int ident = 0;
    // The number must fill the whole key: "12=x" is taken, while "12 =x" and "12a=x" are skipped.
    // The text is everything after the first '=', further '=' included.
    auto [ptr, ec] = std::from_chars(line.data(), line.data() + eq, ident);
    if (ec == std::errc() && ptr == line.data() + eq) Entry(ident, line.substr(eq + 1));
  }
}

std::map<int, std::string>& Table() {
  // Built once, on first use; when two tables share a number, the one read later wins.
  static std::map<int, std::string> table = [] {
    std::map<int, std::string> t;
    for (const auto& name : ResourceNames("strings/"))
      ParseTable(FindResource(name), [&](int ident, std::string_view text) { t[ident] = Unescape(text); });
    return t;
  }();
  return table;
}

}  // namespace

std::string LoadStr(int ident) {
  auto it = Table().find(ident);
  return it == Table().end() ? std::string() : it->second;
}

void SetResourceString(int ident, std::string text) { Table()[ident] = std::move(text); }

std::vector<std::string> StringTableClashes() {
  std::vector<std::string> clashes;
  std::map<int, std::string> firstFile;
  // Parses the resources afresh, so entries added through SetResourceString never count; a number
  // repeated within one file is reported too, naming that file twice.
  for (const auto& name : ResourceNames("strings/"))
    ParseTable(FindResource(name), [&](int ident, std::string_view) {
      auto [it, added] = firstFile.emplace(ident, name);
      if (!added) clashes.push_back(std::to_string(ident) + " in " + it->second + " and " + name);
    });
  return clashes;
}

std::string Exception::ResString(int ident) { return LoadStr(ident); }

void Abort() { throw EAbort("Operation aborted"); }
