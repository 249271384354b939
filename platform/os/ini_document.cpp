/*
 * Parse splits the text into sections, each holding its raw lines; the first section has no header
 * and holds whatever comes before the first "[...]". Text joins the raw lines with FLineEnd, so
 * only the lines that Write rebuilds come out different. Write passes its line through
 * FormatValueLine and then ParseLine, so the stored Name and Value are what rereading the file
 * would give. Lookups take the first header that matches without case, and within it the first
 * value line with the name.
 */
#include "platform/os/ini_document.h"

#include "platform/core/text.h"

namespace {

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// True when the first or the last character counts as blank for IsBlank, that is, when Trim would
// change the text.
bool EndsWithBlank(std::string_view s) { return !s.empty() && (IsBlank(s.front()) || IsBlank(s.back())); }

bool IsQuoted(std::string_view s) {
  // At least two characters, so a lone quote is no pair; "'x'" and "\"x\"" qualify, "\"x'" does
  // not.
  return s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front();
}

// The name is the trimmed text between '[' and the first ']'; anything after ']' is ignored, so "[
// Main ] ;c" gives "Main".
std::optional<std::string> SectionHeaderName(std::string_view trimmed) {
  if (trimmed.empty() || trimmed.front() != '[') return std::nullopt;
  size_t close = trimmed.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(trimmed.substr(1, close - 1));
}

}  // namespace

// --- reading and writing the text ---

void TIniDocument::Parse(std::string_view text) {
  // The headerless section comes first, so FSections is never empty after Parse.
  FSections.assign(1, TSection{});
  FLineEnd = "\n";
  bool first = true;
  while (!text.empty()) {
    // A last line with no '\n' is taken whole, because end is npos.
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
      // Only the first line decides the ending used for every line; "a\r\nb\n" is written back
      // with "\r\n" throughout. A trailing '\r' is stripped from every line.
      if (first) FLineEnd = "\r\n";
    }
    first = false;
    // The header is kept raw in Header, so Text writes it back exactly as it was read.
    if (auto name = SectionHeaderName(Trim(line))) {
      FSections.push_back(TSection{true, *name, std::string(line), {}});
      continue;
    }
    TLine parsed = ParseLine(line);
    // Value lines before the first header are kept as text, but Read never finds them.
    parsed.IsValue = parsed.IsValue && FSections.back().HasHeader;
    FSections.back().Lines.push_back(std::move(parsed));
  }
}

TIniDocument::TLine TIniDocument::ParseLine(std::string_view raw) {
  TLine line{std::string(raw)};
  std::string trimmed = Trim(raw);
  size_t equals = trimmed.find('=');
  // Blank lines, comments and lines with no '=' keep only Raw.
  if (trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '#' || equals == std::string::npos) return line;
  line.IsValue = true;
  line.Name = Trim(std::string_view(trimmed).substr(0, equals));
  line.Value = Trim(std::string_view(trimmed).substr(equals + 1));
  // One pair of quotes is removed after trimming: a value written as "\" a \"" reads as " a ".
  if (IsQuoted(line.Value)) line.Value = line.Value.substr(1, line.Value.size() - 2);
  return line;
}

std::string TIniDocument::Text() const {
  std::string out;
  for (const auto& section : FSections) {
    if (section.HasHeader) out += section.Header + FLineEnd;
    for (const auto& line : section.Lines) out += line.Raw + FLineEnd;
  }
  return out;
}

// A value that reading would trim or unquote is written inside quotes.
std::string TIniDocument::FormatValueLine(std::string_view ident, std::string_view value) {
  // The value " x" is written as ident="\" x\"", which trims and unquotes back to " x"; likewise,
  // "'a'" is written inside double quotes.
  bool quote = EndsWithBlank(value) || IsQuoted(value);
  return std::string(ident) + "=" + (quote ? "\"" + std::string(value) + "\"" : std::string(value));
}

std::string TIniDocument::WriteRefusal(std::string_view section, std::string_view ident, std::string_view value) {
  if (HasLineBreak(section) || HasLineBreak(ident) || HasLineBreak(value)) return "a line break cannot be stored";
  // A file holding a zero byte is not read as text.
  for (std::string_view part : {section, ident, value})
    if (part.find('\0') != std::string_view::npos) return "a zero byte cannot be stored";
  // A ']' would end the header early, and blanks at either end would be trimmed off on reading.
  if (section.empty() || section.find(']') != std::string_view::npos || EndsWithBlank(section))
    return "invalid section name \"" + std::string(section) + "\"";
  // A name starting with '[' would be read as a header, and one starting with ';' or '#' as a
  // comment.
  if (ident.empty() || ident.find('=') != std::string_view::npos || EndsWithBlank(ident) || ident[0] == '[' ||
      ident[0] == ';' || ident[0] == '#')
    return "invalid value name \"" + std::string(ident) + "\"";
  return "";
}

// --- sections and values ---

const TIniDocument::TSection* TIniDocument::FindSection(std::string_view name) const {
  for (const auto& section : FSections)
    if (section.HasHeader && SameText(section.Name, name)) return &section;
  return nullptr;
}

TIniDocument::TSection* TIniDocument::FindSection(std::string_view name) {
  // The non-const overload reuses the const search instead of repeating it.
  return const_cast<TSection*>(static_cast<const TIniDocument*>(this)->FindSection(name));
}

std::optional<std::string> TIniDocument::Read(std::string_view section, std::string_view ident) const {
  if (const TSection* found = FindSection(section))
    for (const auto& line : found->Lines)
      if (line.IsValue && SameText(line.Name, ident)) return line.Value;
  return std::nullopt;
}

void TIniDocument::Write(std::string_view section, std::string_view ident, std::string_view value) {
  TSection* found = FindSection(section);
  if (!found) {
    // FSections is empty only when Parse has never been called; a headerless section is added
    // first to keep the same layout.
    if (FSections.empty()) FSections.emplace_back();
    auto& last = FSections.back();
    // A blank line separates the new section from a previous non-blank last line: a text ending in
    // "a=1" gets "", then "[New]".
    bool blankBefore = !last.Lines.empty() && !Trim(last.Lines.back().Raw).empty();
    if (blankBefore) last.Lines.push_back(TLine{});
    std::string name(section);
    FSections.push_back(TSection{true, name, "[" + name + "]", {}});
    found = &FSections.back();
  }
  TLine line = ParseLine(FormatValueLine(ident, value));
  auto& lines = found->Lines;
  // Only the first line with the name is replaced; later duplicates stay as they are.
  for (auto& existing : lines)
    if (existing.IsValue && SameText(existing.Name, ident)) {
      existing = std::move(line);
      return;
    }
  // The new line goes right after the last value line, so trailing comments and blank lines stay
  // behind it. In "a=1", "; note", "", it lands between "a=1" and "; note". A section with no
  // values gets it at the front.
  auto insertAt = lines.begin();
  for (auto it = lines.begin(); it != lines.end(); ++it)
    if (it->IsValue) insertAt = it + 1;
  lines.insert(insertAt, std::move(line));
}

bool TIniDocument::SectionExists(std::string_view section) const { return FindSection(section) != nullptr; }

std::vector<std::string> TIniDocument::Sections() const {
  std::vector<std::string> names;
  for (const auto& section : FSections)
    if (section.HasHeader && FindSection(section.Name) == &section) names.push_back(section.Name);
  return names;
}

std::vector<std::string> TIniDocument::Idents(std::string_view section) const {
  std::vector<std::string> names;
  for (const auto& [name, value] : Values(section)) names.push_back(name);
  return names;
}

std::vector<std::pair<std::string, std::string>> TIniDocument::Values(std::string_view section) const {
  std::vector<std::pair<std::string, std::string>> values;
  // A name repeated without case is listed once, with the first value, as Read would answer.
  auto listed = [&](const std::string& name) {
    for (const auto& entry : values)
      if (SameText(entry.first, name)) return true;
    return false;
  };
  if (const TSection* found = FindSection(section))
    for (const auto& line : found->Lines)
      if (line.IsValue && !listed(line.Name)) values.emplace_back(line.Name, line.Value);
  return values;
}

bool TIniDocument::EraseSection(std::string_view section) {
  // Every section with that name is erased, duplicates included.
  return 0 < std::erase_if(FSections, [&](const TSection& s) { return s.HasHeader && SameText(s.Name, section); });
}

bool TIniDocument::DeleteKey(std::string_view section, std::string_view ident) {
  TSection* found = FindSection(section);
  // Within the first matching section, every value line with the name is removed.
  return found &&
         0 < std::erase_if(found->Lines, [&](const TLine& line) { return line.IsValue && SameText(line.Name, ident); });
}
